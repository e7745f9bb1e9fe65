#include "content/scenes/GameTransformers.h"

#include "content/scenes/Blocks.h"
#include "content/scenes/GameDrivers.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/character/interactions/Transformer.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/TransformerAutopilot.h"

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// The enemy's steel and red; the hero's robot-car is chrome and blue, the traffic's cars open
// topped.
constexpr Color EnemySteel{0.30f, 0.32f, 0.36f, 1.0f};
constexpr Color EnemyRed{0.80f, 0.08f, 0.06f, 1.0f};
constexpr Color EyeGlow{1.0f, 0.25f, 0.1f, 1.0f};

// The car form: the robot-car's body in steel with a red cabin, a red fin along its roof and
// two glowing eyes for headlights.
void BuildEnemyRobotCar(SceneObject& root) {
    BuildRobotCarForm(root, EnemySteel, EnemyRed);
    Transform& m = root.GetTransform().Find("Model")->GetSceneObject().GetTransform();
    Block("Fin", m, Paint(EnemyRed), {0.0f, 1.42f, -0.4f}, {0.18f, 0.16f, 1.8f});
    Block("EyeL", m, Glow(EyeGlow), {-0.6f, 0.8f, 2.1f}, {0.4f, 0.14f, 0.06f});
    Block("EyeR", m, Glow(EyeGlow), {0.6f, 0.8f, 2.1f}, {0.4f, 0.14f, 0.06f});
    root.GetComponent<Game::Vehicle::CarTransformer>()->NPCRobotPrefab =
        Engine::Template::Get(EnemyRobotTemplate);
}

// The steel robot of the yard, on the transformers' side, that can stand up out of its car:
// the morph it shows and the box that grows to the car's size.
void BuildEnemyRobot(SceneObject& root) {
    BuildRobotNpc(root);
    root.GetComponent<Game::Enemy::HumanoidStatusNPC>()->Faction =
        Game::Character::CharacterController::Faction::Transformer;
    AddRobotTransformer(root, EnemySteel, EnemyRed)->isPlayer = false;
    // It only ever turns out of its car, never back into one: it is given no car of its own.
}

}  // namespace

void RegisterTransformerTemplates() {
    Engine::Template::Register(EnemyRobotTemplate, BuildEnemyRobot);
    Engine::Template::Register(EnemyRobotCarTemplate, BuildEnemyRobotCar);
    Engine::Template::Register(TransformerAutopilotTemplate, [](SceneObject& root) {
        EquipAutopilot(*root.AddComponent<Game::Vehicle::TransformerAutopilot>());
    });
}

void AddTransformerCars(Game::Traffic::TrafficManager& traffic) {
    SceneObject* pilot = Engine::Template::Get(TransformerAutopilotTemplate);
    SceneObject* car = Engine::Template::Get(EnemyRobotCarTemplate);
    if (!pilot || !car) return;
    traffic.TransformerAutopilotPrefab = pilot->GetComponent<Game::Vehicle::TransformerAutopilot>();
    traffic.TransformerVehiclesPrefab.emplace_back(
        car->GetComponent<Game::Vehicle::DrivableVehicle>());
    traffic.TransformerSpawnCooldown = TransformerSpawnCooldown;
}

}  // namespace Content::Scenes
