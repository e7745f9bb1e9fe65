#include "content/scenes/GameTank.h"

#include <string>

#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameExplosives.h"
#include "content/scenes/GameWeapons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/vehicles/DrivableTank.h"
#include "game/vehicles/TankController.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/guns/TankGunController.h"

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr const char* ExhaustNormalTemplate = "TankExhaustNormal";
constexpr const char* ExhaustHeavyTemplate = "TankExhaustHeavy";
constexpr const char* TrackDirtTemplate = "TankTrackDirt";
constexpr const char* CannonTemplate = "TankCannon";
constexpr const char* TankGunTemplate = "TankGun";

constexpr Color Olive{0.33f, 0.38f, 0.20f, 1.0f};
constexpr Color DarkOlive{0.24f, 0.28f, 0.15f, 1.0f};
constexpr Color Tread{0.10f, 0.10f, 0.09f, 1.0f};
constexpr Color Hub{0.40f, 0.42f, 0.38f, 1.0f};

// [Units: metres] five road wheels a side under the hull, their springs' top above the body's
// origin, their radius and travel: at rest the body's origin stands about on the road.
constexpr int WheelsPerSide = 5;
constexpr float WheelX = 1.3f;
constexpr float WheelZ0 = 2.2f;
constexpr float WheelStep = 1.1f;
constexpr float WheelTop = 0.45f;
constexpr float WheelRadius = 0.4f;
constexpr float Travel = 0.3f;
// 800 kg a wheel sinks about a third of the travel.
constexpr Engine::JointSpring Springs{90000.0f, 9000.0f, 0.5f};

SceneObject* Node(const std::string& name, Transform& parent, const Vector3& at) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    return o;
}

// A cylinder lying across the hull.
SceneObject* Disc(const std::string& name, Transform& parent, const Color& color, float radius,
                  float width) {
    SceneObject* holder = Node(name, parent, Vector3(0.0f));
    SceneObject* shape = Node("Shape", holder->GetTransform(), Vector3(0.0f));
    shape->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    shape->GetTransform().SetLocalScale({2.0f * radius, 0.5f * width, 2.0f * radius});
    AddShape(*shape, Engine::PrimitiveType::Cylinder, Paint(color));
    // A spoke shows the wheel turning.
    Block("Spoke", holder->GetTransform(), Paint(Hub), Vector3(0.0f),
          {width + 0.02f, 0.12f, 1.6f * radius});
    return holder;
}

void Side(Game::Vehicle::DrivableTank& tank, Transform& model, SceneObject& colliders, float sign) {
    const bool left = sign < 0.0f;
    auto& wheels = left ? tank.WheelCollidersLeft : tank.WheelCollidersRight;
    auto& shapes = left ? tank.WheelTransformLeft : tank.WheelTransformsRight;
    auto& bones = left ? tank.TrackBoneTransformsLeft : tank.TrackBoneTransformsRight;
    auto& gears = left ? tank.UselessGearTransformsLeft : tank.UselessGearTransformsRight;
    const std::string side = left ? "L" : "R";
    for (int i = 0; i < WheelsPerSide; ++i) {
        const float z = WheelZ0 - WheelStep * static_cast<float>(i);
        SceneObject* w = Node("Wheel" + side + std::to_string(i), colliders.GetTransform(),
                              {sign * WheelX, WheelTop, z});
        w->SetLayer(colliders.Layer());
        auto* wheel = w->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(WheelRadius);
        wheel->SetSuspensionDistance(Travel);
        wheel->SetSuspensionSpring(Springs);
        wheel->SetMass(60.0f);
        // Tracks grip along and slide across, so the tank turns on the spot.
        wheel->SetForwardFriction({0.4f, 1.0f, 0.8f, 0.7f, 1.2f});
        wheel->SetSidewaysFriction({0.3f, 0.8f, 0.6f, 0.5f, 0.5f});
        wheels.emplace_back(wheel);
        SceneObject* shape =
            Disc("RoadWheel" + side + std::to_string(i), model, DarkOlive, WheelRadius, 0.35f);
        shape->GetTransform().SetLocalPosition({sign * WheelX, WheelTop - Travel, z});
        shapes.emplace_back(&shape->GetTransform());
        // The lower run of the track under each wheel.
        SceneObject* bone =
            Node("TrackBone" + side + std::to_string(i), model, {sign * WheelX, 0.05f, z});
        Block("Link", bone->GetTransform(), Paint(Tread), {0.0f, 0.0f, 0.0f},
              {0.55f, 0.1f, WheelStep});
        bones.emplace_back(&bone->GetTransform());
    }
    // The drive sprocket and the idler ride above the ends of the track.
    for (auto [name, z] : {std::pair{"Sprocket", WheelZ0 + 0.75f}, {"Idler", -2.95f}}) {
        SceneObject* gear = Disc(name + side, model, Hub, 0.32f, 0.3f);
        gear->GetTransform().SetLocalPosition({sign * WheelX, 0.85f, z});
        gears.emplace_back(&gear->GetTransform());
    }
    // The upper run of the track, its texture scrolled by the ride.
    SceneObject* track = Block("Track" + side, model, Paint(Tread), {sign * WheelX, 1.2f, -0.1f},
                               {0.6f, 0.12f, 6.2f});
    (left ? tank.TrackObjectLeft : tank.TrackObjectRight) =
        track->GetComponent<Engine::MeshRenderer>();
}

