// What the human body adds to the game scene: the ragdoll of the humanoid skeleton and its
// wake-up driver, a crash-test dummy that a flying crate knocks into its ragdoll every few
// seconds and that gets up again, and a small pool of water.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Engine {
class AnimatorController;
class SceneObject;
}  // namespace Engine

namespace Game::Character::CharacterController {
class Human;
}

namespace Content::Scenes {

// The shared ragdoll the humans hand over to, its pooled wake-up driver and chest sensor.
inline constexpr const char* HumanRagdollTemplate = "HumanRagdoll";
inline constexpr const char* RagdollWakeUperTemplate = "RagdollWakeUper";
inline constexpr const char* RagdollChestSensorTemplate = "RagdollChestSensor";

// The demo plaza in the free south-east corner of the port yard, off the yard's roads and the
// city's; where the dummy stands on it, facing the camera; and the centre of the pool's water
// surface (in a corner of the city block's street).
inline constexpr float PlazaX = 40.0f, PlazaZ = -75.0f;
inline constexpr float DummyX = PlazaX - 3.0f, DummyZ = PlazaZ;
// Where the first of the passers-by standing about the plaza stands.
inline constexpr Engine::Vector3 PlazaPasserBy{PlazaX + 2.0f, 0.0f, PlazaZ + 2.0f};
inline constexpr float PoolX = -26.0f, PoolZ = -18.0f, PoolSurface = 0.45f;

void RegisterBodyTemplates();
// A limp humanoid of the procedural skeleton in the clothes' colour, its animator off.
void BuildRagdoll(Engine::SceneObject& root, const Engine::Color& clothes);
void AddBodies();
// A civilian body in overalls on the "Character" layer at the place and heading (degrees about
// up), standing in the idle of its animator, whose knock-downs hand it over to the shared
// ragdoll of the scene's player manager and back.
Game::Character::CharacterController::Human* BuildHumanoid(const std::string& name,
                                                           const Engine::Vector3& at,
                                                           float heading);
// What a humanoid's body is made of, on the object: on the "Character" layer, a "Model" child
// with the skeleton in the clothes' colour, its animator playing the controller, capsule, rigid
// body and the surface sensor (the hero's own kind of sensor for the hero).
void AddHumanoidParts(Engine::SceneObject& body, const Engine::Color& clothes,
                      std::shared_ptr<const Engine::AnimatorController> controller,
                      bool hero = false);
// The body under a humanoid, inactive, for the caller to finish and switch on: on the
// "Character" layer at the place and heading, a "Model" child with the skeleton in the clothes'
// colour, its animator playing the controller, capsule, rigid body and the surface sensor.
Engine::SceneObject* HumanoidBody(const std::string& name, const Engine::Vector3& at, float heading,
                                  const Engine::Color& clothes,
                                  std::shared_ptr<const Engine::AnimatorController> controller);
// The layers a body stands on.
Engine::LayerMask WalkableLayers();

}  // namespace Content::Scenes
