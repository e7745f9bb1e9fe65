// The consent scene, the menu and its settings panel drawn for real with no display, checked by
// the colours at the places of their controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/device/Window.h"
#include "game/core/flow/AsyncSceneLoader.h"
#include "game/core/profile/LevelsProfile.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/world/SectorManager.h"
#include "support/Restore.h"
#include "tests/content/PictureFixture.h"

namespace {

using Testing::Amber;
using Testing::Pixel;

bool NightBlue(Pixel p) {
    return p.b > p.r && p.b < 110 && p.r < 60 && p.g < 80;
}
bool DarkCard(Pixel p) {
    return p.r < 50 && p.g < 55 && p.b < 70 && p.b >= p.r;
}
bool Slate(Pixel p) {
    return p.r > 25 && p.r < 80 && p.b > p.r && p.b < 110;
}
// Text, outlines and the focus ring.
bool Light(Pixel p) {
    return p.r > 140 && p.g > 140 && p.b > 150;
}

class StartupScreenshotsTest : public Testing::PictureTest {
protected:
    using PictureTest::Expect;
    void Expect(const std::string& path, bool (*test)(Pixel), float fx = 0.5f, float fy = 0.5f) {
        Expect(path.c_str(), RectPoint(path, fx, fy), test);
    }

    struct Rect {
        Engine::Vector2 min, max;
    };
    static Rect RectOf(Engine::SceneObject& o) {
        Engine::Vector3 c[4];
        static_cast<Engine::RectTransform&>(o.GetTransform()).GetWorldCorners(c);
        return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    }
    static Rect RectOf(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? RectOf(*o) : Rect{};
    }
};

TEST_F(StartupScreenshotsTest, TheConsentTheMenuAndTheSettingsAreDrawnInTheirColours) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    BaseProfile::StoreValue(true, "PPConfirmed");
    Start(Content::FirstScene(), false);
    Engine::Window* window = world->GetSystem<Engine::Window>();
    ASSERT_TRUE(window && window->IsOpen()) << (window ? window->Error() : "no window");
    Frames(20);
    Shoot("consent.png");
    Expect("ConsentCanvas/ConsentCard/AcceptButton", Amber, 0.1f);
    Expect("ConsentCanvas/ConsentCard/DeclineButton", Slate, 0.1f);
    Expect("the sky", {40.0f, 700.0f}, NightBlue);
    Expect("ConsentCanvas/ConsentCard", DarkCard, 0.1f, 0.5f);

    Tap("ConsentCanvas/ConsentCard/AcceptButton");
    ASSERT_EQ(Active(), "Menu");
    Frames(30);
    Shoot("menu.png");
    Expect("MenuCanvas/Panels/MainPanel/PlayButton", Amber, 0.1f);
    for (const char* b : {"LevelsButton", "SettingsButton", "NewGameButton", "QuitButton"})
        Expect(std::string("MenuCanvas/Panels/MainPanel/") + b, Slate, 0.1f);

    Tap("MenuCanvas/Panels/MainPanel/SettingsButton");
    Frames(30);
    Shoot("settings.png");
    const std::string rows = "MenuCanvas/Panels/SettingsPanel/Card/SettingsContent/";
    Expect(rows + "SoundRow/Switch", Amber, 0.2f);        // switched on
    Expect(rows + "MusicRow/Slider/Track", Amber, 0.5f);  // filled to the stored level
    Expect("MenuCanvas/Panels/SettingsPanel/Card", DarkCard, 0.1f, 0.2f);
    Expect("MenuCanvas/Panels/SettingsPanel/Card/BackButton", Slate, 0.1f);
    Expect("MenuCanvas/Panels/SettingsPanel/Card/CreditsButton", Slate, 0.1f);

