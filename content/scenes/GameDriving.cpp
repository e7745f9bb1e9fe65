#include "content/scenes/GameDriving.h"

#include <array>

#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSpecific.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr std::array<const char*, 4> WheelNames = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// The drawn wheels follow their colliders: they turn with the steering, spin and ride the
// springs.
class WheelShapes : public Engine::Component {
public:
    std::array<Engine::Ref<Engine::WheelCollider>, 4> Colliders{};
    std::array<Engine::Ref<Transform>, 4> Shapes{};

    void LateUpdate() override {
        for (size_t i = 0; i < Colliders.size(); ++i) {
            const Engine::WheelCollider* wheel = Colliders[i].Get();
            Transform* shape = Shapes[i].Get();
            if (!wheel || !shape || !wheel->GetSceneObject().ActiveInHierarchy()) continue;
            Vector3 position;
            Engine::Quaternion rotation;
            wheel->GetWorldPose(position, rotation);
            // The cylinder stands on its axis: lay it along the axle.
            shape->SetPositionAndRotation(position,
                                          rotation * Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
        }
    }
};

}  // namespace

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
        const float z = i < 2 ? set.halfWheelbase : -set.halfWheelbase;
        w->GetTransform().SetLocalPosition({x, set.top, z});
        auto* wheel = w->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(set.radius);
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
            lamp->SetActive(false);
            data->Taillights.emplace_back(lamp);
        }
        data->EngineSounds = {Audio::SynthClip("EngineLow"), Audio::SynthClip("EngineMid"),
                              Audio::SynthClip("EngineHigh")};
        data->GearShiftSound = Audio::SynthClip("GearShift");
        data->BrakeSound = Audio::SynthClip("BrakeSqueal");
    }
    auto* sounds = root.AddComponent<Game::Vehicle::VehicleSound>();
    sounds->EngineSounds = {Audio::SynthClip("EngineLow")};
    sounds->GearShiftSound = Audio::SynthClip("GearShift");
    if (auto* car = root.GetComponent<Game::Vehicle::DrivableVehicle>()) {
        car->SoundsPrefab = sounds;
        car->VehicleControllerPrefab = Engine::Template::Get(CarRideTemplate);
    }
}

void RegisterDrivingTemplates() {
    Engine::Template::Register(CarRideTemplate, [](SceneObject& root) {
        auto* ride = root.AddComponent<Game::Vehicle::CarController>();
        auto* engine = root.AddComponent<Engine::AudioSource>();
        engine->Loop = true;
        engine->PlayOnAwake = false;
        engine->SpatialBlend = 1.0f;
        ride->EngineAudioSource = engine;
        SceneObject* brake = SceneObject::Create("Brake");
        brake->GetTransform().SetParent(&root.GetTransform(), false);
        auto* squeal = brake->AddComponent<Engine::AudioSource>();
        squeal->PlayOnAwake = false;
        squeal->SpatialBlend = 1.0f;
        ride->BrakeAudioSource = squeal;
    });
}

}  // namespace Content::Scenes
