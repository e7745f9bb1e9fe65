// Health, stamina and energy: clamping, set-up, regeneration on the fixed step, and how often a
// display hears of it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "game/character/stats/CharacterStat.h"
#include "support/WorldFixture.h"

namespace {

using Game::Character::Stats::CharacterStat;

// Remembers every value it was asked to show and every change notice.
struct DisplayLog : Game::Character::Stats::CharacterStatDisplay {
    // One entry for each refresh, so the size tells how often the display was bothered.
    std::vector<float> shown;
    std::vector<float> changes;
    // Logs the display's own copy of the value, so a stat that refreshed without first handing
    // over the new value would show up here.
    void UpdateDisplayValue() override { shown.push_back(current); }
    void OnChanged(float amount) override { changes.push_back(amount); }
};

// Every test starts with a stat at 50 of 100 that does not regenerate, and a display with an empty
// list of shown values.
class CharacterStatTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // Set each time, because the value is global and one of the tests changes it.
        Engine::Time::SetFixedDeltaTime(0.02f);
        display = Engine::SceneObject::Create("Bar")->AddComponent<DisplayLog>();
        stat.StatDisplay = display;
        stat.Setup(50.0f, 100.0f);
        // Drops what the set-up itself showed, so that tests count only their own refreshes.
        display->shown.clear();
    }
    // Fixed steps of the stat, as its owner runs them.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // The stat's refresh timer runs on this delta, so it has to match the fixed step.
            world.GetTimeState().deltaTime = Engine::Time::FixedDeltaTime();
            stat.DoFixedUpdate();
        }
    }

    // The last two numbers are the maximum and the regeneration per second.
    CharacterStat stat{"Stamina", 100.0f, 0.0f};
    DisplayLog* display = nullptr;
};

// The method is part of the row, so one test body covers all three ways of changing the value.
struct ClampCase {
    const char* name;
    void (CharacterStat::*op)(float);
    float amount;
    float expected;
};

class Clamping : public CharacterStatTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamping, KeepsTheValueWithinZeroAndTheMaximum) {
    const ClampCase& c = GetParam();
    (stat.*c.op)(c.amount);
    EXPECT_FLOAT_EQ(stat.Current, c.expected);
    // Exactly one refresh for each call, and with the value already clamped.
    EXPECT_EQ(display->shown, std::vector<float>{c.expected});
}

// All rows start from 50. SetAmount adds in spite of its name: 20 gives 70, and -80 stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clamping,
    ::testing::Values(ClampCase{"ChangeDown", &CharacterStat::Change, -1000.0f, 0.0f},
                      ClampCase{"ChangeUp", &CharacterStat::Change, 1000.0f, 100.0f},
                      ClampCase{"ChangeWithin", &CharacterStat::Change, -20.0f, 30.0f},
                      ClampCase{"SetAmountAdds", &CharacterStat::SetAmount, 20.0f, 70.0f},
                      ClampCase{"SetAmountDown", &CharacterStat::SetAmount, -80.0f, 0.0f},
                      ClampCase{"SetAbove", &CharacterStat::Set, 140.0f, 100.0f},
                      ClampCase{"SetBelow", &CharacterStat::Set, -5.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterStatTest, OnlyChangeGivesTheDisplayAChangeNotice) {
    stat.Change(-10.0f);
    stat.SetAmount(5.0f);
    stat.Set(20.0f);
    EXPECT_EQ(display->changes, std::vector<float>{-10.0f});
    // 50 less 10 is 40, plus 5 is 45, then 20 outright: all three refresh the display, but only
    // the first sends a notice.
    EXPECT_EQ(display->shown, (std::vector<float>{40.0f, 45.0f, 20.0f}));
}

TEST_F(CharacterStatTest, SetUpWithoutAMaximumKeepsTheOldOneEvenBelowTheValue) {
    // A maximum of 0 means none was given, so the old 100 stays.
    stat.Setup(30.0f, 0.0f);
    EXPECT_FLOAT_EQ(stat.Max, 100.0f);
    EXPECT_FLOAT_EQ(stat.Current, 30.0f);
    stat.Max = 20.0f;
    // The value is not clamped here: 30 stands above the maximum of 20.
    stat.Setup(30.0f, 0.0f);
    EXPECT_FLOAT_EQ(stat.Current, 30.0f);
    stat.Setup(10.0f, 60.0f);
    EXPECT_FLOAT_EQ(stat.Max, 60.0f);
    EXPECT_FLOAT_EQ(display->max, 60.0f);
    // With no arguments the stat is filled to its maximum.
    stat.Setup();
    EXPECT_FLOAT_EQ(stat.Current, 60.0f);
}

TEST_F(CharacterStatTest, RegenerationFillsPerStepAndMayOvershootForOneStep) {
    stat.RegenPerSecond = 10.0f;  // 0.2 per step
    stat.Set(99.9f);
    // The cap is applied only in a later step: 99.9 plus 0.2 gives 100.1, and the next step brings
    // it down to 100.
    Steps(1);
    EXPECT_NEAR(stat.Current, 100.1f, 1e-4f) << "not capped in the step that adds";
    Steps(1);
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);
    stat.Set(50.0f);
    Steps(50);  // one second
    EXPECT_NEAR(stat.Current, 60.0f, 1e-3f);
}

