/*
 * Handles the parts of a component that need its scene object or the world. Routines and delayed
 * calls are handed to the current world with the component as their owner, so no schedule is kept
 * here. The base callbacks do another job: reaching one sets a bit in skip, which marks that
 * callback as not overridden for this component.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::Name() const {
    return sceneObject->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return sceneObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    // With no scene object yet the flag is just stored; once attached, the change goes through the
    // world.
    if (!sceneObject) {
        enabled = value;
        return;
    }
    World::Current().ComponentSetEnabled(*this, value);
}

bool Component::IsActiveAndEnabled() const {
    return sceneObject && sceneObject->ActiveInHierarchy() && enabled && !destroyRequested;
}

// Contact flags are laid out enter, stay, exit by shifting: 32, 64 and 128 for triggers, 256, 512
// and 1024 for collisions. The early return makes the notice to SceneObject go out once per flag,
// not at each contact.
void Component::LeavesContactCall(int flag) {
    if (skip & flag) return;
    skip |= static_cast<uint16_t>(flag);
    SceneObject::ContactAnswersChanged();
}

// The base callbacks record that a class has none, so it leaves the per-step lists, or the
// contact service passes it over.
void Component::FixedUpdate() {
    skip |= SkipFixedUpdate;
}
void Component::Update() {
    // An override that calls this one sets the bit too, and the component then passes for one
    // without Update.
    skip |= SkipUpdate;
}
void Component::LateUpdate() {
    skip |= SkipLateUpdate;
}
void Component::OnGUI() {
    skip |= SkipOnGUI;
}
void Component::OnAnimatorMove() {
    skip |= SkipOnAnimatorMove;
}
void Component::OnTriggerEnter(Collider&) {
    LeavesContactCall(SkipOnTriggerEnter);
}
void Component::OnTriggerStay(Collider&) {
    LeavesContactCall(SkipOnTriggerEnter << 1);
}
void Component::OnTriggerExit(Collider&) {
    LeavesContactCall(SkipOnTriggerEnter << 2);
}
void Component::OnCollisionEnter(const Collision&) {
    LeavesContactCall(SkipOnCollisionEnter);
}
void Component::OnCollisionStay(const Collision&) {
    LeavesContactCall(SkipOnCollisionEnter << 1);
}
void Component::OnCollisionExit(const Collision&) {
    LeavesContactCall(SkipOnCollisionEnter << 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    World::Current().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    World::Current().StopAllRoutines(*this);
}

void Component::Invoke(std::string_view operation, float delay) {
    // The name is copied, so the caller's text need not outlive the call. The last 0 is the rate,
    // which InvokeRepeating fills in.
    World::Current().AddInvoke(*this, std::string(operation), nullptr, delay, 0.0f);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    World::Current().AddInvoke(*this, std::string(operation), nullptr, delay, rate);
}
void Component::InvokeAfter(std::function<void()> call, float delay) {
    World::Current().AddInvoke(*this, std::string(), std::move(call), delay, 0.0f);
}
void Component::CancelInvoke() {
    World::Current().CancelInvokes(*this, {}, true);
}
void Component::CancelInvoke(std::string_view operation) {
    World::Current().CancelInvokes(*this, operation, false);
}
bool Component::IsInvoking() const {
    return World::Current().HasInvoke(*this, {}, true);
}
bool Component::IsInvoking(std::string_view operation) const {
    return World::Current().HasInvoke(*this, operation, false);
}

bool Component::CallOperation(std::string_view, const OperationArg&) {
    return false;
}

std::string Component::ToString() const {
    // typeid gives the derived class, since Component is polymorphic; how the name is spelled
    // depends on the compiler.
    return (sceneObject ? sceneObject->Name() : std::string("?")) + " (" + typeid(*this).name() +
           ")";
}

}  // namespace Engine
