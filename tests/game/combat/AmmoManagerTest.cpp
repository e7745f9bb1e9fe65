// The hero's ammunition pools: one per type, shared by its guns, kept in the shop's table; a
// pick-up is stored at once and every pool on pause and quit; an energy pool is his stamina.
#include <gtest/gtest.h>

#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Shop::ShopManager;
using Game::Weapons::AmmoTypes;

// Every test starts with a hero already made. Guns are built as children of his object, so they
// draw on the shared pools instead of being loose weapons.
class AmmoManagerTest : public Testing::WeaponTest {
protected:
    // A gun of the type in the hero's hands, made current as a holder does.
    RangedWeapon& HeroGun(const std::string& name, AmmoTypes type) {
        RangedWeapon& gun = MakeGun(name, &hero->GetSceneObject());
        gun.AmmoType = type;
        // The capacity has to be set before Init, because Init is what loads the empty cartridge.
        gun.AmmoCartridgeCapacity = 10;
        Steps(1);
        gun.Init();
        return gun;
    }
    void SetUp() override {
        WeaponTest::SetUp();
        Hero();
    }
};

TEST_F(AmmoManagerTest, GunsOfOneTypeShareTheirPoolAndStoreItWhenTheyReloadOrArePutAway) {
    // Stored before the pool is made, so the pool starts from 45. The first gun takes 10 and
    // leaves 35, the second takes 10 more and leaves 25.
    ShopManager::SetBIValue(200, 45);
    JointAmmoContainer& pool = Pool(AmmoTypes::mm9, 200, 34);
    RangedWeapon& pistol = HeroGun("Glock", AmmoTypes::mm9);
    EXPECT_EQ(pistol.AmmoContainer.Get(), &pool);
    EXPECT_EQ(pistol.ammoInCartridgeCount, 10) << "drawn empty, loaded at once";
    EXPECT_EQ(pool.AmmoCount(), 35);
    RangedWeapon& uzi = HeroGun("Uzi", AmmoTypes::mm9);
    EXPECT_EQ(uzi.ammoInCartridgeCount, 10);
    EXPECT_EQ(pool.AmmoCount(), 25) << "the second gun's load came from the same pool";
    EXPECT_EQ(pistol.AmmoCountText(), "10 / 25");
    EXPECT_EQ(ShopManager::GetBIValue(200, false), 25) << "stored by the reload";

    uzi.ammoInCartridgeCount = 4;
    // Putting the gun away returns its 4 rounds, so 25 becomes 29. The pistol's 10 are still in
    // its own cartridge and count in neither number.
    uzi.DeInit();
    EXPECT_EQ(uzi.ammoInCartridgeCount, 0);
    EXPECT_EQ(pool.AmmoCount(), 29);
    EXPECT_EQ(ShopManager::GetBIValue(200, false), 29) << "stored when put away";
}

TEST_F(AmmoManagerTest, APickUpAddsAStackStoredAtOnceAndNothingWithoutAPool) {
    JointAmmoContainer& pool = Pool(AmmoTypes::cal12, 204, 16);
    // The pool was made with a stack of 16 and nothing stored, so one pick-up brings it from 0 to
    // 16.
    ammo->AddAmmo(AmmoTypes::cal12);
    EXPECT_EQ(pool.AmmoCount(), 16);
    // Quitting now keeps it: the next game reads it back.
    ShopManager::ForgetBI();
    EXPECT_EQ(ShopManager::GetBIValue(204, false), 16);

    // Neither type has a pool. The pick-up must not create one, nor write a count to the shop's
    // table.
    ammo->AddAmmo(AmmoTypes::Rocket);
    ammo->AddAmmo(AmmoTypes::None);
    EXPECT_EQ(ammo->GetContainer(AmmoTypes::Rocket), nullptr);
    EXPECT_EQ(ShopManager::GetBIValue(205, false), 0) << "never bought: nothing to add to";

    // A change in memory by a shot or a reload is stored on pause and on quit.
    for (const char* moment : {"pause", "quit"}) {
        SCOPED_TRACE(moment);
        // SetAmmoCount changes the pool in memory only. The pause case goes from 16 to 19 and the
        // quit case from 19 to 22, so a value left by the first cannot pass for the second.
        pool.SetAmmoCount(pool.AmmoCount() + 3);
        const int expected = pool.AmmoCount();
        if (std::string(moment) == "pause")
            ammo->OnApplicationPause(true);
        else
            ammo->OnApplicationQuit();
        // Drops the values held in memory, so the next read shows what was really stored.
        ShopManager::ForgetBI();
        EXPECT_EQ(ShopManager::GetBIValue(204, false), expected);
    }
}

