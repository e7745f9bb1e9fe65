// The upgrade screen as a player sees it: every row of the longest tab clear of the close button,
// the "+" of a stat dimmed while there is no point to spend, and the pause drawn over the screen,
// not under it. Drawn for real, the moments are kept in the folder named by
// OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/character/stats/LevelManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInfoManager;

constexpr const char* Screen = "UpgradeHUD/UpgradeScreen/Card/";

class UpgradeScreenSceneTest : public Testing::PictureTest {
protected:
    // The element's rectangle on the screen: lowest and highest y.
    static Vector2 Span(const std::string& path) {
        auto& rt = static_cast<RectTransform&>(Find(path)->GetTransform());
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return {std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y)};
    }
    static float PlusAlpha(const std::string& row) {
        return Find(std::string(Screen) + row + "/UpgradeButton/Plus")
            ->GetComponent<Image>()
            ->GetColor()
            .a;
    }
};

TEST_F(UpgradeScreenSceneTest, TheRowsClearTheCloseButtonAndThePlusDimsWithoutPoints) {
    ASSERT_NE(PlayGame(false), nullptr);
    Frames(30);
    ASSERT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    Tap("UpgradeHUD/UpgradesButton");
    ASSERT_TRUE(Shown("UpgradeHUD/UpgradeScreen"));
    Tap(std::string(Screen) + "TabPOWERS");
    Frames(5);
    const Vector2 close = Span(std::string(Screen) + "CloseButton");
    for (const char* stat : {"Telekinesis", "ExplosionDamageMult", "ExplosionForceMult"}) {
        SCOPED_TRACE(stat);
        const std::string row = std::string(Screen) + "GroupPOWERS/" + stat;
        ASSERT_TRUE(Shown(row));
        EXPECT_GT(Span(row).x, close.y) << "above the close button";
        EXPECT_LT(PlusAlpha(std::string("GroupPOWERS/") + stat), 0.5f) << "no point to spend";
    }
    Shoot("1-upgrades-without-points.png");

    Tap(std::string(Screen) + "CloseButton");
    Game::Character::Stats::LevelManager::Instance()->AddExperience(5000, false);
    Frames(5);
    ASSERT_GT(PlayerInfoManager::UpgradePoints(), 0);
    Tap("UpgradeHUD/UpgradesButton");
    Tap(std::string(Screen) + "TabHERO");
    Frames(5);
    EXPECT_FLOAT_EQ(PlusAlpha("GroupHERO/Health"), 1.0f) << "a point to spend";
    Shoot("2-upgrades-with-points.png");

    // Paused over it: the pause panel is on top, and the screen below takes no click.
    Tap("HUD/PauseButton");
    ASSERT_TRUE(Until(1.0f, [] { return Shown("HUD/PausePanel"); }));
    Frames(20);
    Shoot("3-paused-over-upgrades.png");
    const int points = PlayerInfoManager::UpgradePoints();
    Tap(std::string(Screen) + "GroupHERO/Health/UpgradeButton");
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), points) << "the pause covers the screen";
}

}  // namespace
