#include "content/scenes/GameTraffic.h"

#include <cmath>
#include <optional>

#include "content/Content.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameDrivers.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameTransformers.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/AdvancedGPSRenderer.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/Node.h"
#include "game/traffic/roads/RoadMapPreprocessor.h"
#include "game/traffic/spawn/CivilianWeightObject.h"
#include "game/traffic/spawn/VehicleDriversWeight.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Traffic::Node;
using Game::Traffic::NodeLink;
using Game::Traffic::TrafficLight;

// The stand-in city's drivable streets run round the block (Solid "Street" of the city block):
// the wide west street on x = -31.5, the strips north (z = -18), east (x = 40.5) and south
// (z = -52). Walkers keep to the block's pavement, 1 m inside its kerb, and cross the west street
// at the lights.
constexpr float WestStreet = -31.5f, EastStreet = 40.5f;         // [Units: metres along x]
constexpr float NorthStreet = -18.0f, SouthStreet = -52.0f;      // [Units: metres along z]
constexpr float CrossingAt = -35.0f;                             // [Units: metres along z]
constexpr float PavementWest = -17.0f, PavementEast = 35.0f;     // [Units: metres along x]
constexpr float PavementNorth = -25.0f, PavementSouth = -47.0f;  // [Units: metres along z]
constexpr float StreetWestEdge = -44.0f;  // [Units: metres along x] where the crossing ends
constexpr float SpeedLimit = 40.0f;       // [Units: km/h]

Node* MakeNode(Transform& parent, const std::string& name, const Vector3& at, int lines) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    Node* node = o->AddComponent<Node>();
    node->LineCount = lines;
    return node;
}

// One way; the baker's cure adds the way back.
void Link(Node* a, Node* b) {
    a->NodeLinks.push_back(NodeLink{b, 0.0f});
}

// A closed ring of nodes, each linked to the next.
void Ring(const std::vector<Node*>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) Link(nodes[i], nodes[(i + 1) % nodes.size()]);
}

std::vector<Node*> NodesUnder(Transform& parent, const char* name) {
    for (Transform* child : parent.Children())
        if (child->GetSceneObject().Name() == name)
            return child->GetSceneObject().GetComponentsInChildren<Node>(true);
    return {};
}

}  // namespace

void BuildStandInRoadNodes(Transform& parent) {
    SceneObject* vehicles = SceneObject::Create("VehicleNodes");
    vehicles->GetTransform().SetParent(&parent, false);
    Transform& v = vehicles->GetTransform();
    // The west street is wide enough for two lanes each way; the strips take one.
    std::vector<Node*> loop{MakeNode(v, "WestCrossing", {WestStreet, 0.0f, CrossingAt}, 2),
                            MakeNode(v, "NorthWest", {WestStreet, 0.0f, NorthStreet}, 2),
                            MakeNode(v, "NorthEast", {EastStreet, 0.0f, NorthStreet}, 1),
                            MakeNode(v, "SouthEast", {EastStreet, 0.0f, SouthStreet}, 1),
                            MakeNode(v, "SouthWest", {WestStreet, 0.0f, SouthStreet}, 2)};
    for (Node* n : loop) n->SpeedLimit = SpeedLimit;
    Ring(loop);

    SceneObject* walkers = SceneObject::Create("PedestrianNodes");
    walkers->GetTransform().SetParent(&parent, false);
    Transform& w = walkers->GetTransform();
    std::vector<Node*> pavement{MakeNode(w, "KerbCrossing", {PavementWest, 0.0f, CrossingAt}, 3),
                                MakeNode(w, "NorthWest", {PavementWest, 0.0f, PavementNorth}, 3),
                                MakeNode(w, "NorthEast", {PavementEast, 0.0f, PavementNorth}, 3),
                                MakeNode(w, "SouthEast", {PavementEast, 0.0f, PavementSouth}, 3),
                                MakeNode(w, "SouthWest", {PavementWest, 0.0f, PavementSouth}, 3)};
    Ring(pavement);
    // Across the west street on the walkers' green.
    Link(pavement[0], MakeNode(w, "FarCrossing", {StreetWestEdge, 0.0f, CrossingAt}, 3));
}

