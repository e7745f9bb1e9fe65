// The weapons of the game scene, played as a player would: the hero steps up to the rack beside
// the start, takes a gun and one stack of its ammunition, sees its picture and count on the HUD,
// and shoots the dummies of the range down the street; the shots reach them through the
// targeting ray and the weapon controller, and draw tracers. With his fists, the rack's bat and
// knife he fights the dummies blow by blow, and the weapon keys switch what he holds. Drawn for
// real, the moments are kept in the folder named by OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/GameWeapons.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/player/Player.h"
#include "game/character/targeting/TargetManager.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/economy/ShopManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Content::Scenes::GunRackPosition;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponController;

class WeaponsSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless) {
        Game::Shop::ShopManager::ForgetBI();
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        weapons = hero->GetWeaponController();
        ASSERT_NE(weapons, nullptr);
    }
    // The hero steps into the pick zone of the stand, then turns to the range, the view behind.
    void TakeFrom(const std::string& stand) {
        const Vector3 zone = Find("GunRack/" + stand + "/PickZone")->GetTransform().Position();
        hero->GetTransform().SetPositionAndRotation({zone.x, 0.0f, zone.z},
                                                    Quat::Euler(0.0f, 90.0f, 0.0f));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(4);
        Press(KeyCode::R);
        Frames(30);
    }
    // The hero walks (is put) where the view's ray through the crosshair crosses the dummy at
    // its chest, as a player lines up a shot.
    void AimAt(int dummy) {
        const Vector3 chest =
            Find("DummyRange/Dummy" + std::to_string(dummy))->GetTransform().Position() +
            Vector3{0, 1.1f, 0};
        // The view tilted up until the crosshair meets chest height some way down the street.
        for (int i = 0; i < 60; ++i) {
            const Ray ray = Game::Character::CharacterController::TargetManager::Instance()
                                ->GetCameraScreenPointToRay();
            if (ray.direction.y > -0.05f) break;
            InputSystem::Current()->Play(InputScript().GamepadAxis(3, -0.4f));
            Frames(1);
        }
        InputSystem::Current()->Play(InputScript().GamepadAxis(3, 0.0f));
        Frames(2);
        for (int pass = 0; pass < 3; ++pass) {
            const Ray ray = Game::Character::CharacterController::TargetManager::Instance()
                                ->GetCameraScreenPointToRay();
            ASSERT_LT(ray.direction.y, 0.0f) << "the view looks down on the street";
            const float t = (chest.y - ray.origin.y) / ray.direction.y;
            const Vector3 at = ray.origin + ray.direction * t;
            Vector3 shift = chest - at;
            shift.y = 0.0f;
            hero->GetTransform().SetPosition(hero->GetTransform().Position() + shift);
            hero->rigidbody->SetVelocity(Vec3::Zero);
            Frames(20);
        }
    }
    void HoldFire(float seconds) {
        Keys([](InputScript& s) { s.MouseDown(0); });
        Seconds(seconds);
        Keys([](InputScript& s) { s.MouseUp(0); });
        Frames(2);
    }
    float DummiesHealth() const {
        float sum = 0.0f;
        for (int i = 1; i <= 5; ++i)
            sum += Find("DummyRange/Dummy" + std::to_string(i))
                       ->GetComponent<HitEntity>()
                       ->Health.Current;
        return sum;
    }
    // The hero squares up to the dummy, close enough for a blow, the view behind him.
    void SquareUpTo(int dummy) {
        const Vector3 at =
            Find("DummyRange/Dummy" + std::to_string(dummy))->GetTransform().Position();
        hero->GetTransform().SetPositionAndRotation(at - Vector3{0.85f, 0.0f, 0.0f},
                                                    Quat::Euler(0.0f, 90.0f, 0.0f));
        hero->rigidbody->SetVelocity(Vec3::Zero);
        Frames(4);
        Press(KeyCode::R);
        Frames(20);
    }
    static HitEntity& Dummy(int dummy) {
        return *Find("DummyRange/Dummy" + std::to_string(dummy))->GetComponent<HitEntity>();
    }
    static const Engine::Sprite* ButtonPicture() {
        return Find("UI/Canvas/Game/WeaponButton/WeaponImage")
            ->GetComponent<Engine::Image>()
            ->GetSprite()
            .get();
    }
    static Engine::Text& AmmoLabel() {
        return *Find("UI/Canvas/Game/WeaponButton/AmmoText")->GetComponent<Engine::Text>();
    }
    static std::string AmmoText() { return AmmoLabel().GetText(); }

    Player* hero = nullptr;
    WeaponController* weapons = nullptr;
};

