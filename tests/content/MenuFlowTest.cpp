// The menu as a player uses it: a new game after confirmation, quitting, the back key and the
// sound settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "content/audio/MusicClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/flow/AsyncSceneLoader.h"
#include "game/core/menu/CreditsManager.h"
#include "game/core/menu/UIMenu.h"
#include "game/core/profile/LevelsProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/sound/BackgroundMusic.h"
#include "support/Restore.h"
#include "tests/content/FlowFixture.h"

namespace {

using Game::Character::PlayerInfoManager;
using Game::Managers::SoundManager;

// Plays the menu by taps and the back key on a settled device, each test starting on the main
// panel. Taps open panels, the yes/no dialog or the loading panel, and the tests then read what
// shows, what the profile store and the sound manager hold, and which scene is active. The dialog
// stops game time until it is answered. Two tests look inside running parts, frame by frame at the
// scene loader and second by second at the credits.
const std::string Main = "MenuCanvas/Panels/MainPanel/";
const std::string Settings = "MenuCanvas/Panels/SettingsPanel/Card/";
const std::string Dialog = "MenuCanvas/YesNoPanel/Content/";

class MenuFlowTest : public Testing::FlowTest {
protected:
    // The device is settled before the menu starts, so that the scene comes up on those settings.
    // A failed assertion here keeps the test's body from running, so the bodies can count on the
    // main panel being there.
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
        Start("Menu");
        ASSERT_EQ(Active(), "Menu");
        ASSERT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
    }
    static std::string DialogText(const char* element) {
        Engine::SceneObject* o = Find(Dialog + "Card/" + element);
        // A missing element gives a text that matches no expected one, so the test fails with a
        // readable message instead of going through a null pointer.
        return o ? o->GetComponent<Engine::Text>()->GetText() : "(missing)";
    }
    static bool DialogShown() { return Shown(Dialog); }
};

TEST_F(MenuFlowTest, ANewGameAsksFirstThenResetsTheProgressAndLoadsTheGame) {
    // Both kinds of value are set away from a fresh start: progress, which the new game must wipe
    // (money, training, health), and what it must keep (level records, quality, music volume).
    PlayerInfoManager::SetMoney(4200);
    PlayerInfoManager::Instance()->SaveAllInfoValues();
    BaseProfile::SetSkipTraining(true);
    BaseProfile::StoreValue(7, "Health");
    LevelsProfile::SetLevelInfo(2, LevelInfo(3, true));
    BaseProfile::StoreValue(8, "QualityLevel");
    SoundManager::instance().SetMusicValue(0.4f);

    Tap(Main + "NewGameButton");
    ASSERT_TRUE(DialogShown());
    EXPECT_TRUE(Shown(Dialog + "Card/HeaderContent"));
    EXPECT_EQ(DialogText("HeaderContent/HeaderText"), "New Game");
    EXPECT_EQ(DialogText("MessageText"), "Start a new game? All progress will be lost.");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "the dialog pauses the menu";
    EXPECT_EQ(PlayerInfoManager::Money(), 4200) << "nothing happens before the answer";

    Tap(Dialog + "Card/YesButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_FALSE(BaseProfile::HasKey("Health"));
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(2).IsAvailable()) << "level records survive";
    // The fallback 6 differs from the stored 8, so a wiped key would show up as 6.
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>("QualityLevel", 6), 8) << "device settings too";
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.4f);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/LoadingPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/Panels/MainPanel"));
    EXPECT_FALSE(Shown("Background1"));
    EXPECT_TRUE(Shown("MenuCanvas/Background2"));
    Seconds(2.0f);
    EXPECT_EQ(Active(), "Game");
}