// The tower turns on a hinge about the hull's up axis; the barrel is pivoted at its front.
void Tower(Game::Vehicle::DrivableTank& tank, SceneObject& root) {
    SceneObject* tower = Node("Tower", root.GetTransform(), {0.0f, 2.15f, -0.3f});
    tower->SetLayer(root.Layer());
    auto* body = tower->AddComponent<Engine::Rigidbody>();
    body->SetMass(900.0f);
    // Damped enough that it swings onto the aim without overshooting it.
    body->SetAngularDrag(6.0f);
    auto* box = tower->AddComponent<Engine::BoxCollider>();
    box->SetSize({1.9f, 0.7f, 2.4f});
    // The chase camera looks through the tower as through the hull.
    if (auto* status = root.GetComponent<Game::Vehicle::VehicleStatus>())
        status->AdditionalColliders.emplace_back(box);
    auto* hinge = tower->AddComponent<Engine::HingeJoint>();
    hinge->SetConnectedBody(root.GetComponent<Engine::Rigidbody>());
    hinge->SetAxis({0.0f, 1.0f, 0.0f});
    hinge->SetAnchor({0.0f, -0.35f, 0.0f});
    Transform& t = tower->GetTransform();
    Block("Turret", t, Paint(Olive), Vector3(0.0f), {1.9f, 0.7f, 2.4f});
    Block("Hatch", t, Paint(DarkOlive), {0.35f, 0.42f, -0.4f}, {0.6f, 0.15f, 0.6f});
    SceneObject* gun = Node("MainGun", t, {0.0f, 0.05f, 1.2f});
    SceneObject* barrel = Node("Barrel", gun->GetTransform(), {0.0f, 0.0f, 1.4f});
    barrel->GetTransform().SetLocalRotation(Engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    barrel->GetTransform().SetLocalScale({0.24f, 1.4f, 0.24f});
    AddShape(*barrel, Engine::PrimitiveType::Cylinder, Paint(Olive));
    SceneObject* muzzle = Node("MainGunOut", gun->GetTransform(), {0.0f, 0.0f, 2.9f});
    tank.Tower = tower;
    tank.MainGun = gun;
    tank.MainGunOut = muzzle;
}

// Smoke of the exhaust or dust of the tracks, emitting only while its ride lets it.
void Puffs(SceneObject& root, const Color& color, float rate, float size, float speed) {
    root.GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    auto* puffs = root.AddComponent<Engine::ParticleSystem>();
    puffs->Main.Loop = true;
    puffs->Main.StartLifetime = {0.6f, 1.2f};
    puffs->Main.StartSpeed = {0.5f * speed, speed};
    puffs->Main.StartSize = {0.5f * size, size};
    puffs->Main.StartColor = {color, color};
    puffs->Main.MaxParticles = 120;
    puffs->Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    puffs->Emission.RateOverTime = rate;
    puffs->Emission.Enabled = false;
    puffs->Shape.Shape = Engine::ParticleSystemShapeType::Cone;
    puffs->Shape.Angle = 20.0f;
    puffs->Shape.Radius = 0.1f;
    puffs->OverLifetime.SizeEnabled = true;
    puffs->OverLifetime.StartSize = 1.0f;
    puffs->OverLifetime.EndSize = 2.5f;
    puffs->OverLifetime.ColorEnabled = true;
    puffs->OverLifetime.StartColor = color;
    puffs->OverLifetime.EndColor = {color.r, color.g, color.b, 0.0f};
}

// The cannon fires the rocket launcher's shell, without end: a vehicle's gun needs no ammunition
// of the hero's.
void BuildCannon(SceneObject& root) {
    auto* cannon = root.AddComponent<Game::Weapons::RangeWeaponProjectile>();
    if (const WeaponSettings* s = GameWeaponList().Find(WeaponNameList::RPG))
        ApplyWeaponSettings(*s, *cannon);
    cannon->Projectile = Engine::Template::Get(RocketTemplate);
    cannon->ProjectileSpeedRate = 90.0f;
    cannon->AmmoType = Game::Weapons::AmmoTypes::None;
    cannon->IsFiniteAmmo = false;
    cannon->EnergyCost = 0.0f;
    SceneObject* muzzle =
        Node(Game::Weapons::RangedWeapon::MuzzleName, root.GetTransform(), Vector3(0.0f));
    cannon->Muzzle = &muzzle->GetTransform();
}

}  // namespace

