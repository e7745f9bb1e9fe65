// Human: the hand-over to a ragdoll, the pose copy and the ragdoll's clearing.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Character::CharacterController {

// Swaps the live body for a ragdoll and later puts the ragdoll away. The overload that returns the
// ragdoll does the work: it picks one, copies the model's pose and the hit's velocity onto it,
// switches the body off, then sets up drowning, the camera, and either the wake-up driver or the
// delayed removal. The other two overloads filter out the robot-car cases and call it.
// ClearCurrentRagdoll undoes the hold on the ragdoll, and its handling depends on whether the
// ragdoll was pooled or shared.
bool Human::TransformerInCarForm() const {
    const auto* robot = IsTransformer ? GetComponent<Game::Character::Transformer>() : nullptr;
    return robot && robot->currentForm == Game::Character::TransformerForm::Car;
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    // The robot-car has no body to throw down while it may still get up, nor while it is a car.
    if (IsTransformer && (canWakeUp || TransformerInCarForm())) return;
    Engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const Engine::Vector3& forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    Engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll) return;
    // The hips may sit directly under the ragdoll's root or under its metarig.
    Engine::Transform* pelvis = ragdoll->GetTransform().Find("hips");
    if (!pelvis) pelvis = ragdoll->GetTransform().Find("metarig/hips");
    if (!pelvis) return;
    // Pushed only after the hand-over, because the pose copy sets each part's velocity and would
    // overwrite an earlier push.
    if (auto* body = pelvis->GetSceneObject().GetComponent<Engine::Rigidbody>())
        body->AddForce(forceVector, Engine::ForceMode::Impulse);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, Engine::SceneObject*& initRagdoll, bool isDrowning) {
    initRagdoll = nullptr;
    // Only a final fall picks its ragdoll by the last damage type, and it replaces whatever
    // SetSpecificRagdoll had set. A knock-down keeps the present choice.
    if (!canWakeUp && !IsTransformer)
        if (const PlayerDieManager* deaths = PlayerDieManager::Instance())
            specificRagdoll = deaths->GetSpecificRagdoll(LastDamageType);
    Engine::SceneObject* ragdoll = currentRagdoll.Get();
    // A ragdoll still active is used again, for instance when the body is thrown once more while
    // lying, and its pooled flag stays as it was. An inactive one counts as gone.
    if (!ragdoll || !ragdoll->ActiveInHierarchy()) {
        ragdoll = nullptr;
        currentRagdollPooled = false;
        if (Engine::SceneObject* pooled = specificRagdoll.Get()) {
            ragdoll = PoolManager::Instance().GetFromPool(*pooled);
            currentRagdollPooled = ragdoll != nullptr;
        } else if (PlayerManager* players = PlayerManager::Instance()) {
            // Without a specific ragdoll the body borrows the shared one, which must never go to a
            // pool; the flag stays false for it.
            ragdoll = players->PlayerRagdoll();
        }
    }
    // Leaves before the body is switched off, so a body that finds no ragdoll stays in the scene.
    if (!ragdoll) {
        Engine::Debug::LogWarning(GetSceneObject().Name() +
                                  ": no ragdoll to hand the body over to");
        return;
    }
    currentRagdoll = ragdoll;

    Engine::Transform& body = GetTransform();
    Engine::Transform& rt = ragdoll->GetTransform();
    rt.SetPositionAndRotation(body.Position(), body.Rotation());

    // Damage above 35 adds no more speed: 50 is cut to 35 and gives 7 times the hit vector, while
    // 10 gives 2 times. It must be worked out before the pose copy, which hands it to the parts.
    const float impact = std::min(LastDamage, VelocityTreshold);
    velocityDamage = LastHitVector * impact / VelocityReduction;
    LastDamage = impact;

    // Switched off while it is posed, so that no part is simulated in a half-copied pose.
    ragdoll->SetActive(false);
    const Engine::SceneObject* model = rootModel.Get();
    CopyTransformRecurse(model ? model->GetTransform() : body, *ragdoll);
    ragdoll->SetActive(true);
    // Made a sibling of the body, not a child, since switching the body off would switch off its
    // children too.
    rt.SetParent(body.Parent());
    initRagdoll = ragdoll;

    GetSceneObject().SetActive(false);
    if (mainRigidbodyLooked) {
        // Clearing the flag makes the next call search again. The velocity is zeroed so that the
        // body does not carry on with its old motion when it is switched back on.
        mainRigidbodyLooked = false;
        if (Engine::Rigidbody* own = MainRigidbody()) own->SetVelocity(Engine::Vec3::Zero);
    }
    if (AnimationController* driver = animController.Get()) driver->Reset();

    if (isDrowning) {
        // A ragdoll that already carries the component is given a fresh start instead of a second
        // copy.
        auto* drowning = ragdoll->GetComponent<Game::Enemy::RagdollDrowning>();
        if (!drowning) drowning = ragdoll->AddComponent<Game::Enemy::RagdollDrowning>();
        ragdollDrowning = drowning;
        if (Engine::Transform* pelvis = rt.Find("metarig/hips"))
            drowning->Init(*pelvis, WaterSurfaceHeight());
    }

    // The player's body is now inactive, so the camera follows the ragdoll's hips instead.
    if (IsPlayerBody())
        if (CameraManager* rig = CameraManager::Instance()) {
            if (Engine::Transform* pelvis = rt.Find("metarig/hips")) rig->SetCameraTarget(pelvis);
            if (!canWakeUp)
                rig->SetMode(Game::Character::Modes::Type::Dead, false);
            else if (Game::Character::Modes::CameraMode* current = rig->GetCurrentCameraMode())
                current->SetCameraConfigMode("Ragdoll");
        }

    if (canWakeUp && RagdollWakeUper) {
        // A driver already on the ragdoll is started again, so a second knock-down does not stack
        // another one on the hips.
        auto* wakeUper = ragdoll->GetComponentInChildren<Game::Enemy::RagdollWakeUper>();
        Engine::Transform* pelvis = rt.Find("metarig/hips");
        if (!wakeUper && pelvis) {
            wakeUper = PoolManager::Instance().GetFromPool<Game::Enemy::RagdollWakeUper>(
                *RagdollWakeUper.Get());
            if (wakeUper) {
                wakeUper->GetTransform().SetParent(pelvis, false);
                wakeUper->GetTransform().SetLocalPositionAndRotation(Engine::Vec3::Zero,
                                                                     Engine::Quat::Identity);
            }
        }
        // The driver receives the body and its present health, so damage taken before the fall
        // carries over.
        if (wakeUper)
            wakeUper->Init(GetSceneObject(), Health.Max, Health.Current, Defence, Faction);
    } else if (!canWakeUp && DestroyTime > 0.0f) {
        DestroyRagdollTime = Engine::Time::GetTime() + DestroyTime;
        // The body is switched off from here on, so its own step never reaches that time: the
        // pool, which keeps running, clears a pooled ragdoll.
        if (currentRagdollPooled)
            PoolManager::Instance().ReturnToPoolWithDelay(ragdoll, DestroyTime);
    }
}

