/*
 * Turns a finished car body into one that drives: wheel colliders, front steering, drawn wheels
 * that follow, taillights, sounds, damage smoke and a wreck. AddCarDriving wires one car and
 * fetches the smoke, wreck, ride and blast templates by name, so RegisterDrivingTemplates and the
 * registration of the explosion in the explosives code have to come first. After that WheelShapes
 * works by itself each frame, copying collider poses to the drawn wheels. The order of the wheel
 * names ties colliders, shapes and the wreck's wheels together.
 */
#include "content/scenes/GameDriving.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameExplosives.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// The order carries meaning: an even index is a left wheel, an odd one a right wheel, and the
// first two are the front pair. BuildWreck and AddCarDriving derive positions from the index, and
// the names have to match the children under Model.
constexpr std::array<const char*, 4> WheelNames = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr const char* WreckTemplate = "CarWreck";
constexpr const char* SmokeLowTemplate = "CarSmokeLow";
constexpr const char* SmokeMediumTemplate = "CarSmokeMedium";
constexpr const char* SmokeCriticalTemplate = "CarSmokeCritical";

// The drawn wheels follow their colliders: they turn with the steering, spin and ride the
// springs.
class WheelShapes : public Engine::Component {
public:
    // Colliders[i] moves Shapes[i]. A body without a drawn wheel of that name leaves the slot
    // empty, and LateUpdate passes over it.
    std::array<Engine::Ref<Engine::WheelCollider>, 4> Colliders{};
    std::array<Engine::Ref<Transform>, 4> Shapes{};

    // Each wheel goes through two checks. The first compares the inputs and skips even the pose
    // calculation; the second compares the resulting pose and skips only the write. Both need the
    // shape's stamp to be the one recorded after the last write, so a shape carried along by its
    // parent body is placed again.
    void LateUpdate() override {
        // The cylinder stands on its axis: lay it along the axle.
        static const Engine::Quaternion alongAxle = Engine::Quat::Euler(0.0f, 0.0f, 90.0f);
        for (size_t i = 0; i < Colliders.size(); ++i) {
            const Engine::WheelCollider* wheel = Colliders[i].Get();
            Transform* shape = Shapes[i].Get();
            if (!wheel || !shape || !wheel->GetSceneObject().ActiveInHierarchy()) continue;
            // A parked car's wheel: made of the same numbers as last frame, on a shape untouched
            // since, its pose is the one the shape holds.
            Placed& last = placed[i];
            const bool untouched = last.shape == shape && last.stamp == shape->LastChange();
            if (untouched && last.made.Same(*wheel)) continue;
            Vector3 position;
            Engine::Quaternion rotation;
            wheel->GetWorldPose(position, rotation);
            // Multiplied on the right, so the cylinder is first laid over in its own space and
            // then turned by the wheel's pose. The other way round would tilt the steering and the
            // spin as well.
            rotation = rotation * alongAxle;
            // The same pose on an untouched shape would put back the same numbers, and marking
            // it moved costs every reader below it.
            if (!untouched || !SameBits(last.position, position) ||
                !SameBits(last.rotation, rotation)) {
                shape->SetPositionAndRotation(position, rotation);
                // The stamp is read after the write, because the write itself changes it; read
                // earlier, the shape would look touched next frame and be placed every time. The
                // inputs are left blank here and filled just below.
                last = {shape, shape->LastChange(), position, rotation, {}};
            }
            // Runs whether or not the shape was written: new inputs that give the same pose still
            // have to be remembered, or the pose would be worked out again next frame.
            last.made.Take(*wheel);
        }
    }

private:
    // What a wheel's pose was last worked out from: its transform's change stamp, taken when
    // just read (so any move since gives it a new one), and its state.
    struct Made {
        const Engine::WheelCollider* wheel = nullptr;
        uint64_t stamp = 0;
        Vector3 center{0.0f};
        float travel = 0.0f, steer = 0.0f, spin = 0.0f;