TEST_F(MenuFlowTest, AnsweringNoToTheNewGameKeepsEverything) {
    PlayerInfoManager::SetMoney(300);
    Tap(Main + "NewGameButton");
    Tap(Dialog + "Card/NoButton");
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
    // Time for a load started by mistake to show itself before the scene is checked.
    Seconds(1.0f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(MenuFlowTest, TheQuitDialogQuitsOnlyOnYes) {
    Tap(Main + "QuitButton");
    ASSERT_TRUE(DialogShown());
    EXPECT_FALSE(Shown(Dialog + "Card/HeaderContent")) << "no title";
    EXPECT_EQ(DialogText("MessageText"), "Are you sure you want to quit?");
    Tap(Dialog + "Card/NoButton");
    EXPECT_FALSE(DialogShown());
    // The dialog is opened twice in this test, because an answer of no must leave it working for
    // the next time.
    EXPECT_FALSE(world->QuitRequested());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);

    Tap(Main + "QuitButton");
    Tap(Dialog + "Card/YesButton");
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(MenuFlowTest, WhileADialogIsUpTheMenuBelowItTakesNoTouch) {
    Tap(Main + "QuitButton");
    ASSERT_TRUE(DialogShown());
    // The tap is given as a point on the screen, where the dialog lies over the button and has to
    // take the touch.
    Tap(CentreOf(*Find(Main + "SettingsButton")));
    EXPECT_FALSE(Shown("MenuCanvas/Panels/SettingsPanel"));
    EXPECT_TRUE(DialogShown());
}

// The back key (Escape on desktops) goes back one step: from a panel to the main one, from the
// main one to the quit question, from a question to its "no".
TEST_F(MenuFlowTest, TheBackKeyGoesBackOneStepAtATime) {
    // Each round ends on the main panel, which the next round needs for its own button and the
    // quit question after the loop needs as well.
    for (const char* button : {"SettingsButton", "LevelsButton"}) {
        SCOPED_TRACE(button);
        Tap(Main + button);
        EXPECT_FALSE(Shown("MenuCanvas/Panels/MainPanel"));
        Press(Engine::KeyCode::Escape);
        EXPECT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
        EXPECT_FALSE(DialogShown()) << "one step only";
    }
    Press(Engine::KeyCode::Escape);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText("MessageText"), "Are you sure you want to quit?");
    Press(Engine::KeyCode::Escape);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(world->QuitRequested());
    EXPECT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));

    // Nothing is open at this point, so a key that still worked would bring up the quit question.
    BackButton::ChangeBackButtonsStatus(false);
    Press(Engine::KeyCode::Escape);
    EXPECT_FALSE(DialogShown()) << "with back buttons off the key does nothing";
}

// The settings reach the sources through the listeners: the slider sets the effects volume,
// the interface source follows it, and switching music off stores 0.
TEST_F(MenuFlowTest, TheSoundSettingsReachTheSourcesAndTheStore) {
    Tap(Main + "SettingsButton");
    ASSERT_TRUE(Shown(Settings + "SettingsContent/SoundRow"));
    Engine::SceneObject* slider = Find(Settings + "SettingsContent/SoundRow/Slider");
    // The track is the area the handle slides in, so a share of its width is the same share of the
    // slider's range.
    Engine::SceneObject* track =
        Find(Settings + "SettingsContent/SoundRow/Slider/Handle Slide Area");
    ASSERT_TRUE(slider && track);
    EXPECT_FLOAT_EQ(slider->GetComponent<Engine::Slider>()->Value(), 1.0f);
    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(track->GetTransform()).GetWorldCorners(c);
    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. The tap falls a quarter
    // along the track at half its height: a track from x 100 to 500 is tapped at 200.
    Tap(Engine::Vector2{c[0].x + 0.25f * (c[3].x - c[0].x), 0.5f * (c[0].y + c[1].y)});
    // The value is read back and used for the later checks, since the tap only lands within 0.01
    // of a quarter.
    const float level = SoundManager::instance().GetSoundValue();
    EXPECT_NEAR(level, 0.25f, 0.01f);
    EXPECT_NEAR(BaseProfile::SoundVolume(), level, 1e-6f);
    auto* click = Find("Menu")->GetComponent<Engine::AudioSource>();
    // The click source keeps its own share of 0.8 under the effects volume: at a level of 0.25 it
    // plays at 0.2.
    EXPECT_NEAR(click->Volume, 0.8f * level, 1e-5f) << "the menu's click sound follows";

    auto* music =
        Find(Settings + "SettingsContent/MusicRow/Switch")->GetComponent<Engine::Toggle>();
    auto* musicSlider =
        Find(Settings + "SettingsContent/MusicRow/Slider")->GetComponent<Engine::Slider>();
    ASSERT_TRUE(music->IsOn());
    // Only the switch is tapped, so the slider's moves to 0 and back to a half show that it
    // follows the stored volume.
    Tap(Settings + "SettingsContent/MusicRow/Switch");
    EXPECT_FALSE(music->IsOn());
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f);
    Tap(Settings + "SettingsContent/MusicRow/Switch");
    EXPECT_TRUE(music->IsOn());
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.5f) << "back on at half";
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.5f);

    // Starting the menu again builds new controls, so the slider is looked up afresh rather than
    // through the earlier pointer.
    Start("Menu");
    Tap(Main + "SettingsButton");
    EXPECT_NEAR(
        Find(Settings + "SettingsContent/SoundRow/Slider")->GetComponent<Engine::Slider>()->Value(),
        level, 1e-6f)
        << "the next visit shows the stored levels";
}