TEST_F(WeaponsSceneTest, TheHeroTakesAPistolAndAShotgunFromTheRackAndShootsTheDummies) {
    Play(false);
    Frames(20);
    ASSERT_NE(weapons->CurrentWeapon(), nullptr) << "fists in hand from the start";
    EXPECT_FALSE(AmmoLabel().Enabled()) << "no count for the fists";

    TakeFrom("WeaponGlockStand");
    auto* pistol = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    EXPECT_TRUE(AmmoLabel().Enabled());
    EXPECT_EQ(pistol->WeaponNameInList, WeaponNameList::Glock);
    EXPECT_EQ(AmmoText(), "17 / 17") << "one stack of 34, a cartridge of 17 loaded";
    EXPECT_EQ(
        Find("UI/Canvas/Game/WeaponButton/WeaponImage")->GetComponent<Engine::Image>()->GetSprite(),
        pistol->image);

    AimAt(3);
    ASSERT_EQ(weapons->CurrentWeapon(), pistol) << "lining up took him past no other stand";
    const float before = DummiesHealth();
    HoldFire(2.0f);
    EXPECT_LT(DummiesHealth(), before) << "the pistol's shots reach the range";
    EXPECT_LT(pistol->ammoInCartridgeCount, 17);
    EXPECT_EQ(AmmoText(), std::to_string(pistol->ammoInCartridgeCount) + " / 17");
    Keys([](InputScript& s) { s.MouseDown(0); });
    Frames(3);
    Shoot("1-pistol-tracers.png");
    Keys([](InputScript& s) { s.MouseUp(0); });
    Frames(20);

    TakeFrom("WeaponShotgunStand");
    auto* shotgun = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(shotgun, nullptr);
    EXPECT_EQ(shotgun->WeaponNameInList, WeaponNameList::Shotgun);
    EXPECT_EQ(AmmoText(), "8 / 8");
    AimAt(2);
    const float beforeBlast = DummiesHealth();
    HoldFire(1.2f);
    EXPECT_LT(DummiesHealth(), beforeBlast);
    Shoot("2-shotgun.png");
}

