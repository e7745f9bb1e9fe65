// Kill combos in the game scene as a player sees them: three kills in a row bring the banner
// over the HUD with its time running down, and the reward of the third kill.
// The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/combos/ComboManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

class CombosSceneTest : public Testing::PictureTest {};

TEST_F(CombosSceneTest, ThreeKillsInARowShowTheBannerAndBringTheReward) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(ComboManager::Instance(), nullptr);
    EXPECT_FALSE(Shown("UI/Canvas/Game/Main/ComboPanel")) << "no combo yet";
    const Vector3 at = hero->GetTransform().Position();
    const int experience = Game::Character::PlayerInfoManager::Experience();
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = SceneObject::Create("Thug" + std::to_string(i));
        o->GetTransform().SetPosition(at + Vector3{3.0f, 0.0f, static_cast<float>(i) - 1.0f});
        auto* thug = o->AddComponent<HitEntity>();
        thug->Faction = Faction::Gang;
        thug->Initialization(true);
        thug->KilledByAbillity = WeaponNameList::SuperKick;
        thug->OnHit(DamageType::MeleeHit, hero, 1000.0f, o->GetTransform().Position(), Vec3::Right,
                    0.0f);
        ASSERT_TRUE(thug->Dead);
        Frames(20);
    }
    ASSERT_TRUE(Shown("UI/Canvas/Game/Main/ComboPanel"));
    EXPECT_EQ(Find("UI/Canvas/Game/Main/ComboPanel/ComboText")->GetComponent<Text>()->GetText(),
              "X3 COMBO with SuperKick");
    const float left =
        Find("UI/Canvas/Game/Main/ComboPanel/ComboTime")->GetComponent<Slider>()->Value();
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(left, 1.0f) << "the window runs down";
    // Three kills' experience, and the reward of the third: 15 % of a kill's.
    EXPECT_EQ(Game::Character::PlayerInfoManager::Experience() - experience, 3 * 100 + 15);
    Shoot("1-combo-banner.png");
    Expect("the banner's amber text", RectPoint("UI/Canvas/Game/Main/ComboPanel/ComboTime", 0.1f),
           Testing::Amber);
}

}  // namespace
