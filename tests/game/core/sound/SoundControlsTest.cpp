/*
 * Checks that the sound switches, the sliders and the audio sources in a scene agree with the
 * levels held by the shared sound settings. Clicks on a switch write a level to the settings,
 * while changes of volume or mute come back to the controls and sources as the level to show or
 * apply. A mute changes only what is shown and heard, never the stored volume. The helpers build
 * their objects inactive and fill in the fields before activating them, since the components take
 * up their settings when they wake.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/sound/BaseSoundController.h"
#include "game/core/sound/LocalSoundManager.h"
#include "game/core/sound/SoundButtonToggle.h"
#include "game/core/sound/SoundSliderController.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;
using Game::Managers::SoundManager;
using SoundType = SoundManager::SoundType;

namespace {

class SoundControlsTest : public Testing::SoundWorldTest {
protected:
    // Pointers to the parts of one settings row. The scene objects belong to the world, so a row
    // may go out of scope while its parts live on.
    struct Row {
        Toggle* toggle;
        SoundButtonToggle* control;
        Slider* slider;
        Image* icon;
    };
    // The slider and the icon sit on objects of their own, and only the switch has to wait
    // inactive until its type, slider and icon are set.
    Row MakeRow(SoundType type) {
        Slider* slider = SceneObject::Create("slider")->AddComponent<Slider>();
        SceneObject* o = SceneObject::Create("switch");
        o->SetActive(false);
        Toggle* toggle = o->AddComponent<Toggle>();
        Image* icon = SceneObject::Create("icon")->AddComponent<Image>();
        auto* control = o->AddComponent<SoundButtonToggle>();
        control->Type = type;
        control->ValueSlider = slider;
        control->Icon = icon;
        o->SetActive(true);
        return {toggle, control, slider, icon};
    }
    // Built inactive, so that it wakes with its settings, as a scene's objects do.
    AudioSource* Source(bool inGame, bool music, float factor) {
        SceneObject* o = SceneObject::Create("source");
        o->SetActive(false);
        auto* source = o->AddComponent<AudioSource>();
        source->PlayOnAwake = false;
        auto* c = o->AddComponent<BaseSoundController>();
        c->IsInGameSound = inGame;
        c->IsMusicPlayer = music;
        c->VolumeEffect = factor;
        o->SetActive(true);
        return source;
    }
};

// Switching on restores a level of 0 or below to 0.5 and keeps a positive one; switching off
// stores 0. The icon's alpha shows the state, 1 for on and 0 for off.
TEST_F(SoundControlsTest, SwitchingATypeOnOrOffStoresTheLevelTheRulesGive) {
    struct Case {
        const char* what;
        SoundType type;
        float stored;
        float sliderBefore;
        bool checked;
        float expectedValue;
        float expectedSlider;
        float expectedIconAlpha;
    };
    const Case cases[] = {
        {"on at 0 gives half", SoundType::Sound, 0.0f, 0.0f, true, 0.5f, 0.5f, 1.0f},
        {"on at a positive volume keeps it", SoundType::Sound, 0.8f, 0.8f, true, 0.8f, 0.8f, 1.0f},
        {"on below 0 gives half", SoundType::Music, -0.2f, 0.0f, true, 0.5f, 0.5f, 1.0f},
        {"off stores 0 and empties the slider", SoundType::Music, 0.6f, 0.6f, false, 0.0f, 0.0f,
         0.0f},
        {"on leaves a slider that shows a level", SoundType::Sound, 0.3f, 0.9f, true, 0.3f, 0.9f,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the row is built, so the switch meets this level from the beginning.
        Sounds().SetValueByType(c.stored, c.type);
        Row row = MakeRow(c.type);
        // Set without notifying, so that preparing the slider cannot count as the player moving it
        // and overwrite the stored level.
        row.slider->SetValueWithoutNotify(c.sliderBefore);
        row.control->ToggleAction(c.checked);
        EXPECT_FLOAT_EQ(Sounds().GetValueByType(c.type), c.expectedValue);
        // Switching on fills only an empty slider. In the last case the slider stays at 0.9
        // although 0.3 is stored.
        EXPECT_FLOAT_EQ(row.slider->Value(), c.expectedSlider);
        EXPECT_FLOAT_EQ(row.icon->GetColor().a, c.expectedIconAlpha);
        // The next case gets a fresh settings object, to which the controls of this one were never
        // added.
        SoundManager::DropInstance();
        Frames(1);
    }
}

TEST_F(SoundControlsTest, TheSwitchShowsItsListsLevelAndAMutedListShowsOffWithoutStoringIt) {
    // Interface and game sounds share this one volume but have separate mute flags, which is why
    // the pause below turns off one switch and not the other.
    Sounds().SetSoundValue(0.6f);
    Row game = MakeRow(SoundType::GameSound);
    Row ui = MakeRow(SoundType::Sound);
    Frames(1);  // Start shows the stored level
    EXPECT_TRUE(game.toggle->IsOn());
    bool clicked = false;
    // Added after Start has run, so it covers only the changes made by the pause and the resume.
    game.toggle->OnValueChanged.Add(Callback<bool>([&clicked](bool) { clicked = true; }));

    GameplayUtils::PauseGame();  // mutes the game sounds
    EXPECT_FALSE(game.toggle->IsOn()) << "the game-sound switch shows off during the pause";
    EXPECT_FLOAT_EQ(game.icon->GetColor().a, 0.0f) << "its icon too, as after a click";
    EXPECT_TRUE(ui.toggle->IsOn());
    EXPECT_FLOAT_EQ(ui.icon->GetColor().a, 1.0f);
    EXPECT_FALSE(clicked) << "showing a level is not a click";
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.6f) << "the player's volume survives the pause";
    GameplayUtils::ResumeGame();
    EXPECT_TRUE(game.toggle->IsOn());
    EXPECT_FLOAT_EQ(game.icon->GetColor().a, 1.0f);

    // A volume of 0 shows as off just as a mute does, but here the stored value itself has
    // changed.
    Sounds().SetSoundValue(0.0f);
    EXPECT_FALSE(ui.toggle->IsOn());
    EXPECT_FLOAT_EQ(ui.icon->GetColor().a, 0.0f);
}

TEST_F(SoundControlsTest, TheSliderShowsTheStoredLevelOfItsType) {
    Sounds().SetSoundValue(0.35f);
    Sounds().SetMusicValue(0.65f);
    for (auto [type, expected] : {std::pair{SoundType::Sound, 0.35f}, {SoundType::Music, 0.65f}}) {
        SceneObject* o = SceneObject::Create("slider");
        o->SetActive(false);
        auto* slider = o->AddComponent<Slider>();
        bool stored = false;
        // Registered while the object is inactive, so that a notification sent during waking would
        // be caught as well.
        slider->OnValueChanged.Add(Callback<float>([&stored](float) { stored = true; }));
        o->AddComponent<SoundSliderController>()->SoundType = type;
        o->SetActive(true);
        // No frame has run yet, so the slider must show its level as soon as it is activated.
        EXPECT_FLOAT_EQ(slider->Value(), expected);
        EXPECT_FALSE(stored) << "showing the level writes nothing";
    }
}

// Sources follow their list: the pause silences in-game sources only, and a music player also
// scales by the music volume.
TEST_F(SoundControlsTest, SourcesFollowTheLevelsOfTheirListThroughTheMuteFlags) {
    Sounds().SetSoundValue(0.8f);
    Sounds().SetMusicValue(0.5f);
    struct Case {
        const char* what;
        bool inGame, music;
        float factor;
        float atStart, paused, afterChange;
    };
    // An interface sound plays at volume times factor: 0.8 * 0.5 = 0.4, then 0.6 * 0.5 = 0.3. The
    // music player reaches the same numbers with factor 1, through the music volume of 0.5. The
    // in-game sound follows the volume directly and drops to 0 in the pause.
    const Case cases[] = {
        {"interface sound", false, false, 0.5f, 0.4f, 0.4f, 0.3f},
        {"in-game sound", true, false, 1.0f, 0.8f, 0.0f, 0.6f},
        {"music player", false, true, 1.0f, 0.4f, 0.4f, 0.3f},
    };
    std::vector<AudioSource*> sources;
    for (const Case& c : cases) sources.push_back(Source(c.inGame, c.music, c.factor));
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_FLOAT_EQ(sources[i]->Volume, cases[i].atStart) << cases[i].what;
    GameplayUtils::PauseGame();
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_FLOAT_EQ(sources[i]->Volume, cases[i].paused) << cases[i].what;
    GameplayUtils::ResumeGame();
    // Changed after the resume, so the in-game source must follow the new volume and not return to
    // the 0.8 it had before the pause.
    Sounds().SetSoundValue(0.6f);
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_FLOAT_EQ(sources[i]->Volume, cases[i].afterChange) << cases[i].what;
}

TEST_F(SoundControlsTest, TheLocalManagerReappliesTheStoredVolumesWhenItsSceneStarts) {
    Sounds().SetSoundValue(0.45f);
    // Muted before the source exists, so no later change announces the mute to it and only the
    // local manager can correct the volume forced below.
    Sounds().SetGameSoundMuted(true);
    AudioSource* inGame = Source(true, false, 1.0f);
    inGame->Volume = 1.0f;  // as a source that missed a change would be
    SceneObject::Create("local")->AddComponent<LocalSoundManager>();
    // One frame lets the manager start, and its start is what sends the levels out again.
    Frames(1);
    EXPECT_FLOAT_EQ(inGame->Volume, 0.0f) << "its effective level: muted";
    Sounds().SetGameSoundMuted(false);
    // The volume kept during the mute returns, here with factor 1.
    EXPECT_FLOAT_EQ(inGame->Volume, 0.45f);
}

}  // namespace
