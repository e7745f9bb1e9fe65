/*
 * Keeps two sets of references, the current body with its parts and ragdoll and the default hero's
 * own, so that a change of body can be undone. SetDefualtPlayer fills both from the scene;
 * SwitchPlayer replaces the current set and ResetPlayer copies the default one back. Both changes
 * follow one order: leave the old body, take over the parts, exchange the ragdoll, set up managers
 * and interface, run the initialiser, then reset the camera. The queries read the current set and
 * so follow whichever body is in use.
 */
#include "game/character/player/PlayerManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerInitializer.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/character/powers/SuperKick.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/setup/PlayerSetuper.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/RagdollStatus.h"

namespace Game::Character::CharacterController {

Engine::Ref<PlayerManager> PlayerManager::instance;

// Callers may come before Awake has registered the manager, so the scene search stands in. A
// failed search is not remembered and runs again on the next call.
PlayerManager* PlayerManager::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<PlayerManager>();
    }
    return instance.Get();
}

void PlayerManager::Awake() {
    instance = this;  // the newest one is the registered one
    SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
    // Only the registered manager clears the slot, so destroying an older one later does not
    // unregister its successor.
    if (instance.Get() == this) instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// The current body

void PlayerManager::SetDefualtPlayer() {
    CharacterController::Player* hero = nullptr;
    if (Engine::World* world = Engine::World::CurrentOrNull())
        hero = world->FindObjectOfType<CharacterController::Player>();
    // Without a hero both player references become null, while the other fields keep their earlier
    // values.
    Player = DefaulPlayer = hero;
    if (!hero) return;
    WeaponController = DefaultWeaponController =
        hero->GetComponent<Game::Weapons::WeaponController>();
    AnimationController = DefaulAnimationController =
        hero->GetComponent<CharacterController::AnimationController>();
    currPlayerInstance = defaultPlayerInstance = &hero->GetSceneObject();

    // A ragdoll that is already set is kept. Otherwise a single instance serves as both the
    // current and the default one, and that identity later tells SwitchPlayer to hide it instead
    // of destroying it.
    if (!playerRagdollInstance)
        if (const Engine::SceneObject* ragdoll = hero->Ragdoll.Get())
            playerRagdollInstance = defaultRagdollInstance = Engine::Instantiate(*ragdoll);
    if (Engine::SceneObject* ragdoll = playerRagdollInstance.Get()) ragdoll->SetActive(false);

    defaultHelper = hero->GetComponent<PlayerSetuperHelper>();
    if (PlayerSetuperHelper* helper = defaultHelper.Get())
        if (PlayerInitializer* initializer = helper->Initializer.Get()) initializer->Initialaize();
    // Kept because SwitchPlayer may overwrite ActivateModeOnStart; ResetPlayer puts this mode
    // back.
    if (CameraManager* rig = CameraManager::Instance()) defaulCameraMode = rig->ActivateModeOnStart;
}

// More than a getter: with no helper kept, the whole default set-up runs again, which also
// reassigns the current body.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper.Get();
}

Engine::SceneObject* PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance)
        if (const CharacterController::Player* hero = Player.Get())
            if (const Engine::SceneObject* ragdoll = hero->Ragdoll.Get()) {
                playerRagdollInstance = Engine::Instantiate(*ragdoll);
                // Deactivated at once, so the copy does not lie in the scene before the body hands
                // over to it.
                playerRagdollInstance->SetActive(false);
            }
    return playerRagdollInstance.Get();
}

void PlayerManager::SetPlayerRagdoll(Engine::SceneObject* ragdoll) {
    playerRagdollInstance = ragdoll;
    if (!defaultRagdollInstance) defaultRagdollInstance = ragdoll;
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    CharacterController::Player* hero = Player.Get();
    if (!hero) return nullptr;
    // Seated, the hero is his vehicle's driver: that is whom the street aims at.
    if (const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle)
        if (const Game::Vehicle::DrivableVehicle* vehicle = interactions->LastDrivableVehicle.Get())
            if (Game::Enemy::DriverStatus* driver = vehicle->CurrentDriver.Get()) return driver;
    // Reached also when he is seated but the vehicle has no driver proxy. A ragdoll without a
    // status component falls through to the body itself.
    if (const Engine::SceneObject* ragdoll = hero->GetCurrentRagdoll())
        if (auto* status = ragdoll->GetComponentInChildren<Game::Enemy::RagdollStatus>(true))
            return status;
    return hero;
}

