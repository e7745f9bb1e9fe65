// The game scene's HUD as a player meets it: the end of a level with its panels and stars, the
// quest's mark with its distance, and the underwater look, stepped headless and drawn for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes/GameBodies.h"
#include "content/scenes/GameScreenEffects.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/screen/UnderwaterEffect.h"
#include "game/controls/hud/ChooseWeaponPanel.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/core/flow/MApplication.h"
#include "game/core/profile/LevelsProfile.h"
#include "game/core/quality/QualityManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;
using Testing::Amber;
using Testing::Pixel;

const std::string Panels = "UI/Canvas/Game/Panels/";
const std::string QuestMark = "UI/Canvas/Game/Marks/QuestMark";

// A target for the quest's mark on the ground some way ahead of the view.
Engine::Transform& MarkTarget() {
    const Engine::Transform& view = Engine::Camera::Main()->GetTransform();
    Engine::Vector3 ahead = view.Position() + 30.0f * view.Forward();
    ahead.y = 0.5f;
    Engine::SceneObject* target = Engine::SceneObject::Create("QuestTarget");
    target->GetTransform().SetPosition(ahead);
    UIMarkManager* marks = UIMarkManager::Instance();
    EXPECT_NE(marks, nullptr);
    if (marks) {
        marks->SetTargetStaticMark(&target->GetTransform());
        marks->ActivateStaticMark(true);
    }
    return target->GetTransform();
}

class GameHudTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
        MApplication::SetCurrentLevel(2);
        Start("Game");
        WaitUntilPlayable();
    }
    static std::string MarkLabel() {
        return Find(QuestMark + "/Distance")->GetComponent<Engine::Text>()->GetText();
    }
};

// A won level stops the game behind its panel, with two of its three stars, keeps the stars and
// opens the next level; the pause is gone, and the level list is one tap away.
TEST_F(GameHudTest, AWonLevelShowsItsStarsAndLeadsToTheLevelList) {
    UIGame::Instance()->Win();
    Frames(10);
    EXPECT_TRUE(Shown(Panels + "WinPanel"));
    Engine::SceneObject* row = Find(Panels + "WinPanel/Card/Stars");
    ASSERT_NE(row, nullptr);
    int stars = 0;
    for (Engine::Transform* slot : row->GetTransform().Children())
        stars += slot->Find("Star")->GetSceneObject().ActiveInHierarchy();
    EXPECT_EQ(stars, 2);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown("HUD/PauseButton"));
    Press(Engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("HUD/PausePanel")) << "no pause over an ended level";
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).StarsCount(), 2);
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(3).IsAvailable());

    Tap(Panels + "WinPanel/Card/LevelsButton");
    Seconds(1.0f);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("MenuCanvas/Panels/LevelsPanel"));
}

TEST_F(GameHudTest, ALostLevelOffersAnotherTry) {
    UIGame::Instance()->Loose();
    Frames(10);
    EXPECT_TRUE(Shown(Panels + "LoosePanel"));
    EXPECT_FALSE(Shown(Panels + "WinPanel"));
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(3).IsAvailable());
    Tap(Panels + "LoosePanel/Card/RetryButton");
    Seconds(1.0f);
    ASSERT_EQ(Active(), "Game");
    WaitUntilPlayable();
    EXPECT_FALSE(UIGame::IsCompleted());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("HUD/PauseButton"));
}

// The quest's mark counts the metres to its target, and makes way for the exit question.
TEST_F(GameHudTest, TheQuestMarkShowsItsDistanceAndHidesUnderADialog) {
    Engine::Transform& target = MarkTarget();
    Frames(2);
    ASSERT_TRUE(Shown(QuestMark));
    const float metres =
        UIMarkManager::Instance()->GetDistance(*UIMarkManager::Instance()->m_StaticMark);
    EXPECT_EQ(MarkLabel(), std::to_string(static_cast<int>(metres)) + " M");
    auto* group = Find(QuestMark)->GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(group->Alpha, 1.0f);
    const Engine::Vector3 onScreen =
        Engine::Camera::Main()->WorldToScreenPoint(target.Position() + Engine::Vector3(0, 2.2f, 0));
    EXPECT_NEAR(Find(QuestMark)->GetTransform().Position().x, onScreen.x, 1.0f);

    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Card/MenuButton");
    EXPECT_EQ(group->Alpha, 0.0f) << "hidden under the exit question";
    Tap("HUD/YesNoPanel/Content/Card/NoButton");
    EXPECT_EQ(group->Alpha, 1.0f);
}

