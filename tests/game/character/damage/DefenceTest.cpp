// Defence records: lookups by type, clamped writes, and the arithmetic the combo buffs use.
#include <gtest/gtest.h>

#include "game/character/damage/Defence.h"

namespace {

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Defence;

// Builds a record straight from its fields. The entries bypass SetValue, so they are neither
// clamped nor merged and a type may appear twice.
Defence Of(std::initializer_list<Defence::DefencePrimitive> entries, float min = 0.0f,
           float max = 1.0f) {
    Defence d;
    d.MinLimit = min;
    d.MaxLimit = max;
    d.defencePrimitives = entries;
    return d;
}

// With Bullet entered as 0.2 and 0.7, reads give the last, 0.7, while a write turns the first into
// 0.4. A write to a doubled type therefore doesn't show in GetValue.
TEST(DefenceTest, TheLastEntryOfATypeIsReadAndTheFirstIsWritten) {
    Defence d = Of({{DamageType::Bullet, 0.2f}, {DamageType::Bullet, 0.7f}});
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.7f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Water), 0.0f);
    d.SetValue(DamageType::Bullet, 0.4f);
    EXPECT_FLOAT_EQ(d.defencePrimitives[0].DefenceMultiplier, 0.4f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.7f);
    // A type without an entry gets a new one, clamped on the way in: 3 becomes the maximum 1, and
    // later -1 becomes the minimum 0.
    d.SetValue(DamageType::Energy, 3.0f);
    ASSERT_EQ(d.defencePrimitives.size(), 3u);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 1.0f);
    d.SetValue(DamageType::Energy, -1.0f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0.0f);
}

TEST(DefenceTest, SetCopiesLimitsAndValuesAndKeepsTypesTheOtherLacks) {
    Defence d = Of({{DamageType::Water, 0.9f}});
    d.Set(Of({{DamageType::Bullet, 0.3f}}, 0.1f, 0.5f));
    EXPECT_FLOAT_EQ(d.MinLimit, 0.1f);
    EXPECT_FLOAT_EQ(d.MaxLimit, 0.5f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.3f);
    // The kept 0.9 lies above the new maximum of 0.5: taking over limits does not clamp entries
    // that were already there.
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Water), 0.9f);
}

// The function pointer takes only lambdas without captures, which is why the operands are
// constants at namespace scope.
struct ArithmeticCase {
    const char* name;
    Defence (*make)();
    float bullet;
    float explosion;
    float maxLimit;
};

const Defence Base = Of({{DamageType::Bullet, 0.6f}, {DamageType::Explosion, 0.2f}});
const Defence Stack = Of({{DamageType::Bullet, 0.3f}});

class DefenceArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DefenceArithmetic, GivesANewRecordWithinItsLimits) {
    const ArithmeticCase& c = GetParam();
    const Defence d = c.make();
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), c.bullet);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Explosion), c.explosion);
    EXPECT_FLOAT_EQ(d.MaxLimit, c.maxLimit);
}

// A product keeps its limits, so 0.6 * 2 = 1.2 is cut to 1. Three stacks make 0.9, and 0.6 + 0.9 =
// 1.5 fits under the summed maximum of 2. A difference keeps the maximum of 1, and 0.3 - 0.6 stops
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefenceArithmetic,
    ::testing::Values(
        // The limits add up too, so a sum may pass 1.
        ArithmeticCase{"Sum", [] { return Base + Stack; }, 0.9f, 0.2f, 2.0f},
        ArithmeticCase{"SumOfThreeStacks", [] { return Base + Stack * 3.0f; }, 1.5f, 0.2f, 2.0f},
        ArithmeticCase{"Difference", [] { return Base - Stack; }, 0.3f, 0.2f, 1.0f},
        ArithmeticCase{"DifferenceStopsAtTheMinimum", [] { return Stack - Base; }, 0.0f, 0.0f,
                       1.0f},
        ArithmeticCase{"ProductIsClampedToTheLimits", [] { return Base * 2.0f; }, 1.0f, 0.4f,
                       1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases share Base and Stack, so an operator that changed an operand would spoil the others.
TEST(DefenceTest, TheOperandsStayAsTheyWere) {
    const Defence sum = Base + Stack;
    EXPECT_FLOAT_EQ(Base.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_FLOAT_EQ(Base.MaxLimit, 1.0f);
    EXPECT_FLOAT_EQ(Stack.GetValue(DamageType::Bullet), 0.3f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 0.9f);
}

}  // namespace