bool PlayerManager::WeaponIsRecharging() const {
    const Game::Weapons::WeaponController* weapons = WeaponController.Get();
    // The cast yields null for empty hands and for a weapon that is not ranged, so both answer no.
    const auto* gun =
        weapons ? dynamic_cast<const Game::Weapons::RangedWeapon*>(weapons->CurrentWeapon())
                : nullptr;
    return gun && gun->IsRecharging;
}

bool PlayerManager::IsGettingInOrOut() const {
    const CharacterController::AnimationController* driver = AnimationController.Get();
    return driver && driver->IsGettingInOrOut();
}

// ---------------------------------------------------------------------------------------------
// Line of sight

bool PlayerManager::OnPlayerSignline(const Engine::Transform* target) const {
    const CharacterController::Player* hero = Player.Get();
    if (!hero || !target) return false;
    // Any hit on the mask blocks the view, including a collider of the target itself, and there is
    // no distance limit in this variant.
    return !Engine::Physics::Linecast(hero->GetTransform().Position(), target->Position(),
                                      PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target) const {
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target, float maxDistance) const {
    const CharacterController::Player* hero = Player.Get();
    if (!hero || !target) return false;
    const Engine::Vector3 from = hero->GetTransform().Position() + hero->NPCShootVectorOffset();
    const Engine::Vector3 to = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const Engine::Vector3 toTarget = to - from;
    const float distance = Engine::Vec3::Magnitude(toTarget);
    // Standing at the same aim point: nothing can lie between.
    if (distance <= 1e-5f) return true;
    // The ray ends at the target or at maxDistance, whichever is nearer. For a target 80 m away
    // and a limit of 50, only the first 50 m are tested, so a true result does not mean the target
    // is in range. The early return above also keeps this division away from zero.
    return !Engine::Physics::Raycast(from, toTarget / distance, std::min(distance, maxDistance),
                                     PlayerSignlineMask);
}

// ---------------------------------------------------------------------------------------------
// Switching bodies

void PlayerManager::LeaveCurrentBody() {
    // Runs while the old body is still active and current, since the robot form, the vehicle exit
    // and the ragdoll all belong to it.
    CharacterController::Player* hero = Player.Get();
    if (!hero) return;
    // The body is left on foot and whole: a robot-car is a robot again, a seated hero is out of
    // his vehicle, so nothing of the old body stays parented to a car or counted as driving.
    if (auto* robot = hero->GetComponent<Game::Character::Transformer>();
        robot && robot->currentForm == Game::Character::TransformerForm::Car)
        robot->ResetToRobotForm();
    if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle)
        interactions->InstantExitVehicle(false);
    hero->ResetRagdoll();
}

void PlayerManager::TakeBackShotEffects() {
    // The muzzle flash and the shot effects hang at the last gun that fired; they must not go
    // down with a body that is destroyed.
    if (auto* weapons = Game::Weapons::WeaponManager::Instance()) weapons->ResetShootSFX();
}

void PlayerManager::ResetDefaultSuperKick() const {
    // Works on the default hero even when another body is the current one.
    const Engine::SceneObject* hero = defaultPlayerInstance.Get();
    if (!hero) return;
    if (auto* kick = hero->GetComponentInChildren<Game::Character::Superpowers::SuperKick>())
        kick->Reset();
}

void PlayerManager::TakeParts(PlayerSetuperHelper& helper) {
    // The three are exchanged together, so the queries do not mix the parts of two bodies.
    Player = helper.PlayerScript;
    WeaponController = helper.WeaponController;
    AnimationController = helper.AnimationController;
}

