// The developers' frame counter drawn over the game, and what debug builds add to the game.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/core/debug/DebugController.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/content/PictureFixture.h"

namespace {

using Testing::Pixel;

bool Green(Pixel p) {
    return p.g > 200 && p.r < 80 && p.b < 80;
}

class DeveloperToolsSceneTest : public Testing::PictureTest {};

// The count of the last second over the top left, and the graph of the frames' times beside it.
TEST_F(DeveloperToolsSceneTest, TheFrameCounterIsDrawnOverTheGameWithItsGraph) {
    SettledDevice();
    Start("Game", false);
    WaitUntilPlayable();
    auto* counter = Engine::SceneObject::Create("Counter")->AddComponent<DebugController>();
    Frames(1);
    counter->DebugMode = true;  // as a debug build starts it
    Frames(130);
    EXPECT_GT(counter->Fps(), 0.0f);
    Shoot("debug_overlay.png");
    int digits = 0, graph = 0;
    for (float y = 660; y < 720; y += 1)
        for (float x = 0; x < 120; x += 1) digits += Green(At({x, y}));
    for (float y = 620; y < 720; y += 1)
        for (float x = 70; x < 460; x += 1) graph += Green(At({x, y}));
    EXPECT_GT(digits, 80) << "the count";
    EXPECT_GT(graph, 200) << "the frame times";
}

// Debug builds only: the saved data goes after a yes from the pause panel.
TEST_F(DeveloperToolsSceneTest, DebugBuildsWipeTheSavedDataFromThePausePanel) {
#ifdef NDEBUG
    GTEST_SKIP() << "the developer tools are in debug builds only";
#else
    SettledDevice();
    Start("Game");
    WaitUntilPlayable();
    ASSERT_TRUE(Find("DeveloperTools")->GetComponent<DebugController>()->DebugMode);
    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Card/ClearPrefsButton");
    Tap("HUD/YesNoPanel/Content/Card/YesButton");
    EXPECT_FALSE(BaseProfile::HasKey("PerformanceDetected"));
#endif
}

}  // namespace