// With only his fists, the hero's other slots show empty; the back button lets the game run on.
TEST_F(GameHudTest, TheWeaponChoiceWaitsForAPickAndGoesBack) {
    Engine::SceneObject* panel = Find("UI/Canvas/Game");
    ASSERT_NE(panel, nullptr);
    auto* choice = panel->GetComponentInChildren<ChooseWeaponPanel>(true);
    ASSERT_NE(choice, nullptr);
    choice->OpenPanel();
    Frames(5);
    EXPECT_TRUE(Shown("UI/Canvas/Game/ChooseWeaponPanel/Card/Slot1/WaterMark"));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    Tap("HUD/PauseButton");
    EXPECT_FALSE(Shown("HUD/PausePanel")) << "no pause over the choice";
    Tap("UI/Canvas/Game/ChooseWeaponPanel/Card/BackButton");
    EXPECT_FALSE(Shown("UI/Canvas/Game/ChooseWeaponPanel"));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    Tap("HUD/PauseButton");
    EXPECT_TRUE(Shown("HUD/PausePanel")) << "the pause answers again";
}

class GameHudPictures : public Testing::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        SettledDevice();
        // A preset that draws the sky and the fog.
        QualityManager::ChangeQuality(QualityLvls::High, false);
        Start("Game", false);
        WaitUntilPlayable();
    }
    void TearDown() override {
        Engine::RenderSettings::Reset();
        PictureTest::TearDown();
    }
    // Pixels of the element's rectangle, within the picture, that pass the test.
    int CountIn(const std::string& path, bool (*test)(Pixel)) const {
        const Engine::Vector2 a = RectPoint(path, 0, 0), b = RectPoint(path, 1, 1);
        int n = 0;
        for (float y = std::max(a.y, 0.0f); y < std::min(b.y, float(height)); y += 1.0f)
            for (float x = std::max(a.x, 0.0f); x < std::min(b.x, float(width)); x += 1.0f)
                n += test(At({x, y}));
        return n;
    }
};

TEST_F(GameHudPictures, TheWinAndTheLosePanelsAreDrawnOverTheGame) {
    UIGame::Instance()->Win();
    Frames(20);
    Shoot("win.png");
    Engine::Transform& row = Find(Panels + "WinPanel/Card/Stars")->GetTransform();
    Expect("the first star", CentreOf(row.Children()[0]->GetSceneObject()), Amber);
    Expect("the second star", CentreOf(row.Children()[1]->GetSceneObject()), Amber);
    EXPECT_FALSE(Amber(At(CentreOf(row.Children()[2]->GetSceneObject())))) << "a hollow star";
    Expect("the levels button", RectPoint(Panels + "WinPanel/Card/LevelsButton", 0.1f, 0.5f),
           Amber);

    // The next start of the level ends in a loss.
    Start("Game", false);
    WaitUntilPlayable();
    UIGame::Instance()->Loose();
    Frames(20);
    Shoot("lose.png");
    Expect("the retry button", RectPoint(Panels + "LoosePanel/Card/RetryButton", 0.1f, 0.5f),
           Amber);
}

bool Markish(Pixel p) {
    return p.r > 180 && p.g > 120 && p.b < 170;
}

TEST_F(GameHudPictures, TheQuestMarkIsDrawnOverItsTargetWithItsDistance) {
    MarkTarget();
    Frames(10);
    Shoot("mark.png");
    EXPECT_GT(CountIn(QuestMark, Markish), 150) << "the pin";
    EXPECT_GT(CountIn(QuestMark + "/Distance",
                      [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }),
              20)
        << "the distance";
}

// The camera in the pool, the hero's sensor reporting the surface: the water's murk closes in.
class SurfaceReport : public Engine::Component {
public:
    void FixedUpdate() override {
        if (UnderwaterEffect* water = UnderwaterEffect::Instance())
            water->SetDepth(Content::Scenes::PoolSurface);
    }
};

TEST_F(GameHudPictures, UnderWaterTheFogAndTheBackgroundTakeTheWatersColour) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    CameraManager::Instance()->SetEnabled(false);
    camera->GetTransform().SetPosition({Content::Scenes::PoolX, 0.25f, Content::Scenes::PoolZ});
    camera->GetTransform().SetRotation(Engine::Quat::Euler(-12.0f, 60.0f, 0.0f));
    Frames(5);
    Shoot("dry.png");
    const Pixel sky = At({640, 700});

    Engine::SceneObject::Create("Sensor")->AddComponent<SurfaceReport>();
    Frames(10);
    ASSERT_TRUE(UnderwaterEffect::Instance()->EffectEnabled());
    Shoot("underwater.png");
    const Pixel water = At({640, 700});
    EXPECT_NE(sky.b, water.b);
    EXPECT_LT(water.r, 40);
    EXPECT_GT(water.b, water.r + 40) << "the water's blue-green";
    EXPECT_FLOAT_EQ(Engine::RenderSettings::FogEndDistance(),
                    Content::Scenes::UnderwaterFogDistance);
}

}  // namespace