        void Take(const Engine::WheelCollider& w) {
            // The matrix is thrown away; the call is here for the read itself, which has to come
            // before LastChange is taken below.
            w.GetTransform().LocalToWorldMatrix();
            *this = {&w,
                     w.GetTransform().LastChange(),
                     w.Center(),
                     w.SuspensionTravel(),
                     w.SteerAngle(),
                     w.SpinAngle()};
        }
        bool Same(const Engine::WheelCollider& w) const {
            return wheel == &w && stamp == w.GetTransform().LastChange() &&
                   SameBits(center, w.Center()) && SameBits(travel, w.SuspensionTravel()) &&
                   SameBits(steer, w.SteerAngle()) && SameBits(spin, w.SpinAngle());
        }
    };

    // What each shape was last given, and its change stamp just after: the stamp moves when
    // the shape or anything above it changes.
    struct Placed {
        // Null until the first write, so a wheel's first pass finds its shape touched and places
        // it.
        const Transform* shape = nullptr;
        uint64_t stamp = 0;
        Vector3 position{0.0f};
        Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Made made{};
    };
    std::array<Placed, 4> placed{};

    // Compares bytes, so T has to be plain data without padding. A NaN matches itself here, where
    // == would force a write each frame; 0 and -0 differ, which costs a needless write at worst.
    template <typename T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

// Smoke rising from under the bonnet: thin and grey when hurt, thick and dark with flames
// when the car burns.
void SmokeParticles(SceneObject& root, const Engine::Color& color, float rate, float size,
                    bool flames) {
    SceneObject* o = SceneObject::Create("Smoke");
    o->GetTransform().SetParent(&root.GetTransform(), false);
    o->GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    auto* smoke = o->AddComponent<Engine::ParticleSystem>();
    smoke->Main.Loop = true;
    smoke->Main.StartLifetime = {1.2f, 2.2f};
    smoke->Main.StartSpeed = {0.8f, 1.6f};
    // The size argument scales both ends of the range: 0.8 gives puffs of 0.32 to 0.64 at birth.
    smoke->Main.StartSize = {0.4f * size, 0.8f * size};
    smoke->Main.StartColor = {color, color};
    // Room to spare: the thickest smoke makes 35 a second living up to 2.2 seconds, about 77 alive
    // at once.
    smoke->Main.MaxParticles = 200;
    smoke->Emission.RateOverTime = rate;
    smoke->Shape.Shape = Engine::ParticleSystemShapeType::Cone;
    smoke->Shape.Angle = 15.0f;
    smoke->Shape.Radius = 0.3f;
    smoke->OverLifetime.SizeEnabled = true;
    smoke->OverLifetime.StartSize = 1.0f;
    smoke->OverLifetime.EndSize = 2.5f;
    smoke->OverLifetime.ColorEnabled = true;
    smoke->OverLifetime.StartColor = color;
    smoke->OverLifetime.EndColor = {color.r, color.g, color.b, 0.0f};
    if (!flames) return;
    SceneObject* f = SceneObject::Create("Flames");
    f->GetTransform().SetParent(&root.GetTransform(), false);
    f->GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    auto* fire = f->AddComponent<Engine::ParticleSystem>();
    fire->Main.Loop = true;
    fire->Main.StartLifetime = {0.3f, 0.6f};
    fire->Main.StartSpeed = {1.0f, 2.0f};
    fire->Main.StartSize = {0.3f, 0.6f};
    fire->Main.StartColor = {Engine::Color{1.0f, 0.35f, 0.05f, 1.0f},
                             Engine::Color{1.0f, 0.8f, 0.2f, 1.0f}};
    fire->Main.MaxParticles = 150;
    fire->Emission.RateOverTime = 90.0f;
    fire->Shape.Shape = Engine::ParticleSystemShapeType::Cone;
    fire->Shape.Angle = 10.0f;
    fire->Shape.Radius = 0.5f;
    fire->OverLifetime.ColorEnabled = true;
    fire->OverLifetime.StartColor = {1.0f, 0.6f, 0.1f, 1.0f};
    fire->OverLifetime.EndColor = {0.3f, 0.1f, 0.05f, 0.0f};
}

// The burnt-out car: a charred shell whose four wheels fly off.
void BuildWreck(SceneObject& root) {
    root.SetLayer(Engine::LayerMask::NameToLayer("BigDynamic"));
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(1000.0f);
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->SetSize({1.9f, 0.9f, 4.2f});
    // Collider and drawn shell share size and centre, so change them together. The underside is at
    // 0.65 - 0.45 = 0.2, which leaves the wheels to reach lower.
    box->SetCenter({0.0f, 0.65f, 0.0f});
    const Engine::MaterialPtr charred = Paint({0.12f, 0.11f, 0.10f, 1.0f});
    Block("Shell", root.GetTransform(), charred, {0.0f, 0.65f, 0.0f}, {1.9f, 0.9f, 4.2f});
    auto* wreck = root.AddComponent<Game::Vehicle::DestroyedCar>();
    const Engine::MaterialPtr tyre = Paint({0.05f, 0.05f, 0.05f, 1.0f});
    for (size_t i = 0; i < WheelNames.size(); ++i) {
        SceneObject* w = SceneObject::Create(WheelNames[i]);
        w->SetLayer(Engine::LayerMask::NameToLayer("SmallDynamic"));
        w->GetTransform().SetParent(&root.GetTransform(), false);
        // Even indices go left, the first two forward: index 2, WheelRL, lands at x -1.05 and z
        // -1.35.
        const float x = i % 2 == 0 ? -1.05f : 1.05f;
        w->GetTransform().SetLocalPosition({x, 0.38f, i < 2 ? 1.35f : -1.35f});
        w->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
        // Diameter 0.76 and, as the unit cylinder is 2 high, 0.3 thick. Half the diameter is the
        // 0.38 height above, so the wheel reaches down to the level of the root's origin.
        w->GetTransform().SetLocalScale({0.76f, 0.15f, 0.76f});
        AddShape(*w, Engine::PrimitiveType::Cylinder, tyre);
        w->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        auto* wheel = w->AddComponent<Engine::Rigidbody>();
        wheel->SetMass(20.0f);
        (i % 2 == 0 ? wreck->LeftWheels : wreck->RightWheels).emplace_back(wheel);
    }
    wreck->WheelPushStrength = 4000.0f;
}

}  // namespace

