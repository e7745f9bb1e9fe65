#include "game/character/sensors/CharacterWaterSensor.h"

#include "engine/core/SceneObject.h"
#include "game/character/damage/HitEntity.h"

namespace Game::Character {

void CharacterWaterSensor::Awake() {
    WaterSensor::Awake();
    if (Engine::ParticleEmitter* effect = WaterEffect.Get()) effect->Emitting = false;
    slowUpdateProc.emplace([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(Game::Character::CharacterController::HitEntity* entity) {
    CheckSurface();
    currentHitEntity = entity;
}

void CharacterWaterSensor::FixedUpdate() {
    WaterSensor::FixedUpdate();
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::SlowUpdate() {
    auto* entity = currentHitEntity.Get();
    if (!entity) return;
    // The surface height stays when the body leaves the water; only a body still in the water
    // is held to it, or one that walked out below the old surface would go on drowning.
    const bool inWater = InWater();
    const float height = entity->GetTransform().Position().y;
    if (inWater && waterHeight >= height + DepthForDrowning)
        entity->Drowning(waterHeight - DepthForDrowning, 1.0f);
    else
        entity->IsInWater = false;
    // The drowning may have ended the entity's life and its object with it.
    if (!currentHitEntity) return;
    Engine::ParticleEmitter* effect = WaterEffect.Get();
    if (!effect) return;
    if (inWater && waterHeight >= height + 0.2f) {
        effect->Emitting = true;
        const Engine::Vector3 p = GetTransform().Position();
        effect->GetTransform().SetPosition({p.x, waterHeight, p.z});
    } else {
        effect->Emitting = false;
    }
}

}  // namespace Game::Character
