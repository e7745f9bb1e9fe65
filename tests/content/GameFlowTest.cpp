// The game scene's pause, the way back to the menu, and its point sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UIGame.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/sound/PointSoundManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Game::Character::PlayerInfoManager;
using Game::GlobalComponent::PointSoundManager;
using Game::GlobalComponent::TypeOfSound;
using Game::Managers::SoundManager;

class GameFlowTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Start("Game");
        ASSERT_EQ(Active(), "Game");
        WaitUntilPlayable();
    }
    // The sound objects in use, in take order (the city's own sound sources share the pool).
    static std::vector<Engine::AudioSource*> SoundsInUse() {
        std::array<Engine::AudioSource*, 64> items{};
        const int n = PoolManager::Instance().GetItemInUse<Engine::AudioSource>(std::span(items));
        return {items.begin(), items.begin() + n};
    }
};

TEST_F(GameFlowTest, PauseStopsTimeAndMutesGameSoundsUntilResumed) {
    const float before = Engine::Time::GetTime();
    Tap("HUD/PauseButton");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::instance().GameSoundMuted());
    EXPECT_TRUE(Shown("HUD/PausePanel"));
    EXPECT_FALSE(Shown("HUD/PauseButton"));
    EXPECT_FALSE(Shown("HUD/PausePanel/LeavingText Shadow")) << "no waiting line over the choices";
    const float paused = Engine::Time::GetTime();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::GetTime(), paused) << "game time stands still";
    EXPECT_GT(paused, before);

    Tap("HUD/PausePanel/Card/ResumeButton");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    EXPECT_FALSE(Shown("HUD/PausePanel"));

    // The back key pauses and resumes as well.
    Press(Engine::KeyCode::Escape);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    Press(Engine::KeyCode::Escape);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("HUD/PausePanel"));
}

// Opening the pause stores the player's values: a crash while paused loses nothing.
TEST_F(GameFlowTest, ThePauseIsASavePointOfThePlayersValues) {
    ASSERT_NE(UIGame::Instance(), nullptr);
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + 250);
    const int money = PlayerInfoManager::Money();
    const std::string key = PlayerInfoManager::StoredName(PlayerInfoType::Money);
    ASSERT_NE(BaseProfile::ResolveValue<int32_t>(key, 0), money) << "not stored yet";
    Tap("HUD/PauseButton");
    EXPECT_EQ(BaseProfile::ResolveValue<int32_t>(key, 0), money);
}

// The menu is reached only through "Are you sure?"; "No" keeps the game paused, "Yes" leaves
// after half a second of real time, and the menu starts with time running and sounds on.
TEST_F(GameFlowTest, LeavingForTheMenuAsksFirstAndArrivesUnpaused) {
    const std::string dialog = "HUD/YesNoPanel/Content/";
    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Card/MenuButton");
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(
        Find(dialog + "Card/HeaderContent/HeaderText")->GetComponent<Engine::Text>()->GetText(),
        "Exit game");
    EXPECT_EQ(Find(dialog + "Card/MessageText")->GetComponent<Engine::Text>()->GetText(),
              "Are you sure?");
    Tap(CentreOf(*Find("HUD/PausePanel/Card/ResumeButton")));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "the pause panel is covered";

    Tap(dialog + "Card/NoButton");
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(Shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f) << "the dialog did not own the pause";

    Tap("HUD/PausePanel/Card/MenuButton");
    Tap(dialog + "Card/YesButton");
    // On the way out the pause panel's choices do not show again, nor answer, by touch or by
    // the back key; a waiting line stands in their place.
    EXPECT_FALSE(Shown("HUD/PausePanel/Card"));
    EXPECT_TRUE(Shown("HUD/PausePanel/LeavingText"));
    Press(Engine::KeyCode::Escape);
    Tap(CentreOf(*Find("HUD/PausePanel/Card/ResumeButton")));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("HUD/PausePanel/Card"));
    Seconds(0.1f);
    EXPECT_EQ(Active(), "Game");
    Seconds(0.4f);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(SoundManager::instance().GameSoundMuted());
    EXPECT_EQ(UIGame::Instance(), nullptr);
}

TEST_F(GameFlowTest, PointSoundsOfTheTablePlayAndGoBackToThePoolAfterTheirClip) {
    PointSoundManager* sounds = PointSoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE(sounds->AudioClips.empty());
    const size_t before = SoundsInUse().size();
    sounds->PlaySoundAtPoint({3.0f, 0.0f, 4.0f}, TypeOfSound::Explosion);
    sounds->PlaySoundAtPoint(Engine::Vec3::Zero, "QwestFailed");
    std::vector<Engine::AudioSource*> inUse = SoundsInUse();
    ASSERT_EQ(inUse.size(), before + 2);
    Engine::AudioSource* explosion = inUse[before];
    Engine::AudioSource* failed = inUse[before + 1];
    EXPECT_EQ(explosion->GetTransform().Position(), (Engine::Vector3{3.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(explosion->IsPlaying() && failed->IsPlaying());
    const float longest = std::max(explosion->Clip()->Length(), failed->Clip()->Length());
    Seconds(longest - 0.1f);
    EXPECT_TRUE(explosion->GetSceneObject().ActiveSelf() || failed->GetSceneObject().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(explosion->GetSceneObject().ActiveSelf()) << "back in the pool";
    EXPECT_FALSE(failed->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, ""), 0);
}

}  // namespace
