/*
 * Lets the hero seize what he aims at, carry it in front of him and throw it. Every frame Update
 * shows the button, handles the press, steers the held body and then settles stamina. Cast finds
 * the aimed object for both the button's preview and the real grab, and Grab sends it on by layer.
 * A held object lives in target, targetRigidbody and targetCollider, which the grab methods set
 * together. BreakTelekinesis is the way out, whether by a press, sprinting, lost readiness or
 * spent stamina, and it throws the object if it was near its holding point.
 */
#include "game/character/powers/Telekinesis.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/registry/EntityManager.h"
#include "game/character/stats/StatsManager.h"
#include "game/character/targeting/TargetManager.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/Controls.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/core/util/GameException.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollDamageReciever.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

namespace QuelmGame::Character {

namespace {
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::Player;
using Game::Character::Stats::StatsManager;

// The nearest body among the object and its parents.
Engine::Rigidbody* NearestBody(Engine::SceneObject& o) {
    return o.GetComponentInParent<Engine::Rigidbody>();
}

// The player's message, in a scene that shows them.
void Tell(MessageType type, std::string_view text) {
    // A GameException here means the message is dropped, and the grab attempt that caused it
    // simply goes on.
    try {
        InGameLogManager::Instance().RegisterNewMessage(type, text);
    } catch (const Game::GameException&) {
    }
}

int LevelEntry(const std::vector<int>& table, int level) {
    // Must come before the clamp, whose upper bound would be -1 for an empty table. For a table of
    // 6, level 9 reads entry 5 and level -1 reads entry 0.
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace

Player* Telekinesis::Avatar() {
    if (!player)
        if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance())
            player = interactions->Player();
    return player.Get();
}

// True also guarantees that the cached player is set, which lets callers use the pointer without a
// check of their own.
bool Telekinesis::AvatarReady() {
    Player* avatar = Avatar();
    return avatar && !avatar->MoveToCar && avatar->IsActiveAndEnabled();
}

void Telekinesis::Start() {
    animationController =
        GetComponentInParent<Game::Character::CharacterController::AnimationController>();
    Avatar();
    if (CameraManager* rig = CameraManager::Instance()) viewCamera = rig->ViewCamera;
    // Short tables are reported but do not stop the setup; LevelEntry copes with them.
    if (MassCanAttract.size() < 6 || StayImpulseCanAttract.size() < 6)
        Engine::Debug::LogError(TablesError);
    if (Engine::SceneObject* button = TelekinesisButton.Get())
        telekinesisImage = button->GetComponentInChildren<Engine::Image>(true);
    // Detached from its parent because TelekinesisProcessing places it in the world at the held
    // object, and a parent's movement would drag it along.
    if (Engine::ParticleEmitter* particle = TargetParticle.Get())
        particle->GetTransform().SetParent(nullptr, true);
    UpdateStat();
    AnimationSpriteVFXSetActive(false);
}

void Telekinesis::OnEnable() {
    if (Engine::SceneObject* button = TelekinesisButton.Get()) button->SetActive(true);
}

void Telekinesis::OnDisable() {
    if (Engine::SceneObject* button = TelekinesisButton.Get()) {
        button->SetActive(false);
        BreakTelekinesis();
    }
}

// Caches the values for the current level, so a change of the stat takes effect only when this
// runs again. Level 0 gives a reach of 10 m and a push of 10; level 3 gives 40 m and 31.
void Telekinesis::UpdateStat() {
    const int level = StatsManager::GetStat(StatsList::Telekinesis);
    maxDistance = 10.0f * static_cast<float>(level) + 10.0f;
    PushForce = 7.0f * static_cast<float>(level) + 10.0f;
    // A table shorter than the levels reads its last entry.
    heroPowerMass = LevelEntry(MassCanAttract, level);
    heroPowerImpulse = LevelEntry(StayImpulseCanAttract, level);
}

// The press is handled before the steering, so a fresh grab starts to pull in the same frame.
// Stamina comes last, so the steps before it use the previous frame's verdict.
void Telekinesis::Update() {
    EnableButton();
    CheckButtonClick();
    TelekinesisProcessing();
    StaminaProcessing();
}

void Telekinesis::EnableButton() {
    Engine::SceneObject* button = TelekinesisButton.Get();
    if (!button) return;
    // The order matters for cost: the physics cast inside CheckTarget runs only when stamina and
    // the hero's state already allow a grab.
    const bool shown = isEnoughStamina && AvatarReady() && CheckTarget();
    if (button->ActiveSelf() != shown) button->SetActive(shown);
}

void Telekinesis::CheckButtonClick() {
    if (!Controls::GetButtonDown(TelekinesisAxisName)) return;
    // The same input releases a held object, and this comes before the stamina and readiness tests
    // so that they cannot block a release.
    if (target) {
        BreakTelekinesis();
        return;
    }
    // AvatarReady has to stand before the call through Avatar(), as it rules out a null player.
    if (isEnoughStamina && AvatarReady() && !Avatar()->IsSprinting()) StartTelekinesis();
}

bool Telekinesis::StartTelekinesis() {
    // A failed grab returns before the animation, particles and button picture are touched.
    if (!Grab()) return false;
    AnimationSpriteVFXSetActive(true);
    return true;
}

bool Telekinesis::AimRay(Engine::Vector3& origin, Engine::Vector3& direction) const {
    const Engine::Camera* camera = viewCamera.Get();
    // Start may have run before the camera manager had a camera, so it is asked again here, and
    // the main camera is the last resort. The result is not stored, as the method is const.
    if (!camera)
        if (CameraManager* rig = CameraManager::Instance()) camera = rig->ViewCamera.Get();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return false;
    // Aims through the crosshair when there is a target manager, otherwise through the middle of
    // the view.
    const auto* targets = Game::Character::CharacterController::TargetManager::Instance();
    const Engine::Ray ray = targets ? camera->ScreenPointToRay(targets->CurrCrosshairPosition())
                                    : camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

// Returns the closest hit that does not belong to the hero, or false when there is none. castHits
// is not assumed to be sorted.
bool Telekinesis::Cast(Engine::RaycastHit& hit) {
    Engine::Vector3 origin, direction;
    if (!AimRay(origin, direction)) return false;
    // The view looks past the hero's own body: the nearest hit that is not his counts.
    if (Method == GetTargetMethod::SphereCast)
        Engine::Physics::SphereCastAll(
            Engine::Ray{origin + direction * SphereCastOffset, direction}, SphereCastRadius,
            castHits, maxDistance, ShootingLayerMask.value);
    else
        Engine::Physics::RaycastAll(Engine::Ray{origin, direction}, castHits, maxDistance,
                                    ShootingLayerMask.value);
    // The nearest hit that is not his: the nearest of all, then the next, until one is not his.
    // Whose it is is asked of those nearer than the answer alone, most often of one or two.
    const Player* avatar = player.Get();
    // Indices of hits already found to be the hero's own. With hits at 4 m (a crate), 0.5 m and
    // 0.8 m (both his), the rounds pick index 1, then 2, and then return index 0.
    size_t passed[MaxPassedHits];
    size_t passedCount = 0;
    for (;;) {
        const Engine::RaycastHit* nearest = nullptr;
        size_t at = 0;
        for (size_t i = 0; i < castHits.size(); ++i) {
            const Engine::RaycastHit& h = castHits[i];
            // On equal distances the earlier entry stays the nearest.
            if (!h.collider || (nearest && !(h.distance < nearest->distance))) continue;
            if (std::find(passed, passed + passedCount, i) != passed + passedCount) continue;
            nearest = &h;
            at = i;
        }
        // Every usable hit has been passed over as the hero's own, or there were none.
        if (!nearest) return false;
        if (!avatar ||
            nearest->collider->GetSceneObject().GetComponentInParent<Player>() != avatar) {
            hit = *nearest;
            return true;
        }
        if (passedCount == MaxPassedHits) break;
        passed[passedCount++] = at;
    }
    // More of his own than that in the way: every hit is asked.
    const Engine::RaycastHit* nearest = nullptr;
    // The player is known to be set here, since without one the first round would have returned
    // its hit. Ownership is asked before distance, so no list of passed hits is needed.
    for (const Engine::RaycastHit& h : castHits) {
        if (!h.collider) continue;
        if (h.collider->GetSceneObject().GetComponentInParent<Player>() == avatar) continue;
        if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (!nearest) return false;
    hit = *nearest;
    return true;
}

// Decides whether the button shows, testing the aimed object without changing it. While something
// is held no cast is made, and the answer depends on that object still being active.
bool Telekinesis::CheckTarget() {
    if (Engine::SceneObject* held = target.Get()) {
        if (held->ActiveInHierarchy()) return true;
        AnimationSpriteVFXSetActive(false);
        return false;
    }
    Engine::RaycastHit hit;
    if (!Cast(hit) || !hit.collider) return false;
    Engine::SceneObject& o = hit.collider->GetSceneObject();
    const int layer = o.Layer();
    if (layer == SmallMovableLayer || layer == BigMovableLayer) {
        // Both limits are inclusive: with a power mass of 100, a prop of 100 passes and one of 101
        // does not. GrabDynamic applies the same limits.
        if (const auto* prop = o.GetComponent<PseudoDynamicObject>())
            return prop->BodyMass <= heroPowerMass && prop->StayImpulse <= heroPowerImpulse;
        const Engine::Rigidbody* body = NearestBody(o);
        return body && body->Mass() <= static_cast<float>(heroPowerMass);
    }
    if (layer == CharacterLayer) {
        const Player* avatar = player.Get();
        if (avatar && &o == &avatar->GetSceneObject()) return false;
        // A seated driver counts as a target too, although the first press only throws him out of
        // the vehicle.
        return o.GetComponentInParent<Game::Enemy::HumanoidStatusNPC>() ||
               o.GetComponentInParent<Human>() ||
               o.GetComponentInParent<Game::Vehicle::DummyDriver>();
    }
    return false;
}

// Only an empty cast gives the no-target message; a hit on a layer that is not handled fails
// without one.
bool Telekinesis::Grab() {
    Engine::RaycastHit hit;
    if (!Cast(hit) || !hit.collider) {
        NoTarget();
        return false;
    }
    const int layer = hit.collider->GetSceneObject().Layer();
    if (layer == CharacterLayer) return GrabCharacter(hit);
    if (layer == SmallMovableLayer || layer == BigMovableLayer) return GrabDynamic(hit);
    return false;
}

bool Telekinesis::GrabDynamic(const Engine::RaycastHit& hit) {
    Engine::SceneObject& o = hit.collider->GetSceneObject();
    Engine::Rigidbody* body = nullptr;
    if (auto* prop = o.GetComponent<PseudoDynamicObject>()) {
        // Tested before ReplaceOnDynamic, so a prop that is too heavy is left as it stands.
        if (heroPowerMass < prop->BodyMass || prop->StayImpulse > heroPowerImpulse) {
            NotEnough();
            return false;
        }
        prop->ReplaceOnDynamic(Engine::Vec3::Zero, Engine::Vec3::Zero);
        // Looked up after the replacement, which is the step that is expected to provide the body.
        body = o.GetComponent<Engine::Rigidbody>();
        if (!body) return false;
        target = &o;
    } else {
        body = NearestBody(o);
        if (!body) return false;
        if (body->Mass() > static_cast<float>(heroPowerMass)) {
            NotEnough();
            return false;
        }
        // The object that carries the body becomes the target, which may be a parent of the
        // collider that was hit. Position and velocity then belong to the same object.
        target = &body->GetSceneObject();
        auto* bike = body->GetSceneObject().GetComponent<Game::Vehicle::DrivableMotorcycle>();
        // The rider of a lifted motorbike falls off it.
        if (Game::Vehicle::DummyDriver* rider = bike ? bike->DummyDriver.Get() : nullptr;
            rider && bike->CurrentDriver)
            rider->DropRagdoll(Avatar(), Engine::Vec3::Zero, true, false, 0.0f);
        // A ragdoll getting up is made limp again so it can be carried.
        if (!bike)
            if (auto* reciever = o.GetComponentInParent<Game::Enemy::RagdollDamageReciever>())
                if (Engine::SceneObject* root = reciever->rootParent.Get())
                    if (auto* wakeUper =
                            root->GetComponentInChildren<Game::Enemy::RagdollWakeUper>(true))
                        wakeUper->RagdollAgain();
    }
    targetRigidbody = body;
    // Remembered because BreakTelekinesis writes it back on release.
    targetUseGravity = body->UseGravity();
    if (Engine::ParticleEmitter* particle = TargetParticle.Get()) {
        // Half the box diagonal sets the particle size: extents of (1, 2, 2) have length 3, so the
        // size is 3 * TargetParticleSize.
        const float size =
            Engine::Vec3::Magnitude(hit.collider->GetBounds().extents) * TargetParticleSize;
        particle->MinSize = particle->MaxSize = size;
    }
    targetCollider = hit.collider;
    return true;
}

// Turns a living person into a ragdoll and holds one of its bones. False means nothing is held,
// even if a driver has just been thrown out.
bool Telekinesis::GrabCharacter(const Engine::RaycastHit& hit) {
    Player* avatar = Avatar();
    Engine::SceneObject& o = hit.collider->GetSceneObject();
    if (avatar && o.GetComponentInParent<Player>() == avatar) return false;
    Human* human = o.GetComponentInParent<Human>();
    if (!human) {
        // A seated driver is thrown out of its seat; a later grab takes the fallen body.
        if (auto* driver = o.GetComponentInParent<Game::Vehicle::DummyDriver>()) {
            driver->DropRagdoll(avatar, Engine::Vec3::Zero, true, false, 0.0f);
            if (avatar)
                Game::Character::Extras::EntityManager::Instance().OverallAlarm(
                    avatar, nullptr, avatar->GetTransform().Position(), GrabAlarmRange);
        }
        // The fallen driver is not held yet, so the grab counts as failed and no hold animation
        // starts.
        return false;
    }
    if (human->Dead) return false;
    // The person reacts as if hit, then hangs limp in the power's grip.
    human->OnHitEvent.Invoke(avatar);
    Engine::SceneObject* ragdoll = nullptr;
    human->ReplaceOnRagdoll(true, ragdoll, false);
    Engine::Rigidbody* bone =
        ragdoll ? ragdoll->GetComponentInChildren<Engine::Rigidbody>() : nullptr;
    if (!bone) return false;
    // From here on the bone stands for the person, because the ragdoll has taken the human
    // object's place.
    target = &bone->GetSceneObject();
    targetRigidbody = bone;
    targetUseGravity = bone->UseGravity();
    // This may be null if the bone has no collider of its own; the steering code checks for that
    // before moving the particles.
    targetCollider = bone->GetComponent<Engine::Collider>();
    if (avatar)
        Game::Character::Extras::EntityManager::Instance().OverallAlarm(
            avatar, human, avatar->GetTransform().Position(), GrabAlarmRange);
    return true;
}

void Telekinesis::TelekinesisProcessing() {
    if (!target) return;
    Player* avatar = Avatar();
    // IsSprinting is reached only after AvatarReady has confirmed the player, so the order of
    // these tests must stay.
    if (!isEnoughStamina || !AvatarReady() || avatar->IsSprinting()) {
        BreakTelekinesis();
        return;
    }
    Engine::Rigidbody* body = targetRigidbody.Get();
    Engine::Vector3 origin, direction;
    if (!body || !AimRay(origin, direction)) return;
    const Engine::Vector3 d = direction * offsetMult;
    const Engine::Transform* grab = GrabPoint.Get();
    const Engine::Vector3 from = grab ? grab->Position() : avatar->GetTransform().Position();
    // The vertical part of the aim is cut to a third, so looking up or down moves the object less.
    // With direction (0, 0.6, 0.8) and offsetMult 3, the holding point lies 0.6 up and 2.4 ahead.
    const Engine::Vector3 p = from + Engine::Vector3{d.x, d.y / 3.0f, d.z};
    const Engine::Vector3 toHold = p - target->GetTransform().Position();
    // Kept in a member because BreakTelekinesis uses it to choose between a throw and a plain
    // drop.
    distanceToTarget = Engine::Vec3::Magnitude(toHold);
    // Speed is five times the distance, capped at 20: 2 m away gives 10, 6 m away gives 20 instead
    // of 30. Within 0.1 m the body is stopped, which also avoids dividing by a length of zero.
    body->SetVelocity(distanceToTarget > 0.1f
                          ? toHold / distanceToTarget * std::min(5.0f * distanceToTarget, 20.0f)
                          : Engine::Vec3::Zero);
    if (Engine::ParticleEmitter* particle = TargetParticle.Get())
        if (const Engine::Collider* shape = targetCollider.Get())
            particle->GetTransform().SetPosition(shape->GetBounds().center);
}

// Uses two thresholds so the power does not flicker on and off: starting needs more than 50 times
// the cost, while holding may go on down to the cost itself. With a cost of 0.5, a grab needs more
// than 25, and a held object is let go at 0.5 or below.
void Telekinesis::StaminaProcessing() {
    Player* avatar = Avatar();
    if (!avatar) return;
    Game::Character::Stats::CharacterStat& stamina = avatar->stats.stamina;
    const float s = stamina.Current, c = staminaForTelekinesis;
    if (s > 50.0f * c) {
        isEnoughStamina = true;
    } else if (s > c) {
        // In the middle range the answer is yes only for an object already held.
        isEnoughStamina = static_cast<bool>(target);
    } else {
        isEnoughStamina = false;
        BreakTelekinesis();
    }
    // Charged once per Update while something is held. If the branch above has just released the
    // object, target is empty and nothing is taken.
    if (target) stamina.SetAmount(-c);
}

void Telekinesis::BreakTelekinesis() {
    // Makes the call do nothing when no object is held, which StaminaProcessing relies on while
    // stamina stays low.
    if (!target) return;
    Engine::Rigidbody* body = targetRigidbody.Get();
    // The carrying speed is cancelled first, so the throw starts from rest and depends on the aim
    // alone.
    if (body) body->SetVelocity(Engine::Vec3::Zero);
    // Push must run before the references are cleared, as it reads both. With offsetMult 3, an
    // object 5 m from its holding point is thrown, and one 7 m away just drops.
    if (distanceToTarget < 2.0f * offsetMult) Push();
    target = nullptr;
    if (body) body->SetUseGravity(targetUseGravity);
    targetRigidbody = nullptr;
    AnimationSpriteVFXSetActive(false);
}

void Telekinesis::Push() {
    Engine::Rigidbody* body = targetRigidbody.Get();
    Engine::Vector3 origin, direction;
    Player* avatar = Avatar();
    if (!body || !avatar || !AimRay(origin, direction)) return;
    // Applied as a velocity change, so PushForce acts as a speed and the body's mass does not
    // weaken the throw.
    Engine::Vector3 v = direction * PushForce;
    // A jointed body is one part of a ragdoll and has to drag the others along, so it gets more:
    // at PushForce 31 and a bone mass of 3, the factor is 6 and the result 186.
    if (target && target->GetComponent<Engine::CharacterJoint>()) v *= 2.0f * body->Mass();
    body->AddForceAtPosition(v,
                             avatar->GetTransform().Position() + Engine::Vector3{0.0f, 1.0f, 0.0f},
                             Engine::ForceMode::VelocityChange);
}

// Switches all signs of the power together. Each part is optional, and a missing one does not hold
// back the rest.
void Telekinesis::AnimationSpriteVFXSetActive(bool active) {
    if (auto* driver = animationController.Get())
        if (Engine::Animator* animator = driver->MainAnimator.Get())
            animator->SetBool("IsTelekinesis", active);
    if (Engine::ParticleEmitter* particle = HeroParticle.Get())
        particle->GetSceneObject().SetActive(active);
    if (Engine::ParticleEmitter* particle = TargetParticle.Get())
        particle->GetSceneObject().SetActive(active);
    // While the power is active the button shows the TelekinesisOff picture, since the next press
    // releases. An unset sprite leaves the current picture in place.
    if (Engine::Image* image = telekinesisImage.Get())
        if (const Engine::SpritePtr& sprite = active ? TelekinesisOff : TelekinesisOn)
            image->SetSprite(sprite);
}

void Telekinesis::NotEnough() {
    const float now = Engine::Time::GetTime();
    // Repeated presses within MessageInterval stay silent. NoTarget keeps a separate time, so one
    // kind of message does not hold back the other.
    if (now - lastMessageNotEnough < MessageInterval) return;
    lastMessageNotEnough = now;
    Tell(MessageType::NotEnough, NotEnoughText);
}

void Telekinesis::NoTarget() {
    const float now = Engine::Time::GetTime();
    if (now - lastMessageNoTarget < MessageInterval) return;
    lastMessageNoTarget = now;
    Tell(MessageType::NoTarget, "");
}

}  // namespace QuelmGame::Character
