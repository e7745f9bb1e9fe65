// The drawn rope: the coil it is built from for each shot, and its stages on screen, the miss
// that ends by itself, the hit that stays stretched to its anchor and the pull that shrinks it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "game/character/rope/Rope.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using RopeNamespace::Rope;
using RopeNamespace::RopePointsMaker;
using State = Rope::State;

class RopeTest : public Testing::BodyTest {
protected:
    // The rope on its own object, its hook half a metre to the right of the origin.
    Rope& MakeRope() {
        SceneObject* hook = SceneObject::Create("Hook");
        hook->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
        SceneObject* o = SceneObject::Create("Rope");
        o->AddComponent<LineRenderer>();
        rope = o->AddComponent<Rope>();
        rope->HookPlaceholder = &hook->GetTransform();
        return *rope;
    }
    Vector3 End() const {
        const LineRenderer& line = *rope->Line();
        return rope->GetTransform().TransformPoint(line.GetPosition(line.PositionCount() - 1));
    }
    Rope* rope = nullptr;
};

TEST(RopePointsMakerTest, TheCoilHasTenPointsATurnAndNarrowsToTheStraightEnd) {
    RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    struct Case {
        float distance;
        size_t points;
    };
    for (const Case c : {Case{5.0f, 52}, Case{20.0f, 202}, Case{35.0f, 202}, Case{0.05f, 2}}) {
        const auto& points = maker.CreateCurve(c.distance);
        ASSERT_EQ(points.size(), c.points) << c.distance << " m";
        EXPECT_EQ(points.front(), Vec3::Zero) << "from the hand";
        EXPECT_NEAR(points.back().z, c.distance, 1e-4f) << "straight on to the anchor";
        EXPECT_NEAR(Vec3::Magnitude(Vector3(points.back().x, points.back().y, 0)), 0.0f, 1e-6f);
    }
    // 35 m: the coil is the first 20 m, widest at the hand and gone at its end.
    const auto& coil = maker.CreateCurve(35.0f);
    const auto radius = [&](size_t i) { return std::hypot(coil[i].x, coil[i].y); };
    EXPECT_NEAR(radius(1), std::tan(0.1f / 20.0f) * 19.9f, 1e-4f);
    EXPECT_NEAR(coil[1].z, 0.1f, 1e-5f);
    EXPECT_LT(radius(200), 1e-3f);
    EXPECT_NEAR(coil[200].z, 20.0f, 1e-3f);
    // Ten points make a turn.
    EXPECT_NEAR(std::atan2(coil[11].y, coil[11].x), std::atan2(coil[1].y, coil[1].x), 1e-3f);

    std::vector<Vector3> half;
    maker.straighteningPoints(0.5f, half);
    ASSERT_EQ(half.size(), coil.size());
    EXPECT_NEAR(std::hypot(half[1].x, half[1].y), 0.5f * radius(1), 1e-5f);
    EXPECT_EQ(half[1].z, coil[1].z);
}

TEST_F(RopeTest, AnAnchorAMetreAwayOrNearerDrawsNothing) {
    MakeRope();
    Steps(1);
    rope->ShootTarget({0.5f, 0.0f, 0.8f}, 0.2f, 0.2f, false);
    EXPECT_EQ(rope->CurrentState(), State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
    rope->ShootTarget({0.5f, 0.0f, 5.0f}, 0.2f, 0.2f, false);
    EXPECT_EQ(rope->CurrentState(), State::increasing);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_EQ(rope->Line()->PositionCount(), 52);
}

// Grow for 0.2 s, straighten for 0.2 s, shrink for 0.1 s, and gone, without a call.
TEST_F(RopeTest, AMissGrowsStraightensShrinksAndHidesByItself) {
    MakeRope();
    Steps(1);
    rope->ShootFail(Vec3::Forward, 30.0f, 0.2f, 0.2f, false);
    EXPECT_EQ(rope->Line()->PositionCount(), 202);
    EXPECT_EQ(rope->GetTransform().Position(), Vector3(0.5f, 0.0f, 0.0f)) << "at the hook";
    struct Moment {
        float at;  // seconds after the shot
        State state;
        float drawn;  // the fraction of the line shown
    };
    const Moment moments[] = {
        {0.1f, State::increasing, 0.5f},      {0.3f, State::straightening, 1.0f},
        {0.42f, State::dragDecreasing, 1.0f}, {0.46f, State::dragDecreasing, 0.6f},
        {0.54f, State::disabled, 0.0f},
    };
    float now = 0.0f;
    for (const Moment& m : moments) {
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(rope->CurrentState(), m.state) << m.at << " s";
        if (m.state != State::disabled) {
            EXPECT_NEAR(rope->Line()->DrawnFraction, m.drawn, 0.11f) << m.at << " s";
        }
        if (m.state == State::dragDecreasing) {
            EXPECT_EQ(rope->Line()->PositionCount(), 2) << "straight";
            EXPECT_NEAR(Vec3::Distance(End(), {0.5f, 0.0f, 30.0f}), 0.0f, 1e-3f)
                << "its end 30 m ahead of the hook";
        }
    }
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeTest, AHitStaysStretchedToItsAnchorUntilItIsPulledIn) {
    MakeRope();
    SceneObject* crate =
        Box("Crate", {0.5f, 0.0f, 12.0f}, {1, 1, 1}, Testing::BodyLayers::SmallDynamic);
    Steps(1);
    rope->ShootMovingTarget(crate->GetTransform(), {0.0f, 0.5f, 0.0f}, 0.2f, 0.2f, false);
    StepSeconds(0.5f);
    EXPECT_TRUE(rope->IsFlying());
    EXPECT_NEAR(Vec3::Distance(End(), {0.5f, 0.5f, 12.0f}), 0.0f, 1e-3f);
    // The anchor moves, and the hook with the hero: the rope follows both.
    crate->GetTransform().SetPosition({3.0f, 0.0f, 8.0f});
    rope->HookPlaceholder->SetPosition({0.0f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(rope->GetTransform().Position(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(Vec3::Distance(End(), {3.0f, 0.5f, 8.0f}), 0.0f, 1e-3f);
    EXPECT_TRUE(rope->IsFlying()) << "until told";
    rope->Decrease();
    Steps(1);
    EXPECT_EQ(rope->CurrentState(), State::dragDecreasing);
    StepSeconds(0.12f);
    EXPECT_EQ(rope->CurrentState(), State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

}  // namespace