void PlayerManager::SwitchPlayer(Engine::SceneObject& newPlayerPrefab) {
    Engine::SceneObject* old = currPlayerInstance.Get();
    if (!old) return;
    LeaveCurrentBody();
    // Read after LeaveCurrentBody, because getting out of a vehicle can move the body, and before
    // the old body may be destroyed.
    const Engine::Vector3 at = old->GetTransform().Position();
    const Engine::Quaternion facing = old->GetTransform().Rotation();
    // The default hero is only deactivated, since ResetPlayer needs him again; a switched body has
    // no further use. The effects must be taken back before the destruction.
    if (!IsOriginalPlayer()) {
        TakeBackShotEffects();
        Engine::Destroy(old);
    } else {
        old->SetActive(false);
    }

    Engine::SceneObject* body = Engine::Instantiate(newPlayerPrefab, at, facing);
    currPlayerInstance = body;
    PlayerSetuperHelper* helper = body->GetComponent<PlayerSetuperHelper>();
    if (!helper) {
        Engine::Debug::LogError(body->Name() + ": a player body without its PlayerSetuperHelper");
        return;
    }
    TakeParts(*helper);

    if (Engine::SceneObject* ragdoll = playerRagdollInstance.Get()) {
        // The default ragdoll has to survive for ResetPlayer; one made for a switched body goes
        // with that body.
        if (ragdoll != defaultRagdollInstance.Get())
            Engine::Destroy(ragdoll);
        else
            ragdoll->SetActive(false);
    }
    // Cleared in both cases, so a body without a ragdoll template has none instead of inheriting
    // the previous body's.
    playerRagdollInstance.Reset();
    if (const CharacterController::Player* hero = Player.Get())
        if (const Engine::SceneObject* ragdoll = hero->Ragdoll.Get()) {
            playerRagdollInstance = Engine::Instantiate(*ragdoll);
            playerRagdollInstance->SetActive(false);
        }

    Game::Tools::PlayerSetuper::SetUpManagers(*helper);
    // The interface gets the new helper together with the default hero's; ResetPlayer passes the
    // same helper for both.
    Game::Tools::PlayerSetuper::SetUpUI(*helper, GetDefaultHelper());
    if (PlayerInitializer* initializer = helper->Initializer.Get()) initializer->Initialaize();

    if (CameraManager* rig = CameraManager::Instance()) {
        const Game::Character::Modes::CameraMode* start = rig->ActivateModeOnStart.Get();
        // The start mode is replaced only when the body asks for another type. If the rig does not
        // know that type, the lookup throws before the assignment, so the earlier mode stays in
        // place.
        if (!start || start->Type() != helper->CameraModeType) {
            try {
                rig->ActivateModeOnStart = &rig->GetCameraModeByType(helper->CameraModeType);
            } catch (const std::out_of_range& e) {
                Engine::Debug::LogError(e.what());
            }
        }
        if (auto* collision = Game::Character::Collision::CameraCollision::Instance())
            collision->SetCollisionConfig(helper->CollisionConfigName);
        rig->ResetCameraMode();
    }
    ResetDefaultSuperKick();
}

void PlayerManager::ResetPlayer() {
    // With the default hero already current there is nothing to undo, so a second call does
    // nothing.
    if (IsOriginalPlayer()) return;
    Engine::SceneObject* hero = defaultPlayerInstance.Get();
    Engine::SceneObject* current = currPlayerInstance.Get();
    if (!hero) return;
    LeaveCurrentBody();
    if (current) {
        // The hero is placed while still inactive, so he appears where the switched body stood and
        // not where he was left.
        Engine::Transform& t = hero->GetTransform();
        t.SetPosition(current->GetTransform().Position());
        // Rebuilt from the forward direction alone, which drops any roll the old body had.
        t.SetRotation(Engine::Quat::LookRotation(current->GetTransform().Forward()));
        TakeBackShotEffects();
        Engine::Destroy(current);
    }
    currPlayerInstance = hero;
    hero->SetActive(true);

    PlayerSetuperHelper* helper = defaultHelper.Get();
    if (helper) TakeParts(*helper);

    // Compared with the default first: when the current ragdoll is the default one, it must not be
    // destroyed just before it is put back.
    if (Engine::SceneObject* ragdoll = playerRagdollInstance.Get();
        ragdoll && ragdoll != defaultRagdollInstance.Get())
        Engine::Destroy(ragdoll);
    playerRagdollInstance = defaultRagdollInstance;
    if (Engine::SceneObject* ragdoll = playerRagdollInstance.Get()) ragdoll->SetActive(false);

    if (helper) {
        Game::Tools::PlayerSetuper::SetUpManagers(*helper);
        Game::Tools::PlayerSetuper::SetUpUI(*helper, helper);
        if (PlayerInitializer* initializer = helper->Initializer.Get()) initializer->Initialaize();
    }
    if (CameraManager* rig = CameraManager::Instance()) {
        // Set before the reset, in the same order as in SwitchPlayer.
        rig->ActivateModeOnStart = defaulCameraMode;
        rig->ResetCameraMode();
    }
    // The name is fixed here and not read from the helper's CollisionConfigName, whose initial
    // value is the same.
    if (auto* collision = Game::Character::Collision::CameraCollision::Instance())
        collision->SetCollisionConfig("Default");
    ResetDefaultSuperKick();
}

}  // namespace Game::Character::CharacterController
