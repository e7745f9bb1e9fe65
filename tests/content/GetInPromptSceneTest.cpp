// On a desktop the on-screen controls are hidden: a key prompt tells that G gets the hero into
// the vehicle beside him, from as far as the get-in button of a phone would.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;
using Game::Vehicle::DrivableVehicle;

class GetInPromptSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hero = PlayGame(true);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
    }
    // The hero on the ground this far from the vehicle's side, beyond its half width.
    void StandBeside(const DrivableVehicle& vehicle, float gap) {
        const Transform& t = vehicle.GetTransform();
        Vector3 at =
            t.Position() - t.Right() * (0.5f * vehicle.VehicleSpecificPrefab->MaxWidth + gap);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) {
            body->SetPosition(at);
            body->SetVelocity(Vec3::Zero);
        }
    }
    static bool Prompted() { return Shown("GetInPrompt/Prompt"); }
    // A key held over a few fixed steps.
    void Tap(KeyCode key) {
        InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(4).KeyUp(key);
        InputSystem::Current()->Play(s);
        Frames(6);
    }

    Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(GetInPromptSceneTest, ThePromptShowsBesideEachVehicleAndGGetsHimIn) {
    struct Case {
        const char* name;
        DrivableVehicle* vehicle;
    };
    auto& world = World::Current();
    const Case cases[] = {
        {"car", world.FindObjectOfType<Game::Vehicle::DrivableCar>()},
        {"motorbike", world.FindObjectOfType<Game::Vehicle::DrivableMotorcycle>()},
    };
    EXPECT_FALSE(Prompted()) << "nothing to get into on the street";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.vehicle, nullptr);
        StandBeside(*c.vehicle, 1.8f);
        ASSERT_TRUE(Until(2.0f, [] { return Prompted(); })) << "the prompt at 1.8 m";
        Tap(KeyCode::G);
        ASSERT_TRUE(Until(8.0f, [&] { return interactions->inVehicle; })) << "G gets him in";
        EXPECT_FALSE(Prompted()) << "not while he sits in it";
        ASSERT_TRUE(Until(6.0f, [&] { return interactions->IsPossibleGetOut(); }));
        Tap(KeyCode::G);
        ASSERT_TRUE(Until(4.0f, [&] { return !interactions->inVehicle; }));
        StandBeside(*c.vehicle, 12.0f);
        ASSERT_TRUE(Until(7.0f, [] { return !Prompted(); })) << "gone when he walks away";
    }
}

}  // namespace
