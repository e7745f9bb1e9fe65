// The level list of the menu: stars, availability, choosing a level, and coming back to the
// list from the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/core/menu/LevelButtonController.h"
#include "game/core/profile/LevelsProfile.h"
#include "tests/content/FlowFixture.h"

namespace {

// Plays the level list by taps: records put in the level store before the menu starts come back as
// stars and as buttons that can or cannot be pressed. A tap on an open level sets the current
// level, shows the loading panel and brings the game a moment later. The way out of the game's
// pause panel decides which panel the menu opens on.
const std::string List = "MenuCanvas/Panels/LevelsPanel/Card/LevelList";

class LevelSelectFlowTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
    }
    static LevelButtonController* Level(int level) {
        Engine::SceneObject* list = Find(List);
        // Levels count from 1 and children from 0, so level 10 is child 9. A missing list or a
        // number outside it gives null.
        if (!list || level < 1 || level > list->GetTransform().ChildCount()) return nullptr;
        return list->GetTransform()
            .GetChild(level - 1)
            ->GetSceneObject()
            .GetComponent<LevelButtonController>();
    }
    static int StarsShown(const LevelButtonController& b) {
        int n = 0;
        // Counts only stars that are visible on screen, so a hidden list would give 0.
        for (const auto& s : b.Stars) n += s->ActiveInHierarchy();
        return n;
    }
};

TEST_F(LevelSelectFlowTest, TheListShowsStarsAndOnlyAvailableLevelsCanBeChosen) {
    LevelsProfile::SetLevelInfo(2, LevelInfo(3, true));
    // Two stars on a closed level: the list must show none of them, as the case for level 3
    // expects.
    LevelsProfile::SetLevelInfo(3, LevelInfo(2, false));
    Start("Menu");
    Tap("MenuCanvas/Panels/MainPanel/LevelsButton");
    ASSERT_TRUE(Shown(List));
    ASSERT_EQ(Find(List)->GetTransform().ChildCount(), 10);
    struct Case {
        int level;
        bool available;
        int stars;
    };
    for (Case c : {Case{1, true, 0}, Case{2, true, 3}, Case{3, false, 0}, Case{10, false, 0}}) {
        SCOPED_TRACE(c.level);
        LevelButtonController* b = Level(c.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Button->IsInteractable(), c.available);
        EXPECT_EQ(StarsShown(*b), c.stars);
    }
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable()) << "level 1 is always offered";

    Tap(CentreOf(Level(3)->GetSceneObject()));
    EXPECT_TRUE(Shown(List)) << "a locked level does not start";
    EXPECT_EQ(MApplication::CurrentLevel(), 1);

    Tap(CentreOf(Level(2)->GetSceneObject()));
    EXPECT_EQ(MApplication::CurrentLevel(), 2);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/LoadingPanel"));
    // Still the menu after 0.3 s and the game by 0.7 s, so the loading panel gets its time on
    // screen.
    Seconds(0.3f);
    EXPECT_EQ(Active(), "Menu");
    Seconds(0.4f);
    EXPECT_EQ(Active(), "Game");
}

TEST_F(LevelSelectFlowTest, LeavingTheGameForTheLevelsOpensTheListOnceAndTheMainPanelAfter) {
    Start("Game");
    WaitUntilPlayable();
    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Card/LevelsButton");
    Seconds(0.7f);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_TRUE(Shown(List));
    EXPECT_FALSE(Shown("MenuCanvas/Panels/MainPanel"));

    // The second round shows that the wish to see the list was used up by the first return.
    Start("Game");
    WaitUntilPlayable();
    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Card/MenuButton");
    Tap("HUD/YesNoPanel/Content/Card/YesButton");
    Seconds(0.7f);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_TRUE(Shown("MenuCanvas/Panels/MainPanel"));
    EXPECT_FALSE(Shown(List));
}

}  // namespace
