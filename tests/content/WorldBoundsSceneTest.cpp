// The playable worlds are closed: the hero who walks off the edge of the street dies as from a
// fatal fall and comes back at the hospital, a dive in flight at the avenue ends on its road and
// not under it, and the showcase's wheeled box that drives off its ground comes back to its start.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/core/world/WorldBounds.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Player;

class WorldBoundsSceneTest : public Testing::FlowTest {
protected:
    void Play() {
        hero = PlayGame(true);
        ASSERT_NE(hero, nullptr);
        body = hero->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(WorldBounds::Instance(), nullptr) << "the scene declares its floor";
    }
    void Place(const Vector3& at, float heading) {
        const Quaternion facing = Quat::Euler(0.0f, heading, 0.0f);
        hero->GetTransform().SetPositionAndRotation(at, facing);
        body->SetPosition(at);
        body->SetRotation(facing);
        body->SetVelocity(Vec3::Zero);
    }
    Vector3 At() const { return hero->GetTransform().Position(); }

    Player* hero = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(WorldBoundsSceneTest, TheHeroWhoWalksOffTheStreetsEdgeComesBackAtTheHospital) {
    Play();
    // Just outside the city's east wall, where there is no ground.
    Place({1002.5f, 0.05f, -50.0f}, 90.0f);
    Press(KeyCode::R);
    Seconds(0.5f);
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    ASSERT_TRUE(Until(3.0f, [&] { return At().y < -2.0f; })) << "over the edge";
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });

    float lowest = At().y;
    ASSERT_TRUE(Until(8.0f, [&] {
        lowest = std::min(lowest, At().y);
        return hero->IsDead();
    })) << "the fall ends";
    EXPECT_EQ(hero->LastDamageType, DamageType::Collision) << "a death by falling";
    EXPECT_GT(lowest, WorldBounds::Instance()->FloorHeight - 10.0f);

    const Vector3 hospital = Find("RespawnPoints/Hospital")->GetTransform().Position();
    ASSERT_TRUE(Until(10.0f, [&] { return !hero->IsDead(); })) << "back";
    EXPECT_LT(Vec3::Distance(At(), hospital), 0.5f);
    Seconds(2.0f);
    EXPECT_LT(Vec3::Distance(At(), hospital), 1.0f) << "standing on its ground";
    EXPECT_FALSE(hero->IsDead());
}

TEST_F(WorldBoundsSceneTest, AnImmortalHeroWhoFallsOutIsPutAtTheHospitalAndStaysThere) {
    Play();
    hero->Immortal = true;
    // Just outside the city's east wall, where there is no ground.
    Place({1002.5f, 0.05f, -50.0f}, 90.0f);
    Press(KeyCode::R);
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W); });
    ASSERT_TRUE(Until(3.0f, [&] { return At().y < -2.0f; })) << "over the edge";
    Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
    const Vector3 hospital = Find("RespawnPoints/Hospital")->GetTransform().Position();
    ASSERT_TRUE(Until(8.0f, [&] { return Vec3::Distance(At(), hospital) < 0.5f; }));
    Seconds(2.0f);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_LT(Vec3::Distance(At(), hospital), 1.0f) << "on its ground, not back under the street";
}

TEST_F(WorldBoundsSceneTest, ADiveAtTheStreetInFlightEndsOnItNotUnderIt) {
    Play();
    const auto* driver = hero->GetComponent<AnimationController>();
    ASSERT_NE(driver, nullptr);
    Place({0.0f, 0.05f, -40.0f}, 0.0f);
    Seconds(0.5f);
    // Up into the air, then the view straight down and the sprint of the flight at the street.
    InputScript fly;
    fly.AtFrame(0).KeyDown(KeyCode::F).AtFrame(10).KeyUp(KeyCode::F);
    InputSystem::Current()->Play(fly);
    ASSERT_TRUE(Until(1.0f, [&] { return driver->IsSuperFlying; })) << "flying";
    Keys([](InputScript& s) { s.KeyDown(KeyCode::W).GamepadAxis(3, -0.5f); });
    ASSERT_TRUE(Until(6.0f, [&] { return At().y > 25.0f; })) << "up high";
    Keys([](InputScript& s) { s.GamepadAxis(3, 0.6f).KeyDown(KeyCode::LeftShift); });
    float lowest = At().y;
    Until(6.0f, [&] {
        lowest = std::min(lowest, At().y);
        return false;
    });
    Keys(
        [](InputScript& s) { s.KeyUp(KeyCode::W).KeyUp(KeyCode::LeftShift).GamepadAxis(3, 0.0f); });
    EXPECT_GT(lowest, -0.6f) << "never under the street's top";
    EXPECT_GT(At().y, -0.3f);
    EXPECT_LT(At().y, 2.0f) << "down at the street";
}

TEST_F(WorldBoundsSceneTest, TheShowcasesWheeledBoxDrivenOffItsGroundComesBackToItsStart) {
    Start("PhysicsShowcase");
    Frames(2);
    SceneObject* car = Find("WheeledBox/Chassis");
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->GetTransform().Position();
    Keys([](InputScript& s) { s.KeyDown(KeyCode::UpArrow); });
    float farthest = 0.0f, lowest = start.y;
    // Until it has gone over the edge and come back.
    const bool back = Until(30.0f, [&] {
        const Vector3 at = car->GetTransform().Position();
        farthest = std::max(farthest, Vec3::Distance(at, start));
        lowest = std::min(lowest, at.y);
        return lowest < -5.0f && Vec3::Distance(at, start) < 1.0f;
    });
    Keys([](InputScript& s) { s.KeyUp(KeyCode::UpArrow); });
    EXPECT_GT(farthest, 40.0f) << "it left its ground";
    EXPECT_TRUE(back) << "and came back to where it stood";
    EXPECT_GT(lowest, -30.0f);
}

}  // namespace
