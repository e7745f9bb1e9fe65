/*
 * Checks that HUD displays follow the player's stored values: an experience bar, plain numbers and
 * a button shown while upgrade points are left. PlayerInfoManager holds the values and
 * LevelManager turns experience into levels and points. The displays are checked right after a
 * change with no frame between, so they must update within the change itself. A display also reads
 * its value when it wakes, which is why the managers have to exist first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/stats/LevelManager.h"
#include "game/controls/hud/LevelUpedButton.h"
#include "game/controls/hud/PlayerExperienceDisplay.h"
#include "game/controls/hud/PlayerIntInfoDisplay.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/quests/GameEventManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::Character::PlayerInfoManager;
using Game::Character::Stats::LevelManager;

namespace {

// Holds the two managers the displays depend on; each test builds its own displays, after setting
// the values they should start with.
class PlayerInfoDisplayTest : public Testing::ProfileWorldTest {
protected:
    void SetUp() override {
        info = SceneObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
        SceneObject::Create("GameEvents")
            ->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
        levels = SceneObject::Create("Levels")->AddComponent<LevelManager>();
    }
    // Woken with its links in place, as the scene builds it.
    template <typename T, typename F>
    static T* Display(F&& setUp) {
        SceneObject* o = SceneObject::Create("Display");
        o->SetActive(false);
        T* display = o->AddComponent<T>();
        setUp(*display);
        // Activation is what makes the display read its value and write its text, so a link set
        // after this point would miss the first writing.
        o->SetActive(true);
        return display;
    }
    PlayerInfoManager* info = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(PlayerInfoDisplayTest, TheExperienceBarShowsTheWayToTheNextLevelAndFollowsLevelUps) {
    info->SetInfoValue(PlayerInfoType::Experience, 250);
    auto* bar = Display<PlayerExperienceDisplay>([](PlayerExperienceDisplay& d) {
        d.SliderLink = SceneObject::Create("Slider")->AddComponent<Slider>();
        d.TextLink = SceneObject::Create("Text")->AddComponent<Text>();
    });
    const int need = levels->ExpForNextLevel;
    // The 250 must fall short of a level, or the bar could not be checked part of the way.
    ASSERT_GT(need, 250);
    EXPECT_EQ(bar->InfoValue, 250);
    EXPECT_EQ(bar->TextLink->GetText(), "250/" + std::to_string(need));
    EXPECT_FLOAT_EQ(bar->SliderLink->MaxValue(), static_cast<float>(need));
    EXPECT_FLOAT_EQ(bar->SliderLink->Value(), 250.0f);

    // A level-up starts the bar again towards the next, higher need.
    levels->AddExperience(need - 250 + 50, false);
    const int next = levels->ExpForNextLevel;
    ASSERT_GT(next, need);
    EXPECT_EQ(bar->TextLink->GetText(), "50/" + std::to_string(next));
    EXPECT_FLOAT_EQ(bar->SliderLink->MaxValue(), static_cast<float>(next));
    EXPECT_FLOAT_EQ(bar->SliderLink->Value(), 50.0f);

    // A need of 0 is written with no digits.
    levels->ExpForNextLevel = 0;
    // The experience is set after the need, so the bar is rewritten with the 0 already in place.
    info->SetInfoValue(PlayerInfoType::Experience, 7);
    EXPECT_EQ(bar->TextLink->GetText(), "7/");
}

TEST_F(PlayerInfoDisplayTest, ANumberFollowsItsOwnValueOnly) {
    info->SetInfoValue(PlayerInfoType::Money, 1200);
    // InfoType is left alone here, so this display relies on Money being its default; the gems
    // display names its type.
    auto* money = Display<PlayerIntInfoDisplay>([](PlayerIntInfoDisplay& d) {
        d.TextLink = SceneObject::Create("Text")->AddComponent<Text>();
        d.BeforeText = "$ ";
    });
    auto* gems = Display<PlayerIntInfoDisplay>([](PlayerIntInfoDisplay& d) {
        d.InfoType = PlayerInfoType::Gems;
        d.TextLink = SceneObject::Create("Text")->AddComponent<Text>();
    });
    // The starting text is remembered and not assumed, so the check below holds whatever number of
    // gems a new profile has.
    const std::string gemsShown = gems->TextLink->GetText();
    EXPECT_EQ(money->TextLink->GetText(), "$ 1200");
    // ChangeInfoValue adds to the value where SetInfoValue replaces it: 1200 + 300 gives 1500, and
    // the prefix is written again with it.
    info->ChangeInfoValue(PlayerInfoType::Money, 300, false);
    EXPECT_EQ(money->TextLink->GetText(), "$ 1500");
    EXPECT_EQ(gems->TextLink->GetText(), gemsShown);
    info->SetInfoValue(PlayerInfoType::Gems, 42);
    EXPECT_EQ(gems->TextLink->GetText(), "42");
}

TEST_F(PlayerInfoDisplayTest, TheLevelUpButtonShowsWhilePointsAreLeft) {
    info->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
    // With 0 points the button hides its own object at once. It must go on listening while
    // inactive, or the level-up below could not bring it back.
    auto* button = SceneObject::Create("LevelUp")->AddComponent<LevelUpedButton>();
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
    // A gain of the whole need is enough for a level whatever experience the player already has.
    levels->AddExperience(levels->ExpForNextLevel, false);
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf()) << "a level-up grants a point";
    info->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
}

TEST_F(PlayerInfoDisplayTest, WithoutThePlayerValuesADisplaySaysSoAndShowsNothing) {
    // Both managers are removed immediately, before the display is built, so it wakes with no
    // values to read. It must leave its text empty and log the error exactly once.
    DestroyImmediate(&levels->GetSceneObject());
    DestroyImmediate(&info->GetSceneObject());
    auto* money = Display<PlayerIntInfoDisplay>([](PlayerIntInfoDisplay& d) {
        d.TextLink = SceneObject::Create("Text")->AddComponent<Text>();
    });
    EXPECT_EQ(money->TextLink->GetText(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerInfoManager is not initialized"), 1);
}

}  // namespace
