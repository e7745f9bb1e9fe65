// The physics service of a world: steps the simulation every fixed step, writes the bodies'
// poses back to their transforms and sends contact and trigger callbacks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class Collider;
class PhysicsScene;
class Rigidbody;

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics service of the current world, or null.
    static PhysicsWorld* Current();

    void OnFixedStep() override;
    void OnAfterUpdate() override;
    // After the animators that move with physics have set their bodies going.
    int Order() const override { return 0; }

    // Simulation steps per fixed step, one by default. More make joints and fast contacts
    // stiffer, each costing about another step's time.
    int SubSteps() const;
    void SetSubSteps(int count);
    int SolverIterations() const;
    void SetSolverIterations(int count);

    // Every enabled, non-trigger collider that belongs to no body, in the order they came
    // into the scenes: what navigation bakes its walkable surface from.
    void ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const;
    // The same for the current world; colliders are found by a search of the loaded scenes
    // when the world has no physics service.
    static void ForEachStaticColliderInWorld(const std::function<void(const Collider&)>& visit);

    // Number of simulated bodies awake, for diagnostics.
    int AwakeBodyCount() const;
    // The bodies the simulation moves (not kinematic ones), into the caller's list, cleared
    // first, so a caller that keeps its list allocates nothing.
    void CollectDynamicBodies(std::vector<Rigidbody*>& out) const;

    PhysicsScene& Internal() { return *scene; }

private:
    std::unique_ptr<PhysicsScene> scene;
};

}  // namespace Engine