    Tap("MenuCanvas/Panels/SettingsPanel/Card/CreditsButton");
    Seconds(4.0f);
    Shoot("credits.png");
    Expect("MenuCanvas/Panels/CreditsPanel/Card", DarkCard, 0.05f, 0.5f);
    // Some light text is rolling up the middle of the card.
    Engine::SceneObject* lines = Find("MenuCanvas/Panels/CreditsPanel/Card/CreditsLines");
    ASSERT_NE(lines, nullptr);
    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(lines->GetTransform()).GetWorldCorners(c);
    int light = 0;
    for (float y = c[0].y; y < c[1].y; y += 2.0f)
        for (float x = c[0].x; x < c[3].x; x += 2.0f) {
            const Pixel p = At({x, y});
            if (p.r > 150 && p.g > 150 && p.b > 150) ++light;
        }
    EXPECT_GT(light, 200) << "no credits text on the card";
}

// Half way to the game the loader's bar is half full over the loading panel, the menu still
// drawn: the game scene is built in the background, one step per frame here.
TEST_F(StartupScreenshotsTest, HalfWayToTheGameTheLoadersBarIsHalfFull) {
    auto budget = Testing::Restoring(Engine::SceneManager::AsyncLoadFrameBudget,
                                     Engine::SceneManager::SetAsyncLoadFrameBudget);
    Engine::SceneManager::SetAsyncLoadFrameBudget(0.0f);
    SettledDevice();
    Start("Menu", false);
    Frames(30);
    auto* loader = Find("SceneLoader")->GetComponent<AsyncSceneLoader>();
    ASSERT_NE(loader, nullptr);
    Tap("MenuCanvas/Panels/MainPanel/PlayButton");
    for (int i = 0; i < 300 && loader->progress < 0.45f; ++i) Frames(1);
    ASSERT_GE(loader->progress, 0.45f);
    Shoot("loading.png");
    ASSERT_EQ(Active(), "Menu") << "the menu draws while the game is built";
    ASSERT_LT(loader->progress, 0.75f);
    // The bar runs from a tenth of the width to nine tenths, a fifth of the height above the
    // foot; filled to the left of its middle, empty at its right end.
    const float barY = 0.175f * height;
    Expect("the filled bar", {0.1f * width + 0.15f * 0.8f * width, barY}, Amber);
    const Pixel empty = At({0.88f * width, barY});
    EXPECT_FALSE(Amber(empty)) << "the bar's right end is filled: " << empty.r << " " << empty.g
                               << " " << empty.b;
}

// A debug build draws the sector grid over the game when the grid is in debug mode: its lines
// and the flat boxes of the active sectors around the camera.
TEST_F(StartupScreenshotsTest, ADebugBuildDrawsTheSectorGridOverTheGame) {
    auto build = Testing::Restoring(Engine::Debug::IsDebugBuild, Engine::Debug::SetDebugBuild);
    Engine::Debug::SetDebugBuild(true);
    SettledDevice();
    Game::GlobalComponent::Quality::QualityManager::ChangeQuality(
        Game::GlobalComponent::Quality::QualityLvls::Ultra, false);
    Start("Game", false);
    WaitUntilPlayable();
    Frames(4);
    Shoot("game_plain.png");
    auto count = [&](bool (*test)(Pixel)) {
        int n = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) n += test(At({float(x), float(y)}));
        return n;
    };
    auto activeBox = [](Pixel p) { return p.b > 200 && p.g > 170 && p.r < 90; };
    EXPECT_EQ(count(activeBox), 0) << "nothing drawn while the grid is not in debug mode";

    SectorManager::Instance().IsDebug = true;
    Frames(2);
    Shoot("sector_grid.png");
    EXPECT_GT(count(activeBox), 50) << "the active sectors' boxes";
    auto gridLine = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(count(gridLine), 20) << "the grid's light lines";
}

