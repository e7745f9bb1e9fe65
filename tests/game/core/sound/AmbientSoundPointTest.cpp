/*
 * Runs ambient sound zones in a simulated scene by moving the hero, letting time pass and checking
 * fade levels, play state and leftover routines. Zone configures a zone on an inactive object and
 * then activates it, so the zone wakes with its settings in place. Sphere zones are driven by the
 * hero's distance, while box zones are driven by direct calls to OnTriggerEnter and OnTriggerExit.
 * Zones keep updating while time runs, so state carries over from one step of a test to the next
 * and the order of moves, waits and checks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/sound/AmbientSoundPoint.h"
#include "game/core/util/ActivateOnTriggerStayHack.h"
#include "tests/game/core/sound/SoundSceneFixture.h"

using namespace Engine;
using Game::GlobalComponent::AmbientSoundPoint;
using Game::Managers::SoundManager;

namespace {

class AmbientSoundPointTest : public Testing::SoundSceneTest {
protected:
    void SetUp() override {
        SoundSceneTest::SetUp();
        Template::Register("AmbientSource", [](SceneObject& root) {
            // PlayOnAwake is off so that a source playing in a test was started by its zone, not
            // by its own creation.
            AudioSource* s = root.AddComponent<AudioSource>();
            s->PlayOnAwake = false;
            s->Loop = true;
        });
        SceneObject::Create("AudioSorses");
        Hero();
    }

    // A zone with one looping source per bound pair, set up before it starts.
    AmbientSoundPoint& Zone(const char* name, const Vector3& at, float distance,
                            std::vector<std::pair<float, float>> bounds,
                            AmbientSoundPoint::ZoneType type = AmbientSoundPoint::ZoneType::Sphere,
                            Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        // Parented before it is placed, so attaching to the parent cannot shift the position
        // applied afterwards.
        if (parent) o->GetTransform().SetParent(parent);
        o->GetTransform().SetPosition(at);
        AmbientSoundPoint* zone = o->AddComponent<AmbientSoundPoint>();
        zone->CurrZoneType = type;
        zone->SwitchingDistance = distance;
        zone->AmbiantPointTemplate = Template::Get("AmbientSource");
        // Points share the zone's name as their clip name, which the Park test reads back. An
        // empty list leaves the zone without points.
        for (auto [low, high] : bounds) {
            AmbientSoundPoint::AmbientPoint p;
            p.Name = name;
            p.AmbientSound = Clip(name, 2.0f);
            p.MinVolume = low;
            p.MaxVolume = high;
            zone->AmbientPoints.push_back(p);
        }
        o->SetActive(true);
        return *zone;
    }
    void HeroAt(const Vector3& p) { hero->GetTransform().SetPosition(p); }
    // Dereferences without a check: the index must exist and the zone must already have created
    // its source, so tests let time run before calling this.
    static AudioSource& Source(AmbientSoundPoint& zone, size_t i = 0) {
        return *zone.AmbientPoints[i].AudioSource.Get();
    }
};

TEST_F(AmbientSoundPointTest, WithNoPointsMuteReportsDoneSoASoftStopEnds) {
    AmbientSoundPoint& zone = Zone("Empty", {0, 0, 0}, 10.0f, {});
    // Mute returns true while a fade has further to go. With nothing to fade, both directions must
    // return false at once, or a soft stop waiting on it would not end.
    for (bool mute : {true, false}) EXPECT_FALSE(zone.Mute(mute)) << mute;

    // A box zone without sources, entered and left: its soft stop ends and leaves no routine.
    AmbientSoundPoint& box =
        Zone("EmptyBox", {50, 0, 0}, 10.0f, {}, AmbientSoundPoint::ZoneType::Box);
    Seconds(1.0f);
    // Counted after a second of running, so routines the zones start for themselves are already
    // included and a leftover soft stop would show as an increase.
    const size_t before = world.RoutineCount();
    Collider& any = *SceneObject::Create("Other")->AddComponent<CapsuleCollider>();
    box.OnTriggerEnter(any);
    EXPECT_TRUE(box.IsPlaing);
    box.OnTriggerExit(any);
    EXPECT_FALSE(box.IsPlaing);
    Frames(3);
    EXPECT_EQ(world.RoutineCount(), before);
}

TEST_F(AmbientSoundPointTest, FadesMoveTowardTheBoundAndStopAtTheFirstPointThatReachesIt) {
    AmbientSoundPoint& zone = Zone("Park", {0, 0, 0}, 10.0f, {{0.1f, 0.8f}, {0.0f, 0.6f}});
    // Far away, so only the calls below fade it.
    HeroAt({100, 0, 0});
    Seconds(1.0f);
    ASSERT_TRUE(zone.AmbientPoints[0].AudioSource);
    EXPECT_FLOAT_EQ(zone.AmbientPoints[0].CurrentVolume, 0.1f);
    EXPECT_FLOAT_EQ(Source(zone).Volume, 0.1f);
    EXPECT_EQ(Source(zone).Clip()->Name(), "Park");
    EXPECT_EQ(Source(zone).MaxDistance, 10.0f);

    // One step of 1/60 s lerps by a factor of 1/120.
    Frames(1);
    struct Step {
        bool mute;
        float first;
        float second;
    };
    const float k = (1.0f / 60.0f) * AmbientSoundPoint::MuteLerpSpeed;
    // The expected levels start at the two MinVolume values and follow the same lerp. The first
    // step gives 0.1 + 0.7/120 = 0.10583 and 0 + 0.6/120 = 0.005; the third step heads back down.
    float a = 0.1f, b = 0.0f;
    for (Step s : {Step{false, 0.8f, 0.6f}, Step{false, 0.8f, 0.6f}, Step{true, 0.1f, 0.0f}}) {
        a += (s.first - a) * k;
        b += (s.second - b) * k;
        EXPECT_TRUE(zone.Mute(s.mute));
        EXPECT_NEAR(zone.AmbientPoints[0].CurrentVolume, a, 1e-5f);
        EXPECT_NEAR(zone.AmbientPoints[1].CurrentVolume, b, 1e-5f);
        EXPECT_NEAR(Source(zone, 1).Volume, b, 1e-5f);
    }
    // Once the first point is at its bound, the call reports done before touching the second.
    zone.AmbientPoints[0].CurrentVolume = 0.1f;
    // The second level is about 0.0099 here, still above its minimum of 0, so a fade step on it
    // would be visible.
    const float secondBefore = zone.AmbientPoints[1].CurrentVolume;
    EXPECT_FALSE(zone.Mute(true));
    EXPECT_EQ(zone.AmbientPoints[1].CurrentVolume, secondBefore);

    // The effects level scales the source, and game-sound muting silences it.
    SoundManager::instance().SetSoundValue(0.5f);
    zone.Mute(false);
    // CurrentVolume stays unscaled and the level is applied on the way to the source: about 0.1058
    // * 0.5 = 0.0529.
    EXPECT_NEAR(Source(zone).Volume, zone.AmbientPoints[0].CurrentVolume * 0.5f, 1e-5f);
    SoundManager::instance().SetGameSoundMuted(true);
    zone.Mute(false);
    EXPECT_EQ(Source(zone).Volume, 0.0f);
}

TEST_F(AmbientSoundPointTest, ASphereZonePlaysWhileThePlayerIsInsideIt) {
    AmbientSoundPoint& zone = Zone("Fountain", {0, 0, 0}, 10.0f, {{0.0f, 1.0f}});
    struct Step {
        float distance;
        bool playing;
        bool muting;
    };
    // Beyond 0.9 of the distance the zone fades down while it still plays.
    const Step steps[] = {{30.0f, false, true},
                          {5.0f, true, false},
                          {9.5f, true, true},
                          {12.0f, false, true},
                          {2.0f, true, false}};
    // One zone goes through the steps in order, ending with a return from outside. With a distance
    // of 10 the fade-down starts at 9, so 9.5 both plays and mutes.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        HeroAt({s.distance, 0, 0});
        Seconds(1.2f);
        EXPECT_EQ(zone.IsPlaing, s.playing);
        EXPECT_EQ(Source(zone).IsPlaying(), s.playing);
        EXPECT_EQ(zone.Muting(), s.muting);
    }
    Seconds(5.0f);
    EXPECT_GT(zone.AmbientPoints[0].CurrentVolume, 0.02f) << "fades in while the player stays";
}

TEST_F(AmbientSoundPointTest, AZoneHoldingAPlayingNestedZoneFadesTowardItsMinimum) {
    AmbientSoundPoint& district = Zone("District", {0, 0, 0}, 100.0f, {{0.05f, 0.9f}});
    AmbientSoundPoint& cafe = Zone("Cafe", {30, 0, 0}, 5.0f, {{0.0f, 0.7f}},
                                   AmbientSoundPoint::ZoneType::Sphere, &district.GetTransform());
    // The hero is 30 from the cafe, beyond its distance of 5, so the district plays alone and can
    // rise from its minimum.
    HeroAt({0, 0, 0});
    Seconds(4.0f);
    EXPECT_TRUE(district.IsPlaing);
    EXPECT_FALSE(cafe.IsPlaing);
    EXPECT_FALSE(district.Muting());
    const float loud = district.AmbientPoints[0].CurrentVolume;
    EXPECT_GT(loud, 0.05f);

    // Now 1 from the cafe but about 30 from the district, well inside 0.9 * 100 = 90. The
    // district's own distance gives no cause to mute, which leaves the nested zone as the reason.
    HeroAt({30, 0, 1});
    Seconds(4.0f);
    EXPECT_TRUE(cafe.IsPlaing);
    EXPECT_TRUE(district.IsPlaing);
    EXPECT_TRUE(district.Muting());
    EXPECT_LT(district.AmbientPoints[0].CurrentVolume, loud);
    EXPECT_GT(cafe.AmbientPoints[0].CurrentVolume, 0.0f);
}

TEST_F(AmbientSoundPointTest, ABoxZoneStartsOnEntryAndStopsSoftlyOnExit) {
    AmbientSoundPoint& box =
        Zone("Market", {0, 0, 0}, 10.0f, {{0.0f, 1.0f}}, AmbientSoundPoint::ZoneType::Box);
    // Set before any time runs, so the trigger found after the wait already has this size.
    box.BoxRect = {6.0f, 3.0f, 9.0f};
    HeroAt({100, 0, 0});
    Seconds(1.2f);
    ASSERT_TRUE(box.BoxTrigger);
    EXPECT_EQ(box.BoxTrigger->Size(), (Vector3{6.0f, 3.0f, 9.0f}));
    EXPECT_TRUE(box.BoxTrigger->IsTrigger());
    // The 10 passed to Zone has been replaced by 6, so the trigger's range is 6 + 20 = 26: off at
    // 100, on at 20.
    EXPECT_FLOAT_EQ(box.SwitchingDistance, 6.0f);
    EXPECT_NE(box.GetComponent<ActivateOnTriggerStayHack>(), nullptr);
    EXPECT_FALSE(box.BoxTrigger->Enabled()) << "far away the trigger is off";
    HeroAt({20, 0, 0});
    Seconds(0.6f);
    EXPECT_TRUE(box.BoxTrigger->Enabled()) << "within the distance plus 20 m";

    Collider& hero = *SceneObject::Create("HeroBody")->AddComponent<CapsuleCollider>();
    box.OnTriggerEnter(hero);
    EXPECT_TRUE(box.IsPlaing);
    EXPECT_TRUE(Source(box).IsPlaying());
    // Raised by hand because the zone has just started near its minimum of 0 and the fade-down
    // needs a level to fall from.
    box.AmbientPoints[0].CurrentVolume = 0.5f;
    box.OnTriggerExit(hero);
    EXPECT_FALSE(box.IsPlaing);
    Seconds(1.0f);
    EXPECT_TRUE(Source(box).IsPlaying()) << "still fading down";
    EXPECT_LT(box.AmbientPoints[0].CurrentVolume, 0.5f);
    // A lerp covers a share of the remaining gap, so it slows near the bound. At 1/120 per 1/60 s
    // step, 20 s takes 0.5 down to about 0.00002.
    Seconds(20.0f);
    EXPECT_FALSE(Source(box).IsPlaying());
}

}  // namespace
