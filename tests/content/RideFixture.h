// The game scene drawn for real with one of its parked rides: the ride put on the avenue and the
// hero seated in it with the key, its controller at hand.
#pragma once

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/VehicleSpecific.h"
#include "tests/content/PictureFixture.h"

namespace Testing {

template <typename Body>
class RideSceneTest : public PictureTest {
protected:
    void Play() {
        hero = PlayGame(false);
        ASSERT_NE(hero, nullptr);
        interactions = Game::Character::PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        vehicle = Engine::World::Current().FindObjectOfType<Body>();
        ASSERT_NE(vehicle, nullptr);
    }
    // The ride put on the avenue, facing down it, `height` above the road.
    void OnTheAvenue(float height) {
        const Engine::Vector3 at{4.0f, height, 10.0f};
        vehicle->GetTransform().SetPositionAndRotation(at, Engine::Quat::Identity);
        if (Engine::Rigidbody* body = vehicle->MainRigidbody()) {
            body->SetPosition(at);
            body->SetRotation(Engine::Quat::Identity);
            body->SetVelocity(Engine::Vec3::Zero);
        }
        Frames(30);
    }
    // In with the key from beside it; the ride's controller once the hero is in, else null.
    template <typename Controller>
    Controller* GetIn(int keyFrames) {
        const Engine::Transform& t = vehicle->GetTransform();
        Engine::Vector3 at =
            t.Position() - t.Right() * (0.5f * vehicle->VehicleSpecificPrefab->MaxWidth + 1.5f);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        EXPECT_TRUE(
            Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == vehicle; }));
        Tap(Engine::KeyCode::G, keyFrames);
        Controller* ride = nullptr;
        EXPECT_TRUE(Until(5.0f, [&] {
            ride = dynamic_cast<Controller*>(vehicle->controller.Get());
            return interactions->inVehicle && ride;
        }));
        return ride;
    }
    static void Tap(Engine::KeyCode key, int frames) {
        Engine::InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(frames).KeyUp(key);
        Engine::InputSystem::Current()->Play(s);
    }
    static void Hold(Engine::KeyCode key) {
        Engine::InputSystem::Current()->Play(Engine::InputScript().KeyDown(key));
    }
    static void Release(Engine::KeyCode key) {
        Engine::InputSystem::Current()->Play(Engine::InputScript().KeyUp(key));
    }
    // Where the ride faces, in degrees about the vertical.
    float Heading() const {
        const Engine::Vector3 f = vehicle->GetTransform().Forward();
        return std::atan2(f.x, f.z) * Engine::Mathf::Rad2Deg;
    }

    Game::Character::CharacterController::Player* hero = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Body* vehicle = nullptr;
};

}  // namespace Testing
