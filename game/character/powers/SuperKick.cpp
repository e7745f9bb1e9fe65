/*
 * Picks a target from the hero's trigger, decides when it may be kicked, and flings it. The
 * trigger callbacks choose lastTarget, FixedUpdate refreshes the ground, distance and cooldown
 * values, and Update shows the button, reads the press and refreshes the stamina flag.
 * KickConditions combines all of these for both the button and the press. An accepted press starts
 * the cooldown and the animation and schedules Kick, which sorts the target by its components and
 * in most branches hands a body to Push.
 */
#include "game/character/powers/SuperKick.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/human/Human.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/panels/Controls.h"
#include "game/core/sound/PointSoundManager.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Character::Superpowers {

namespace {
using CharacterController::DamageType;
using CharacterController::Human;
using CharacterController::Player;
using Game::GlobalComponent::TypeOfSound;
}  // namespace

// One flag for all instances: set when a press is accepted, and cleared by Kick, by Push, by Reset
// or when the target leaves the trigger.
bool SuperKick::isInKickState = false;

// Caches the player and looks again as long as the reference is empty, so the manager may appear
// after Start. The parent search is the fallback.
Player* SuperKick::Avatar() {
    if (!player)
        if (auto* players = CharacterController::PlayerManager::Instance())
            player = players->Player;
    if (!player) player = GetComponentInParent<Player>();
    return player.Get();
}

void SuperKick::Start() {
    animationController = GetComponentInParent<CharacterController::AnimationController>();
    Avatar();
}

void SuperKick::Reset() {
    isAbleToKick = false;
    isInKickState = false;
    if (Engine::SceneObject* button = SuperKickButton.Get()) button->SetActive(false);
}

bool SuperKick::KickConditions() {
    Player* avatar = Avatar();
    // The timer must be below zero, not at it. It starts at 0, so the first FixedUpdate is what
    // unlocks the first kick.
    if (!(isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose && avatar &&
          !avatar->MoveToCar && avatar->IsActiveAndEnabled() && kickTimer < 0.0f))
        return false;
    // The robot's body keeps its kick while it morphs; the kick waits for the morph's end.
    const auto* robot = avatar->IsTransformer ? avatar->GetComponent<Transformer>() : nullptr;
    return !(robot && robot->transformating);
}

// Keeps the first accepted target until isAbleToKick drops. Because this is the stay callback, an
// object already inside the trigger can be taken up later, once the earlier target is let go.
void SuperKick::OnTriggerStay(Engine::Collider& other) {
    if (isAbleToKick) return;
    Engine::SceneObject& o = other.GetSceneObject();
    if (!KickableLayers.Contains(o.Layer())) return;
    const Player* avatar = Avatar();
    // The hero's own colliders can lie inside his trigger and must not become the target.
    if (avatar && o.GetComponentInParent<Player>() == avatar) return;
    isAbleToKick = true;
    lastTarget = &o;
    hitPosition = o.GetTransform().Position();
}

void SuperKick::OnTriggerExit(Engine::Collider& other) {
    // Other objects leaving the trigger do not disturb the current target. lastTarget itself is
    // kept here, so a kick already scheduled can still land on it.
    if (&other.GetSceneObject() != lastTarget.Get()) return;
    isAbleToKick = false;
    isInKickState = false;
}

void SuperKick::GroundCheck() {
    const auto* driver = animationController.Get();
    const Player* avatar = player.Get();
    // Swimming counts as not grounded, whatever the animation controller says, and so does having
    // no controller.
    isGrounded = driver && driver->AnimOnGround && !(avatar && avatar->IsSwiming);
}

void SuperKick::DistanceCheck() {
    const Engine::SceneObject* t = lastTarget.Get();
    const Player* avatar = player.Get();
    // A target gone from the scene (back in its pool) leaves no exit behind: it is dropped here.
    if (t && !t->ActiveInHierarchy()) {
        lastTarget = nullptr;
        t = nullptr;
    }
    if (!t || !avatar) {
        // Without a target the trigger is freed to choose again. With a target but no player only
        // the closeness fails, and the target is kept.
        if (!t) isAbleToKick = false;
        isEnoughClose = false;
        return;
    }
    // Measured between the two transform positions, not between collider surfaces.
    distance =
        Engine::Vec3::Distance(t->GetTransform().Position(), avatar->GetTransform().Position());
    // The limit is inclusive: 5.0 m still counts, while 5.1 m drops the target and lets
    // OnTriggerStay pick another.
    isEnoughClose = distance <= MaxKickDistance;
    if (!isEnoughClose) {
        lastTarget = nullptr;
        isAbleToKick = false;
    }
}