std::string BakeStandInGraph(Transform& parent, bool vehicles) {
    std::vector<Node*> nodes = NodesUnder(parent, vehicles ? "VehicleNodes" : "PedestrianNodes");
    Game::Traffic::RoadMapPreprocessor::CureNodes(nodes);
    SceneObject* o = SceneObject::Create("RoadMapPreprocessor");
    auto* baker = o->AddComponent<Game::Traffic::RoadMapPreprocessor>();
    std::string text = baker->PrebuildRoadPoints(&nodes);
    Engine::DestroyImmediate(o);
    return text;
}

void AddTrafficManager() {
    AddTrafficManager(DataFile(VehicleGraphFile), DataFile(PedestrianGraphFile), false);
}

namespace {

// The districts' pedestrian mixes: a weight for each look of walker.
struct District {
    Vector3 at;
    float weights[PedestrianLookCount];
};
constexpr District Districts[] = {
    {{0.0f, 0.0f, -40.0f}, {40.0f, 30.0f, 20.0f, 10.0f}},      // the port and the yard
    {{0.0f, 0.0f, 800.0f}, {10.0f, 40.0f, 40.0f, 10.0f}},      // downtown
    {{-600.0f, 0.0f, 1400.0f}, {25.0f, 25.0f, 25.0f, 25.0f}},  // the north-west
    {{600.0f, 0.0f, 300.0f}, {20.0f, 10.0f, 30.0f, 40.0f}},    // the east
};

}  // namespace

namespace {

template <typename T>
T* TemplateComponent(const char* name) {
    SceneObject* prefab = Engine::Template::Get(name);
    return prefab ? prefab->GetComponent<T>() : nullptr;
}

// The cars the traffic spawns and their drivers: civil cars with a traffic driver, police cars
// by the wanted stars with an autopilot, each with a seated driver: a civilian in a civil car, an
// officer in a police car.
void AddTrafficCars(Game::Traffic::TrafficManager& traffic) {
    using Game::Vehicle::DrivableVehicle;
    traffic.TrafficDriverPrefab =
        TemplateComponent<Game::Traffic::TrafficDriver>(TrafficDriverTemplate);
    traffic.AutopilotPrefab = TemplateComponent<Game::Vehicle::Autopilot>(PoliceAutopilotTemplate);
    auto* weights = traffic.GetSceneObject().AddComponent<Game::Traffic::VehicleDriversWeight>();
    weights->DefaultDriver = TemplateComponent<Game::Vehicle::DummyDriver>(DummyDriverTemplate);
    traffic.VehicleDriversWeight = weights;
    struct Kind {
        const char* name;
        std::vector<Engine::Ref<DrivableVehicle>>* list;
        const char* driver;
    };
    const Kind kinds[] = {{CarTemplate, &traffic.VehiclesPrefab, DummyDriverTemplate},
                          {PoliceCarTemplate, &traffic.CopVehiclesPrefab, PoliceDriverTemplate}};
    for (const auto& [name, list, driver] : kinds)
        if (DrivableVehicle* car = TemplateComponent<DrivableVehicle>(name)) {
            list->emplace_back(car);
            if (SceneObject* seated = Engine::Template::Get(driver)) {
                Game::Traffic::VehicleDriversWeight::VehicleDistribution entry;
                entry.Vehicle = car;
                entry.Distribution.Chances.push_back({seated, 100.0f});
                weights->VehicleDistributions.push_back(std::move(entry));
            }
        }
}

}  // namespace

