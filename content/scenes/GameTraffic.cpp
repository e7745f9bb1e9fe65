#include "content/scenes/GameTraffic.h"

#include <cmath>

#include "content/Content.h"
#include "content/scenes/Blocks.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/Node.h"
#include "game/traffic/roads/RoadMapPreprocessor.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Traffic::Node;
using Game::Traffic::NodeLink;
using Game::Traffic::TrafficLight;

// The avenue runs along z on x = 0; its graphs stay inside the sector grid (|z| < 500).
constexpr float AvenueStart = 0.0f;        // [Units: metres along z]
constexpr float AvenueEnd = 480.0f;        // [Units: metres along z]
constexpr float NodeStep = 80.0f;          // [Units: metres] between authored nodes
constexpr float SidewalkFromAxis = 9.5f;   // [Units: metres]
constexpr float CrossingAt = 240.0f;       // [Units: metres along z] on a node of both lines
constexpr float AvenueSpeedLimit = 60.0f;  // [Units: km/h]

Node* MakeNode(Transform& parent, const std::string& name, const Vector3& at, int lines) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    Node* node = o->AddComponent<Node>();
    node->LineCount = lines;
    return node;
}

void Link(Node* a, Node* b) {
    a->NodeLinks.push_back(NodeLink{b, 0.0f});
}

// A line of nodes along z at x, each linked to the next (the baker's cure adds the way back);
// the node at the crossing is named after it.
std::vector<Node*> Line(Transform& parent, const std::string& name, float x, int lines,
                        float speedLimit) {
    std::vector<Node*> nodes;
    for (int i = 0; AvenueStart + NodeStep * static_cast<float>(i) <= AvenueEnd; ++i) {
        const float z = AvenueStart + NodeStep * static_cast<float>(i);
        const std::string nodeName =
            name + (z == CrossingAt ? std::string("Crossing") : std::to_string(i));
        nodes.push_back(MakeNode(parent, nodeName, {x, 0.0f, z}, lines));
        nodes.back()->SpeedLimit = speedLimit;
    }
    for (size_t i = 0; i + 1 < nodes.size(); ++i) Link(nodes[i], nodes[i + 1]);
    return nodes;
}

std::vector<Node*> NodesUnder(Transform& parent, const char* name) {
    for (Transform* child : parent.Children())
        if (child->GetSceneObject().Name() == name)
            return child->GetSceneObject().GetComponentsInChildren<Node>(true);
    return {};
}

}  // namespace

void BuildAvenueRoadNodes(Transform& parent) {
    SceneObject* vehicles = SceneObject::Create("VehicleNodes");
    vehicles->GetTransform().SetParent(&parent, false);
    Line(vehicles->GetTransform(), "Avenue", 0.0f, 2, AvenueSpeedLimit);

    SceneObject* walkers = SceneObject::Create("PedestrianNodes");
    walkers->GetTransform().SetParent(&parent, false);
    const std::vector<Node*> left =
        Line(walkers->GetTransform(), "Left", -SidewalkFromAxis, 3, Engine::Mathf::Infinity);
    const std::vector<Node*> right =
        Line(walkers->GetTransform(), "Right", SidewalkFromAxis, 3, Engine::Mathf::Infinity);
    // The crossing: walkers cross the avenue on the lights' green.
    for (Node* l : left)
        if (l->Name() == "LeftCrossing")
            for (Node* r : right)
                if (r->Name() == "RightCrossing") Link(l, r);
}

std::string BakeAvenueGraph(Transform& parent, bool vehicles) {
    std::vector<Node*> nodes = NodesUnder(parent, vehicles ? "VehicleNodes" : "PedestrianNodes");
    Game::Traffic::RoadMapPreprocessor::CureNodes(nodes);
    SceneObject* o = SceneObject::Create("RoadMapPreprocessor");
    auto* baker = o->AddComponent<Game::Traffic::RoadMapPreprocessor>();
    std::string text = baker->PrebuildRoadPoints(&nodes);
    Engine::DestroyImmediate(o);
    return text;
}

void AddTrafficManager() {
    auto* traffic =
        SceneObject::Create("TrafficManager")->AddComponent<Game::Traffic::TrafficManager>();
    traffic->SerializedMapForVehicle = DataFile(VehicleGraphFile);
    traffic->SerializedMapForPedestrian = DataFile(PedestrianGraphFile);
}

namespace {

// A glowing lamp of the light's colour; lamps and posts are looks only, with no collider.
SceneObject* Lamp(Transform& parent, const Vector3& at, const Engine::Color& color) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->GetTransform().SetParent(&parent, false);
    lamp->GetTransform().SetLocalPosition(at);
    lamp->GetTransform().SetLocalScale(Vector3{0.35f});
    auto material = Engine::Material::Create("Unlit/Color");
    material->SetColor("_Color", color);
    AddShape(*lamp, Engine::PrimitiveType::Sphere, material);
    return lamp;
}

// A light on a post at `at`, with stopping boxes for its red centred at `stops` (world).
TrafficLight* Light(Transform& parent, const std::string& name, const Vector3& at, bool redFirst,
                    const std::vector<Vector3>& stops) {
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
        light->LightAndObjects.push_back(entry);
    }
    o->SetActive(true);
    return light;
}

}  // namespace

void AddAvenueCrossingLights() {
    SceneObject* root = SceneObject::Create("Traffic Lights");
    Transform& t = root->GetTransform();
    // The cars' lights stand at the kerb on the right of each direction, their stopping boxes
    // across that direction's two lanes short of the crossing.
    Light(t, "CarsNorth", {7.0f, 0.0f, CrossingAt - 6.0f}, true, {{3.0f, 1.0f, CrossingAt - 5.0f}});
    Light(t, "CarsSouth", {-7.0f, 0.0f, CrossingAt + 6.0f}, true,
          {{-3.0f, 1.0f, CrossingAt + 5.0f}});
    // The walkers' lights, green while the cars have red.
    Light(t, "WalkersLeft", {-SidewalkFromAxis - 1.0f, 0.0f, CrossingAt - 2.0f}, false, {});
    Light(t, "WalkersRight", {SidewalkFromAxis + 1.0f, 0.0f, CrossingAt + 2.0f}, false, {});
}

}  // namespace Content::Scenes
