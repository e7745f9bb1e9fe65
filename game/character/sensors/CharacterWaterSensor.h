// The water sensor of an NPC body or a ragdoll: four times a second it drowns the bound entity
// while the surface is over its head, and shows the water effect where the body breaks it.
#pragma once

#include <optional>

#include "engine/render/ParticleEmitter.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Character {

class CharacterWaterSensor : public WaterSensor {
public:
    // [Units: seconds]
    static constexpr float slowUpdateTime = 0.25f;

    bool CWS_DebugLog = false;
    Engine::Ref<Engine::ParticleEmitter> WaterEffect;
    // [Units: metres] of water over the entity's position that drown it.
    float DepthForDrowning = 1.6f;
    // Declared for the editor; the drowning call passes 1.
    int DrowningDamageMult = 1;

    // One check, then the entity is watched.
    void Init(Game::Character::CharacterController::HitEntity* entity);
    using WaterSensor::Init;
    Game::Character::CharacterController::HitEntity* CurrentHitEntity() const {
        return currentHitEntity.Get();
    }

    void Awake() override;
    void FixedUpdate() override;

private:
    void SlowUpdate();

    Engine::Ref<Game::Character::CharacterController::HitEntity> currentHitEntity;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character
