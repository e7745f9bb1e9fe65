#include "content/Content.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace Content {

namespace {
// The project's navigation areas beside the built-in ones, and the clips data controllers name.
void RegisterNavigationAndClips() {
    Engine::NavMesh::SetAreaName(3, "Water");
    Engine::NavMesh::SetAreaName(4, "Road");
    Engine::NavMesh::SetAreaName(5, "Sidewalk");
    Engine::HumanoidClips::RegisterAll();
}
}  // namespace

void InstallSimulationSystems(Engine::World& world) {
    world.AddSystem<Engine::PhysicsWorld>();
    RegisterNavigationAndClips();
    world.AddSystem<Engine::NavigationSystem>();
    world.AddSystem<Engine::AnimationSystem>();
}

}  // namespace Content
