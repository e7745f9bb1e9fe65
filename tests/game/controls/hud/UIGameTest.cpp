#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/controls/hud/UIGame.h"
#include "game/core/flow/GameplayUtils.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;

namespace {

class UIGameTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        for (const char* name : {"Menu", "Game"})
            SceneManager::RegisterScene(name, [](Scene&) { SceneObject::Create("content"); });
        SceneManager::LoadScene("Game");
        Frames(1);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        SoundWorldTest::TearDown();
    }
    static std::string Active() { return SceneManager::GetActiveScene().Name(); }
};

// The listeners hear of the pause while the game still runs (a save point sees the values as
// they are), and the pause then stops time and mutes the game's sounds.
TEST_F(UIGameTest, PauseTellsItsListenersThenStopsTheGameUntilResumed) {
    auto* hud = SceneObject::Create("HUD")->AddComponent<UIGame>();
    float scaleHeard = -1.0f;
    int heard = 0;
    SceneObject* listener = SceneObject::Create("listener");
    hud->OnPausePanelOpen.Add(Callback<>(listener, [&] {
        scaleHeard = Time::TimeScale();
        ++heard;
    }));
    hud->Pause();
    EXPECT_EQ(heard, 1);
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
    GameplayUtils::PauseGame();
    auto* hud = SceneObject::Create("HUD")->AddComponent<UIGame>();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Sounds().GameSoundMuted());
    EXPECT_EQ(UIGame::Instance(), hud);
    EXPECT_FALSE(UIGame::IsCompleted());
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
    hud->Pause();
    hud->ExitInMenu();
    EXPECT_EQ(exits, 1);
    world.RunSeconds(0.4f);
    EXPECT_EQ(Active(), "Game");
    world.RunSeconds(0.2f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the menu does not start paused";
    EXPECT_FALSE(Sounds().GameSoundMuted());
}

}  // namespace