void AddTrafficManager(const std::string& vehicleGraph, const std::string& pedestrianGraph,
                       bool inCity) {
    SceneObject* o = SceneObject::Create("TrafficManager");
    o->SetActive(false);
    auto* traffic = o->AddComponent<Game::Traffic::TrafficManager>();
    traffic->SerializedMapForVehicle = vehicleGraph;
    traffic->SerializedMapForPedestrian = pedestrianGraph;
    // A spot is blocked by walls, street furniture, people and cars.
    traffic->CollisionDetectionLayes = Engine::LayerMask::GetMask(
        {"SimpleStaticObject", "ComplexStaticObject", "Character", "Vehicle", "BigDynamic"});
    SceneObject* markers = SceneObject::Create("CiviliansWeightPoints");
    markers->GetTransform().SetParent(&o->GetTransform(), false);
    // The stand-in avenue is the port's: the other districts lie beyond its grid.
    for (const District& d : Districts) {
        if (!inCity && &d != &Districts[0]) continue;
        SceneObject* m = SceneObject::Create("CivilianWeightObject");
        m->GetTransform().SetParent(&markers->GetTransform(), false);
        m->GetTransform().SetPosition(d.at);
        auto* marker = m->AddComponent<Game::Traffic::CivilianWeightObject>();
        for (int look = 0; look < PedestrianLookCount; ++look)
            if (SceneObject* prefab = Engine::Template::Get(PedestrianTemplate(look)))
                marker->Distribution.Chances.push_back({prefab, d.weights[look]});
    }
    traffic->CiviliansWeightPoints = markers;
    AddTrafficCars(*traffic);
    AddTransformerCars(*traffic);
    o->SetActive(true);
}

namespace {

// A glowing lamp of the light's colour; lamps and posts are looks only, with no collider.
SceneObject* Lamp(Transform& parent, const Vector3& at, const Engine::Color& color) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->GetTransform().SetParent(&parent, false);
    lamp->GetTransform().SetLocalPosition(at);
    lamp->GetTransform().SetLocalScale(Vector3{0.35f});
    AddShape(*lamp, Engine::PrimitiveType::Sphere, Glow(color));
    return lamp;
}

// Where a walkers' light closes its crossing to walkers on amber and red (world).
struct Crossing {
    Vector3 centre{0.0f}, size{0.0f};
};

// A light on a post at `at`, with stopping boxes for its red centred at `stops` (world), and for
// walkers the zone over the crossing they may not step onto.
TrafficLight* Light(Transform& parent, const std::string& name, const Vector3& at, bool redFirst,
                    const std::vector<Vector3>& stops, const std::optional<Crossing>& closes = {}) {
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    auto* light = o->AddComponent<TrafficLight>();
    light->RedFirst = redFirst;
    Block("Post", o->GetTransform(), Paint({0.2f, 0.2f, 0.22f, 1.0f}), {0.0f, 2.0f, 0.0f},
          {0.15f, 4.0f, 0.15f});
    const std::pair<TrafficLight::TrafficLightColor, Engine::Color> colours[] = {
        {TrafficLight::TrafficLightColor::Red, {1.0f, 0.1f, 0.1f, 1.0f}},
        {TrafficLight::TrafficLightColor::Yellow, {1.0f, 0.85f, 0.1f, 1.0f}},
        {TrafficLight::TrafficLightColor::Green, {0.1f, 1.0f, 0.3f, 1.0f}}};
    const float times[] = {20.0f, 3.0f, 20.0f};
    const int stopLayer = Engine::LayerMask::NameToLayer(TrafficLight::TrafficObstaclesLayerName);
    SceneObject* zone = nullptr;
    if (closes) {
        zone = SceneObject::Create("CrossingClosed");
        zone->GetTransform().SetParent(&o->GetTransform(), false);
        zone->GetTransform().SetPosition(closes->centre);
        zone->SetLayer(Engine::LayerMask::NameToLayer(
            Game::Enemy::PedestrianHumanoidController::PseudoObstaclesLayerName));
        auto* box = zone->AddComponent<Engine::BoxCollider>();
        box->SetSize(closes->size);
        box->SetIsTrigger(true);
    }
    for (int i = 0; i < 3; ++i) {
        TrafficLight::LightObjects entry;
        entry.TrafficLight = colours[i].first;
        entry.ActiveTime = times[i];
        entry.Objects.push_back(Lamp(o->GetTransform(),
                                     {0.0f, 4.2f - 0.45f * static_cast<float>(i), 0.0f},
                                     colours[i].second));
        if (i == 0)
            for (const Vector3& stop : stops) {
                SceneObject* box = SceneObject::Create("StopBox");
                box->GetTransform().SetParent(&o->GetTransform(), false);
                box->GetTransform().SetPosition(stop);
                if (stopLayer >= 0) box->SetLayer(stopLayer);
                auto* collider = box->AddComponent<Engine::BoxCollider>();
                collider->SetSize({6.0f, 2.0f, 1.0f});
                // Drivers see it; nothing bumps into it.
                collider->SetIsTrigger(true);
                entry.Objects.push_back(box);
            }
        if (zone && colours[i].first != TrafficLight::TrafficLightColor::Green)
            entry.Objects.push_back(zone);
        light->LightAndObjects.push_back(entry);
    }
    o->SetActive(true);
    return light;
}

}  // namespace

