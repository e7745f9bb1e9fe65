/*
 * Registers the templates for drivers, their hit box, the traffic sensor and the police autopilot,
 * and puts pooled copies of them into vehicles. RegisterDriverTemplates has to run first, since
 * SeatDriver and StartChase look their templates up by name and return nullptr when there is none.
 * Both then take an instance from the pool, parent it to the vehicle, zero its local pose and
 * start it with an Init call. EquipAutopilot is kept apart from the template builder so that an
 * autopilot made elsewhere can get the same sensors and navigator.
 */
#include "content/scenes/GameDrivers.h"

#include <string>

#include "content/scenes/Blocks.h"
#include "content/scenes/GameNpcs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/DriverStatus.h"
#include "game/traffic/TrafficDriver.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/CollisionTrigger.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr Color Shirt{0.30f, 0.42f, 0.55f, 1.0f};
constexpr Color PoliceShirt{0.10f, 0.14f, 0.36f, 1.0f};
constexpr Color Skin{0.85f, 0.68f, 0.55f, 1.0f};

// Passing false to SetParent keeps the child's local pose instead of its world pose, so a new node
// sits at its parent's origin wherever that parent stands.
Transform& Child(const char* name, Transform& parent) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    return o->GetTransform();
}

// A driver from the waist up, posed by the seat's skeleton: its "hips" carry the body.
void BuildSeatedDriver(SceneObject& root, const Color& shirt) {
    // The inner call runs first, which gives the path root, "metarig", "hips". The three blocks
    // are all children of "hips", so moving that one node moves the whole body.
    Transform& hips = Child("hips", Child("metarig", root.GetTransform()));
    Block("Torso", hips, Paint(shirt), {0.0f, 0.35f, 0.0f}, {0.42f, 0.6f, 0.26f});
    Block("Head", hips, Paint(Skin), {0.0f, 0.8f, 0.02f}, {0.22f, 0.26f, 0.24f});
    Block("Arms", hips, Paint(shirt), {0.0f, 0.45f, 0.25f}, {0.5f, 0.1f, 0.4f});
}

// What a shot at the windscreen hits: the seated driver's health.
void BuildDriverHitBox(SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("Character"));
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    // With its centre at half its height, the box spans 0 to 0.9 above the root, so the root marks
    // the bottom of the hit area and not its middle.
    box->SetSize({0.5f, 0.9f, 0.4f});
    box->SetCenter({0.0f, 0.45f, 0.0f});
    root.AddComponent<Game::Enemy::DriverStatus>();
}

// Civilian and police drivers differ only in the seated model and the NPC template given here; the
// hit box template is the same for both. The driver holds templates, not finished objects.
void BuildDummyDriver(SceneObject& root, const char* seated, const std::string& npc) {
    auto* driver = root.AddComponent<Game::Vehicle::DummyDriver>();
    driver->DriverModel = Engine::Template::Get(seated);
    driver->DriverNPC = Engine::Template::Get(npc);
    driver->DriverVehStatusPrefab = Engine::Template::Get(DriverHitBoxTemplate);
}

}  // namespace

// The autopilot's five sensor boxes on the "Trigger" layer, which feels neither the road nor
// other sensors, and its navigator.
void EquipAutopilot(Game::Vehicle::Autopilot& pilot) {
    SceneObject& root = pilot.GetSceneObject();
    SceneObject* triggers = SceneObject::Create("Triggers");
    triggers->GetTransform().SetParent(&root.GetTransform(), false);
    const int layer = Engine::LayerMask::NameToLayer("Trigger");
    using Sensor = Game::Vehicle::CollisionTrigger::Sensor;
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the bare braces after it could not supply it. The name only labels the object, while the
    // Sensor value is what tells CollisionTrigger which box it is.
    for (auto [name, sensor] : {std::pair{"Front", Sensor::Front},
                                {"Right", Sensor::Right},
                                {"Left", Sensor::Left},
                                {"RightBlocking", Sensor::RightBlocking},
                                {"LeftBlocking", Sensor::LeftBlocking}}) {
        SceneObject* box = SceneObject::Create(name);
        box->SetLayer(layer);
        box->GetTransform().SetParent(&triggers->GetTransform(), false);
        // No size or offset is set here, so the five boxes start out alike and differ only in
        // their sensor type.
        box->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        box->AddComponent<Game::Vehicle::CollisionTrigger>()->SensorType = sensor;
    }
    // Far from its target it follows the roads: a path agent on the road area of the city's
    // walking mesh, kept at the car by the autopilot.
    SceneObject* navigator = SceneObject::Create("Navigator");
    navigator->GetTransform().SetParent(&root.GetTransform(), false);
    auto* agent = navigator->AddComponent<Engine::NavMeshAgent>();
    agent->Speed = 20.0f;
    agent->Acceleration = 40.0f;
    agent->AutoBraking = false;
    // The area is an index and AreaMask is a bit field, hence the shift: index 3 would give mask
    // 8. A negative index means there is no such area; shifting by it would be undefined, so the
    // agent then keeps its default mask.
    if (const int road = Engine::NavMesh::GetAreaFromName("Road"); road >= 0)
        agent->AreaMask = 1 << road;
    pilot.Triggers = triggers;
    pilot.NavMeshAgent = agent;
    // GetMask returns one bit for each named layer, unlike NameToLayer above, which returns a
    // single layer index. The two are not interchangeable.
    pilot.DropPassengersBlockingLayer =
        Engine::LayerMask::GetMask({"SimpleStaticObject", "ComplexStaticObject", "BigDynamic"});
}