// Avatar runs first because the two checks read the cached player directly and do not look it up
// themselves.
void SuperKick::FixedUpdate() {
    Avatar();
    GroundCheck();
    DistanceCheck();
    // Counts on below zero without a floor; KickProcessing sets it back to KickCooldown.
    kickTimer -= Engine::Time::FixedDeltaTime();
}

// The first two steps use the stamina flag left by the previous frame. The last call refreshes it,
// also after a kick has just been paid for.
void SuperKick::Update() {
    EnableButton();
    KickProcessing();
    StaminaProcessing(false);
}

void SuperKick::EnableButton() {
    Engine::SceneObject* button = SuperKickButton.Get();
    if (!button) return;
    const bool shown = KickConditions();
    // SetActive is called only when the state changes, not every frame.
    if (button->ActiveSelf() != shown) button->SetActive(shown);
}

void SuperKick::KickProcessing() {
    // The conditions are tested again at the press, so the input does not depend on the button
    // being shown.
    if (!Controls::GetButtonDown(SuperKickAxisName) || !KickConditions()) return;
    // Set before anything else, so KickConditions is false at once and a second press cannot
    // schedule another kick during the delay.
    kickTimer = KickCooldown;
    isInKickState = true;
    StartAnim();
    // Kick reads lastTarget when the delay ends, so it hits whatever is the target then. Stamina
    // is paid at the press, even if no target is left by that time.
    InvokeAfter([this] { Kick(); }, TimeOffsetForAnimation);
    StaminaProcessing(true);
}

void SuperKick::StartAnim() {
    if (auto* driver = animationController.Get())
        if (Engine::Animator* animator = driver->MainAnimator.Get())
            animator->SetTrigger("DoAbility");
}

void SuperKick::StaminaProcessing(bool spend) {
    Player* avatar = Avatar();
    if (!avatar) {
        isEnoughStamina = false;
        return;
    }
    Stats::CharacterStat& stamina = avatar->stats.stamina;
    // Judged before the cost is taken, so after a spend the flag still describes the old amount
    // until the next call.
    isEnoughStamina = stamina.Current >= static_cast<float>(staminaForKick);
    if (isEnoughStamina && spend) stamina.SetAmount(-static_cast<float>(staminaForKick));
}

void SuperKick::Sound(int type) {
    Player* avatar = Avatar();
    // The sound is placed at the hero, not at the thing he kicks.
    if (auto* sounds = Game::GlobalComponent::PointSoundManager::Instance(); sounds && avatar)
        sounds->PlaySoundAtPoint(avatar->GetTransform().Position(), static_cast<TypeOfSound>(type));
}