TEST_F(CharacterStatTest, TheStepAmountIsWorkedOutOnceUntilItsOwnerResetsIt) {
    stat.RegenPerSecond = 10.0f;
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.2f);
    // Worked out anew, the amount would now be 50 times 0.01, or 0.5. The stored 0.2 is still
    // used.
    stat.RegenPerSecond = 50.0f;
    Engine::Time::SetFixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.2f);
    // Zero marks the amount as not worked out, so whoever changes the rate or the step has to
    // clear it.
    stat.regenStore = 0.0f;
    EXPECT_FLOAT_EQ(stat.RegenModifier(), 0.5f);
}

TEST_F(CharacterStatTest, RegenerationRefreshesTheDisplayAtMostOnceASecond) {
    stat.RegenPerSecond = 10.0f;
    // 150 steps of 0.02 s add 30, so the stat gets to 80 and is still filling at the end.
    Steps(150);  // three seconds
    EXPECT_EQ(display->shown.size(), 3u);
    EXPECT_TRUE(display->changes.empty());
    display->shown.clear();
    stat.Change(-1.0f);
    // A change does not wait for the one-second timer.
    EXPECT_EQ(display->shown.size(), 1u) << "a change shows at once";
}

TEST_F(CharacterStatTest, AStatWithoutRegenerationNeverTouchesItsDisplayOnTheStep) {
    // Two seconds, enough for two refreshes if the stat did regenerate.
    Steps(100);
    EXPECT_TRUE(display->shown.empty());
    EXPECT_FLOAT_EQ(stat.Current, 50.0f);
}

TEST_F(CharacterStatTest, ACopyRegeneratesOnItsOwnAfterTheOriginalIsGone) {
    auto original = std::make_unique<CharacterStat>("Energy", 100.0f, 10.0f);
    original->Set(10.0f);
    // The first step takes the original to 10.2, the value the copy starts from.
    original->DoFixedUpdate();  // makes its refresh timer
    CharacterStat copy = *original;
    // The copy must not lean on the original's timer, which is gone from here on.
    original.reset();
    world.GetTimeState().deltaTime = Engine::Time::FixedDeltaTime();
    for (int i = 0; i < 60; ++i) copy.DoFixedUpdate();
    // 61 steps of 0.2 in all, one before the copy and 60 after it: 10 plus 12.2.
    EXPECT_NEAR(copy.Current, 22.2f, 1e-3f);
}

TEST_F(CharacterStatTest, AMissingDisplayIsSkipped) {
    stat.StatDisplay.Reset();
    stat.RegenPerSecond = 10.0f;
    stat.Change(-5.0f);
    // More than a second, so the timed refresh falls due without a display as well as the one from
    // Change.
    Steps(60);
    EXPECT_GT(stat.Current, 45.0f);
}

}  // namespace