namespace {

void BuildPoliceAutopilot(SceneObject& root) {
    EquipAutopilot(*root.AddComponent<Game::Vehicle::Autopilot>());
}

// Sits at the front of the car: its box reaches ahead from the bumper over a lane's middle, on
// the layer that feels cars, people and the lights' stopping boxes. The engine hums from it.
void BuildTrafficDriver(SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("TrafficSensor"));
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    // The length comes from TrafficDriver's own constant, so the box starts at the minimum that
    // the driver class works with even if that value changes.
    box->SetSize({1.6f, 1.0f, Game::Traffic::TrafficDriver::MinTriggerSize});
    auto* engine = root.AddComponent<Engine::AudioSource>();
    // The sound waits for an explicit start. It is fully positional and fades in a straight line
    // from full volume at 3 to nothing at 40, so halfway, at 21.5, the 0.4 has dropped to 0.2.
    engine->PlayOnAwake = false;
    engine->Loop = true;
    engine->SpatialBlend = 1.0f;
    engine->RolloffMode = Engine::AudioRolloffMode::Linear;
    engine->MinDistance = 3.0f;
    engine->MaxDistance = 40.0f;
    engine->Volume = 0.4f;
    root.AddComponent<Game::Traffic::TrafficDriver>()->EngineAudioSource = engine;
}

}  // namespace

void RegisterDriverTemplates() {
    Engine::Template::Register(TrafficDriverTemplate, BuildTrafficDriver);
    Engine::Template::Register(SeatedDriverTemplate,
                               [](SceneObject& root) { BuildSeatedDriver(root, Shirt); });
    Engine::Template::Register(PoliceSeatedDriverTemplate,
                               [](SceneObject& root) { BuildSeatedDriver(root, PoliceShirt); });
    Engine::Template::Register(DriverHitBoxTemplate, BuildDriverHitBox);
    // Comes after the seated models and the hit box, which its builder asks for by name. The
    // pedestrian and officer templates are not registered here and have to come from elsewhere.
    Engine::Template::Register(DummyDriverTemplate, [](SceneObject& root) {
        BuildDummyDriver(root, SeatedDriverTemplate, PedestrianTemplate(1));
    });
    Engine::Template::Register(PoliceDriverTemplate, [](SceneObject& root) {
        BuildDummyDriver(root, PoliceSeatedDriverTemplate, PoliceOfficerTemplate);
    });
    Engine::Template::Register(PoliceAutopilotTemplate, BuildPoliceAutopilot);
}

Game::Vehicle::DummyDriver* SeatDriver(Game::Vehicle::DrivableVehicle& vehicle,
                                       const char* driverTemplate) {
    SceneObject* prefab = Engine::Template::Get(driverTemplate);
    if (!prefab) return nullptr;
    // The pool is keyed by the template's DummyDriver component, which is dereferenced directly,
    // so driverTemplate must name a template that has one, as the two built by BuildDummyDriver
    // do.
    auto* driver = PoolManager::Instance().GetFromPool<Game::Vehicle::DummyDriver>(
        *prefab->GetComponent<Game::Vehicle::DummyDriver>());
    if (!driver) return nullptr;
    Transform& t = driver->GetTransform();
    // SetParent with false carries over whatever local pose the pooled driver had, so position and
    // rotation are reset explicitly. InitDriver comes last, once the driver is in place under its
    // vehicle.
    t.SetParent(&vehicle.GetTransform(), false);
    t.SetLocalPosition(Vector3(0.0f));
    t.SetLocalRotation(Engine::Quat::Identity);
    driver->InitDriver(vehicle);
    return driver;
}

// The vehicle passed in is the one that does the chasing: the pilot becomes its child and is given
// its rigidbody. The caller gets nullptr if the chase could not be started.
Game::Vehicle::Autopilot* StartChase(Game::Vehicle::DrivableVehicle& vehicle) {
    SceneObject* prefab = Engine::Template::Get(PoliceAutopilotTemplate);
    Engine::Rigidbody* body = vehicle.MainRigidbody();
    // Checked before the pool is touched, so a vehicle without a main rigidbody does not take out
    // an autopilot that nobody would use.
    if (!prefab || !body) return nullptr;
    SceneObject* taken = PoolManager::Instance().GetFromPool(*prefab);
    auto* pilot = taken ? taken->GetComponent<Game::Vehicle::Autopilot>() : nullptr;
    if (!pilot) return nullptr;
    Transform& t = taken->GetTransform();
    t.SetParent(&vehicle.GetTransform(), false);
    t.SetLocalPosition(Vector3(0.0f));
    t.SetLocalRotation(Engine::Quat::Identity);
    pilot->InitChase(*body);
    return pilot;
}

}  // namespace Content::Scenes
