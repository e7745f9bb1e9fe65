/*
 * Drives a car radio through a small game scene and checks which station and clip sound, from what
 * position, and when the radio must stay silent. SetUp ties one radio to a panel, a name text and
 * the scene's music player. Tests add stations with clips of known lengths before the hero enters
 * a car, because entering picks a station at once. The results are read from the music player's
 * audio source, which the radio shares with the timed-quest music, so the name of its clip tells
 * which of the two is playing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "game/core/sound/RadioManager.h"
#include "tests/game/core/sound/SoundSceneFixture.h"

using namespace Engine;
using Game::GlobalComponent::RadioManager;

namespace {

class RadioManagerTest : public Testing::SoundSceneTest {
protected:
    void SetUp() override {
        SoundSceneTest::SetUp();
        world.AddSystem<InputSystem>(true);
        // With a fixed seed the engine's random draws repeat from run to run.
        Random::InitState(7);
        log = &Log();
        music = &Music();
        source = music->GetAudioSource();
        interactions = &Hero();
        panel = SceneObject::Create("RadioPanel");
        panel->SetActive(false);
        SceneObject* o = SceneObject::Create("Radio");
        radio = o->AddComponent<RadioManager>();
        radio->RadioPanel = panel;
        radio->RadioNameText = SceneObject::Create("RadioName")->AddComponent<Text>();
    }
    RadioManager::RadioStation& Station(const std::string& name, std::vector<float> lengths) {
        RadioManager::RadioStation s;
        s.Name = name;
        // Clips are named after the station plus their index: "Alpha" with two lengths gives
        // "Alpha0" and "Alpha1". The tests tell the station from the prefix and the clip from the
        // number.
        for (size_t i = 0; i < lengths.size(); ++i)
            s.AudioClips.push_back(Clip(name + std::to_string(i), lengths[i]));
        radio->Stations.push_back(std::move(s));
        return radio->Stations.back();
    }
    RadioManager::RadioStation& Current() {
        // The index must already name a station; a negative one would become huge in the cast.
        return radio->Stations[static_cast<size_t>(radio->CurrentRadioIndex())];
    }
    std::string Playing() const { return source->Clip() ? source->Clip()->Name() : ""; }
    // What taking the driver's seat leaves for the radio: the car driven, the hero in it, and
    // the radio switched on when the car has one.
    void Enter(Game::Vehicle::DrivableVehicle* car) {
        interactions->LastDrivableVehicle = car;
        interactions->inVehicle = true;
        // A car without a radio does not touch the radio, but the hero still counts as sitting in
        // it.
        if (Game::Character::PlayerInteractionsManager::HasRadio(car)) radio->EnableRadio();
    }
    void Leave() {
        // LastDrivableVehicle is not cleared on leaving, so afterwards it still names the car and
        // only inVehicle tells that the hero is on foot.
        if (Game::Character::PlayerInteractionsManager::HasRadio(
                interactions->LastDrivableVehicle.Get()))
            radio->DisableRadio();
        interactions->inVehicle = false;
    }
    // Into a car with a radio, after a second of play so the game time is not zero.
    void IntoCar(bool hasRadio = true) {
        Seconds(1.0f);
        Enter(Car(hasRadio));
    }
    bool Logged(const std::string& text) const {
        // A message may still be queued or already be on screen, so both lists are searched.
        for (const auto& list : {log->WaitingMessages(), log->ShownMessages()})
            for (const auto& m : list)
                if (m && m->GetText() == text) return true;
        return false;
    }

    InGameLogManager* log = nullptr;
    BackgroundMusic* music = nullptr;
    AudioSource* source = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    SceneObject* panel = nullptr;
    RadioManager* radio = nullptr;
};

TEST_F(RadioManagerTest, EnteringACarWithARadioPlaysAStationThroughTheMusicSource) {
    Station("Alpha", {10, 10});
    Station("Beta", {10, 10});
    IntoCar();
    EXPECT_TRUE(radio->IsPlaying());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(source->IsPlaying());
    // rfind with position 0 can match only at the start, which makes this a prefix test: "Alpha0"
    // passes for station "Alpha".
    EXPECT_EQ(Playing().rfind(Current().Name, 0), 0u);
    EXPECT_EQ(radio->RadioNameText->GetText(), Current().Name);
    EXPECT_TRUE(Logged(Current().Name));
    // A first visit starts at the game time, as if the station had played all along.
    EXPECT_NEAR(source->GetTime(), Time::FixedTime(), 0.05f);

    Leave();
    EXPECT_FALSE(radio->IsPlaying());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioManagerTest, ACarWithoutARadioStaysSilent) {
    Station("Alpha", {10});
    IntoCar(false);
    EXPECT_FALSE(radio->IsPlaying());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioManagerTest, AStationResumesAtItsPositionPlusTheTimeAwayUntilItsClipWouldHaveEnded) {
    Station("Alpha", {10, 10});
    Station("Beta", {10, 10});
    IntoCar();
    const int first = radio->CurrentRadioIndex();
    const std::string firstClip = Playing();
    const float startedAt = source->GetTime();
    Seconds(2.0f);
    radio->NextStation();
    EXPECT_NE(radio->CurrentRadioIndex(), first);
    Seconds(3.0f);
    radio->PrevStation();
    ASSERT_EQ(radio->CurrentRadioIndex(), first);
    EXPECT_EQ(Playing(), firstClip);
    // The clip moves on by 2 s of listening and 3 s on the other station. Entered at about 1 s, it
    // is now near 6 s.
    EXPECT_NEAR(source->GetTime(), startedAt + 5.0f, 0.1f);

    // Away until less than 1.5 s of the clip would be left: another clip of the station.
    radio->NextStation();
    // With the clip near 6 s this waits about 3 s, so it would stand near 9 s with 1 s left, under
    // the 1.5 s limit.
    Seconds(10.0f - (startedAt + 5.0f) - 1.0f);
    radio->PrevStation();
    EXPECT_NE(Playing(), firstClip);
    EXPECT_EQ(Playing().rfind(Current().Name, 0), 0u);
}

TEST_F(RadioManagerTest, StartPointsAreClampedToLeaveTheLastSecondAndAHalf) {
    Station("Alpha", {10});
    IntoCar();
    struct Case {
        float offset;
        float expected;
    };
    // For a 10 s clip the latest start is 10 - 1.5 = 8.5 s, so 9.9 becomes 8.5. A negative offset
    // becomes 0 and does not count as a missing one, which would give a random start.
    for (Case c : {Case{4.0f, 4.0f}, Case{8.5f, 8.5f}, Case{9.9f, 8.5f}, Case{-3.0f, 0.0f}}) {
        radio->TurnClipFromPlace(c.offset, false);
        EXPECT_NEAR(source->GetTime(), c.expected, 0.01f) << c.offset;
    }
    // No offset: a random point that still leaves the last 1.5 s.
    std::set<int> tenths;
    // The allowed range holds about 86 different tenths of a second, so 40 draws that gave ten
    // values or fewer would point to a start that is not spread over the clip.
    for (int i = 0; i < 40; ++i) {
        radio->TurnClipFromPlace(0.0f, false);
        const float t = source->GetTime();
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 8.5f);
        tenths.insert(static_cast<int>(t * 10.0f));
    }
    EXPECT_GT(tenths.size(), 10u);
    // With the second argument true the source is left stopped.
    radio->TurnClipFromPlace(0.0f, true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioManagerTest, RandomIndicesAvoidTheExclusionAndTinyRangesGiveZero) {
    struct Case {
        int start, end, exclusion, only;
    };
    // The end is exclusive, so 0..2 without 0 leaves only 1. A range with fewer than two values
    // gives 0 even when 0 lies outside it, as 3..4 does.
    for (Case c : {Case{0, 0, 0, 0}, Case{0, 1, 0, 0}, Case{3, 4, 3, 0}, Case{0, 2, 0, 1},
                   Case{0, 2, 1, 0}}) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(RadioManager::GetRandomIndex(c.start, c.end, c.exclusion), c.only)
                << c.start << ".." << c.end << " without " << c.exclusion;
    }
    std::set<int> seen;
    // Four values remain, so 200 draws practically cannot miss one. The absence of 5 shows again
    // that the end is exclusive.
    for (int i = 0; i < 200; ++i) seen.insert(RadioManager::GetRandomIndex(0, 5, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 3, 4}));
}

TEST_F(RadioManagerTest, AStationWithOneClipAlwaysPlaysItAndPlaysItAgainWhenItEnds) {
    Station("Solo", {2});
    IntoCar();
    EXPECT_EQ(Current().CurrentClipIndex, 0);
    EXPECT_EQ(Playing(), "Solo0");
    // Longer than the whole 2 s clip, so it has ended at least once wherever it started.
    Seconds(3.0f);
    EXPECT_TRUE(source->IsPlaying()) << "the next clip of the station started";
    EXPECT_EQ(Playing(), "Solo0");
}

TEST_F(RadioManagerTest, TheRadioAxisSwitchesStationsWhenReleased) {
    Station("Alpha", {10});
    Station("Beta", {10});
    Station("Gamma", {10});
    IntoCar();
    VirtualInput::CreateAxis("Radio");
    const int start = radio->CurrentRadioIndex();
    struct Step {
        float axis;
        int frames;
        // Counted from the station at the start, not from the previous step.
        int expectedOffset;
    };
    // Holding does nothing; each release moves one station in the direction held.
    const Step steps[] = {{1.0f, 10, 0}, {0.0f, 1, 1},  {0.0f, 5, 1}, {-1.0f, 10, 1},
                          {0.0f, 1, 0},  {-0.5f, 2, 0}, {0.0f, 1, -1}};
    for (const Step& s : steps) {
        VirtualInput::SetAxis("Radio", s.axis);
        Frames(s.frames);
        // Adding 3 keeps the sum positive before the remainder: from station 0 an offset of -1
        // gives station 2, the wrap past the first one.
        EXPECT_EQ(radio->CurrentRadioIndex(), (start + s.expectedOffset + 3) % 3)
            << "axis " << s.axis << " then " << s.frames << " frames";
    }
}

TEST_F(RadioManagerTest, ATimedQuestBlocksTheRadioAndItsEndRestoresItOnlyInACarWithARadio) {
    struct Case {
        const char* where;
        bool inCar;
        bool carHasRadio;
        bool radioAfter;
    };
    // The first row alone has both a seated hero and a car with a radio. On foot, the last car
    // driven still has a radio, so that row shows that the car alone is not enough.
    const Case cases[] = {{"car with a radio", true, true, true},
                          {"car without a radio", true, false, false},
                          {"on foot", false, false, false}};
    Station("Alpha", {10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case begins in a car with a radio, whatever its row says; the row's situation is
        // set up while the quest music plays.
        IntoCar();
        ASSERT_TRUE(radio->IsPlaying());
        music->PlayTimeQuestClip();
        EXPECT_FALSE(radio->IsPlaying());
        EXPECT_TRUE(radio->BlockRadio);
        EXPECT_EQ(Playing(), "TimeQuest");
        EXPECT_TRUE(source->Loop);
        EXPECT_TRUE(source->IsPlaying());

        // Leaving and entering again keeps the quest's music.
        Leave();
        // For a car with a radio this calls EnableRadio during the quest, and the block must win
        // over it.
        if (c.inCar) Enter(Car(c.carHasRadio));
        // Longer than the 5 s quest clip, so the source can still be playing only because it
        // loops.
        Seconds(6.0f);
        EXPECT_FALSE(radio->IsPlaying());
        EXPECT_EQ(Playing(), "TimeQuest");
        EXPECT_TRUE(source->IsPlaying()) << "the quest clip loops";

        music->StopTimeQuestClip();
        EXPECT_FALSE(radio->BlockRadio);
        EXPECT_FALSE(source->Loop);
        EXPECT_EQ(radio->IsPlaying(), c.radioAfter);
        EXPECT_EQ(source->IsPlaying(), c.radioAfter);
        if (c.radioAfter) {
            EXPECT_EQ(Playing(), "Alpha0");
        }
        // Switches the radio off and takes the hero out, so that the next case does not inherit a
        // playing radio.
        Leave();
    }
}

}  // namespace