void AddTankDriving(SceneObject& root) {
    auto* tank = root.GetComponent<Game::Vehicle::DrivableTank>();
    if (!tank) return;
    Transform& t = root.GetTransform();
    Transform* model = t.Find("Model");
    if (!model) model = &Node("Model", t, Vector3(0.0f))->GetTransform();
    Block("Hull", *model, Paint(Olive), {0.0f, 1.25f, 0.0f}, {2.2f, 0.9f, 6.0f});
    Block("Glacis", *model, Paint(DarkOlive), {0.0f, 1.1f, 3.1f}, {2.2f, 0.5f, 0.4f});
    Block("Fenders", *model, Paint(DarkOlive), {0.0f, 1.3f, -0.1f}, {3.3f, 0.08f, 6.3f});
    SceneObject* colliders = Node("WheelColliders", t, Vector3(0.0f));
    colliders->SetLayer(root.Layer());
    Side(*tank, *model, *colliders, -1.0f);
    Side(*tank, *model, *colliders, 1.0f);
    Tower(*tank, root);
    SceneObject* exhaust = Node("ExhaustGasPoint", t, {-0.8f, 1.6f, -3.05f});
    exhaust->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    tank->ExhaustGasPoint = &exhaust->GetTransform();
    tank->VehicleControllerPrefab = Engine::Template::Get(TankRideTemplate);
    tank->GunController = Engine::Template::Get(TankGunTemplate);
}

void RegisterTankTemplates() {
    Engine::Template::Register(CannonTemplate, BuildCannon);
    Engine::Template::Register(TankGunTemplate, [](SceneObject& root) {
        auto* gun = root.AddComponent<Game::Vehicle::TankGunController>();
        gun->LauncherPrefab = Engine::Template::Get(CannonTemplate);
        // The tower weighs 900 kg: this turns it at up to 4 radians per second squared.
        gun->RotationTorque = 3000;
    });
    Engine::Template::Register(ExhaustNormalTemplate, [](SceneObject& root) {
        Puffs(root, {0.55f, 0.55f, 0.55f, 0.35f}, 6.0f, 0.4f, 0.6f);
    });
    Engine::Template::Register(ExhaustHeavyTemplate, [](SceneObject& root) {
        Puffs(root, {0.12f, 0.12f, 0.12f, 0.7f}, 25.0f, 0.7f, 1.5f);
    });
    Engine::Template::Register(TrackDirtTemplate, [](SceneObject& root) {
        Puffs(root, {0.45f, 0.38f, 0.28f, 0.5f}, 8.0f, 0.5f, 1.0f);
    });
    Engine::Template::Register(TankRideTemplate, [](SceneObject& root) {
        auto* ride = root.AddComponent<Game::Vehicle::TankController>();
        // The seated view: the chase camera set back for the tower.
        ride->ConfigName = "Tank";
        auto* engine = root.AddComponent<Engine::AudioSource>();
        engine->Loop = true;
        engine->PlayOnAwake = false;
        engine->SpatialBlend = 1.0f;
        ride->EngineRunningAudioSource = engine;
        ride->EngineRunningAudioClip = Audio::SynthClip("EngineLow");
        // Strong enough for 8 t on ten wheels; the pull fades towards the top speed.
        ride->EngineTorque = 1400.0f;
        ride->BrakeTorque = 3000.0f;
        ride->EngineTorqueCurve = Engine::AnimationCurve({{0.0f, 1.0f}, {60.0f, 0.5f}});
        ride->WheelSlipPrefab = Engine::Template::Get(TrackDirtTemplate);
        ride->NormalExhaustGas = Engine::Template::Get(ExhaustNormalTemplate);
        ride->HeavyExhaustGas = Engine::Template::Get(ExhaustHeavyTemplate);
    });
}

}  // namespace Content::Scenes
