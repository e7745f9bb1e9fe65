/*
 * Checks a traffic light's colour sequence against the game clock, by stepping a world frame by
 * frame and reading the lit colour after the steps. A light is built switched off, the clock is
 * run to a chosen moment, and switching the light on makes it derive its colour from that moment.
 * The expected times treat the schedule as 23 s passes that run alternately forward and backward,
 * so a colour at the end of one pass carries on into the next.
 */
#include "game/traffic/lights/TrafficLight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "support/WorldFixture.h"

namespace {

using Engine::SceneObject;
using Game::Traffic::TrafficLight;
using Color = TrafficLight::TrafficLightColor;

struct Change {
    float at;
    Color color;
};

class TrafficLightTest : public Testing::WorldTest {
protected:
    // A light with a lamp per colour and, on red, a stopping box; authored Red 20 s, Yellow 3 s,
    // Green 20 s. Made switched off; it wakes and takes its phase when switched on.
    TrafficLight* MakeLight(bool redFirst, float red = 20.0f, float yellow = 3.0f,
                            float green = 20.0f) {
        SceneObject* o = SceneObject::Create("Light");
        // The object is off before the component is added, so RedFirst and the colour entries are
        // complete by the time a test switches the light on.
        o->SetActive(false);
        auto* light = o->AddComponent<TrafficLight>();
        light->RedFirst = redFirst;
        const std::pair<Color, float> entries[] = {
            {Color::Red, red}, {Color::Yellow, yellow}, {Color::Green, green}};
        for (const auto& [color, time] : entries) {
            SceneObject* lamp = SceneObject::Create("Lamp");
            lamp->GetTransform().SetParent(&o->GetTransform(), false);
            TrafficLight::LightObjects entry{color, time, {lamp}};
            if (color == Color::Red) {
                SceneObject* stop = SceneObject::Create("StopBox");
                stop->AddComponent<Engine::BoxCollider>()->SetSize({6, 2, 1});
                stop->GetTransform().SetParent(&o->GetTransform(), false);
                // The box must join the entry before the entry is appended to the light's list
                // below, because that append stores a copy.
                entry.Objects.push_back(stop);
                // Holds the box of the light made last; a second MakeLight call replaces the
                // pointer.
                stopBox = stop;
            }
            light->LightAndObjects.push_back(entry);
        }
        return light;
    }
    // Stops on the first frame at or after `t`, so the clock can end slightly past it. Tests that
    // need the exact moment read the clock again.
    void RunUntil(float t) {
        while (Engine::Time::GetTime() < t) Frames(1);
    }
    // The colour changes seen each frame until `t`, starting with the colour lit now.
    std::vector<Change> Watch(const TrafficLight& light, float t) {
        std::vector<Change> changes{{Engine::Time::GetTime(), light.CurrentColor()}};
        while (Engine::Time::GetTime() < t) {
            Frames(1);
            if (light.CurrentColor() != changes.back().color)
                changes.push_back({Engine::Time::GetTime(), light.CurrentColor()});
        }
        return changes;
    }
    static void ExpectChanges(const std::vector<Change>& seen,
                              const std::vector<Change>& expected) {
        // A differing count ends the helper here, which keeps the loop from indexing past the
        // shorter list.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].color, expected[i].color) << "change " << i;
            // Changes are noticed on whole frames, so the times are compared with a tolerance.
            EXPECT_NEAR(seen[i].at, expected[i].at, 0.05f) << "change " << i;
        }
    }
    SceneObject* stopBox = nullptr;
};

TEST_F(TrafficLightTest, EnabledAtTheStartTheLightRunsRedYellowGreenYellowRed) {
    TrafficLight* light = MakeLight(true);
    light->GetSceneObject().SetActive(true);
    // 23 is half of red, the whole yellow and half of green: 10 + 3 + 10.
    EXPECT_EQ(light->CycleTime(), 23.0f);
    // The forward pass ends at 23 s and the backward one at 46 s. Green therefore joins 13-23 with
    // 23-33, and red joins 36-46 with 46-56. Watching stops at 58 s, before the last yellow would
    // end at 59 s.
    ExpectChanges(Watch(*light, 58.0f), {{0.0f, Color::Red},
                                         {10.0f, Color::Yellow},
                                         {13.0f, Color::Green},
                                         {33.0f, Color::Yellow},
                                         {36.0f, Color::Red},
                                         {56.0f, Color::Yellow}});
}

// One moment of switching on: `enabled` is the clock time, `first` the colour expected at once,
// `remaining` the seconds until it changes, and `then` the colour that follows.
struct Phase {
    const char* name;
    float enabled;
    Color first;
    float remaining;
    Color then;
};

class TrafficLightPhaseTest : public TrafficLightTest,
                              public ::testing::WithParamInterface<Phase> {};

