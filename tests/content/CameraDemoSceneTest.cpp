// The camera demo as a player meets it: reachable by name, the hero walks to a clicked point of
// the ground under a white mark, the zombies come for him and strike, and his fall turns the
// camera to the death view until the reset, which sends them back to come for him afresh. Drawn
// for real, the ground is kept in the folder named by OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/demo/AIController.h"
#include "game/camera/demo/EnemyAI.h"
#include "game/camera/demo/HealthBar.h"
#include "game/camera/demo/RTSProjector.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Testing::Flat;
namespace Modes = Game::Character::Modes;
using Game::Character::AIController;
using Game::Character::EnemyAI;
using Game::Character::CharacterController::Human;

class CameraDemoSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        Start(Content::Scenes::CameraDemoSceneName, headless);
        ASSERT_EQ(Active(), "CameraDemo");
        SceneObject* o = Find("DemoHero");
        ASSERT_NE(o, nullptr);
        hero = o->GetComponent<Human>();
        walker = o->GetComponent<AIController>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(walker, nullptr);
        Frames(10);
    }
    // The ground under a screen point, as the click finds it.
    static Vector3 GroundAt(const Vector2& screen) {
        RaycastHit hit;
        EXPECT_TRUE(
            Physics::Raycast(Camera::Main()->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit));
        return hit.point;
    }
    void Click(const Vector2& at) {
        InputSystem::Current()->Play(
            InputScript().MouseMove(at).AtFrame(1).MouseDown(0).AtFrame(2).MouseUp(0));
        Frames(4);
    }
    Modes::Type ViewType() const {
        return CameraManager::Instance()->GetCurrentCameraMode()->Type();
    }

    Human* hero = nullptr;
    AIController* walker = nullptr;
};

TEST_F(CameraDemoSceneTest, TheHeroWalksToTheClickedGroundAndTheZombiesComeForHim) {
    EXPECT_TRUE(SceneManager::IsRegistered("CameraDemo"));
    Play(true);
    EXPECT_EQ(ViewType(), Modes::Type::RPG) << "from above";
    const Vector2 click{900.0f, 200.0f};
    const Vector3 goal = GroundAt(click);
    const Vector3 start = hero->GetTransform().Position();
    ASSERT_GT(Flat(goal, start), 3.0f);
    Click(click);
    EXPECT_LT(Flat(walker->TargetPos(), goal), 0.1f);
    const auto* mark = Game::Character::RTSProjector::Instance();
    ASSERT_NE(mark, nullptr);
    EXPECT_LT(Flat(mark->GetTransform().Position(), goal), 0.1f) << "the white mark on the spot";
    Seconds(4.0f);
    EXPECT_LT(Flat(hero->GetTransform().Position(), goal), Flat(start, goal) - 2.0f)
        << "walked towards the click";

    // Left standing, he is found and struck.
    float health = hero->Health.Current;
    for (int i = 0; i < 40 && hero->Health.Current == health; ++i) Seconds(0.5f);
    EXPECT_LT(hero->Health.Current, health) << "a zombie reached him";
    EXPECT_EQ(hero->LastDamageType, Game::Character::CharacterController::DamageType::Bullet);
    EXPECT_NEAR(Game::Character::HealthBar::Instance()->Health(),
                100.0f * hero->Health.Current / hero->Health.Max, 1e-3f);
    for (int i = 0; i < 120 && !hero->Dead; ++i) Seconds(0.5f);
    ASSERT_TRUE(hero->Dead);
    Frames(2);
    EXPECT_EQ(ViewType(), Modes::Type::Dead) << "the fallen hero is seen circling";
    Press(KeyCode::R);
    Frames(2);
    EXPECT_FALSE(hero->Dead) << "the reset raises him";
    EXPECT_EQ(ViewType(), Modes::Type::RPG) << "back to the view from above";
    // Raised amid the enemies that felled him, he gets a fresh start: they stepped back and
    // must come for him again, so a few seconds later he still stands unhurt.
    const auto enemies = World::Current().FindObjectsOfType<EnemyAI>();
    ASSERT_FALSE(enemies.empty());
    for (const EnemyAI* enemy : enemies)
        if (!enemy->Dead) {
            EXPECT_GT(Flat(enemy->GetTransform().Position(), hero->GetTransform().Position()),
                      10.0f);
        }
    Seconds(3.0f);
    EXPECT_FALSE(hero->Dead);
    EXPECT_EQ(hero->Health.Current, hero->Health.Max);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception, ""), 0);
}

// The demo ground drawn: the hero in his blue suit in the middle, the health bar on the left.
TEST_F(CameraDemoSceneTest, TheDemoGroundIsDrawn) {
    Play(false);
    Seconds(2.0f);
    Shoot("camera-demo.png");
    const Vector3 chest = Camera::Main()->WorldToScreenPoint(hero->GetTransform().Position() +
                                                             Vector3(0.0f, 1.3f, 0.0f));
    Expect("the hero's suit", {chest.x, chest.y},
           [](Testing::Pixel p) { return p.b > 150 && p.b > 2 * p.r; });
    const auto* bar = Game::Character::HealthBar::Instance();
    // GUI pixels count from the top.
    const Rect full = bar->FullRect(1280.0f, 720.0f);
    Expect("the health bar", {full.x + 25.0f, 720.0f - (full.y + 0.5f * full.height)},
           [](Testing::Pixel p) { return p.r > 170 && p.g < 60 && p.b < 60; });
}

}  // namespace
