// The hero's laser eyes in the game scene as a player uses them: the key opens them, Fire
// shoots their two beams on his stamina, the key closes them again; the HUD has their button.
// The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/combat/WeaponController.h"
#include "game/combat/laser/FireEyes.h"
#include "game/combat/laser/LaserTracer.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Weapons::FireEyes;
using Game::Weapons::FireEyesTracer;

class LaserEyesSceneTest : public Testing::PictureTest {};

TEST_F(LaserEyesSceneTest, TheKeyOpensTheEyesFireShootsTwoBeamsOnStaminaAndTheKeyClosesThem) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    auto* weapons = hero->GetWeaponController();
    ASSERT_NE(weapons, nullptr);
    ASSERT_TRUE(Shown("UI/Canvas/Game/Controls/Character/Walk/LaserEyesButton"));
    Press(KeyCode::R);
    Frames(30);
    Press(KeyCode::L);
    auto* eyes = dynamic_cast<FireEyes*>(weapons->CurrentWeapon());
    ASSERT_NE(eyes, nullptr) << "the eyes are open";
    hero->stats.stamina.RegenPerSecond = 0.0f;
    const float stamina = hero->stats.stamina.Current;
    Keys([](InputScript& s) { s.MouseDown(0); });
    Frames(20);
    auto* tracer = eyes->GetComponent<FireEyesTracer>();
    ASSERT_NE(tracer, nullptr);
    ASSERT_NE(tracer->CurrentLaser(), nullptr) << "a beam from the first eye";
    ASSERT_NE(tracer->SecondLaser(), nullptr) << "and from the second";
    EXPECT_GE(tracer->CurrentLaser()->PositionCount(), 2);
    Shoot("1-laser-eyes.png");
    Keys([](InputScript& s) { s.MouseUp(0); });
    Frames(2);
    EXPECT_LE(hero->stats.stamina.Current, stamina - 2.0f) << "two stamina a shot at level 0";
    Frames(40);
    EXPECT_EQ(tracer->CurrentLaser()->PositionCount(), 0) << "the beams go";

    // On a desktop the on-screen buttons are hidden: the key closes them as well.
    Press(KeyCode::L);
    EXPECT_EQ(dynamic_cast<FireEyes*>(weapons->CurrentWeapon()), nullptr) << "closed";
}

}  // namespace
