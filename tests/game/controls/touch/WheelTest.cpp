// The steering wheel turned by a scripted finger round its rim: the lock at one and a half turns,
// the glide back to the centre after release, and the jump where the finger crosses the vertical.
#include <gtest/gtest.h>

#include <cmath>

#include "game/controls/touch/Wheel.h"
#include "tests/game/controls/touch/TouchFixture.h"

using namespace Engine;

namespace {

class WheelTest : public Testing::TouchTest {
protected:
    void SetUp() override {
        image = Marker("WheelImage", Centre.x, Centre.y, 2.0f * Radius);
        wheel = Widget<Wheel>("WheelZone", 0, 0, 640, 720, [&](Wheel& w) { w.WheelImage = image; });
        Frames(1);
    }
    // The point of the rim at an angle, counter-clockwise from the right.
    static Vector2 Rim(float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        return Centre + Radius * Vector2(std::cos(a), std::sin(a));
    }
    // The finger goes down on the rim at `from` and goes round by `by` degrees in steps of 10.
    void Turn(float from, float by, bool lift) {
        InputScript s;
        s.PointerDown(0, Rim(from));
        const int steps = static_cast<int>(std::fabs(by) / 10.0f);
        for (int i = 1; i <= steps; ++i)
            s.AtFrame(i).PointerMove(0, Rim(from + std::copysign(10.0f * i, by)));
        if (lift) s.AtFrame(steps + 1).PointerUp(0);
        Run(s, steps + (lift ? 2 : 1));
    }
    float ImageAngle() const {
        const float z = Quat::EulerAngles(image->LocalRotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    }

    static constexpr Vector2 Centre{300.0f, 300.0f};
    static constexpr float Radius = 100.0f;
    RectTransform* image = nullptr;
    Wheel* wheel = nullptr;
};

// Counter-clockwise is a left turn: the angle rises and the axis falls.
TEST_F(WheelTest, TurningTheRimCounterClockwiseSteersLeft) {
    Turn(0.0f, 80.0f, false);
    EXPECT_TRUE(wheel->IsSteering());
    EXPECT_NEAR(wheel->CurrentAngle(), 80.0f, 1e-3f);
    EXPECT_NEAR(Axis("Horizontal"), -80.0f / 540.0f, 1e-5f);
    EXPECT_NEAR(ImageAngle(), 80.0f, 1e-2f);
}

// Two whole turns clockwise stop at the lock: -540 degrees, the axis at 1, full right.
TEST_F(WheelTest, TwoTurnsClockwiseClampAtTheLock) {
    Turn(0.0f, -720.0f, false);
    EXPECT_FLOAT_EQ(wheel->CurrentAngle(), -540.0f);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1.0f);
    EXPECT_NEAR(std::fabs(ImageAngle()), 180.0f, 1e-2f);
}

// Let go at full lock, the wheel glides back step by step, never past the centre, and rests.
TEST_F(WheelTest, LetGoItReturnsToTheCentreWithoutOvershoot) {
    Turn(0.0f, -720.0f, true);
    EXPECT_FALSE(wheel->IsSteering());
    EXPECT_EQ(At(image), Centre) << "the wheel goes back to its place";
    float last = Axis("Horizontal");
    ASSERT_GT(last, 0.9f);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        const float now = Axis("Horizontal");
        ASSERT_GE(now, 0.0f) << "past the centre at frame " << frame;
        ASSERT_LE(now, last) << "turned away at frame " << frame;
        last = now;
    }
    EXPECT_EQ(last, 0.0f);
    EXPECT_EQ(wheel->CurrentAngle(), 0.0f);
}

// One fixed step of 0.02 s takes back 2% of the angle at the default smoothness.
TEST_F(WheelTest, EachFixedStepTakesBackItsShareOfTheAngle) {
    Turn(0.0f, 80.0f, true);
    const float before = wheel->CurrentAngle();
    const int64_t steps = world.FixedStepCount();
    Frames(3);
    const int64_t ran = world.FixedStepCount() - steps;
    ASSERT_GT(ran, 0);
    EXPECT_NEAR(wheel->CurrentAngle(), before * std::pow(0.98f, static_cast<float>(ran)), 1e-3f);
}

// More than 90 degrees from one frame to the next is a jump of the half-plane angle: dropped.
TEST_F(WheelTest, AStepOfMoreThanNinetyDegreesChangesNothing) {
    Run(InputScript().PointerDown(0, Rim(45.0f)).AtFrame(1).PointerMove(0, Rim(-60.0f)), 2);
    EXPECT_EQ(wheel->CurrentAngle(), 0.0f);
    Run(InputScript().PointerMove(0, Rim(-30.0f)), 1);
    EXPECT_NEAR(wheel->CurrentAngle(), 30.0f, 1e-3f);
}

// The finger lands away from the rim: the wheel moves so that its rim lies under the finger.
TEST_F(WheelTest, TheRimComesUnderTheFinger) {
    Run(InputScript().PointerDown(0, {600, 300}), 1);
    EXPECT_EQ(At(image), Vector2(500, 300));
    Run(InputScript().PointerMove(0, {600, 400}), 1);
    EXPECT_NEAR(wheel->CurrentAngle(), 45.0f, 1e-3f);
    Run(InputScript().PointerUp(0), 1);
    EXPECT_EQ(At(image), Centre);
}

TEST_F(WheelTest, TheAxisLivesWhileTheWheelIsEnabled) {
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    wheel->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
}

}  // namespace