// Call it once, on a body that already has its model, its status and its vehicle component: they
// are looked up here and not again, and a part that is absent is passed over without a message. A
// second call would add a second set of wheels, lamps and components.
void AddCarDriving(SceneObject& root, const CarWheelSet& set) {
    Transform& t = root.GetTransform();
    SceneObject* holder = SceneObject::Create("WheelColliders");
    holder->SetLayer(root.Layer());
    holder->GetTransform().SetParent(&t, false);
    auto* steering = root.AddComponent<Game::Vehicle::SteeringWheels>();
    auto* shapes = root.AddComponent<WheelShapes>();
    for (size_t i = 0; i < WheelNames.size(); ++i) {
        SceneObject* w = SceneObject::Create(WheelNames[i]);
        w->SetLayer(root.Layer());
        w->GetTransform().SetParent(&holder->GetTransform(), false);
        const float x = i % 2 == 0 ? -set.halfTrack : set.halfTrack;
        // With the default set, index 3 (WheelRR) goes to x 0.9, z -1.35, and index 0 to x -0.9, z
        // 1.35.
        const float z = i < 2 ? set.halfWheelbase : -set.halfWheelbase;
        w->GetTransform().SetLocalPosition({x, set.top, z});
        auto* wheel = w->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(set.radius);
        // Travel runs down from set.top: with the default 0.45 a hanging wheel's centre is 0.15
        // above the origin.
        wheel->SetSuspensionDistance(0.3f);
        if (i < 2) steering->Wheels.emplace_back(wheel);
        shapes->Colliders[i] = wheel;
        if (Transform* shape = t.Find(std::string("Model/") + WheelNames[i]))
            shapes->Shapes[i] = shape;
    }

    auto* data = root.GetComponentInChildren<Game::Vehicle::CarSpecific>(true);
    if (data) {
        const Engine::MaterialPtr lit = Paint({1.0f, 0.05f, 0.05f, 1.0f});
        for (const float side : {-1.0f, 1.0f}) {
            SceneObject* lamp = Block(side < 0.0f ? "TaillightL" : "TaillightR", t, lit,
                                      {side * set.lightsApart, set.lightsHeight, -set.lightsBehind},
                                      {0.35f, 0.12f, 0.06f});
            // Lamps begin switched off and are reached later through the Taillights list, left one
            // first.
            lamp->SetActive(false);
            data->Taillights.emplace_back(lamp);
        }
        data->EngineSounds = {Audio::SynthClip("EngineLow"), Audio::SynthClip("EngineMid"),
                              Audio::SynthClip("EngineHigh")};
        data->GearShiftSound = Audio::SynthClip("GearShift");
        data->BrakeSound = Audio::SynthClip("BrakeSqueal");
    }
    // Smoke over the bonnet by damage, then the wreck and the blast.
    if (auto* status = root.GetComponent<Game::Vehicle::VehicleStatus>()) {
        using Stage = Game::Vehicle::VehicleStatus::SmokeState;
        SceneObject* point = SceneObject::Create("SmokePoint");
        point->GetTransform().SetParent(&t, false);
        point->GetTransform().SetLocalPosition({0.0f, 1.1f, 1.4f});
        status->SmokePoint = point;
        status->CarSmokes = {{Stage::Low, Engine::Template::Get(SmokeLowTemplate)},
                             {Stage::Medium, Engine::Template::Get(SmokeMediumTemplate)},
                             {Stage::Critical, Engine::Template::Get(SmokeCriticalTemplate)}};
        status->DestroyReplace = Engine::Template::Get(WreckTemplate);
        // This one is registered by RegisterExplosivesTemplates, which has to have run as well for
        // the name to be found.
        status->Explosion = Engine::Template::Get(ExplosionTemplate);
    }
    auto* sounds = root.AddComponent<Game::Vehicle::VehicleSound>();
    sounds->EngineSounds = {Audio::SynthClip("EngineLow")};
    sounds->GearShiftSound = Audio::SynthClip("GearShift");
    if (auto* car = root.GetComponent<Game::Vehicle::DrivableVehicle>()) {
        car->SoundsPrefab = sounds;
        car->VehicleControllerPrefab = Engine::Template::Get(CarRideTemplate);
    }
}