TEST_P(TrafficLightPhaseTest, EnabledLaterTheLightTakesItsPhaseFromTheGameClock) {
    const Phase& k = GetParam();
    TrafficLight* light = MakeLight(true);
    RunUntil(k.enabled);
    const float enabledAt = Engine::Time::GetTime();
    light->GetSceneObject().SetActive(true);
    // One second past the expected change is enough to see it, and too short for the 3 s yellow to
    // end, so exactly two entries are expected.
    const std::vector<Change> seen = Watch(*light, enabledAt + k.remaining + 1.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].color, k.first);
    EXPECT_EQ(seen[1].color, k.then);
    EXPECT_NEAR(seen[1].at - enabledAt, k.remaining, 0.05f);
}

// At 25 s the light is 2 s into the backward pass, leaving 8 of green's 10 s. At 15 s green has 8
// s to the pass end and then repeats those 8, giving 16, where a light running since zero would
// change after 18. The lambda turns `name` into the test name, so names must be unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Moments, TrafficLightPhaseTest,
    ::testing::Values(Phase{"AtFive", 5.0f, Color::Red, 5.0f, Color::Yellow},
                      // Odd pass, backward, phase 2: as an undisturbed light would show.
                      Phase{"AtTwentyFive", 25.0f, Color::Green, 8.0f, Color::Yellow},
                      // Even pass, forward: at the pass end Green repeats the 8 s it had.
                      Phase{"AtFifteen", 15.0f, Color::Green, 16.0f, Color::Yellow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficLightTest, PairedLightsShowOppositeColoursAndYellowTogether) {
    TrafficLight* a = MakeLight(true);
    TrafficLight* b = MakeLight(false);
    a->GetSceneObject().SetActive(true);
    RunUntil(7.0f);
    b->GetSceneObject().SetActive(true);
    while (Engine::Time::GetTime() < 100.0f) {
        Frames(1);
        // Both passes switch at 10 s and 13 s because the red and green halves are equally long:
        // 33 s and 36 s also reduce to 10 and 13. The pass boundary needs no exclusion, since the
        // colour does not change there.
        const float phase = std::fmod(Engine::Time::GetTime(), 23.0f);
        // Away from the switching moments the two show the opposite ends or both yellow.
        if (std::fabs(phase - 10.0f) < 0.1f || std::fabs(phase - 13.0f) < 0.1f) continue;
        // Outside yellow the numeric values of the two colours must add up to 2, which is how red
        // against green is recognised.
        if (a->CurrentColor() == Color::Yellow)
            EXPECT_EQ(b->CurrentColor(), Color::Yellow);
        else
            EXPECT_EQ(static_cast<int>(a->CurrentColor()) + static_cast<int>(b->CurrentColor()), 2);
    }
}

TEST_F(TrafficLightTest, TheStoppingBoxStandsOnlyWhileRedIsLit) {
    TrafficLight* light = MakeLight(true);
    light->GetSceneObject().SetActive(true);
    // 50 s takes in the first red, both yellows around green, and the return to red at 36 s, so
    // the box is seen going and coming back.
    while (Engine::Time::GetTime() < 50.0f) {
        Frames(1);
        ASSERT_EQ(stopBox->ActiveSelf(), light->CurrentColor() == Color::Red)
            << "at " << Engine::Time::GetTime();
    }
}

TEST_F(TrafficLightTest, ALightWithoutCycleTimeStaysInItsFirstState) {
    // With three zero times the pass length is zero as well, so there is no phase to derive from
    // the clock and RedFirst alone decides the colour.
    TrafficLight* light = MakeLight(true, 0.0f, 0.0f, 0.0f);
    RunUntil(3.0f);
    light->GetSceneObject().SetActive(true);
    Frames(120);
    EXPECT_EQ(light->CurrentColor(), Color::Red);
    EXPECT_TRUE(stopBox->ActiveSelf());
}

TEST_F(TrafficLightTest, ADisabledLightDoesNotStepAndResynchronisesWhenEnabledAgain) {
    TrafficLight* light = MakeLight(true);
    light->GetSceneObject().SetActive(true);
    RunUntil(2.0f);
    light->GetSceneObject().SetActive(false);
    RunUntil(26.0f);
    // While off, the light keeps the colour it had at 2 s, although the schedule has moved on to
    // green.
    EXPECT_EQ(light->CurrentColor(), Color::Red);
    light->GetSceneObject().SetActive(true);
    // Read without a frame in between, so switching on must itself set the phase. 26 s is 3 s into
    // the backward pass, which leaves 7 of green's 10 s.
    EXPECT_EQ(light->CurrentColor(), Color::Green);
    EXPECT_NEAR(light->Remaining(Engine::Time::GetTime()), 7.0f, 0.05f);
}

}  // namespace