TEST_F(AmmoManagerTest, AnItemMakesThePoolOfItsTypeNamedAfterTheTypeOnce) {
    SceneObject* items = SceneObject::Create("Items");
    auto* nine = items->AddComponent<Game::Items::GameItemAmmo>();
    nine->ID = 300;
    nine->AmmoType = AmmoTypes::mm9;
    nine->ShopVariables.PerStackAmount = 30;
    nine->Init();
    JointAmmoContainer* pool = ammo->GetContainer(AmmoTypes::mm9);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetSceneObject().Name(), "mm9");
    EXPECT_EQ(pool->GetTransform().Parent(), &ammo->GetTransform());
    EXPECT_EQ(pool->AmmoCount(), 30) << "a stack until the stored count is read";
    // A second Init finds the pool by its type and adds no other.
    nine->Init();
    EXPECT_EQ(ammo->Containers().size(), 1u);
    ShopManager::SetBIValue(300, 12);
    // Writing the table does not touch the pool; UpdateAmmo is what reads the 12 back into it.
    ammo->UpdateAmmo(AmmoTypes::mm9);
    EXPECT_EQ(pool->AmmoCount(), 12) << "bought in the shop, read back";
    // The pool already exists, so adding the item puts one stack on top: 12 + 30 = 42.
    ammo->AddContainer(nine);
    EXPECT_EQ(pool->AmmoCount(), 42);
}

TEST_F(AmmoManagerTest, AnEnergyPoolOfTheHeroCountsHisStamina) {
    auto& battery = Pool<EnergyAmmoContainer>(AmmoTypes::Battery, 208, 1);
    EXPECT_EQ(battery.AmmoCount(), 0) << "not the hero's: its own count";
    SceneObject* o = SceneObject::Create("HeroBattery");
    o->SetActive(false);
    auto* mine = o->AddComponent<EnergyAmmoContainer>();
    // Set while the object is off, so the component already belongs to the player when it is
    // activated.
    mine->IsPlayer = true;
    o->SetActive(true);
    hero->stats.stamina.Current = 37.8f;
    // Stamina is a fraction but shots are whole: 37.8 counts as 37, cut off and not rounded up to
    // 38.
    EXPECT_EQ(mine->AmmoCount(), 37);
}

TEST_F(AmmoManagerTest, QuittingPutsTheGunInHandAwaySoItsCartridgeIsStoredWithItsPool) {
    JointAmmoContainer& pool = Pool(AmmoTypes::mm9, 200, 34);
    ammo->AddAmmo(AmmoTypes::mm9);
    RangedWeapon& pistol = MakeGun("Glock", &hero->GetSceneObject());
    pistol.AmmoType = AmmoTypes::mm9;
    pistol.AmmoCartridgeCapacity = 10;
    pistol.GetSceneObject().SetActive(false);
    auto* weapons = hero->GetWeaponController();
    // The only slot has the type None and holds the pistol, so ActivateFists draws it. Drawing
    // loads 10 of the 34 rounds and stores the remaining 24.
    weapons->WeaponSet.Slots = {{Game::Weapons::WeaponSlotTypes::None, &pistol}};
    weapons->ActivateFists();
    ASSERT_EQ(weapons->CurrentWeapon(), &pistol);
    EXPECT_EQ(pistol.ammoInCartridgeCount, 10);
    EXPECT_EQ(ShopManager::GetBIValue(200, false), 24) << "stored by the load";
    // Storing the pool alone would keep 24 and lose the 10 in the cartridge. The gun is put away
    // first, so its rounds are back in the pool when the count is stored.
    info->OnApplicationQuit();
    EXPECT_EQ(pistol.ammoInCartridgeCount, 0);
    EXPECT_EQ(pool.AmmoCount(), 34);
    ShopManager::ForgetBI();
    EXPECT_EQ(ShopManager::GetBIValue(200, false), 34) << "the next game finds every shot";
}

}  // namespace