// The three smokes differ in numbers alone: rate 8, 20, 35, size 0.8, 1.0, 1.3 and a darker,
// denser colour each time; just the last adds flames. Keep them rising, as AddCarDriving ties them
// to the Low, Medium and Critical states.
void RegisterDrivingTemplates() {
    Engine::Template::Register(WreckTemplate, BuildWreck);
    Engine::Template::Register(SmokeLowTemplate, [](SceneObject& root) {
        SmokeParticles(root, {0.75f, 0.75f, 0.75f, 0.5f}, 8.0f, 0.8f, false);
    });
    Engine::Template::Register(SmokeMediumTemplate, [](SceneObject& root) {
        SmokeParticles(root, {0.35f, 0.35f, 0.35f, 0.7f}, 20.0f, 1.0f, false);
    });
    Engine::Template::Register(SmokeCriticalTemplate, [](SceneObject& root) {
        SmokeParticles(root, {0.08f, 0.08f, 0.08f, 0.85f}, 35.0f, 1.3f, true);
    });
    Engine::Template::Register(CarRideTemplate, [](SceneObject& root) {
        auto* ride = root.AddComponent<Game::Vehicle::CarController>();
        auto* engine = root.AddComponent<Engine::AudioSource>();
        engine->Loop = true;
        engine->PlayOnAwake = false;
        engine->SpatialBlend = 1.0f;
        ride->EngineAudioSource = engine;
        // The squeal has a child object of its own, so the root carries one AudioSource and the
        // two sounds stay independent.
        SceneObject* brake = SceneObject::Create("Brake");
        brake->GetTransform().SetParent(&root.GetTransform(), false);
        auto* squeal = brake->AddComponent<Engine::AudioSource>();
        squeal->PlayOnAwake = false;
        squeal->SpatialBlend = 1.0f;
        ride->BrakeAudioSource = squeal;
    });
}

}  // namespace Content::Scenes
