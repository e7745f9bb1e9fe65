// A helicopter on a flat test ground under the game camera: a box body with its health, its
// water sensor and its ride's template, ridden as the body rides it (taken from the pool and
// initialised), and the sticks of the helicopter panel.
#pragma once

#include <functional>

#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/game/combat/WeaponFixture.h"

namespace Testing {

inline constexpr const char* TestHeliRide = "TestHeliRide";

// A water sensor the test floods.
struct FloodableSensor : Game::Character::WaterSensor {
    void Flood() {
        waterTriggersCount = 1;
        CheckSurface();
    }
};

class HelicopterTest : public WeaponTest {
protected:
    using DrivableHelicopter = Game::Vehicle::DrivableHelicopter;
    using HelicopterController = Game::Vehicle::HelicopterController;

    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);

    void SetUp() override {
        WeaponTest::SetUp();
        Engine::Template::Register(TestHeliRide, [](Engine::SceneObject& root) {
            root.AddComponent<HelicopterController>()->GroundLayerMask =
                Engine::LayerMask::Of(BodyLayers::Terrain);
        });
        for (const char* axis : Axes) Engine::VirtualInput::CreateAxis(axis);
        Ground(400.0f);
    }
    void TearDown() override {
        for (const char* axis : Axes) Engine::VirtualInput::RemoveAxis(axis);
        WeaponTest::TearDown();
    }

    // A parked helicopter facing +z on "BigDynamic"; extra builds on it before it wakes.
    DrivableHelicopter& Heli(const Engine::Vector3& at,
                             const std::function<void(Engine::SceneObject&)>& extra = {}) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Helicopter");
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->SetSize({2.0f, 1.5f, 4.0f});
        box->SetCenter({0.0f, 0.75f, 0.0f});
        o->AddComponent<Engine::Rigidbody>()->SetMass(1500.0f);
        Engine::SceneObject* status = Engine::SceneObject::Create("Status");
        status->GetTransform().SetParent(&o->GetTransform(), false);
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        auto* heli = o->AddComponent<DrivableHelicopter>();
        heli->VehicleControllerPrefab = Engine::Template::Get(TestHeliRide);
        heli->WaterSensor = o->AddComponent<FloodableSensor>();
        if (extra) extra(*o);
        o->SetActive(true);
        heli->Init();
        return *heli;
    }

    // The ride taken as the body takes it.
    HelicopterController& Ride(DrivableHelicopter& heli) {
        auto* ride = pool->GetFromPool<HelicopterController>(*Engine::Template::Get(TestHeliRide));
        ride->GetTransform().SetParent(&heli.GetTransform(), false);
        heli.controller = ride;
        ride->Init(heli);
        return *ride;
    }

    // A ride past the get-in with the blades at full speed, put at the place at rest.
    HelicopterController& Flying(DrivableHelicopter& heli, const Engine::Vector3& at) {
        HelicopterController& ride = Ride(heli);
        StepSeconds(HelicopterController::EnterInAnimationLength + 0.1f);
        heli.CurrentBladesRotateSpeed = ride.MaxBladesRotateSpeed;
        Engine::Rigidbody* body = heli.MainRigidbody();
        body->SetPosition(at);
        body->SetVelocity(Engine::Vec3::Zero);
        body->SetAngularVelocity(Engine::Vec3::Zero);
        return ride;
    }

    static void Sticks(float forward, float side = 0.0f, float climb = 0.0f) {
        Engine::VirtualInput::SetAxis(HelicopterController::VerticalAxe, forward);
        Engine::VirtualInput::SetAxis(HelicopterController::HorizontalAxe, side);
        Engine::VirtualInput::SetAxis(HelicopterController::ClimbAxe, climb);
    }

    static constexpr const char* Axes[] = {HelicopterController::VerticalAxe,
                                           HelicopterController::HorizontalAxe,
                                           HelicopterController::ClimbAxe};
};

}  // namespace Testing
