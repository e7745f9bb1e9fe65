/*
 * Checks the shared sound settings on their own: what they store, what they return and what they
 * announce. There are two volumes, one for music and one shared by interface and game sounds, and
 * three listener lists, each with its own mute flag. Reading a value gives the stored volume,
 * while listeners receive the effective level, which is 0 under a mute. Listeners are owned by
 * components, and the last tests check that removing or destroying the owner, or unloading its
 * scene, also ends its listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;
using Game::Managers::SoundManager;
using SoundType = SoundManager::SoundType;

namespace {

// Records the levels its list gives it.
struct Listener : Component {
    std::vector<float> heard;
    // The component passes itself as the owner along with the callback. The callback holds a raw
    // this, so it must leave the list before the component is destroyed.
    void Listen(SoundManager::ValueChanged& list) {
        list.Add(*this, [this](float level) { heard.push_back(level); });
    }
};

class SoundManagerTest : public Testing::SoundWorldTest {
protected:
    Listener& Make(const char* name) {
        return *SceneObject::Create(name)->AddComponent<Listener>();
    }
};

TEST_F(SoundManagerTest, StartsAtOneWithNothingStoredAndReadsTheStoredVolumesOtherwise) {
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 1.0f);

    Sounds().SetSoundValue(0.7f);
    Sounds().SetMusicValue(0.6f);
    Sounds().SetMusicMuted(true);
    Sounds().SetGameSoundMuted(true);
    prefs.Reopen();  // stores flush at once: nothing may be lost
    // Without the drop, the old object could answer from memory and the test would not show that
    // the values came from the store.
    SoundManager::DropInstance();
    SoundManager& next = Sounds();
    EXPECT_FLOAT_EQ(next.GetSoundValue(), 0.7f);
    EXPECT_FLOAT_EQ(next.GetMusicValue(), 0.6f);
    EXPECT_FALSE(next.MusicMuted()) << "mute flags are never stored";
    EXPECT_FALSE(next.GameSoundMuted());
    EXPECT_FALSE(next.SoundMuted());
    // The two volumes are stored with different number types. The sound volume is widened to a
    // double, so 0.7f shows its rounding as 0.699999988079071, while the music volume stays a
    // single and is written as 0.6. The exact text matters, since a change of key or type would
    // alter the stored format.
    EXPECT_EQ(Prefs::GetString("v1_3_SoundVolume"),
              R"({"$content":0.699999988079071,"$type":"System.Double"})");
    EXPECT_EQ(Prefs::GetString("v1_3_MusicVolume"), R"({"$content":0.6,"$type":"System.Single"})");
}

TEST_F(SoundManagerTest, ReadingAValueIgnoresTheMuteFlagsAndMusicHasItsOwnVolume) {
    Sounds().SetSoundValue(0.4f);
    Sounds().SetMusicValue(0.8f);
    Sounds().SetSoundMuted(true);
    Sounds().SetMusicMuted(true);
    struct Case {
        SoundType type;
        float expected;
    };
    // Game sound has no volume of its own and returns the sound volume, and so does a value
    // outside the enum, such as 7.
    for (Case c : {Case{SoundType::Sound, 0.4f}, Case{SoundType::Music, 0.8f},
                   Case{SoundType::GameSound, 0.4f}, Case{static_cast<SoundType>(7), 0.4f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(Sounds().GetValueByType(c.type), c.expected);
    }
    Sounds().SetValueByType(0.25f, SoundType::Music);
    // Writing follows the same rule as reading: an unknown type changes the sound volume and
    // leaves the music alone.
    Sounds().SetValueByType(0.5f, static_cast<SoundType>(7));
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 0.25f);
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.5f);
}

// Each list hears its effective level: 0 while its own flag mutes it, the volume otherwise.
TEST_F(SoundManagerTest, ListenersHearTheirEffectiveLevelsThroughTheirOwnMuteFlag) {
    Listener& ui = Make("ui");
    Listener& game = Make("game");
    Listener& music = Make("music");
    ui.Listen(Sounds().SoundChanged);
    game.Listen(Sounds().GameSoundChanged);
    music.Listen(Sounds().MusicChanged);
    Sounds().SetSoundValue(0.7f);
    Sounds().SetMusicValue(0.5f);

    struct Case {
        const char* what;
        // A pointer to the setter of one flag lets the same loop body check all three.
        void (SoundManager::*flag)(bool);
        std::vector<float> ui, game, music;
    };
    // The lists hold what each listener hears when the flag is set, and an empty one means no
    // call. The two sound flags announce to both sound lists, so muting game sounds sends 0 to the
    // game list and repeats 0.7 to the interface list. The music flag reaches only its own list.
    const Case cases[] = {
        {"game sound muted (the pause)", &SoundManager::SetGameSoundMuted, {0.7f}, {0.0f}, {}},
        {"music muted (the consent panel)", &SoundManager::SetMusicMuted, {}, {}, {0.0f}},
        {"interface sound muted", &SoundManager::SetSoundMuted, {0.0f}, {0.7f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the levels announced while the volumes were set, or by the previous case, so
        // only this flag's calls are compared.
        for (Listener* l : {&ui, &game, &music}) l->heard.clear();
        (Sounds().*c.flag)(true);
        EXPECT_EQ(ui.heard, c.ui);
        EXPECT_EQ(game.heard, c.game);
        EXPECT_EQ(music.heard, c.music);
        for (Listener* l : {&ui, &game, &music}) l->heard.clear();
        (Sounds().*c.flag)(false);
        // Lists that were not called are empty and pass; any level that does arrive must be above
        // 0.
        for (Listener* l : {&ui, &game, &music})
            for (float level : l->heard) EXPECT_GT(level, 0.0f) << "unmuting restores the level";
        EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.7f) << "muting keeps the stored volume";
        EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 0.5f);
    }
    // The profile is read as well, to show that the mutes did not reach the stored volumes either.
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.7f);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, AListenerSeesThePreviousValueWhileTheChangeIsAnnounced) {
    Sounds().SetSoundValue(0.2f);
    auto* reader = SceneObject::Create("reader")->AddComponent<Listener>();
    float seen = -1.0f;
    // The listeners run before the new value is kept, so a callback that reads the settings still
    // gets 0.2 while its argument is already 0.9. Listeners have to use the argument.
    Sounds().SoundChanged.Add(*reader, [&seen](float) { seen = Sounds().GetSoundValue(); });
    Sounds().SetSoundValue(0.9f);
    EXPECT_FLOAT_EQ(seen, 0.2f);
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.9f);
}

TEST_F(SoundManagerTest, ATypeOutsideTheThreeListsAddsNoListener) {
    Listener& l = Make("l");
    // Unlike reading and writing, where an unknown type falls back to the sound volume, adding a
    // listener for one does nothing.
    Sounds().AddValueChangeByType(static_cast<SoundType>(3), l,
                                  [&l](float v) { l.heard.push_back(v); });
    Sounds().AddValueChangeByType(SoundType::GameSound, l, [&l](float v) { l.heard.push_back(v); });
    EXPECT_EQ(Sounds().SoundChanged.Count() + Sounds().MusicChanged.Count(), 0u);
    EXPECT_EQ(Sounds().GameSoundChanged.Count(), 1u);
    Sounds().SetSoundValue(0.5f);
    // A single entry shows that only the second registration took effect; had the first one joined
    // a sound list, 0.5 would appear twice.
    EXPECT_EQ(l.heard, std::vector<float>{0.5f});
}

// A listener belongs to its component: once the component is gone it is out of the list and
// never runs again, also when the component did not take it out itself.
TEST_F(SoundManagerTest, ListenersOfDestroyedComponentsAreGoneAndNeverCalled) {
    Listener& kept = Make("kept");
    Listener& destroyed = Make("destroyed");
    Listener& removed = Make("removed");
    // Each component registers twice, 3 * 2 = 6 entries, so that removal by owner has more than
    // one entry to find.
    for (Listener* l : {&kept, &destroyed, &removed}) {
        l->Listen(Sounds().GameSoundChanged);
        l->Listen(Sounds().GameSoundChanged);
    }
    ASSERT_EQ(Sounds().GameSoundChanged.Count(), 6u);
    Sounds().GameSoundChanged.Remove(removed);
    EXPECT_EQ(Sounds().GameSoundChanged.Count(), 4u) << "every listener of the component";

    bool calledAfterDestroy = false;
    // A third entry for this component brings the list to 5. All three go with the component,
    // leaving the 2 of the one that is kept.
    Sounds().GameSoundChanged.Add(destroyed,
                                  [&calledAfterDestroy](float) { calledAfterDestroy = true; });
    Destroy(&destroyed.GetSceneObject());
    Frames(1);
    EXPECT_EQ(Sounds().GameSoundChanged.Count(), 2u);
    Sounds().SetSoundValue(0.4f);
    EXPECT_FALSE(calledAfterDestroy);
    EXPECT_EQ(kept.heard, (std::vector<float>{0.4f, 0.4f}));
    // This component was taken out of the list but not destroyed, so its record can still be read.
    EXPECT_TRUE(removed.heard.empty());
}

TEST_F(SoundManagerTest, ListenersOfAnUnloadedSceneDoNothingAfterwards) {
    // The function given here builds the scene when it is loaded, so the listener belongs to that
    // scene and goes away with it, while the settings object and its lists stay.
    SceneManager::RegisterScene("First", [](Scene&) {
        SceneObject::Create("listener")
            ->AddComponent<Listener>()
            ->Listen(SoundManager::instance().MusicChanged);
    });
    SceneManager::RegisterScene("Second", [](Scene&) {});
    SceneManager::LoadScene("First");
    Frames(1);
    ASSERT_EQ(Sounds().MusicChanged.Count(), 1u);
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(Sounds().MusicChanged.Count(), 0u);
    Sounds().SetMusicValue(0.3f);  // must not reach the destroyed listener
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 0.3f);
}

}  // namespace
