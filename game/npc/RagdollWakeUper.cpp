/*
 * Runs a ragdoll phase as a small state machine. Init takes over the hidden body's data and lets
 * the limbs go limp; the status then reports rest through SetRagdollWakeUpStatus, which stores the
 * limp pose and starts the get-up animation. LateUpdate blends from the stored pose into that
 * animation, and a routine waits out its length before DeInitRagdoll hands position and health
 * back. Death takes a shorter way, straight to DeInitRagdoll. While limp, physics owns the bones
 * and the animator is off; while getting up, the bodies are kinematic and the animator is on.
 */
#include "game/npc/RagdollWakeUper.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollStatus.h"

namespace Game::Enemy {

using Engine::HumanBodyBones;
using Engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;

int RagdollWakeUper::BigDynamicLayerNumber = -1;

namespace {
// The horizontal direction of a vector at unit length: (3, 4, 0) becomes (1, 0, 0). A vertical
// vector has no such direction, which is why callers compare the result with zero before turning
// anything by it.
Vector3 Flat(const Vector3& v) {
    return Engine::Vec3::Normalize(Vector3(v.x, 0.0f, v.z));
}
}  // namespace

void RagdollWakeUper::BackToPlayer(Game::Character::CharacterController::Player& player) {
    // The view left on the ragdoll's hips comes back to the hero on his feet.
    if (auto* rig = ::CameraManager::Instance()) {
        // The mode is reset before the target and configuration are set, because the configuration
        // goes to whichever mode is current afterwards.
        if (rig->GetCurrentCameraMode() != rig->ActivateModeOnStart.Get()) rig->ResetCameraMode();
        rig->SetCameraTarget(&player.GetTransform());
        if (Game::Character::Modes::CameraMode* current = rig->GetCurrentCameraMode())
            current->SetCameraConfigMode("Default");
    }
    player.ResetRotation();
    player.SetEnabled(true);
    if (auto* driver = player.GetAnimationController()) driver->ResetCollisionNormal();
}

bool RagdollWakeUper::IsPlayer() const {
    return mainHuman.Get() != nullptr;
}

void RagdollWakeUper::Awake() {
    BigDynamicLayerNumber = Engine::LayerMask::NameToLayer("BigDynamic");
}

Engine::Transform* RagdollWakeUper::Hips() const {
    // The driver sits under the ragdoll's hips bone.
    Engine::Transform* parent = GetTransform().Parent();
    // Never null: without a parent the driver's own transform stands in, and DeInitRagdoll relies
    // on that when it dereferences the result.
    return parent ? parent : &GetTransform();
}

Engine::Transform* RagdollWakeUper::Bone(HumanBodyBones bone) const {
    const Engine::Animator* animator = anim.Get();
    // Null without an animator or when the rig lacks the bone, so callers check each bone they ask
    // for.
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}

void RagdollWakeUper::SetBodiesKinematic(bool kinematic) const {
    // Limp, physics moves the bones; getting up, the animation does and the bodies follow.
    if (RagdollStatus* status = rdStatus.Get()) status->SetBodiesKinematic(kinematic);
}

void RagdollWakeUper::SetupRagdollMark(Engine::SceneObject& object) {
    if (!object.GetComponent<RagdollMark>()) object.AddComponent<RagdollMark>();
}

// ---------------------------------------------------------------------------------------------
// The phase

void RagdollWakeUper::Init(Engine::SceneObject& rootObject, float maxHp, float currentHp,
                           const Game::Character::CharacterController::Defence& defence,
                           Game::Character::CharacterController::Faction faction) {
    Engine::Transform* above = GetTransform().Parent();
    // The search starts at the parent, above the driver itself. Without an animator the top of the
    // hierarchy serves as root, and Bone then finds nothing.
    anim = above ? above->GetSceneObject().GetComponentInParent<Engine::Animator>() : nullptr;
    if (Engine::Animator* animator = anim.Get()) {
        if (WakeUpAnimController && animator->Controller() != WakeUpAnimController)
            animator->SetController(WakeUpAnimController);
        animator->Rebind();
        animator->SetEnabled(false);
        rootTransform = &animator->GetTransform();
    } else {
        rootTransform = &GetTransform().Root();
    }

    mainObject = &rootObject;
    mainHitEntity = rootObject.GetComponent<HitEntity>();
    mainHuman = rootObject.GetComponent<Human>();
    humanoidNPC = rootObject.GetComponent<HumanoidStatusNPC>();
    // Zero remains when the body is neither a human nor a humanoid NPC, and DeInitRagdoll then
    // schedules no removal for the dead ragdoll.
    ragDollDestroyTime = 0.0f;
    if (const Human* human = mainHuman.Get())
        ragDollDestroyTime = human->DestroyTime;
    else if (const HumanoidStatusNPC* npc = humanoidNPC.Get())
        ragDollDestroyTime = npc->RagdollDestroyTime;

    CurrentState = RagdollState::Ragdolled;
    rdStatus = GetComponent<RagdollStatus>();
    if (RagdollStatus* status = rdStatus.Get()) {
        // The status has to gather its bodies first, as SetBodiesKinematic works through that list
        // and would otherwise free none of them.
        status->Init(maxHp, currentHp, defence, rootTransform->GetSceneObject(), faction);
        SetBodiesKinematic(false);
        status->CheckWakeUpAbility();
    }
    knockdownTime = Engine::Time::GetTime();
    resistTime = knockdownTime;

    bodyParts.clear();
    // Walks the hierarchy with parents listed before their children. Blend writes world rotations
    // in this order; the other way round, turning a parent would drag along children already
    // placed. Children are pushed in reverse so that the first one is popped first. An
    // "Untweakable" object is left out itself, but its children are still visited.
    std::vector<Engine::Transform*> stack{rootTransform.Get()};
    while (!stack.empty()) {
        Engine::Transform* t = stack.back();
        stack.pop_back();
        if (!t->GetSceneObject().CompareTag("Untweakable")) bodyParts.push_back({t});
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    Engine::Animator* animator = anim.Get();
    if (wakeUp) {
        if (animator) animator->Rebind();
        if (CurrentState != RagdollState::Ragdolled) return;
        rdEndTime = Engine::Time::GetTime();
        CurrentState = RagdollState::BlendToAnim;
        // The pose is kept in world space before the animator is switched on and starts moving the
        // bones; Blend pulls them back towards it.
        for (BodyPart& part : bodyParts)
            if (const Engine::Transform* t = part.Transform.Get()) {
                part.StoredPosition = t->Position();
                part.StoredRotation = t->Rotation();
            }
        const Engine::Transform* leftToe = Bone(HumanBodyBones::LeftToes);
        const Engine::Transform* rightToe = Bone(HumanBodyBones::RightToes);
        const Engine::Transform* head = Bone(HumanBodyBones::Head);
        const Engine::Transform* hips = Bone(HumanBodyBones::Hips);
        if (leftToe && rightToe)
            rdFeetPosition = (leftToe->Position() + rightToe->Position()) * 0.5f;
        if (head) rdHeadPosition = head->Position();
        if (hips) rdHipPosition = hips->Position();
        SetBodiesKinematic(true);
        if (animator) {
            animator->SetEnabled(true);
            // The hips' forward axis points out of the belly side, so an upward y means the
            // ragdoll lies on its back. That picks both the animation and the wait before the
            // hand-back, 2.2 s instead of 2 s by default.
            const bool onBack = hips && hips->Forward().y > 0.0f;
            currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
            animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromChest", true);
        }
        // If the ragdoll goes limp again, the ten seconds in TryWakeup count from this moment, not
        // from the first fall.
        knockdownTime = Engine::Time::GetTime();
        return;
    }
    // A ragdoll that is still blending ignores the request and finishes the blend.
    if (CurrentState != RagdollState::Animated) return;
    RagdollAgain();
}

void RagdollWakeUper::RagdollAgain() {
    if (CurrentState == RagdollState::Ragdolled) return;
    // Cancels the waiting HandBackAfter, which would otherwise bring the body back while the
    // ragdoll lies limp. The animator goes off before the bodies are freed, so that it doesn't
    // work against physics.
    StopAllRoutines();
    if (Engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    CurrentState = RagdollState::Ragdolled;
    SetBodiesKinematic(false);
    if (RagdollStatus* status = rdStatus.Get()) status->CheckWakeUpAbility();
}

void RagdollWakeUper::TryWakeup() {
    if (!IsPlayer()) return;
    const float now = Engine::Time::GetTime();
    if (now - knockdownTime <= ForceWakeupTime) return;
    const Vector3 at = GetTransform().Position();
    for (Engine::Collider* c : Engine::Physics::OverlapSphere(at, PushRigidbodiesRadius)) {
        if (c->GetSceneObject().Layer() != BigDynamicLayerNumber) continue;
        if (Engine::Rigidbody* body = c->AttachedRigidbody())
            body->AddExplosionForce(PushForce, at, PushRigidbodiesRadius);
    }
    // The damage goes through the status, so the ragdoll's health and, by way of OnHealthChange,
    // the player's own both drop. The rest check calls this about once a second, so a ragdoll that
    // stays pinned loses 10 each time.
    if (RagdollStatus* status = rdStatus.Get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, at, Engine::Vec3::Zero, 0.0f);
    // The first call past the ten seconds straightens at once, since resistTime is by then well
    // over three seconds old.
    if (now - resistTime <= ResistTimeout) return;
    if (const RagdollStatus* status = rdStatus.Get()) status->StraightenBones();
    resistTime = now;
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (IsPlayer()) return;
    // An animated ragdoll has to go limp first, or the animation would hold the hips against the
    // floating force. Despite its name, waterDepth is used as the world height of the surface.
    SetRagdollWakeUpStatus(false);
    Engine::Transform* hips = Bone(HumanBodyBones::Hips);
    if (!hips || !rootTransform) return;
    Engine::SceneObject& root = rootTransform->GetSceneObject();
    auto* drowning = root.GetComponent<RagdollDrowning>();
    if (!drowning) drowning = root.AddComponent<RagdollDrowning>();
    drowning->Init(*hips, waterDepth);
}

void RagdollWakeUper::OnHealthChange(float amount) {
    if (HitEntity* body = mainHitEntity.Get(); body && IsPlayer()) {
        // The loss shows on the player's body straight away. At the hand-back DeInitRagdoll sets
        // that health to the ragdoll's own figure, so the two are not added up.
        body->Health.Change(-amount);
        return;
    }
    SetRagdollWakeUpStatus(false);
}

// ---------------------------------------------------------------------------------------------
// Getting up

void RagdollWakeUper::LateUpdate() {
    if (CurrentState == RagdollState::BlendToAnim) Blend();
}

void RagdollWakeUper::Blend() {
    Engine::Transform* root = rootTransform.Get();
    Engine::Transform* hips = Bone(HumanBodyBones::Hips);
    if (!root || !hips) return;
    const float now = Engine::Time::GetTime();
    // The root is placed only during the first 0.05 s. After that it stays put, and only the bones
    // move from the stored pose into the animation.
    if (now <= rdEndTime + getUpTransTime) {
        // The animation starts where the ragdoll lies, on the ground under it, turned its way.
        root->SetPosition(root->Position() + (rdHipPosition - hips->Position()));
        // Starting 0.2 m higher lets the ray still meet ground that lies level with the root or
        // slightly above it.
        const Vector3 from = root->Position() + Engine::Vec3::Up * 0.2f;
        // With no ground under it the body stays at the height its hips lie at, rather than
        // dropping out of the world.
        float ground = hips->Position().y;
        bool grounded = false;
        for (const Engine::RaycastHit& hit :
             Engine::Physics::RaycastAll(from, Engine::Vec3::Down, Engine::Physics::Infinity,
                                         RayLayerMask, Engine::QueryTriggerInteraction::Ignore)) {
            // The ragdoll's own colliders lie in the ray's way and would pass for ground.
            if (hit.collider && hit.collider->GetTransform().IsChildOf(*root)) continue;
            // The first hit replaces the fallback height and later ones can only raise it. With
            // hips at 1.0 and hits at 0.2 and 0.5 the ground is 0.5; taking the maximum from the
            // start would leave the body hanging at 1.0.
            ground = grounded ? std::max(ground, hit.point.y) : hit.point.y;
            grounded = true;
        }
        Vector3 p = root->Position();
        root->SetPosition({p.x, ground, p.z});
        const Engine::Transform* head = Bone(HumanBodyBones::Head);
        const Engine::Transform* leftFoot = Bone(HumanBodyBones::LeftFoot);
        const Engine::Transform* rightFoot = Bone(HumanBodyBones::RightFoot);
        if (head && leftFoot && rightFoot) {
            const Vector3 animated =
                Flat(head->Position() - (leftFoot->Position() + rightFoot->Position()) * 0.5f);
            // Both directions run from the feet to the head. If either is vertical, Flat gives
            // zero and the root keeps its rotation.
            const Vector3 stored = Flat(rdHeadPosition - rdFeetPosition);
            if (animated != Engine::Vec3::Zero && stored != Engine::Vec3::Zero)
                root->SetRotation(root->Rotation() *
                                  Engine::Quat::FromToRotation(animated, stored));
        }
    }
    // The share of the stored pose: 1 up to 0.05 s after rest, 0.5 at 0.3 s and 0 from 0.55 s on,
    // with the default BlendTime.
    const float amount =
        Engine::Mathf::Clamp01(1.0f - (now - rdEndTime - getUpTransTime) / BlendTime);
    for (BodyPart& part : bodyParts) {
        Engine::Transform* t = part.Transform.Get();
        if (!t || t == root) continue;
        // Only the hips are moved as well as turned. The other bones just rotate, which keeps them
        // attached at their normal lengths.
        if (t == hips)
            t->SetPosition(Engine::Vec3::Lerp(t->Position(), part.StoredPosition, amount));
        t->SetRotation(Engine::Quat::Slerp(t->Rotation(), part.StoredRotation, amount));
    }
    if (amount > 0.0f) return;
    // Takes any tilt out of the root, so that the body, which is given this rotation at the
    // hand-back, stands upright.
    const Vector3 forward = Flat(root->Forward());
    if (forward != Engine::Vec3::Zero) root->SetRotation(Engine::Quat::LookRotation(forward));
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetBool("GetUpFromBack", false);
        animator->SetBool("GetUpFromChest", false);
    }
    CurrentState = RagdollState::Animated;
    // The wait begins when the blend is over, so getting up from the back takes about 0.55 + 2.2 =
    // 2.75 s from rest to hand-back.
    StartRoutine(HandBackAfter(currentReplaceTime));
}

Engine::Routine RagdollWakeUper::HandBackAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    DeInitRagdoll(false, true, false);
}

// ---------------------------------------------------------------------------------------------
// The end

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    Engine::SceneObject* body = mainObject.Get();
    // mainObject is cleared at the end of this method, so a later call for a phase already ended
    // does nothing.
    if (!body) return;
    Engine::Transform* rootPtr = rootTransform.Get();
    Engine::Transform& root = rootPtr ? *rootPtr : GetTransform().Root();
    Engine::SceneObject& ragdoll = root.GetSceneObject();
    Engine::Transform& hips = *Hips();
    // A limp ragdoll may have slid away from its root, so a dead or instant end uses the hips.
    // After a finished blend the root already stands on the ground under the ragdoll and is the
    // better place.
    const Engine::Transform& place = mainObjectDead || instantly ? hips : root;
    body->GetTransform().SetPositionAndRotation(place.Position(), root.Rotation());
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetController(nullptr);
        animator->SetEnabled(false);
    }
    // Must come before the status' DeInit, which empties the list of bodies this goes through.
    SetBodiesKinematic(false);
    RagdollStatus* status = rdStatus.Get();
    const float ragdollHealth = status ? status->Health.Current : 0.0f;
    if (status) status->DeInit();

    HitEntity* entity = mainHitEntity.Get();
    PoolManager& pool = PoolManager::Instance();
    if (mainObjectDead) {
        if (callOnDieEvent && entity) entity->OnDie();
        // The dead ragdoll stays for this time: a human is given the moment of removal to keep,
        // while an NPC's ragdoll goes to the pool with a delay.
        if (ragDollDestroyTime > 0.0f) {
            if (Human* human = mainHuman.Get())
                human->DestroyRagdollTime = Engine::Time::GetTime() + ragDollDestroyTime;
            else
                pool.ReturnToPoolWithDelay(&ragdoll, ragDollDestroyTime);
        }
    } else {
        if (entity && status) entity->Health.Set(ragdollHealth);
        if (Human* human = mainHuman.Get()) {
            human->ClearCurrentRagdoll();
            if (auto* player = dynamic_cast<Game::Character::CharacterController::Player*>(human))
                BackToPlayer(*player);
            human->CheckReloadOnWakeUp();
        } else {
            pool.ReturnToPool(&ragdoll);
        }
        // The body is switched on only after its place and health are set, so it doesn't start up
        // with the values from before the fall.
        body->SetActive(true);
    }

    mainObject.Reset();
    SetupRagdollMark(hips.GetSceneObject());
    pool.ReturnToPool(this);
}

}  // namespace Game::Enemy
