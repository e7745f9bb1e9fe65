// Faults found by playing "Game" as a player does, each replayed with the keys that showed it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/vehicles/DrivableCar.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;

class PlayedFaultsSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hero = PlayGame(true);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
        Seconds(0.5f);
    }
    Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

// He walks up to the parked car with a key held and presses G as he lets it go, or still holding
// it: the walk to the door is called off only by a key still held.
TEST_F(PlayedFaultsSceneTest, OneTapOfGAsHeLetsGoOfTheWalkKeySeatsHim) {
    struct Case {
        const char* name;
        bool letGo;
    };
    const Case cases[] = {{"let go as G goes down", true}, {"still held", false}};
    auto* car = World::Current().FindObjectOfType<Game::Vehicle::DrivableCar>();
    ASSERT_NE(car, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Transform& t = car->GetTransform();
        Vector3 at = t.Position() - t.Right() * 3.0f;
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        hero->GetComponent<Rigidbody>()->SetPosition(at);
        ASSERT_TRUE(Until(2.0f, [&] { return interactions->LastDrivableVehicle.Get() == car; }));
        // Towards the car, long enough for the smoothed move input to reach full.
        Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
        Frames(30);
        const bool letGo = c.letGo;
        Keys([letGo](InputScript& s) {
            if (letGo) s.KeyUp(KeyCode::W);
            s.KeyDown(KeyCode::G).AtFrame(12).KeyUp(KeyCode::G);
        });
        const bool seated = Until(8.0f, [&] { return interactions->inVehicle; });
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        EXPECT_EQ(seated, letGo);
        if (!seated) continue;
        ASSERT_TRUE(Until(6.0f, [&] { return interactions->IsPossibleGetOut(); }));
        Keys([](InputScript& s) { s.KeyDown(KeyCode::G).AtFrame(4).KeyUp(KeyCode::G); });
        ASSERT_TRUE(Until(4.0f, [&] { return !interactions->inVehicle; }));
        Seconds(1.0f);
    }
}

// The hero comes back from his death at the points of the city's hospital, police station and
// port: each on open ground, not inside a building, and from the hospital he walks off.
TEST_F(PlayedFaultsSceneTest, HeComesBackOnOpenGroundAndWalksOff) {
    const int32_t solid =
        LayerMask::GetMask({"SimpleStaticObject", "ComplexStaticObject", "Default"});
    for (const char* point : {"Hospital", "PoliceStation", "Port1", "Port2"}) {
        SCOPED_TRACE(point);
        const SceneObject* pad = Find(std::string("RespawnPoints/") + point);
        ASSERT_NE(pad, nullptr);
        const Vector3 at = pad->GetTransform().Position();
        const std::vector<Collider*> inside =
            Physics::OverlapCapsule(at + Vector3{0.0f, 0.6f, 0.0f}, at + Vector3{0.0f, 1.6f, 0.0f},
                                    0.35f, solid, QueryTriggerInteraction::Ignore);
        EXPECT_TRUE(inside.empty()) << "he would stand in " << inside.front()->Name();
    }

    hero->Die();
    ASSERT_TRUE(Until(12.0f, [&] { return !hero->IsDead() && hero->IsActiveAndEnabled(); }));
    Seconds(5.0f);
    const Vector3 back = hero->GetTransform().Position();
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    Seconds(2.0f);
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    const Vector3 walked = hero->GetTransform().Position() - back;
    EXPECT_GT(std::hypot(walked.x, walked.z), 3.0f)
        << "walked off from " << back.x << " " << back.z;
    EXPECT_GT(hero->GetTransform().Position().y, -0.05f) << "on the ground, not sunk into it";
}

}  // namespace
