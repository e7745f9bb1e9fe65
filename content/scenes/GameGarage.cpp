/*
 * Builds the garage in code: solid walls and roof, a thin floor, a trigger volume inside, and a
 * spawn point that is a scene root of its own. The sensor on the trigger and the manager on the
 * garage's root share one respawner, so both refer to the same spot. The vehicle items are made
 * along the way, and the car's item becomes the manager's default. The garage's root stays
 * inactive until these links are set. The vehicles' templates must be registered first, because
 * the items look them up by name.
 */
#include "content/scenes/GameGarage.h"

#include <array>

#include "content/scenes/Blocks.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/stash/ControlableObjectRespawner.h"
#include "game/economy/GameItemVehicle.h"
#include "game/economy/ItemsManager.h"
#include "game/vehicles/GarageManager.h"
#include "game/vehicles/GarageSensor.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Items::GameItemVehicle;

struct VehicleItem {
    int id;
    const char* templateName;
};
constexpr std::array<VehicleItem, 3> VehicleItems{{
    {CarItemId, CarTemplate},
    {MotorbikeItemId, MotorbikeTemplate},
    {BicycleItemId, BicycleTemplate},
}};

// [Units: metres] inside the walls: room for the car and for walking to its doors.
constexpr Vector3 Inside{8.0f, 3.0f, 7.0f};
constexpr float Wall = 0.3f;

void Solid(const char* name, Transform& parent, const Engine::MaterialPtr& paint, const Vector3& at,
           const Vector3& size) {
    SceneObject* o = Block(name, parent, paint, at, size);
    o->SetLayer(Engine::LayerMask::NameToLayer("SimpleStaticObject"));
    o->AddComponent<Engine::BoxCollider>();
}

// The vehicle items join the scene's registry, or make one.
GameItemVehicle* AddVehicleItems() {
    Game::Items::ItemsManager* registry = Game::Items::ItemsManager::Instance();
    SceneObject* home = registry ? &registry->GetSceneObject() : SceneObject::Create("Items");
    GameItemVehicle* car = nullptr;
    for (const VehicleItem& v : VehicleItems) {
        SceneObject* o = SceneObject::Create(v.templateName);
        o->GetTransform().SetParent(&home->GetTransform(), false);
        auto* item = o->AddComponent<GameItemVehicle>();
        item->ID = v.id;
        item->ShopVariables.Name = v.templateName;
        item->VehiclePrefab = Engine::Template::Get(v.templateName);
        // The returned item is picked by ID, not by its place in the table, so the rows may be
        // reordered; without a car row the result would be null.
        if (v.id == CarItemId) car = item;
    }
    // A new registry is added only once the items hang under its object with their IDs and prefabs
    // set. Init runs in both cases, so it comes after the items whether the registry is new or was
    // already there.
    if (!registry) registry = home->AddComponent<Game::Items::ItemsManager>();
    registry->Init();
    return car;
}

}  // namespace

void AddGarage() {
    SceneObject* root = SceneObject::Create("Garage");
    root->SetActive(false);
    Transform& t = root->GetTransform();
    t.SetPosition(GaragePosition);
    // The open side faces north, towards the start.
    const auto walls = Paint({0.62f, 0.60f, 0.55f, 1.0f});
    // Half the inside plus half a wall: 0.5 * (8 + 0.3) = 4.15, which puts a side wall's inner
    // face at 4.15 - 0.15 = 4, half the inside width.
    const float w = 0.5f * (Inside.x + Wall);
    Solid("WallLeft", t, walls, {-w, 0.5f * Inside.y, 0.0f}, {Wall, Inside.y, Inside.z});
    Solid("WallRight", t, walls, {w, 0.5f * Inside.y, 0.0f}, {Wall, Inside.y, Inside.z});
    Solid("WallBack", t, walls, {0.0f, 0.5f * Inside.y, -0.5f * (Inside.z + Wall)},
          {Inside.x + 2.0f * Wall, Inside.y, Wall});
    Solid("Roof", t, walls, {0.0f, Inside.y + 0.5f * Wall, 0.0f},
          {Inside.x + 2.0f * Wall, Wall, Inside.z + Wall});
    Block("Floor", t, Paint({0.25f, 0.26f, 0.30f, 1.0f}), {0.0f, 0.01f, 0.0f},
          {Inside.x, 0.02f, Inside.z});

    // The trigger fills the inside, short of the walls.
    SceneObject* volume = SceneObject::Create("GarageSensor");
    volume->SetLayer(Engine::LayerMask::NameToLayer("Ignore Raycast"));
    volume->GetTransform().SetParent(&t, false);
    auto* box = volume->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    // This leaves 0.2 on each side, a box of 7.6 by 2.6 by 6.6; centred at height 1.5, it reaches
    // from 0.2 to 2.8.
    box->SetSize({Inside.x - 0.4f, Inside.y - 0.4f, Inside.z - 0.4f});
    box->SetCenter({0.0f, 0.5f * Inside.y, 0.0f});
    auto* sensor = volume->AddComponent<Game::Vehicle::GarageSensor>();

    // A root of its own, so the vehicle it places stands among the scene's roots after the
    // parked ones, as any vehicle taken from the pool does.
    SceneObject* spawn = SceneObject::Create("MainVehicleSpawn");
    // The spawn has no parent, so the garage's local point must become a world one: (-24, 0.1,
    // -64) for the present position.
    spawn->GetTransform().SetPosition(t.TransformPoint({0.0f, 0.1f, 0.0f}));
    spawn->GetTransform().SetRotation(t.Rotation());
    auto* respawner = spawn->AddComponent<ControlableObjectRespawner>();
    sensor->GarageRespawner = respawner;

    auto* manager = root->AddComponent<GarageManager>();
    manager->MainRespawner = respawner;
    manager->GarageSensor = sensor;
    manager->DefaultCar = AddVehicleItems();
    root->SetActive(true);
}

}  // namespace Content::Scenes