TEST_F(MenuFlowTest, PlayShowsTheLoadingDisplayAndLoadsTheGame) {
    Tap(Main + "PlayButton");
    EXPECT_TRUE(Shown("MenuCanvas/Panels/LoadingPanel"));
    Seconds(0.2f);
    EXPECT_EQ(Active(), "Menu");
    // The number of frames is bounded, so a load that never finishes fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 600 && Active() != "Game"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Game");
}

// Headless nothing is heard: the menu's music runs its course without its samples being made.
TEST_F(MenuFlowTest, HeadlessTheMenuMusicPlaysWithoutItsSamplesBeingMade) {
    Seconds(2.0f);
    ASSERT_TRUE(BackgroundMusic::instance);
    Engine::AudioSource* source = BackgroundMusic::instance->GetAudioSource();
    ASSERT_TRUE(source && source->Clip());
    EXPECT_TRUE(source->IsPlaying());
    // Two seconds were run and more than one is asked for, which leaves room for a late start of
    // the music.
    EXPECT_GT(source->GetTime(), 1.0f);
    for (const Engine::AudioClipPtr& clip : Content::Audio::MenuMusic())
        EXPECT_EQ(clip->LoadState(), Engine::AudioDataLoadState::Unloaded) << clip->Name();
}

// The loader on the way to the game: the game scene is built over frames while the menu still
// runs, and the bar copies the load's progress on each of them, rising to 0.9 before the game
// is shown. One build step per frame, so that the frames are the same on every machine.
TEST_F(MenuFlowTest, TheLoadersBarRisesFrameByFrameWhileTheMenuStillRuns) {
    // Made before the new budget is set, because it has to take down the old value to put it back
    // when the test ends.
    auto budget = Testing::Restoring(Engine::SceneManager::AsyncLoadFrameBudget,
                                     Engine::SceneManager::SetAsyncLoadFrameBudget);
    Engine::SceneManager::SetAsyncLoadFrameBudget(0.0f);
    auto* loader = Find("SceneLoader")->GetComponent<AsyncSceneLoader>();
    ASSERT_NE(loader, nullptr);
    Tap(Main + "PlayButton");
    std::vector<float> bar;
    float firstAngle = 0.0f, lastAngle = 0.0f;
    for (int frame = 0; frame < 600 && Active() == "Menu"; ++frame) {
        Frames(1);
        // The loop's condition was tested before this frame ran, and the frame itself may have
        // changed the scene. The loader must not be read after that.
        if (Active() != "Menu") break;  // the loader went with the menu
        // Frames before the loader has begun are left out, so the first value kept is the bar's
        // own start.
        if (!loader->loading) continue;
        if (bar.empty()) firstAngle = loader->angle;
        lastAngle = loader->angle;
        bar.push_back(loader->progress);
        EXPECT_TRUE(Shown("MenuCanvas/Panels/LoadingPanel"));
    }
    ASSERT_EQ(Active(), "Game");
    // The values go to the output and into the trace, so a failed check below can be read against
    // the whole curve.
    std::string values;
    for (float v : bar) values += Engine::Format(" {0}", v);
    std::cout << "  the bar, frame by frame:" << values << "\n";
    SCOPED_TRACE("the bar, frame by frame:" + values);

    ASSERT_GT(bar.size(), 20u);
    EXPECT_EQ(bar.front(), 0.0f) << "the bar starts empty during the wait before the load";
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << i;
    // The last value it drew, on the frame before the game was shown.
    EXPECT_GT(bar.back(), 0.85f);
    EXPECT_LE(bar.back(), 0.9f);
    // Finds the last value before the first rise: in 0, 0, 0.1, 0.1, 0.3 it is the second 0. The
    // level stretch at the start, while the loader waits, is skipped this way.
    const auto rising = std::adjacent_find(bar.begin(), bar.end(), std::less<float>());
    ASSERT_NE(rising, bar.end());
    // Counts the values whose successor is greater, reading the successor as the next element in
    // the vector's memory. The range stops one short of the end so that there is one to read. In
    // the example above the steps 0 to 0.1 and 0.1 to 0.3 count and the level one does not, which
    // gives 2.
    const size_t risingFrames =
        std::count_if(rising, bar.end() - 1, [](const float& v) { return (&v)[1] > v; });
    EXPECT_GE(risingFrames, 20u) << "the bar fills over many frames, not in one";
    // The spinner turns towards smaller angles, so the last one must lie below the first.
    EXPECT_LT(lastAngle, firstAngle) << "the spinner turned on the menu while it loaded";
}

