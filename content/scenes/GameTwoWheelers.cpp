#include "content/scenes/GameTwoWheelers.h"

#include <string>

#include "content/audio/SynthClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/bikes/BikeAnimatorController.h"
#include "game/vehicles/bikes/BikeController.h"
#include "game/vehicles/bikes/BikeTrigger.h"
#include "game/vehicles/bikes/MotorcycleController.h"
#include "game/vehicles/bikes/MotorcycleSpecific.h"
#include "game/vehicles/bikes/SimpleWheelController.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// [Units: metres] the wheels' top of travel above the body's origin, and their travel: at rest
// they stand about where the model draws them.
constexpr float WheelTop = 0.5f;
constexpr float Travel = 0.3f;
// The motorbike's springs carry it; the bicycle's are soft enough for its own 25 kg standing
// and firm enough for the 500 kg it rides with.
constexpr Engine::JointSpring MotorbikeSprings{35000.0f, 4500.0f, 0.5f};
constexpr Engine::JointSpring BicycleSprings{20000.0f, 800.0f, 0.5f};

// The wheel collider under the body where the model's wheel is, the model's wheel moved under
// it so that the wheel updater draws it on the collider.
Engine::WheelCollider* WheelAt(SceneObject& root, const char* name,
                               const Engine::JointSpring& spring) {
    Transform& t = root.GetTransform();
    Transform* shape = t.Find(std::string("Model/") + name);
    if (!shape) return nullptr;
    SceneObject* w = SceneObject::Create(std::string(name) + "Collider");
    w->SetLayer(root.Layer());
    w->GetTransform().SetParent(&t, false);
    const Vector3 at = shape->LocalPosition();
    w->GetTransform().SetLocalPosition({at.x, WheelTop, at.z});
    auto* wheel = w->AddComponent<Engine::WheelCollider>();
    // The model's cylinder is as wide as the wheel is round.
    wheel->SetRadius(0.5f * shape->LocalScale().x);
    wheel->SetSuspensionDistance(Travel);
    wheel->SetSuspensionSpring(spring);
    // The drawn cylinder keeps lying across the bike, now under the collider.
    SceneObject* holder = SceneObject::Create("Shape");
    holder->GetTransform().SetParent(&w->GetTransform(), false);
    shape->SetParent(&holder->GetTransform(), true);
    w->AddComponent<Game::Vehicle::SimpleWheelController>()->IsBikeWheel = true;
    return wheel;
}

// Any car, person or wall that meets the rider throws him off; it sits above the wheels.
void AddTrigger(SceneObject& root, float length) {
    SceneObject* o = SceneObject::Create("BikeTrigger");
    o->SetLayer(Engine::LayerMask::NameToLayer("Ignore Raycast"));
    o->GetTransform().SetParent(&root.GetTransform(), false);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f, length});
    box->SetCenter({0.0f, 1.45f, 0.0f});
    auto* trigger = o->AddComponent<Game::Vehicle::BikeTrigger>();
    o->SetActive(false);
    if (auto* bike = root.GetComponent<Game::Vehicle::DrivableBike>()) bike->BikeTrigger = trigger;
    if (auto* moto = root.GetComponent<Game::Vehicle::DrivableMotorcycle>())
        moto->BikeTrigger = trigger;
}

void SteeredFront(SceneObject& root, Engine::WheelCollider* front) {
    auto* steering = root.AddComponent<Game::Vehicle::SteeringWheels>();
    if (front) steering->Wheels.emplace_back(front);
}

}  // namespace

void AddMotorbikeRiding(SceneObject& root) {
    Engine::WheelCollider* front = WheelAt(root, "WheelF", MotorbikeSprings);
    WheelAt(root, "WheelR", MotorbikeSprings);
    SteeredFront(root, front);
    Transform& t = root.GetTransform();
    if (auto* data = root.GetComponentInChildren<Game::Vehicle::MotorcycleSpecific>(true)) {
        data->Helm = t.Find("Model/Bars");
        if (front) data->FrontWheelPoint = &front->GetTransform();
        data->EngineSounds = {Audio::SynthClip("EngineLow"), Audio::SynthClip("EngineMid"),
                              Audio::SynthClip("EngineHigh")};
        data->GearShiftSound = Audio::SynthClip("GearShift");
        data->BrakeSound = Audio::SynthClip("BrakeSqueal");
    }
    auto* sounds = root.AddComponent<Game::Vehicle::VehicleSound>();
    sounds->EngineSounds = {Audio::SynthClip("EngineLow")};
    AddTrigger(root, 1.6f);
    if (auto* bike = root.GetComponent<Game::Vehicle::DrivableVehicle>()) {
        bike->SoundsPrefab = sounds;
        bike->VehicleControllerPrefab = Engine::Template::Get(MotorbikeRideTemplate);
    }
}

void AddBicycleRiding(SceneObject& root) {
    Engine::WheelCollider* front = WheelAt(root, "WheelF", BicycleSprings);
    WheelAt(root, "WheelR", BicycleSprings);
    SteeredFront(root, front);
    AddTrigger(root, 1.3f);
    if (auto* bike = root.GetComponent<Game::Vehicle::DrivableVehicle>())
        bike->VehicleControllerPrefab = Engine::Template::Get(BicycleRideTemplate);
}

void RegisterTwoWheelerTemplates() {
    Engine::Template::Register(MotorbikeRideTemplate, [](SceneObject& root) {
        auto* ride = root.AddComponent<Game::Vehicle::MotorcycleController>();
        auto* engine = root.AddComponent<Engine::AudioSource>();
        engine->Loop = true;
        engine->PlayOnAwake = false;
        engine->SpatialBlend = 1.0f;
        ride->EngineAudioSource = engine;
    });
    Engine::Template::Register(BicycleRideTemplate, [](SceneObject& root) {
        root.AddComponent<Game::Vehicle::BikeController>();
        root.AddComponent<Game::Vehicle::BikeAnimatorController>()->TimeToSit = 0.5f;
    });
}

}  // namespace Content::Scenes
