/*
 * Loads registered scenes and checks which clip the surviving music player plays, when it plays
 * and how loud. Both scenes create a player, but BackgroundMusic::instance keeps pointing at the
 * first, so state carries across loads. Tests set the profile value and the clips before Load, and
 * Player, Source and Playing need a loaded scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/sound/SoundSceneFixture.h"

using namespace Engine;
using Game::Managers::SoundManager;

namespace {

class BackgroundMusicTest : public Testing::SoundSceneTest {
protected:
    void SetUp() override {
        SoundSceneTest::SetUp();
        clips = {Clip("Menu0", 0.3f), Clip("Menu1", 0.3f), Clip("Menu2", 0.3f)};
        // Each scene brings its music player, as the menu does; only the first one stays.
        for (const char* name : {"Menu", "Game"})
            SceneManager::RegisterScene(name, [this](Scene&) {
                SceneObject::Create("Listener")->AddComponent<AudioListener>();
                // Reads the member when the scene loads, not when it is registered, so a test can
                // replace clips before its first Load.
                Music(clips);
            });
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    BackgroundMusic& Player() { return *BackgroundMusic::instance.Get(); }
    AudioSource& Source() { return *Player().GetAudioSource(); }
    // Gives the name of the assigned clip even if the source is stopped, so callers check
    // IsPlaying separately.
    std::string Playing() { return Source().Clip() ? Source().Clip()->Name() : ""; }

    std::vector<AudioClipPtr> clips;
};

TEST_F(BackgroundMusicTest, MenuClipsPlayOnlyInTheMenuAndOnlyAfterTheBenchmark) {
    struct Case {
        const char* scene;
        bool detected;
        bool plays;
    };
    // The second case reloads the scene that has just played, so the surviving player must also
    // stop playing clips, not merely fail to start.
    const Case cases[] = {{"Menu", true, true}, {"Menu", false, false}, {"Game", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.detected ? " after" : " before"));
        BaseProfile::StoreValue(c.detected, "PerformanceDetected");
        Load(c.scene);
        Frames(5);
        EXPECT_EQ(Player().PlaysClips(), c.plays);
        EXPECT_EQ(Source().IsPlaying(), c.plays);
    }
}

TEST_F(BackgroundMusicTest, TheSameClipNeverPlaysTwiceInARowAndOnlyOnePlayerStays) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    Load("Menu");
    // Every start of a clip: a new clip, or the playback position going back.
    std::vector<std::string> order;
    float last = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        if (!Source().IsPlaying()) continue;
        const float t = Source().GetTime();
        // A falling position counts as a start even under the same name. A clip played twice in a
        // row therefore appears as two equal neighbours, which the check below catches.
        if (order.empty() || order.back() != Playing() || t < last) order.push_back(Playing());
        last = t;
    }
    // 600 frames of 1/60 s are 10 s, room for about 33 clips of 0.3 s.
    ASSERT_GT(order.size(), 10u);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << i;
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u);

    BackgroundMusic* first = &Player();
    Load("Game");
    EXPECT_FALSE(Source().IsPlaying()) << "a scene load stops the music";
    Load("Menu");
    EXPECT_EQ(&Player(), first);
    EXPECT_EQ(world.FindObjectsOfType<BackgroundMusic>().size(), 1u);
    Frames(3);
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(BackgroundMusicTest, WithOneClipThatClipRepeats) {
    clips = {Clip("Only", 0.2f)};
    BaseProfile::StoreValue(true, "PerformanceDetected");
    Load("Menu");
    // One second covers the 0.2 s clip about five times, so the ban on repeats must give way when
    // there is no other clip.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_EQ(Playing(), "Only");
    }
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(BackgroundMusicTest, TheVolumeIsTheFactorTimesTheMusicLevel) {
    Load("Menu");
    EXPECT_FLOAT_EQ(Source().Volume, 0.5f);
    SoundManager::instance().SetMusicValue(0.4f);
    // 0.5 * 0.4 = 0.2, checked without running a frame, so the player must react to the level
    // change itself.
    EXPECT_FLOAT_EQ(Source().Volume, 0.2f);
    SoundManager::instance().SetMusicMuted(true);
    EXPECT_FLOAT_EQ(Source().Volume, 0.0f);
    SoundManager::instance().SetSoundValue(0.9f);
    EXPECT_FLOAT_EQ(Source().Volume, 0.0f) << "effects changes do not reach the music";
}

}  // namespace
