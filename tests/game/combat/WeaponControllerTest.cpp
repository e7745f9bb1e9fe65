// The hero's weapon controller as the holder of a gun: the shot waits for the animation's
// cycle, the controller turns the weapon's hit into damage and keeps the HUD's count and picture.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponController.h"
#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Weapons::WeaponController;
using Game::Weapons::WeaponSlotTypes;

class WeaponControllerTest : public Testing::WeaponTest {
protected:
    // The hero at the origin facing +z, the camera behind him, a pistol in his second slot.
    void SetUp() override {
        WeaponTest::SetUp();
        Hero({0, 0, 0});
        CameraAt({0.6f, 1.4f, -3.0f});
        weapons = hero->GetWeaponController();
        weapons->AmmoText = SceneObject::Create("AmmoText")->AddComponent<Engine::Text>();
        weapons->WeaponImage = SceneObject::Create("WeaponImage")->AddComponent<Engine::Image>();
        SceneObject* hands = SceneObject::Create("Fists");
        hands->SetActive(false);
        SceneObject* hold = SceneObject::Create("Hold");
        hold->GetTransform().SetParent(&hero->GetTransform(), false);
        hold->GetTransform().SetLocalPosition({0.3f, 1.3f, 0.4f});
        pistol = &MakeGun("Glock", hold);
        pistol->Damage = 15.0f;
        pistol->AttackDelay = 0.3f;
        pistol->AmmoCartridgeCapacity = 10;
        pistol->AmmoOutOfCartridgeCount = 20;
        pistol->GetSceneObject().SetActive(false);
        weapons->WeaponSet.Slots = {{WeaponSlotTypes::None, nullptr},
                                    {WeaponSlotTypes::Additional, pistol}};
        hero->GetSceneObject()
            .GetComponent<Game::Character::CharacterController::PlayerInitializer>()
            ->Initialaize();
        Steps(1);
    }

    WeaponController* weapons = nullptr;
    RangedWeapon* pistol = nullptr;
};

TEST_F(WeaponControllerTest, TheShotWaitsForTheCycleAndTheControllerAppliesItsDamage) {
    HitEntity& thug = Target("Thug", Faction::Gang, {0.6f, 1.4f, 12.0f});
    Steps(1);
    weapons->AttackWithWeapon();
    Steps(1);
    EXPECT_TRUE(log.Contains("Unsupported attack method!")) << "a cycle before any request";

    weapons->ChooseSlot(1);
    ASSERT_EQ(weapons->CurrentWeapon(), pistol);
    EXPECT_EQ(weapons->AmmoText->GetText(), "10 / 10") << "drawn empty, loaded from 20 at once";
    EXPECT_TRUE(weapons->AmmoText->Enabled());
    EXPECT_EQ(weapons->WeaponImage->GetSprite(), pistol->image);
    Steps(1);

    weapons->Attack();
    weapons->AttackWithWeapon();
    EXPECT_FLOAT_EQ(thug.Health.Current, thug.Health.Max) << "the shot runs with the delayed calls";
    Steps(1);
    EXPECT_FLOAT_EQ(thug.Health.Current, thug.Health.Max - 15.0f);
    EXPECT_EQ(thug.LastHitOwner.Get(), hero) << "credited to the hero";
    EXPECT_EQ(weapons->AmmoText->GetText(), "9 / 10");

    // The request stays: the next cycle after the delay shoots again.
    StepSeconds(0.3f);
    weapons->AttackWithWeapon();
    Steps(1);
    EXPECT_FLOAT_EQ(thug.Health.Current, thug.Health.Max - 30.0f);

    weapons->ActivateFists();
    EXPECT_FALSE(weapons->AmmoText->Enabled()) << "no count without a gun";
    EXPECT_EQ(pistol->ammoInCartridgeCount, 0) << "put away: its cartridge back in the reserve";
    EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 18);
}

}  // namespace
