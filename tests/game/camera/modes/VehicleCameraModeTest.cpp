// The chase camera of a ride and its flying twin, on the game's rig with a target moved by hand:
// when the view turns by itself behind the motion, how fast that turn grows, the wait after a
// swipe, and the pull-back with speed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/modes/FlyCameraMode.h"
#include "game/camera/modes/VehicleCameraMode.h"
#include "game/camera/utils/Math.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using Game::Character::CarConfig;
using Game::Character::Config;
using Game::Character::FlyConfig;
using Game::Character::Modes::FlyCameraMode;
using Game::Character::Modes::Type;
using Game::Character::Modes::VehicleCameraMode;

namespace {

class VehicleCameraModeTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        SceneObject* ride = SceneObject::Create("VehicleCamera");
        ride->AddComponent<CarConfig>();
        chase = ride->AddComponent<VehicleCameraMode>();
        rig->RegisterMode(*chase);
        SceneObject* flight = SceneObject::Create("FlyCamera");
        flight->AddComponent<FlyConfig>();
        fly = flight->AddComponent<FlyCameraMode>();
        rig->RegisterMode(*fly);
        Steps(2);
    }
    // The chase view on, past its second behind the target, with a set's values changed.
    void Chase(std::vector<std::pair<const char*, float>> values = {}) {
        rig->SetMode(Type::ThirdPersonVehicle);
        Config& store = *chase->Configuration();
        for (auto [key, value] : values) store.SetFloat(store.GetCurrentMode(), key, value);
        Steps(60);
    }
    // The target moves along x at the speed, one step per frame.
    void Drive(float kmh, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            Transform& t = hero->GetTransform();
            t.SetPosition(t.Position() + Vector3(kmh / 3.6f * Step, 0.0f, 0.0f));
            Steps(1);
        }
    }
    // [Units: degrees] The view's yaw, +z being 0 and +x 90.
    float Yaw() { return std::atan2(View().Forward().x, View().Forward().z) * Mathf::Rad2Deg; }

    VehicleCameraMode* chase = nullptr;
    FlyCameraMode* fly = nullptr;
};

TEST_F(VehicleCameraModeTest, TheViewTurnsBehindTheMotionAboveTheSpeedAndFollowsDownToATenth) {
    Chase({{"WhenRotateSpeed", 30.0f}});
    ASSERT_NEAR(Yaw(), 0.0f, 1.0f) << "behind the target, which faces +z";
    Drive(20.0f, 2.0f);
    EXPECT_FALSE(chase->AutoCameraVelocityTurn());
    EXPECT_NEAR(Yaw(), 0.0f, 1.0f) << "20 km/h is below the speed: the view stays";
    Drive(31.0f, 3.0f);
    EXPECT_TRUE(chase->AutoCameraVelocityTurn());
    EXPECT_NEAR(Yaw(), 90.0f, 2.0f) << "turned behind the motion along +x";
    Drive(4.0f, 1.0f);
    EXPECT_TRUE(chase->AutoCameraVelocityTurn()) << "still above a tenth of the speed";
    Drive(2.0f, 1.0f);
    EXPECT_FALSE(chase->AutoCameraVelocityTurn());
}

TEST_F(VehicleCameraModeTest,
       TheTurnRateGrowsByItsFactorEachFrameUpToTheMaximumAndDropsWhenAligned) {
    Chase({{"WhenRotateSpeed", 10.0f},
           {"AutoTurnMinSpeed", 5.0f},
           {"AutoTurnMaxSpeed", 60.0f},
           {"AutoTurnAcceleration", 1.5f}});
    std::vector<float> rates;
    for (int i = 0; i < 200; ++i) {
        Drive(40.0f, Step);
        rates.push_back(chase->AutoRotSpeed());
    }
    ASSERT_GE(rates.size(), 8u);
    EXPECT_NEAR(rates[0], 7.5f, 1e-3f) << "the minimum times the factor on the first frame";
    for (size_t i = 1; rates[i] < 60.0f; ++i) EXPECT_NEAR(rates[i] / rates[i - 1], 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(*std::max_element(rates.begin(), rates.end()), 60.0f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(rates.back(), 5.0f) << "aligned, the rate is back at the minimum";
}

TEST_F(VehicleCameraModeTest, AfterASwipeTheTurnWaitsItsTimeoutFromTheSwipesEnd) {
    Chase({{"WhenRotateSpeed", 10.0f}, {"AutoResetTimeout", 1.0f}});
    Hold(InputScript().Axis("Horizontal_R", 0.05f));
    Drive(40.0f, 0.5f);
    Hold(InputScript().Axis("Horizontal_R", 0.0f));
    Steps(1);
    const float swiped = Yaw();
    Drive(40.0f, 0.8f);
    EXPECT_NEAR(Yaw(), swiped, 0.5f) << "left alone for less than the timeout";
    Drive(40.0f, 2.0f);
    EXPECT_NEAR(Yaw(), 90.0f, 2.0f) << "then it swings behind the motion";
}

TEST_F(VehicleCameraModeTest, SpeedPullsTheCameraBackByUpToTheWholeDistance) {
    Chase({{"Distance", 4.0f}, {"SpeedRollback", 0.1f}});
    const float still = chase->TargetDistance();
    EXPECT_NEAR(still, 4.0f, 0.2f);
    EXPECT_FLOAT_EQ(chase->RollbackDistance(), 0.0f);
    Drive(72.0f, 6.0f);
    EXPECT_FLOAT_EQ(chase->RollbackDistance(), 4.0f) << "20 m/s x 0.1 is past 1: the whole 4 m";
    EXPECT_NEAR(chase->TargetDistance(), 8.0f, 0.3f) << "nothing blocks: twice the distance";
}

// The flight view reads its own store and turns to the pitch of the flight.
TEST_F(VehicleCameraModeTest, TheFlightViewReturnsToThePitchOfTheFlight) {
    rig->SetMode(Type::Fly);
    EXPECT_EQ(fly->Configuration(), fly->GetComponent<FlyConfig>());
    EXPECT_EQ(rig->GetCurrentCameraMode(), fly);
    // Diving at 30 degrees along +x.
    const Vector3 dive = Vec3::Normalize(Vector3(std::cos(0.5236f), -std::sin(0.5236f), 0.0f));
    for (int i = 0; i < 200; ++i) {
        Transform& t = hero->GetTransform();
        t.SetPosition(t.Position() + dive * (15.0f * Step));
        Steps(1);
    }
    float yaw = 0.0f, elevation = 0.0f;
    Game::Character::Utils::Math::ToSpherical(View().Forward(), yaw, elevation);
    EXPECT_NEAR(yaw * Mathf::Rad2Deg, 90.0f, 3.0f);
    EXPECT_NEAR(elevation * Mathf::Rad2Deg, -30.0f, 3.0f) << "looking down the dive";
}

}  // namespace