namespace {

void RouteLine(Game::GPS::GPSLine& line, Transform& parent, const char* name, bool isQwest,
               const Engine::Color& colour) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->AddComponent<Engine::MeshFilter>();
    o->AddComponent<Engine::MeshRenderer>();
    auto* ribbon = o->AddComponent<Game::GPS::AdvancedGPSRenderer>();
    // A lane-wide band just above the road, where the driver looks.
    ribbon->Width = 2.5f;
    ribbon->Y = 0.06f;
    ribbon->Color = colour;
    ribbon->Material = Engine::Material::Create("Unlit/Color");
    line.RendererObject = o;
    line.isQwestLine = isQwest;
}

}  // namespace

void AddGPS() {
    SceneObject* o = SceneObject::Create("GPS");
    o->SetActive(false);
    auto* gps = o->AddComponent<Game::GPS::GPSManager>();
    // The ends of the lines lie on the road, at the feet of the player and of the target.
    gps->UseAdvancedLogic = true;
    RouteLine(gps->qwestLine, o->GetTransform(), "QwestRoute", true, {1.0f, 0.78f, 0.1f, 1.0f});
    RouteLine(gps->userMarkLine, o->GetTransform(), "UserMarkRoute", false,
              {0.2f, 0.75f, 1.0f, 1.0f});
    o->AddComponent<Game::GPS::GPSEnableHelper>();
    o->SetActive(true);
}

void AddCrossingLights() {
    SceneObject* root = SceneObject::Create("Traffic Lights");
    Transform& t = root->GetTransform();
    // The cars' lights stand on the right of each direction of the west street, their stopping
    // boxes across that direction's two lanes short of the crossing.
    Light(t, "CarsNorth", {WestStreet + 7.0f, 0.0f, CrossingAt - 4.0f}, true,
          {{WestStreet + 3.0f, 1.0f, CrossingAt - 3.0f}});
    Light(t, "CarsSouth", {WestStreet - 7.0f, 0.0f, CrossingAt + 4.0f}, true,
          {{WestStreet - 3.0f, 1.0f, CrossingAt + 3.0f}});
    // The walkers' lights at both ends of the crossing, green while the cars have red.
    Light(t, "WalkersKerb", {PavementWest - 0.5f, 0.0f, CrossingAt - 2.0f}, false, {},
          Crossing{{0.5f * (PavementWest + StreetWestEdge), 1.0f, CrossingAt},
                   {PavementWest - StreetWestEdge - 6.0f, 2.0f, 3.0f}});
    Light(t, "WalkersFar", {StreetWestEdge, 0.0f, CrossingAt + 2.0f}, false, {});
}

}  // namespace Content::Scenes