// The credits roll from the settings: each line rises and fades, the data file's lines come
// first, then the names of the menu's and the radio's music, and the back key returns.
TEST_F(MenuFlowTest, TheCreditsRollTheirLinesAndTheNamesOfTheMusic) {
    Tap(Main + "SettingsButton");
    Tap(Settings + "CreditsButton");
    const std::string panel = "MenuCanvas/Panels/CreditsPanel/Card/";
    ASSERT_TRUE(Shown(panel + "CreditsLines"));
    EXPECT_FALSE(Shown("MenuCanvas/Panels/SettingsPanel"));
    auto* credits = Find(panel + "Credits")->GetComponent<Game::GlobalComponent::CreditsManager>();
    ASSERT_NE(credits, nullptr);

    // Lines leave the list as the roll goes on, so their texts are gathered over the whole run and
    // looked up after it. A set keeps a line seen in several seconds once.
    std::set<std::string> seen;
    float firstY = 0.0f;
    Engine::Text* first = nullptr;
    // The list is read once a second for 40 seconds, so a line has to stay up for about a second
    // to be sure of being seen.
    for (int second = 0; second < 40; ++second) {
        for (Engine::Text* line : credits->Lines()) {
            seen.insert(line->GetText());
            if (!first) first = line, firstY = line->GetTransform().Position().y;
        }
        // Compares with the height noted a second earlier, in the first round. The first line must
        // therefore be there as soon as the panel opens.
        if (second == 1) {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->GetText(), "OVERCITY");
            EXPECT_GT(first->GetTransform().Position().y, firstY) << "the lines rise";
            EXPECT_LT(first->GetColor().a, 1.0f) << "and fade";
        }
        Seconds(1.0f);
    }
    EXPECT_TRUE(seen.count("Thank you for playing"));
    EXPECT_TRUE(seen.count("Used music:"));
    for (const Engine::AudioClipPtr& clip : Content::Audio::MenuMusic())
        EXPECT_TRUE(seen.count(clip->Name())) << clip->Name();
    for (const Content::Audio::StationMusic& station : Content::Audio::RadioStations())
        for (const Engine::AudioClipPtr& clip : station.Clips)
            EXPECT_TRUE(seen.count(clip->Name())) << clip->Name();
    EXPECT_LE(credits->Lines().size(), 14u) << "old lines are gone";

    // The credits were opened from the settings, so one step back ends there and not on the main
    // panel.
    Press(Engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/SettingsPanel"));
    EXPECT_FALSE(Shown(panel + "CreditsLines"));
}

}  // namespace