TEST_F(StartupScreenshotsTest, ThePauseAndTheExitQuestionAreDrawnOverTheGame) {
    SettledDevice();
    Start("Game", false);
    WaitUntilPlayable();
    Tap("HUD/PauseButton");
    Frames(20);
    Shoot("pause.png");
    Expect("HUD/PausePanel/Card/ResumeButton", Amber, 0.1f);
    Expect("HUD/PausePanel/Card/MenuButton", Slate, 0.1f);

    Tap("HUD/PausePanel/Card/MenuButton");
    Frames(20);
    Shoot("exit.png");
    Expect("HUD/YesNoPanel/Content/Card/YesButton", Amber, 0.1f);
    Expect("HUD/YesNoPanel/Content/Card/NoButton", Slate, 0.1f);

    // Yes: the pause panel's choices do not come back before the menu.
    Tap("HUD/YesNoPanel/Content/Card/YesButton");
    Frames(10);
    Shoot("leaving.png");
    ASSERT_EQ(Active(), "Game");
    EXPECT_FALSE(Amber(At(RectPoint("HUD/PausePanel/Card/ResumeButton", 0.1f, 0.5f))));
}

// The keyboard's focus ring on a button of the menu, the quit question that has no header, and
// the level list with earned and unearned stars.
TEST_F(StartupScreenshotsTest, TheFocusTheQuitQuestionAndTheLevelListAreDrawn) {
    SettledDevice();
    LevelsProfile::SetLevelInfo(2, LevelInfo(3, true));
    LevelsProfile::SetLevelInfo(3, LevelInfo(1, true));
    Start("Menu", false);
    Frames(20);
    Press(Engine::KeyCode::DownArrow);
    Press(Engine::KeyCode::DownArrow);
    Frames(10);
    Shoot("focus.png");
    // A light ring just outside the focused button's edge, none around the others.
    auto ringAt = [&](const char* button) {
        const Rect r = RectOf("MenuCanvas/Panels/MainPanel/" + std::string(button));
        return Light(At({r.min.x - 5.0f, 0.5f * (r.min.y + r.max.y)}));
    };
    EXPECT_TRUE(ringAt("SettingsButton"));
    EXPECT_FALSE(ringAt("LevelsButton"));
    EXPECT_FALSE(ringAt("NewGameButton"));

    Tap("MenuCanvas/Panels/MainPanel/QuitButton");
    Frames(20);
    Shoot("quit.png");
    // No empty header row: the message sits as far below the card's top as above the answers.
    const Rect card = RectOf("MenuCanvas/YesNoPanel/Content/Card");
    const Rect no = RectOf("MenuCanvas/YesNoPanel/Content/Card/NoButton");
    float textTop = -1.0f, textBottom = -1.0f;
    for (float y = card.max.y - 4.0f; y > no.max.y; y -= 1.0f)
        for (float x = card.min.x + 40.0f; x < card.max.x - 40.0f; x += 1.0f)
            if (Light(At({x, y}))) {
                if (textTop < 0.0f) textTop = y;
                textBottom = y;
                break;
            }
    ASSERT_GT(textTop, 0.0f) << "no message on the card";
    EXPECT_NEAR(card.max.y - textTop, textBottom - no.max.y, 12.0f);

    Tap("MenuCanvas/YesNoPanel/Content/Card/NoButton");
    Tap("MenuCanvas/Panels/MainPanel/LevelsButton");
    Frames(20);
    Shoot("levels.png");
    // Level 3 has one star of three: a filled amber one, then two hollow outlines.
    const std::string stars = "MenuCanvas/Panels/LevelsPanel/Card/LevelList";
    Engine::SceneObject* list = Find(stars);
    ASSERT_NE(list, nullptr);
    Engine::Transform* row = list->GetTransform().GetChild(2)->Find("Stars");
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Rect r = RectOf(row->GetChild(i)->GetSceneObject());
        const Engine::Vector2 centre = 0.5f * (r.min + r.max);
        int light = 0;
        for (float y = r.min.y; y < r.max.y; y += 1.0f)
            for (float x = r.min.x; x < r.max.x; x += 1.0f) light += Light(At({x, y}));
        if (i == 0) {
            EXPECT_TRUE(Amber(At(centre)));
        } else {
            EXPECT_FALSE(Amber(At(centre)) || Light(At(centre))) << "hollow";
            EXPECT_GT(light, 20) << "its outline shows";
        }
    }

    Press(Engine::KeyCode::Escape);
    Tap("MenuCanvas/Panels/MainPanel/PlayButton");
    Frames(30);
    Shoot("loading.png");
}
}  // namespace