TEST_F(WeaponsSceneTest, TheHeroFightsTheDummiesWithHisFistsABatThePistolAndAKnife) {
    Play(false);
    Frames(20);
    auto* fists = dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(fists, nullptr) << "fists in hand from the start";
    ASSERT_NE(fists->image, nullptr) << "the fists have a picture of their own";
    EXPECT_EQ(ButtonPicture(), fists->image.get());

    // Jabs and crosses: each blow of 10 lands inside its window, never on the dummy beside.
    SquareUpTo(3);
    Keys([](InputScript& s) { s.MouseDown(0); });
    Seconds(0.3f);
    Shoot("3-fists.png");
    Seconds(1.7f);
    Keys([](InputScript& s) { s.MouseUp(0); });
    Frames(30);
    const float punched = 100.0f - Dummy(3).Health.Current;
    EXPECT_GE(punched, 20.0f) << "a few of his blows reached the dummy";
    EXPECT_LE(punched, 50.0f) << "one hit per blow, one blow per 0.45 s";
    EXPECT_FLOAT_EQ(std::fmod(punched, 10.0f), 0.0f) << "whole blows of the fists' 10";
    EXPECT_EQ(Dummy(2).Health.Current, 100.0f);
    EXPECT_EQ(Dummy(4).Health.Current, 100.0f);

    // The bat goes to the melee slot and into his right hand.
    TakeFrom("WeaponBatStand");
    auto* bat = dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->WeaponNameInList, WeaponNameList::Bat);
    EXPECT_EQ(weapons->CurrentSlotIndex(), 1);
    EXPECT_EQ(ButtonPicture(), bat->image.get());
    EXPECT_FALSE(AmmoLabel().Enabled()) << "no count for a bat";
    ASSERT_NE(bat->GetTransform().Parent(), nullptr);
    EXPECT_EQ(bat->GetTransform().Parent()->Parent()->GetSceneObject().Name(), "hand.R");
    SquareUpTo(2);
    Keys([](InputScript& s) { s.MouseDown(0); });
    Seconds(0.3f);
    Shoot("4-bat.png");
    Seconds(1.5f);
    Keys([](InputScript& s) { s.MouseUp(0); });
    Frames(30);
    const float clubbed = 100.0f - Dummy(2).Health.Current;
    EXPECT_GE(clubbed, 22.0f) << "the bat's blows of 22 reached the dummy";
    EXPECT_FLOAT_EQ(std::fmod(clubbed, 22.0f), 0.0f);

    // The number keys, the wheel and the pad's Start switch among the slots that hold a weapon.
    TakeFrom("WeaponGlockStand");
    auto* pistol = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    Press(KeyCode::Alpha1);
    EXPECT_EQ(weapons->CurrentWeapon(), fists);
    EXPECT_EQ(ButtonPicture(), fists->image.get());
    Press(KeyCode::Alpha4);
    EXPECT_EQ(weapons->CurrentWeapon(), fists) << "an empty slot is passed over";
    Keys([](InputScript& s) { s.Scroll({0.0f, -1.0f}); });
    Frames(4);
    EXPECT_EQ(weapons->CurrentWeapon(), bat) << "the wheel down: the next slot";
    Press(KeyCode::JoystickButton7);
    EXPECT_EQ(weapons->CurrentWeapon(), pistol) << "Start: the next slot";
    Press(KeyCode::JoystickButton7);
    EXPECT_EQ(weapons->CurrentWeapon(), fists) << "past the last one, back to the fists";
    Keys([](InputScript& s) { s.Scroll({0.0f, 1.0f}); });
    Frames(4);
    EXPECT_EQ(weapons->CurrentWeapon(), pistol) << "the wheel up: back round to the pistol";
    EXPECT_EQ(ButtonPicture(), pistol->image.get());
    EXPECT_TRUE(AmmoLabel().Enabled());

    // The advert's reward: one stack of the pistol's ammunition.
    const int reserve = pistol->ReserveCount();
    hero->AddAmmoForCurrentWeapon();
    EXPECT_EQ(pistol->ReserveCount(), reserve + 34);
    Frames(2);
    EXPECT_EQ(AmmoText(),
              std::to_string(pistol->ammoInCartridgeCount) + " / " + std::to_string(reserve + 34));

    AimAt(4);
    ASSERT_EQ(weapons->CurrentWeapon(), pistol);
    const float before = Dummy(4).Health.Current;
    ASSERT_EQ(before, 100.0f);
    Keys([](InputScript& s) { s.MouseDown(0); });
    Seconds(0.5f);
    Shoot("5-pistol.png");
    Seconds(1.0f);
    Keys([](InputScript& s) { s.MouseUp(0); });
    Frames(2);
    EXPECT_LT(DummiesHealth(), before + 400.0f - punched - clubbed)
        << "the pistol's shots reach the range";

    // The knife takes the bat's place in the melee slot and stabs in blows of 26.
    TakeFrom("WeaponKnifeStand");
    auto* knife = dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->WeaponNameInList, WeaponNameList::Knife);
    EXPECT_EQ(weapons->CurrentSlotIndex(), 1);
    SquareUpTo(1);
    const float unhurt = Dummy(1).Health.Current;
    ASSERT_EQ(unhurt, 100.0f);
    // Short of a fourth stab, which would fell it.
    HoldFire(1.2f);
    Frames(30);
    const float stabbed = unhurt - Dummy(1).Health.Current;
    EXPECT_GE(stabbed, 26.0f);
    EXPECT_FLOAT_EQ(std::fmod(stabbed, 26.0f), 0.0f);
}

}  // namespace
