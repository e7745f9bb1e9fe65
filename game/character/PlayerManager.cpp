/*
 * Keeps track of the player's body and tests whether that body can see a target. Awake registers
 * the manager and takes the hero found in the scene, and the sight test reads that body anew on
 * each call. Until a body is set, the test answers false.
 */
#include "game/character/PlayerManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace Game::Character::CharacterController {

Engine::Ref<PlayerManager> PlayerManager::instance;

PlayerManager* PlayerManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerManager>();
    }
    return instance.Get();
}

void PlayerManager::SetDefualtPlayer() {
    if (Engine::World* world = Engine::World::CurrentOrNull())
        DefaulPlayer = world->FindObjectOfType<CharacterController::Player>();
    // Overwrites the current body too, so a call while another body is in use switches back to the
    // default hero.
    Player = DefaulPlayer;
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target, float maxDistance) const {
    const CharacterController::Player* player = Player.Get();
    if (!player || !target) return false;
    const Engine::Vector3 from = player->GetTransform().Position() + player->NPCShootVectorOffset();
    const Engine::Vector3 to = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const Engine::Vector3 toTarget = to - from;
    // Serves both as the ray's length and as the divisor that makes its direction a unit vector,
    // hence the early answer for a distance near zero.
    const float distance = Engine::Vec3::Magnitude(toTarget);
    // Standing at the same aim point: nothing can lie between.
    if (distance <= 1e-5f) return true;
    // The ray ends at the target, so a wall behind it does not count. With a target 80 m away and
    // a limit of 50 m, only the first 50 m are tested.
    return !Engine::Physics::Raycast(from, toTarget / distance, std::min(distance, maxDistance),
                                     PlayerSignlineMask);
}

void PlayerManager::Awake() {
    instance = this;  // the newest one is the registered one
    SetDefualtPlayer();
}

}  // namespace Game::Character::CharacterController
