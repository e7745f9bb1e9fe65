// The hero's progression and powers in the game scene, played as a player would: experience
// raises his level, a point bought on the upgrade screen raises his health, the telekinesis key
// lifts a crate of the prop yard and throws it, and the super kick's button launches a box.
// Drawn for real, the moments are kept in the folder named by OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/powers/Telekinesis.h"
#include "game/character/stats/LevelManager.h"
#include "game/character/stats/StatsManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInfoManager;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::Superpowers::SuperKick;
using QuelmGame::Character::Telekinesis;

class PowersSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
    }
    // The hero stands at the place facing the heading, the view behind him.
    void StandAt(const Vector3& at, float heading) {
        hero->GetTransform().SetPositionAndRotation(at, Quat::Euler(0.0f, heading, 0.0f));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(2);
        Press(KeyCode::R);
        Frames(40);
    }
    // The right stick tilted for a moment: the view looks down (positive) or up.
    void Look(float down, int frames) {
        InputSystem::Current()->Play(InputScript().GamepadAxis(3, down));
        Frames(frames);
        InputSystem::Current()->Play(InputScript().GamepadAxis(3, 0.0f));
        Frames(2);
    }
    Rigidbody& Prop(const std::string& name) const {
        return *Find("PropYard/" + name)->GetComponent<Rigidbody>();
    }
    static std::string Text(const std::string& path) {
        return Find(path)->GetComponent<Engine::Text>()->GetText();
    }

    Player* hero = nullptr;
};

TEST_F(PowersSceneTest, TheHeroLevelsUpBuysHealthLiftsAndThrowsACrateAndKicksABox) {
    Play(false);
    Frames(30);
    // Experience from the game's sources: three levels at once and a point for each.
    Game::Character::Stats::LevelManager::Instance()->AddExperience(5000, false);
    Frames(5);
    EXPECT_EQ(PlayerInfoManager::Level(), 4);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 3);
    EXPECT_TRUE(Shown("UI/Canvas/Game/Main/Values/LevelUpButton"))
        << "the badge of points to spend";
    Shoot("1-level-up.png");
    EXPECT_TRUE(Shown("UpgradeHUD/LevelUpEffect")) << "the banner of the level-up";
    ASSERT_TRUE(Until(3.0f, [] { return !Shown("UpgradeHUD/LevelUpEffect"); })) << "it ends";

    Tap("UpgradeHUD/UpgradesButton");
    ASSERT_TRUE(Shown("UpgradeHUD/UpgradeScreen"));
    Shoot("2-upgrade-screen.png");
    Tap("UpgradeHUD/UpgradeScreen/Card/GroupHERO/Health/UpgradeButton");
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 2);
    EXPECT_EQ(Game::Character::Stats::StatsManager::GetStat(StatsList::Health), 1);
    EXPECT_FLOAT_EQ(hero->Health.Max, 125.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 125.0f);
    EXPECT_FLOAT_EQ(Find("UpgradeHUD/UpgradeScreen/Card/GroupHERO/Health/Level")
                        ->GetComponent<Slider>()
                        ->Value(),
                    1.0f);
    Shoot("3-health-bought.png");
    Tap("UpgradeHUD/UpgradeScreen/Card/CloseButton");
    EXPECT_FALSE(Shown("UpgradeHUD/UpgradeScreen"));

    // The crate of the yard, lifted with the key and thrown along the aim.
    Rigidbody& crate = Prop("Crate");
    const Vector3 cratePlace = crate.GetTransform().Position();
    StandAt(cratePlace + Vector3(0.0f, -0.4f, 5.0f), 180.0f);
    auto* power = hero->GetSceneObject().GetComponent<Telekinesis>();
    ASSERT_NE(power, nullptr);
    Look(1.0f, 10);
    Shoot("4-aim-at-crate.png");
    ASSERT_TRUE(Until(1.0f, [&] { return power->CheckTarget(); }));
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/Walk/TelekinesisButton"));
    Press(KeyCode::T);
    ASSERT_EQ(power->Target(), &crate.GetSceneObject());
    const float stamina = hero->stats.stamina.Current;
    Frames(60);
    EXPECT_GT(crate.GetTransform().Position().y, 1.0f) << "held up before the hero";
    EXPECT_LT(hero->stats.stamina.Current, stamina - 20.0f);
    Shoot("5-crate-held.png");
    // Let go with the on-screen button this time.
    Tap("UI/Canvas/Game/Controls/Character/Walk/TelekinesisButton");
    EXPECT_EQ(power->Target(), nullptr);
    EXPECT_GT(Vec3::Magnitude(crate.Velocity()), 8.0f) << "thrown";
    Frames(30);
    Shoot("6-crate-thrown.png");

    // The box of the yard stands fast until the super kick's button launches it.
    SceneObject* box = Find("PropYard/KickBox");
    const Vector3 boxPlace = box->GetTransform().Position();
    StandAt(Vector3(boxPlace.x, 0.0f, boxPlace.z + 1.9f), 180.0f);
    const std::string button = "UI/Canvas/Game/Controls/Character/Walk/SuperKickButton";
    ASSERT_TRUE(Until(1.0f, [&] { return Shown(button); }));
    Shoot("7-kick-button.png");
    const float before = hero->stats.stamina.Current;
    Tap(button);
    EXPECT_NEAR(hero->stats.stamina.Current, before - 50.0f, 1.0f);
    EXPECT_FALSE(Shown(button)) << "cooling down";
    ASSERT_TRUE(Until(1.0f, [&] { return box->GetComponent<Rigidbody>() != nullptr; }));
    Frames(3);
    const Vector3 v = box->GetComponent<Rigidbody>()->Velocity();
    EXPECT_LT(v.z, -5.0f) << "launched ahead of the hero";
    EXPECT_GT(v.y, 1.0f);
    Frames(12);
    Shoot("8-box-kicked.png");

    // After the cooldown the key kicks the barrel beside it.
    Rigidbody& barrel = Prop("Barrel");
    const Vector3 barrelPlace = barrel.GetTransform().Position();
    StandAt(Vector3(barrelPlace.x, 0.0f, barrelPlace.z + 1.6f), 180.0f);
    hero->stats.stamina.Setup();
    ASSERT_TRUE(Until(3.5f, [&] { return Shown(button); }));
    Press(KeyCode::K);
    ASSERT_TRUE(Until(1.0f, [&] { return barrel.Velocity().z < -5.0f; }));
}

}  // namespace
