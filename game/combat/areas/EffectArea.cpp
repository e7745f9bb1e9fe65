/*
 * Keeps a list of the colliders inside a trigger volume for as long as the area is active. Awake
 * has to run first, because it finds the collider and sizes the buffer that CheckTrigger fills.
 * Activate sweeps the volume once for what is already inside, and the enter and exit callbacks
 * keep the list current from then on. Deactivate empties it, either from FixedUpdate once the
 * duration has passed or from OnDisable for a permanent area.
 */
#include "game/combat/areas/EffectArea.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace Game::Weapons {

using Engine::Vector3;

void EffectArea::Awake() {
    if (!TriggerCollider) TriggerCollider = GetComponent<Engine::Collider>();
    if (Engine::Collider* trigger = TriggerCollider.Get()) trigger->SetIsTrigger(true);
    SetTriggerOn(false);
    // The physics queries in CheckTrigger write into this buffer, so its length caps one sweep at
    // 64 colliders.
    overlaps.assign(MaxListed, nullptr);
    affectedColliders.reserve(32);
    if (BaseFX* fx = VisualEffects.Get()) {
        fx->EffectDuration = EffectDuration;
        fx->StartEffect();
    }
}

void EffectArea::SetTriggerOn(bool on) {
    if (Engine::Collider* trigger = TriggerCollider.Get()) trigger->SetEnabled(on);
}

void EffectArea::OnEnable() {
    if (IsPermanent()) Activate();
}

void EffectArea::OnDisable() {
    if (IsPermanent()) Deactivate();
}

void EffectArea::Activate(HitEntity* initiator) {
    // Set before the other overload runs, so the initiator is replaced even when the area is
    // already active and that overload returns at once.
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Activate() {
    if (effectIsActive) return;
    effectIsActive = true;
    activationTime = Engine::Time::GetTime();
    SetTriggerOn(true);
    // Lists what is already inside. The query filters by layer itself, so no InAffectedLayers
    // check is needed, and the list must be filled before StartEffect logs it.
    UpdateAffectedColliders(CheckTrigger(TriggerCollider.Get()), false);
    StartEffect();
    if (BaseFX* fx = VisualEffects.Get()) fx->StartEffect();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    SetTriggerOn(false);
    affectedColliders.clear();
    effectIsActive = false;
    StopEffect();
    if (BaseFX* fx = VisualEffects.Get()) fx->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    std::string line = "EffectArea " + GetSceneObject().Name() + " affects:";
    for (const auto& c : affectedColliders)
        if (const Engine::Collider* collider = c.Get())
            line += " " + collider->GetSceneObject().Name();
    Engine::Debug::Log(line);
}

void EffectArea::FixedUpdate() {
    // An area activated at 10 s with a duration of 3 goes off at the first fixed step at or after
    // 13 s.
    if (effectIsActive && !IsPermanent() &&
        Engine::Time::GetTime() - activationTime >= EffectDuration)
        Deactivate();
}

bool EffectArea::InAffectedLayers(const Engine::Collider& collider) const {
    // The layer number selects one bit of the mask: layer 3 tests the value 8.
    return (AffectedLayers.value & (1 << collider.GetSceneObject().Layer())) != 0;
}

void EffectArea::OnTriggerEnter(Engine::Collider& other) {
    if (InAffectedLayers(other)) UpdateAffectedColliders(other, false);
}

void EffectArea::OnTriggerExit(Engine::Collider& other) {
    if (InAffectedLayers(other)) UpdateAffectedColliders(other, true);
}

void EffectArea::SetIgnorable(std::span<Engine::Collider* const> colliders) {
    ignoreColliders.assign(colliders.begin(), colliders.end());
}

// The sweep and an enter callback may both report a collider, so one already listed is not added
// twice. Ignored colliders are refused only on adding; removal skips that test, so a collider
// ignored after it was listed can still leave.
void EffectArea::UpdateAffectedColliders(Engine::Collider& collider, bool remove) {
    const auto listed = std::find_if(affectedColliders.begin(), affectedColliders.end(),
                                     [&](const auto& c) { return c.Get() == &collider; });
    if (remove) {
        if (listed != affectedColliders.end()) affectedColliders.erase(listed);
        return;
    }
    if (listed != affectedColliders.end()) return;
    if (std::find(ignoreColliders.begin(), ignoreColliders.end(), &collider) !=
        ignoreColliders.end())
        return;
    affectedColliders.emplace_back(&collider);
}

void EffectArea::UpdateAffectedColliders(std::span<Engine::Collider* const> colliders,
                                         bool remove) {
    for (Engine::Collider* c : colliders)
        if (c) UpdateAffectedColliders(*c, remove);
}

std::span<Engine::Collider* const> EffectArea::CheckTrigger(Engine::Collider* sensorCollider) {
    const Engine::Transform& t = GetTransform();
    const Vector3 at = t.Position();
    int found = 0;
    if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(sensorCollider)) {
        found = Engine::Physics::OverlapSphereNonAlloc(at + sphere->Center(), sphere->Radius(),
                                                       overlaps, AffectedLayers);
    } else if (auto* box = dynamic_cast<Engine::BoxCollider*>(sensorCollider)) {
        found = Engine::Physics::OverlapBoxNonAlloc(at + box->Center(), box->GetBounds().extents,
                                                    overlaps, t.Rotation(), AffectedLayers);
    } else if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(sensorCollider)) {
        Vector3 axis{0.0f};
        axis[std::clamp(capsule->Direction(), 0, 2)] = 1.0f;
        // The query takes the centres of the two end caps, so the radius comes off half the
        // height: height 2 and radius 0.5 put them 0.5 either side of the centre.
        const Vector3 half = axis * (capsule->Height() / 2.0f) - axis * capsule->Radius();
        const Vector3 centre = at + capsule->Center();
        found = Engine::Physics::OverlapCapsuleNonAlloc(
            centre + half, centre - half, capsule->Radius(), overlaps, AffectedLayers);
    } else {
        // Reached for a null collider as well as for other shapes, since the casts of null give
        // null: a sphere of radius 1 stands in.
        found = Engine::Physics::OverlapSphereNonAlloc(at, 1.0f, overlaps, AffectedLayers);
    }
    return std::span<Engine::Collider* const>(overlaps.data(), static_cast<size_t>(found));
}

}  // namespace Game::Weapons
