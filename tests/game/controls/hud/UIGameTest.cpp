/*
 * Takes a game scene's HUD through pausing, leaving for the menu and ending a level, and checks
 * what that does to the time scale, the game's sounds, the active scene and the stored level
 * records. UIGameTest supplies the scenes, and UIGameEndTest adds a HUD with win and lose panels
 * on level 4, so a win is stored there and opens level 5. Creating a HUD starts a new level: it
 * ends a pause and clears the completed state, which is why several tests make another one. The
 * last fixture tests the star display by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/hud/WinnerStarsController.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/LevelsProfile.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;

namespace {

class UIGameTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        // Both scenes are registered because leaving the game loads "Menu" by name. Each gets one
        // object as its content.
        for (const char* name : {"Menu", "Game"})
            SceneManager::RegisterScene(name, [](Scene&) { SceneObject::Create("content"); });
        SceneManager::LoadScene("Game");
        // A frame runs before a HUD is created, so the tests begin with "Game" up and running.
        Frames(1);
    }
    // The time scale and the current level are global and would carry over into the next test.
    // They are put back before the base fixture is taken down.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        MApplication::SetCurrentLevel(1);
        SoundWorldTest::TearDown();
    }
    static std::string Active() { return SceneManager::GetActiveScene().Name(); }
};

// The listeners hear of the pause while the game still runs (a save point sees the values as
// they are), and the pause then stops time and mutes the game's sounds.
TEST_F(UIGameTest, PauseTellsItsListenersThenStopsTheGameUntilResumed) {
    auto* hud = SceneObject::Create("HUD")->AddComponent<UIGame>();
    // Neither a running nor a paused game has a scale of -1, so this value would show that the
    // listener was not called.
    float scaleHeard = -1.0f;
    int heard = 0;
    SceneObject* listener = SceneObject::Create("listener");
    // The lambda holds references to the locals above, so it may run only while this test's body
    // is still going.
    hud->OnPausePanelOpen.Add(Callback<>(listener, [&] {
        scaleHeard = Time::TimeScale();
        ++heard;
    }));
    hud->Pause();
    EXPECT_EQ(heard, 1);
    // A scale of 1 heard here proves the order: had time been stopped before the event, the
    // listener would have read 0.
    EXPECT_FLOAT_EQ(scaleHeard, 1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Sounds().GameSoundMuted());
    hud->Resume();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Sounds().GameSoundMuted());

    // With no listener the pause still pauses.
    hud->OnPausePanelOpen.Clear();
    hud->Pause();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(UIGameTest, AGameSceneStartsRunningAndItsHudIsKnownWhileItLives) {
    // The pause comes first so that the running time and audible sounds below are the new HUD's
    // doing and not just the starting state.
    GameplayUtils::PauseGame();
    auto* hud = SceneObject::Create("HUD")->AddComponent<UIGame>();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Sounds().GameSoundMuted());
    EXPECT_EQ(UIGame::Instance(), hud);
    EXPECT_FALSE(UIGame::IsCompleted());
    // The instance must be cleared by the destruction itself, as no frame runs before the next
    // check.
    DestroyImmediate(&hud->GetSceneObject());
    EXPECT_EQ(UIGame::Instance(), nullptr);
}

// With no dialog in the scene there is nothing to ask: the way out is taken at once, and it
// waits half a second of real time while frames go on, paused or not.
TEST_F(UIGameTest, WithoutADialogTheWayToTheMenuIsTakenAfterHalfASecondOfRealTime) {
    auto* hud = SceneObject::Create("HUD")->AddComponent<UIGame>();
    int exits = 0;
    SceneObject* listener = SceneObject::Create("listener");
    hud->OnExitInMenu.Add(Callback<>(listener, [&] { ++exits; }));
    // With the time scale at 0, a wait counted in game time would not end, so arriving in the menu
    // shows that the wait uses real time.
    hud->Pause();
    hud->ExitInMenu();
    // The exit event is sent within the call, ahead of the scene change.
    EXPECT_EQ(exits, 1);
    // The two runs bracket the half second: at 0.4 s the game scene is still active, at 0.6 s the
    // menu is.
    world.RunSeconds(0.4f);
    EXPECT_EQ(Active(), "Game");
    world.RunSeconds(0.2f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the menu does not start paused";
    EXPECT_FALSE(Sounds().GameSoundMuted());
}

// A HUD with its end panels, as the scene authors it: the win panel carries three stars.
class UIGameEndTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        SceneObject* root = SceneObject::Create("HUD");
        hud = root->AddComponent<UIGame>();
        hud->PanelManager = root->AddComponent<MenuPanelManager>();
        hud->WinPanel = Panel("WinPanel");
        hud->LoosePanel = Panel("LoosePanel");
        // The win panel is still inactive here, so the controller does not wake until the panel is
        // shown. By then its list is filled, and waking is when it hides the stars.
        auto* stars = hud->WinPanel->GetSceneObject().AddComponent<WinnerStarsController>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* star = SceneObject::Create("Star");
            star->GetTransform().SetParent(&hud->WinPanel->GetTransform(), false);
            stars->Stars.push_back(star);
        }
        // A win is recorded under the current level, so the tests look at level 4 for the stars
        // and at level 5 for the opening of the next one.
        MApplication::SetCurrentLevel(4);
        Frames(1);
    }
    static Animator* Panel(const char* name) {
        SceneObject* panel = SceneObject::Create(name);
        // The panel is switched off before the Animator is added, so both end panels start hidden
        // and Shown reports a change made by the HUD.
        panel->SetActive(false);
        return panel->AddComponent<Animator>();
    }
    bool Shown(Animator* panel) const { return panel->GetSceneObject().ActiveSelf(); }
    // Counts each star's own flag, which does not depend on whether the panel above it is active.
    // A true flag adds 1.
    int StarsShown() const {
        int n = 0;
        for (auto& star : hud->WinPanel->GetComponent<WinnerStarsController>()->Stars)
            n += star->ActiveSelf();
        return n;
    }

    UIGame* hud = nullptr;
};

// The first end of a level is the one that counts: a second win neither opens the panel again
// nor stores anything, and a loss after it changes nothing.
TEST_F(UIGameEndTest, TheFirstWinPausesShowsTwoStarsAndStoresThemOnce) {
    // Win takes no star count; with this setup it amounts to two stars, both on the panel and in
    // the profile.
    hud->Win();
    EXPECT_TRUE(UIGame::IsCompleted());
    EXPECT_TRUE(Shown(hud->WinPanel.Get()));
    EXPECT_FALSE(Shown(hud->LoosePanel.Get()));
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), 2);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(5).IsAvailable());

    // Stored anew in between: a second win must not write over it.
    LevelsProfile::SetLevelInfo(4, LevelInfo(0, true));
    LevelsProfile::SetLevelInfo(5, LevelInfo(0, false));
    hud->Win();
    hud->Loose();
    EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), 0);
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(5).IsAvailable());
    EXPECT_FALSE(Shown(hud->LoosePanel.Get()));

    // The next game scene's HUD starts a new level.
    DestroyImmediate(&hud->GetSceneObject());
    // The completed state is read through the class and outlives the destroyed HUD; it is the new
    // HUD that clears it, along with the pause.
    SceneObject::Create("HUD")->AddComponent<UIGame>();
    EXPECT_FALSE(UIGame::IsCompleted());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UIGameEndTest, AWinKeepsTheBetterStarsAndOpensTheNextLevelOnlyWhenItIsClosed) {
    struct Case {
        const char* what;
        int storedStars, wonStars, storedNextStars;
        bool nextAvailable;
        int expectedStars, expectedNextStars;
    };
    // The stored stars end up as the larger of old and new: 1 and 3 give 3, 3 and 2 give 3. Level
    // 5 is opened in each case but keeps stars it already has, and a win of 5 is stored as 5, not
    // cut to the panel's three.
    for (Case c : {Case{"more stars than stored", 1, 3, 0, false, 3, 0},
                   Case{"fewer stars than stored", 3, 2, 0, false, 3, 0},
                   Case{"the next level already open keeps its stars", 0, 2, 3, true, 2, 3},
                   Case{"stars beyond the panel's", 0, 5, 0, false, 5, 0}}) {
        SCOPED_TRACE(c.what);
        LevelsProfile::SetLevelInfo(4, LevelInfo(c.storedStars, true));
        LevelsProfile::SetLevelInfo(5, LevelInfo(c.storedNextStars, c.nextAvailable));
        // Each case needs a HUD of its own, since a level that has already ended ignores a further
        // end. It borrows the fixture's win panel and is given no PanelManager, so Complete has to
        // work without one.
        SceneObject* root = SceneObject::Create("HUD");
        auto* game = root->AddComponent<UIGame>();
        game->WinPanel = hud->WinPanel;
        game->Complete(true, c.wonStars);
        EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), c.expectedStars);
        EXPECT_TRUE(LevelsProfile::GetLevelInfo(5).IsAvailable());
        EXPECT_EQ(LevelsProfile::GetLevelInfo(5).StarsCount(), c.expectedNextStars);
        DestroyImmediate(root);
    }
    EXPECT_EQ(StarsShown(), 3) << "five stars show the three the panel has";
}

TEST_F(UIGameEndTest, ALossPausesAndShowsTheLosePanelAndStoresNothing) {
    hud->Loose();
    EXPECT_TRUE(UIGame::IsCompleted());
    EXPECT_TRUE(Shown(hud->LoosePanel.Get()));
    EXPECT_FALSE(Shown(hud->WinPanel.Get()));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), 0);
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(5).IsAvailable());
    // The rule of the first end holds this way round too: a win after a loss does not open the win
    // panel.
    hud->Win();
    EXPECT_FALSE(Shown(hud->WinPanel.Get()));
}

TEST_F(UIGameEndTest, TheTimerScoreAndBarsShowWhatTheyAreGivenWhenTheSceneHasThem) {
    // Without texts and sliders the setters do nothing.
    hud->SetTime(12.0);
    hud->SetScore(3);
    hud->SetProgress(0.5f);
    hud->SetHP(0.5f);

    hud->Timer = SceneObject::Create("Timer")->AddComponent<Text>();
    hud->Score = SceneObject::Create("Score")->AddComponent<Text>();
    hud->HpBar = SceneObject::Create("HpBar")->AddComponent<Slider>();
    hud->ProgeressBar = SceneObject::Create("Progress")->AddComponent<Slider>();
    struct Case {
        double seconds;
        const char* shown;
    };
    // Tenths are cut off, not rounded: 65.47 is 1 minute and 5.47 seconds and shows 05.4, and
    // 3599.99 stays at 59:59.9. There is no hour field, so 3600 wraps to 00:00.0, and a negative
    // time shows as zero.
    for (Case c : {Case{0.0, "00:00.0"}, Case{65.47, "01:05.4"}, Case{3599.99, "59:59.9"},
                   Case{3600.0, "00:00.0"}, Case{-3.0, "00:00.0"}}) {
        hud->SetTime(c.seconds);
        EXPECT_EQ(hud->Timer->GetText(), c.shown) << c.seconds;
    }
    hud->SetScore(-120);
    EXPECT_EQ(hud->Score->GetText(), "-120");
    hud->SetHP(0.25f);
    hud->SetProgress(0.75f);
    EXPECT_FLOAT_EQ(hud->HpBar->Value(), 0.25f);
    EXPECT_FLOAT_EQ(hud->ProgeressBar->Value(), 0.75f);
}

class WinnerStarsControllerTest : public Testing::WorldTest {};

TEST_F(WinnerStarsControllerTest, StarsStartHiddenAndOnlyEverMoreAreShown) {
    SceneObject* panel = SceneObject::Create("WinPanel");
    // The panel is inactive while the stars are listed, so the controller wakes with a full list
    // and can hide them all. Woken earlier, it would find no stars to hide.
    panel->SetActive(false);
    auto* stars = panel->AddComponent<WinnerStarsController>();
    for (int i = 0; i < 3; ++i) stars->Stars.push_back(SceneObject::Create("Star"));
    panel->SetActive(true);
    auto shown = [&] {
        int n = 0;
        for (auto& star : stars->Stars) n += star->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    stars->SetStarts(0);
    // Zero and negative counts are accepted and show nothing.
    stars->SetStarts(-2);
    EXPECT_EQ(shown(), 0);
    stars->SetStarts(2);
    // A smaller count does not take stars back: after 2, asking for 1 leaves two showing.
    stars->SetStarts(1);
    EXPECT_EQ(shown(), 2);
    // A count above the list's size stops at its end, so 5 shows the three there are.
    stars->SetStarts(5);
    EXPECT_EQ(shown(), 3);
}

}  // namespace
