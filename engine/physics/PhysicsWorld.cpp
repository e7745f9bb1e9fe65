/*
 * Owns a PhysicsScene and ties it to the engine loop: OnFixedStep advances the simulation and
 * OnAfterUpdate blends poses for the frame. The constructor registers the instance as the current
 * one and enrols components that are already enabled; the destructor ends that registration. The
 * other methods mostly pass settings and queries to the scene, though the static collider search
 * also works without a physics world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {
// Not an owner; the instance constructed last takes the slot.
PhysicsWorld* currentWorld = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : scene(std::make_unique<PhysicsScene>()) {
    currentWorld = this;
    // Components already awake in the world join the simulation now.
    if (World* w = World::CurrentOrNull()) {
        // Components are gathered before any OnEnable runs, so the callbacks cannot disturb the
        // traversal. Bodies go first, then colliders, then joints.
        std::vector<Rigidbody*> bodies;
        std::vector<Collider*> colliders;
        std::vector<Joint*> joints;
        w->ForEachComponent(
            [&](Component& c) {
                if (!c.Enabled()) return;
                if (auto* rb = dynamic_cast<Rigidbody*>(&c)) bodies.push_back(rb);
                if (auto* col = dynamic_cast<Collider*>(&c)) colliders.push_back(col);
                if (auto* j = dynamic_cast<Joint*>(&c)) joints.push_back(j);
            },
            false);
        for (Rigidbody* rb : bodies) rb->OnEnable();
        for (Collider* c : colliders) c->OnEnable();
        for (Joint* j : joints) j->OnEnable();
    }
}

PhysicsWorld::~PhysicsWorld() {
    scene.reset();
    // A newer instance may have taken the slot, and then it must stay registered.
    if (currentWorld == this) currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return currentWorld;
}

void PhysicsWorld::OnFixedStep() {
    scene->Step(Time::FixedDeltaTime());
}

void PhysicsWorld::OnAfterUpdate() {
    World* w = World::CurrentOrNull();
    if (!w) return;
    const TimeState& t = w->GetTimeState();
    // Share of a fixed step still waiting to be simulated: 0.005 left of 0.02 gives 0.25. A zero
    // step length gives 1 instead of a division by zero.
    float alpha =
        t.fixedDeltaTime > 0.0f ? static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime) : 1.0f;
    scene->Interpolate(std::clamp(alpha, 0.0f, 1.0f));
}

int PhysicsWorld::SubSteps() const {
    return scene->subSteps;
}
void PhysicsWorld::SetSubSteps(int count) {
    // Zero and negative counts become 1.
    scene->subSteps = std::max(1, count);
}
int PhysicsWorld::SolverIterations() const {
    return scene->solverIterations;
}
void PhysicsWorld::SetSolverIterations(int count) {
    scene->solverIterations = std::max(1, count);
}

void PhysicsWorld::ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const {
    scene->ForEachStaticCollider(visit);
}

void PhysicsWorld::ForEachStaticColliderInWorld(const std::function<void(const Collider&)>& visit) {
    if (PhysicsWorld* p = Current()) {
        p->ForEachStaticCollider(visit);
        return;
    }
    World* w = World::CurrentOrNull();
    if (!w) return;
    // With no scene to ask, the selection is made here: triggers, wheels and non-static colliders
    // are left out.
    for (Collider* c : w->FindObjectsOfType<Collider>())
        if (!c->IsTrigger() && !c->IsWheel() && c->IsStatic()) visit(*c);
}

int PhysicsWorld::AwakeBodyCount() const {
    return scene->AwakeBodyCount();
}

void PhysicsWorld::CollectDynamicBodies(std::vector<Rigidbody*>& out) const {
    scene->CollectDynamicBodies(out);
}

}  // namespace Engine
