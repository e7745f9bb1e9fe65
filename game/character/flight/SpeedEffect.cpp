/*
 * Reads the speed of the player's body on each update and turns it into the effect's local z;
 * above the enabling speed it also shakes the roll and the lines at random. A missing or inactive
 * body counts as speed 0.
 */
#include "game/character/flight/SpeedEffect.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/player/PlayerManager.h"

namespace {
namespace Mathf = Engine::Mathf;
}

Engine::Rigidbody* SpeedEffect::curRbody() {
    using Game::Character::CharacterController::PlayerManager;
    const PlayerManager* manager = PlayerManager::Instance();
    const Game::Character::CharacterController::Player* player =
        manager ? manager->Player.Get() : nullptr;
    return player ? player->GetComponent<Engine::Rigidbody>() : nullptr;
}

float SpeedEffect::ZPositionForSpeed(float speed) const {
    if (speed <= velocityForEnableEffect) return minZPos;
    const float span = velocityForMaxEffect - velocityForEnableEffect;
    // With the defaults, a speed of 12.5 gives 7.5 / 15 = 0.5 and so a z of -6. When the span
    // isn't positive the division is skipped and the effect goes straight to maxZPos.
    const float k = span > 0.0f
                        ? (Mathf::Clamp(speed, velocityForEnableEffect, velocityForMaxEffect) -
                           velocityForEnableEffect) /
                              span
                        : 1.0f;
    return Mathf::Lerp(minZPos, maxZPos, k);
}

void SpeedEffect::Update() {
    Engine::Transform& t = GetTransform();
    Engine::Vector3 local = t.LocalPosition();
    const Engine::Rigidbody* body = curRbody();
    const float speed = body && body->GetSceneObject().ActiveInHierarchy()
                            ? Engine::Vec3::Magnitude(body->Velocity())
                            : 0.0f;
    local.z = ZPositionForSpeed(speed);
    t.SetLocalPosition(local);
    // Comes after the position is set, so slowing down still moves the effect back to minZPos.
    if (speed <= velocityForEnableEffect) return;
    t.SetLocalRotation(
        Engine::Quat::AngleAxis(Engine::Random::Range(-deltaRot, deltaRot), Engine::Vec3::Forward));
    RandomizeLinesZPositions();
}

void SpeedEffect::RandomizeLinesZPositions() {
    for (Engine::Ref<Engine::Transform>& line : lines) {
        Engine::Transform* l = line.Get();
        if (!l) continue;
        Engine::Vector3 p = l->LocalPosition();
        // Starts from the fixed base, not the current z, so the random offsets don't add up.
        p.z = lineLocalZPos + Engine::Random::Range(-deltaZ, deltaZ);
        l->SetLocalPosition(p);
    }
}
