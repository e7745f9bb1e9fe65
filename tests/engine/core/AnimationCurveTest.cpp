/*
 * Checks that a curve sorts its keys, joins them with straight lines and maps times outside them
 * by its wrap mode.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"

using namespace Engine;

namespace {

TEST(AnimationCurveTest, KeysAreJoinedStraightAndTheEndsWrapAsAsked) {
    struct Case {
        WrapMode wrap;
        float time, value;
    };
    // 0 at 1 s, 1 at 2 s, 0 at 3 s; given out of order.
    for (Case c : {Case{WrapMode::Clamp, 1.5f, 0.5f}, Case{WrapMode::Clamp, 0.0f, 0.0f},
                   Case{WrapMode::Clamp, 2.0f, 1.0f}, Case{WrapMode::Clamp, 9.0f, 0.0f},
                   Case{WrapMode::Loop, 3.5f, 0.5f}, Case{WrapMode::Loop, 0.5f, 0.5f},
                   Case{WrapMode::Loop, 6.0f, 1.0f}, Case{WrapMode::PingPong, 3.5f, 0.5f},
                   Case{WrapMode::PingPong, 5.0f, 0.0f}, Case{WrapMode::PingPong, 4.0f, 1.0f}}) {
        // The keys span 2 s: Loop takes 3.5 to 1.5, PingPong takes it back to 2.5.
        const AnimationCurve curve({{3.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}}, c.wrap);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f)
            << "wrap " << static_cast<int>(c.wrap) << " at " << c.time;
    }
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    // A single key spans no time to wrap into, so its value holds everywhere.
    EXPECT_EQ(AnimationCurve({{2.0f, 0.7f}}, WrapMode::Loop).Evaluate(-4.0f), 0.7f);
}

}  // namespace