// Tries the cases in order: a living human, a target with its own body, a target under a parent's
// body, then a prop. Each handled case returns, so the order decides when a target fits several.
void SuperKick::Kick() {
    Engine::SceneObject* t = lastTarget.Get();
    Player* avatar = Avatar();
    if (!t || !avatar) {
        isInKickState = false;
        return;
    }
    hitPosition = t->GetTransform().Position();
    const Engine::Vector3 forward = avatar->GetTransform().Forward();
    auto* entity = t->GetComponent<CharacterController::HitEntity>();
    // Worked out before OnHit applies the damage, because both the kill mark and the ragdoll call
    // below need the outcome in advance.
    const bool kills = entity && !entity->Dead && entity->DeadByDamage(kickDamage);
    if (kills) entity->KilledByAbillity = WeaponNameList::SuperKick;

    if (auto* human = dynamic_cast<Human*>(entity); human && !human->Dead) {
        currentMultipler = multipliers.human;
        Engine::SceneObject* ragdoll = nullptr;
        human->ReplaceOnRagdoll(!kills, ragdoll, false);
        human->OnHit(DamageType::MeleeHit, avatar, kickDamage, hitPosition, forward, 0.0f);
        // The ragdoll takes the person's place, so the push goes to its first rigidbody and not to
        // the human object.
        if (ragdoll)
            if (auto* bone = ragdoll->GetComponentInChildren<Engine::Rigidbody>())
                Push(*bone, currentMultipler);
        Sound(static_cast<int>(TypeOfSound::KickHumen));
        isInKickState = false;
        return;
    }

    if (Engine::Rigidbody* own = t->GetComponent<Engine::Rigidbody>()) {
        // A ragdoll part with a damage receiver takes a fixed 1000 damage instead of kickDamage
        // and gets no push from here.
        if (auto* reciever = t->GetComponent<Game::Enemy::RagdollDamageReciever>()) {
            if (Engine::SceneObject* root = reciever->rootParent.Get())
                if (auto* wakeUper =
                        root->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
                    wakeUper->SetRagdollWakeUpStatus(false);
            reciever->OnHit(DamageType::MeleeHit, avatar, 1000.0f, hitPosition, forward, 0.0f);
            Sound(static_cast<int>(TypeOfSound::KickHumen));
            isInKickState = false;
            return;
        }
        Engine::Rigidbody* pushed = own;
        // Climbs from the target itself towards the root. If a body named "hips" is found, it is
        // pushed in place of the part that was hit; otherwise the target's own body is.
        for (Engine::Transform* at = &t->GetTransform(); at; at = at->Parent()) {
            auto* body = at->GetSceneObject().GetComponent<Engine::Rigidbody>();
            if (!body || at->GetSceneObject().Name() != "hips") continue;
            if (auto* wakeUper =
                    at->GetSceneObject().GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
                wakeUper->DeInitRagdoll(true, true, false);
            Sound(static_cast<int>(TypeOfSound::KickHumen));
            pushed = body;
            break;
        }
        currentMultipler = multipliers.ragdoll;
        Push(*pushed, currentMultipler);
        return;
    }

    // Reached when the target has no body of its own, such as a collider below a vehicle's root.
    if (Engine::Rigidbody* parentBody = t->GetComponentInParent<Engine::Rigidbody>()) {
        Engine::SceneObject& owner = parentBody->GetSceneObject();
        // A body that belongs to no vehicle takes the plain factor, not the last kick's.
        currentMultipler = multipliers.none;
        if (auto* vehicle = owner.GetComponent<Game::Vehicle::DrivableVehicle>()) {
            // Only a car has brakes to let go. A motorbike with a rider is launched free of its
            // upright hold by its own factor; any other vehicle by the car's.
            if (dynamic_cast<Game::Vehicle::DrivableCar*>(vehicle)) vehicle->ReleaseBrakes();
            currentMultipler = multipliers.car;
            Game::Vehicle::DummyDriver* rider = vehicle->DummyDriver.Get();
            if (dynamic_cast<Game::Vehicle::DrivableMotorcycle*>(vehicle) && rider) {
                if (Engine::Rigidbody* body = vehicle->MainRigidbody())
                    body->SetConstraints(Engine::RigidbodyConstraintsNone);
                rider->DropRagdoll(avatar, vehicle->GetTransform().Up(), false, false, 0.0f);
                currentMultipler = multipliers.motorcycle;
            }
        }
        Sound(static_cast<int>(TypeOfSound::KickCar));
        Push(*parentBody, currentMultipler);
        return;
    }

    // Only a prop with no rigidbody on itself or its parents gets here. ReplaceOnDynamic has to
    // come before the body lookup below.
    if (auto* prop = t->GetComponent<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic(Engine::Vec3::Zero, Engine::Vec3::Zero);
        Sound(static_cast<int>(TypeOfSound::KickObj));
        currentMultipler = multipliers.PDO;
        if (Engine::Rigidbody* body = t->GetComponent<Engine::Rigidbody>()) {
            Push(*body, currentMultipler);
            return;
        }
    }
    // Nothing could be pushed, so the flag is cleared here; otherwise vehicle entry would go on
    // waiting for this kick.
    isInKickState = false;
}

void SuperKick::Push(Engine::Rigidbody& r, float multiplier) {
    Player* avatar = Avatar();
    if (!avatar) return;
    const Engine::Transform& hero = avatar->GetTransform();
    // With IgnoreMass, an 80 kg body and a multiplier of 1, this gives 700 * 80 = 56000 forward
    // and 250 * 80 = 20000 up. Dividing by the mass again gives each body the same acceleration.
    const Engine::Vector3 force =
        (hero.Forward() * HorizontalPushForce + hero.Up() * VerticalPushForce) *
        (IgnoreMass ? r.Mass() : 1.0f) * multiplier;
    r.AddForceAtPosition(force, hero.Position() + Engine::Vector3{0.0f, 1.0f, 0.0f});
    r.AddTorque(-hero.Up());
    // Ends the kick for the branches of Kick that return right after pushing.
    isInKickState = false;
}

}  // namespace Game::Character::Superpowers
