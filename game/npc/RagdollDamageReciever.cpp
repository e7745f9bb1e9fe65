/*
 * Passes what happens to one ragdoll bone on to the ragdoll's RagdollStatus. Hits arrive through
 * OnHit, are scaled by the bone's multiplier and then jolt the bone; physical knocks arrive
 * through OnCollisionEnter and, if they pass its filters, become collision damage. Without a
 * status the bone ignores both.
 */
#include "game/npc/RagdollDamageReciever.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/npc/RagdollStatus.h"
#include "game/npc/RagdollWakeUper.h"

namespace Game::Enemy {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

int RagdollDamageReciever::TerrainLayerNumber = -1;
int RagdollDamageReciever::SimpleStaticObjectLayerNumber = -1;
int RagdollDamageReciever::ComplexStaticObjectLayerNumber = -1;
int RagdollDamageReciever::WaterLayerNumber = -1;

void RagdollDamageReciever::Awake() {
    HitEntity::Awake();
    if (TerrainLayerNumber == -1) {
        TerrainLayerNumber = Engine::LayerMask::NameToLayer("Terrain");
        SimpleStaticObjectLayerNumber = Engine::LayerMask::NameToLayer("SimpleStaticObject");
        ComplexStaticObjectLayerNumber = Engine::LayerMask::NameToLayer("ComplexStaticObject");
        WaterLayerNumber = Engine::LayerMask::NameToLayer("Water");
    }
    if (!rigidBody) rigidBody = GetComponent<Engine::Rigidbody>();
}

float RagdollDamageReciever::Magnitude() const {
    const Engine::Rigidbody* body = rigidBody.Get();
    return body ? Engine::Vec3::Magnitude(body->Velocity()) : 0.0f;
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage,
                                  const Engine::Vector3& hitPos, const Engine::Vector3& hitVector,
                                  float defenceReduction) {
    RagdollStatus* status = RdStatus.Get();
    if (!status) return;
    // The hit may end the status, so RdStatus is tested afresh before the jolt. With a multiplier
    // of 2, damage 10 is dealt as 20, while the push is worked out from 10.
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector,
                  defenceReduction);
    // The jolt follows the hit as dealt, not as multiplied.
    if (const Engine::Rigidbody* body = rigidBody.Get(); body && RdStatus)
        RdStatus->ApplyForce(body,
                             Engine::Vec3::Normalize(hitVector) *
                                 (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
    SpecifficEffect(hitPos);
}

void RagdollDamageReciever::OnCollisionEnter(const Engine::Collision& col) {
    RagdollStatus* status = RdStatus.Get();
    if (!status || !col.collider || col.contacts.empty()) return;
    // Parts under the same root are passed over, or a ragdoll's bones would hurt it by knocking
    // together.
    if (const Engine::SceneObject* root = rootParent.Get();
        root && col.collider->GetTransform().IsChildOf(root->GetTransform()))
        return;
    const int layer = col.collider->GetSceneObject().Layer();
    const bool scenery = layer == TerrainLayerNumber || layer == SimpleStaticObjectLayerNumber ||
                         layer == ComplexStaticObjectLayerNumber;
    const RagdollWakeUper* driver = status->wakeUper.Get();
    // Ground and static objects hurt only while a wake-up driver is in the Ragdolled state; other
    // colliders are not held to that.
    if (scenery && (!driver || driver->CurrentState != RagdollState::Ragdolled)) return;
    const Engine::ContactPoint& contact = col.contacts.front();
    // How hard the bone met the other, whichever way round the physics reports it.
    const float v = std::fabs(Engine::Vec3::Dot(col.relativeVelocity, contact.normal));
    // Only speed along the normal counts: (3, -8, 0) against (0, 1, 0) gives 8, and the sliding 3
    // is left out.
    if (v < OnCollisionKnockingTreshold) return;
    if (status->Faction == Faction::Player && layer == 13) return;
    // The speed itself is the damage, without DamageMultiplier, and no owner is named for it.
    status->OnHit(DamageType::Collision, nullptr, v, contact.point,
                  Engine::Vec3::Normalize(contact.normal), 0.0f);
}

}  // namespace Game::Enemy