// Matches parts by name, level by level; a ragdoll part with no namesake in the model keeps its
// own pose, along with everything below it. Parents are set before children because moving a
// parent would shift world positions already given to its children.
void Human::CopyTransformRecurse(const Engine::Transform& model, Engine::SceneObject& ragdoll) {
    Engine::Transform& part = ragdoll.GetTransform();
    part.SetPositionAndRotation(model.Position(), model.Rotation());
    part.SetLocalScale(model.LocalScale());
    ragdoll.SetLayer(LayerNumber);
    if (auto* body = ragdoll.GetComponent<Engine::Rigidbody>()) body->SetVelocity(velocityDamage);
    for (Engine::Transform* child : part.Children())
        if (const Engine::Transform* source = model.Find(child->GetSceneObject().Name()))
            CopyTransformRecurse(*source, child->GetSceneObject());
}

void Human::ClearCurrentRagdoll() {
    Engine::SceneObject* ragdoll = currentRagdoll.Get();
    if (!ragdoll) return;
    if (currentRagdollPooled) {
        PoolManager::Instance().ReturnToPool(ragdoll);
        // Forgotten so that the next knock-down falls back to the shared ragdoll unless a new
        // specific one is set.
        specificRagdoll.Reset();
    } else {
        ragdoll->SetActive(false);
    }
    // The ragdoll itself lives on for its next use, so the drowning behaviour must be taken off
    // it.
    if (Game::Enemy::RagdollDrowning* drowning = ragdollDrowning.Get()) Engine::Destroy(drowning);
    ragdollDrowning.Reset();
    currentRagdoll.Reset();
    currentRagdollPooled = false;
}

Engine::Transform* Human::GetHips() {
    // Found on first use and kept. While there is no model the result is null and the next call
    // tries again.
    if (!hips)
        if (const Engine::SceneObject* model = rootModel.Get()) hips = GetHipsTransform(*model);
    return hips.Get();
}

Engine::Transform* Human::GetMetarig() {
    if (!metarig)
        if (const Engine::SceneObject* model = rootModel.Get())
            metarig = model->GetTransform().Find("metarig");
    return metarig.Get();
}

Engine::Transform* Human::GetRagdollHips() const {
    const Engine::SceneObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? GetHipsTransform(*ragdoll) : nullptr;
}

Engine::Transform* Human::GetHipsTransform(const Engine::SceneObject& model) {
    return model.GetTransform().Find("metarig/hips");
}

}  // namespace Game::Character::CharacterController
