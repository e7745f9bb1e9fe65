// The hero's weapon set: which slot a weapon goes to, equipping shop weapons into slots and the
// saved loadout's keys, the drop to fists, temporary equips, the locked set, and the holder's
// melee damage upgrade.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Template.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/core/profile/BaseProfile.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/Loadout.h"
#include "game/economy/PlayerStoreProfile.h"
#include "tests/game/combat/WeaponFixture.h"

namespace {

using namespace Engine;
using Game::Items::GameItemWeapon;
using Game::Shop::Loadout;
using Game::Shop::PlayerStoreProfile;
using Game::Weapons::MeleeWeapon;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponController;
using Game::Weapons::WeaponSlotTypes;
using Game::Weapons::WeaponTypes;

constexpr const char* TestPistolTemplate = "TestPistol";
constexpr const char* TestBatTemplate = "TestBat";

// The set holds four slots: fists in slot 0, then melee, additional and main, the last three
// empty. Shop items, not live weapons, are what the tests equip, and the results are read from the
// slots, the weapon in hand and the saved profile.
class WeaponSetTest : public Testing::WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The templates have to be registered before Item runs at the end of SetUp, because Item
        // looks a template up and takes its weapon component on the spot. As in MakeGun, the
        // muzzle child is in place before the gun component is added.
        Template::Register(TestPistolTemplate, [](SceneObject& root) {
            SceneObject::Create("Muzzle")->GetTransform().SetParent(&root.GetTransform(), false);
            auto* gun = root.AddComponent<RangedWeapon>();
            gun->Type = WeaponTypes::Pistol;
            gun->AmmoCartridgeCapacity = 10;
        });
        Template::Register(TestBatTemplate, [](SceneObject& root) {
            auto* bat = root.AddComponent<MeleeWeapon>();
            bat->Type = WeaponTypes::Melee;
            bat->Damage = 20.0f;
        });
        // The current loadout is static and outlives a test. Without this reset a slot filled by
        // an earlier test would be reported as the previous item, and the first equip would not
        // return 0.
        PlayerStoreProfile::CurrentLoadout.reset();
        Hero();
        weapons = hero->GetWeaponController();
        SceneObject* fists = SceneObject::Create("Fists");
        fists->SetActive(false);
        hands = fists->AddComponent<MeleeWeapon>();
        // The slots are filled before the player is initialised below, so the controller starts
        // with the fists already in slot 0.
        weapons->WeaponSet.Slots = {{WeaponSlotTypes::None, hands},
                                    {WeaponSlotTypes::Melee, nullptr},
                                    {WeaponSlotTypes::Additional, nullptr},
                                    {WeaponSlotTypes::Main, nullptr}};
        hero->GetSceneObject()
            .GetComponent<Game::Character::CharacterController::PlayerInitializer>()
            ->Initialaize();
        // The two guns share one template and differ only by ID, so 8 or 9 in the loadout tells
        // which of them a slot holds.
        pistol = Item("Glock", 8, TestPistolTemplate);
        other = Item("Magnum", 9, TestPistolTemplate);
        bat = Item("Bat", 2, TestBatTemplate);
    }
    // Makes a shop item whose weapon is the component on the registered template. An unregistered
    // name is not handled here, as the lookup's result is used directly.
    GameItemWeapon* Item(const std::string& name, int id, const char* weaponTemplate) {
        auto* item = SceneObject::Create(name)->AddComponent<GameItemWeapon>();
        item->ID = id;
        item->Weapon = Template::Get(weaponTemplate)->GetComponent<Game::Weapons::Weapon>();
        return item;
    }
    // The item ID saved under the slot's key, read back from the profile and not from the loadout
    // in memory. It gives -100 both when no loadout was saved and when the key is absent, which
    // keeps those cases apart from 0, the value an emptied slot stores.
    static int Stored(int slot) {
        const auto saved = BaseProfile::ResolveValueWitoutDefault<Loadout>("Loadout");
        if (!saved) return -100;
        const int* id = saved->Weapons.Find(Loadout::KeyFromWeaponSlot(slot));
        return id ? *id : -100;
    }

    WeaponController* weapons = nullptr;
    // The weapon of slot 0, which the controller falls back to when the weapon in hand is dropped.
    MeleeWeapon* hands = nullptr;
    GameItemWeapon* pistol = nullptr;
    GameItemWeapon* other = nullptr;
    GameItemWeapon* bat = nullptr;
};

TEST_F(WeaponSetTest, EachWeaponTypeGoesToItsSlotType) {
    // One gun serves all the rows, so the slot follows from the Type field and not from the
    // weapon's class: a RangedWeapon typed Melee still goes to the melee slot. The last row casts
    // 42, a value none of the other rows uses, to show that an unrecognised type ends up in
    // Universal.
    const std::pair<WeaponTypes, WeaponSlotTypes> table[] = {
        {WeaponTypes::None, WeaponSlotTypes::None},
        {WeaponTypes::Melee, WeaponSlotTypes::Melee},
        {WeaponTypes::Pistol, WeaponSlotTypes::Additional},
        {WeaponTypes::SMG, WeaponSlotTypes::Additional},
        {WeaponTypes::Rifle, WeaponSlotTypes::Main},
        {WeaponTypes::Shotgun, WeaponSlotTypes::Main},
        {WeaponTypes::Heavy, WeaponSlotTypes::Heavy},
        {WeaponTypes::FireEyes, WeaponSlotTypes::FireEyes},
        {static_cast<WeaponTypes>(42), WeaponSlotTypes::Universal}};
    RangedWeapon& gun = MakeGun("Gun");
    for (auto [type, slot] : table) {
        gun.Type = type;
        EXPECT_EQ(WeaponController::GetTargetSlot(&gun), slot) << static_cast<int>(type);
    }
}

TEST_F(WeaponSetTest, ShotgunsAndRiflesTakeTheFirstOpenMainOrUniversalSlot) {
    auto* unlock = SceneObject::Create("SlotItem")->AddComponent<Game::Items::GameItem>();
    unlock->ID = 500;
    struct Case {
        const char* name;
        std::vector<WeaponSlotTypes> types;
        int lockedSlot;
        bool bought;
        int expected;
    };
    using S = WeaponSlotTypes;
    // Order in the set decides, not the closer match: in the first case Universal at index 2 wins
    // over Main at index 3. A slot with an unbought unlock item is passed over, so with index 1
    // locked the answer moves to 2, and buying the item brings it back to 1. With no fitting slot
    // the result is -1.
    const Case cases[] = {
        {"universal first", {S::None, S::Melee, S::Universal, S::Main}, -1, false, 2},
        {"main first", {S::None, S::Main, S::Universal}, -1, false, 1},
        {"unbought main skipped", {S::None, S::Main, S::Universal}, 1, false, 2},
        {"bought main taken", {S::None, S::Main, S::Universal}, 1, true, 1},
        {"nothing fits", {S::None, S::Melee, S::Additional}, -1, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& set = weapons->WeaponSet;
        set.Slots.clear();
        for (S type : c.types) set.Slots.push_back({type, nullptr});
        // A lockedSlot of -1 means that no slot needs buying, so the index is converted only after
        // the check.
        if (c.lockedSlot >= 0) set.Slots[static_cast<size_t>(c.lockedSlot)].BuyToUnlock = unlock;
        // Purchases are static and survive from case to case. Erasing the record first makes each
        // case depend on its own bought flag and not on the order of the table.
        Game::Shop::ShopManager::BoughtItemsCoins.erase(500);
        if (c.bought) Game::Shop::ShopManager::SetBIValue(500, 1);
        EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Main), c.expected);
    }
}

// The return value has three meanings: 0 when nothing was saved for the slot, the previous item's
// ID when there was one, and -1 when the equip is refused. Here slot 3 takes 8 and returns 0, then
// takes 9 and returns 8.
TEST_F(WeaponSetTest, EquippingSavesTheSlotsKeyAndTellsWhatItHeldBefore) {
    EXPECT_EQ(weapons->EquipWeapon(pistol, 3, false), 0) << "never saved";
    EXPECT_EQ(Stored(3), 8);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout->Weapons.Find("WeaponSlot3") != nullptr, true);
    EXPECT_EQ(weapons->EquipWeapon(other, 3, false), 8) << "the previous item";
    EXPECT_EQ(Stored(3), 9);
    // With four slots the valid indexes are 0 to 3, so 4 is the first one past the end and -1 the
    // first one before the start.
    EXPECT_EQ(weapons->EquipWeapon(pistol, 4, false), -1) << "no such slot";
    EXPECT_EQ(weapons->EquipWeapon(pistol, -1, false), -1);
    weapons->LockWeponSet();
    EXPECT_EQ(weapons->EquipWeapon(pistol, 3, false), -1) << "a locked set";
    weapons->UnEquipWeapon(3);
    EXPECT_EQ(Stored(3), 9) << "nothing emptied while locked";
    weapons->UnlockWeponSet();
    weapons->UnEquipWeapon(3);
    // Emptying a slot writes 0 under its key and does not remove the key; a missing key would read
    // as -100 here.
    EXPECT_EQ(Stored(3), 0);
    EXPECT_TRUE(weapons->WeaponSlotIsEmpty(3));
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlot3"), 3);
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlotX"), -1);
}

TEST_F(WeaponSetTest, EquippingIntoTheSlotInHandDropsToFistsUntilTheSlotIsChosenAgain) {
    weapons->EquipWeapon(pistol, 2, false);
    weapons->ChooseSlot(2);
    Weapon* first = weapons->CurrentWeapon();
    ASSERT_NE(first, hands);
    weapons->EquipWeapon(other, 2, false);
    EXPECT_EQ(weapons->CurrentWeapon(), hands) << "dropped to fists";
    // The new weapon is already in the slot but inactive. Only choosing the slot draws it, which
    // the same pointer in hand confirms below.
    Weapon* drawn = weapons->WeaponSet.Slots[2].WeaponInstance.Get();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->GetSceneObject().ActiveSelf()) << "not drawn yet";
    weapons->ChooseSlot(2);
    EXPECT_EQ(weapons->CurrentWeapon(), drawn);

    weapons->LockWeponSet();
    // Both ways of changing the weapon are tried, choosing the fists' slot and dropping to fists,
    // and the lock must stop each of them.
    weapons->ChooseSlot(0);
    weapons->ActivateFists();
    EXPECT_EQ(weapons->CurrentWeapon(), drawn) << "a locked set keeps the weapon in hand";
    weapons->UnlockWeponSet();
}

TEST_F(WeaponSetTest, ATemporaryWeaponNeverRunsOutAndStaysOutOfTheSavedLoadout) {
    weapons->EquipWeapon(pistol, 2, false);
    // The third argument makes the equip temporary. It still reports the 8 it replaces, but the
    // saved key keeps that 8 while the slot holds item 9.
    EXPECT_EQ(weapons->EquipWeapon(other, 2, true), 8);
    auto* lent = dynamic_cast<RangedWeapon*>(weapons->WeaponSet.Slots[2].WeaponInstance.Get());
    ASSERT_NE(lent, nullptr);
    EXPECT_FALSE(lent->IsFiniteAmmo);
    // Someone else saves the loadout (an ability, the shop): the lent gun is not written.
    PlayerStoreProfile::SaveLoadout();
    EXPECT_EQ(Stored(2), 8);
    // The answer is the lent gun's 9 although the profile still says 8, so the previous item is
    // not taken from the saved loadout.
    EXPECT_EQ(weapons->EquipWeapon(pistol, 2, false), 9) << "it held the lent gun";
    EXPECT_EQ(Stored(2), 8);
    // Lending again and then emptying the slot shows that the saved 8 does not come back: the slot
    // is stored as 0.
    weapons->EquipWeapon(other, 2, true);
    weapons->UnEquipWeapon(2);
    EXPECT_EQ(Stored(2), 0) << "a lent gun emptied stores an empty slot";
}

TEST_F(WeaponSetTest, TheHerosMeleeUpgradeMultipliesMeleeHitsOnly) {
    Game::Character::Stats::StatsMas row;
    row.stat = StatsList::MeleeWeaponDamage;
    // The same multiplier goes into every entry of the row, so the result does not depend on which
    // entry the hero's upgrade level picks.
    std::fill(row.values.begin(), row.values.end(), 1.5f);
    hero->stats.upgradeValues.m_Details.push_back(row);
    // The row was pushed straight into the stats, so the controller is told to update before any
    // hit is made.
    weapons->UpdatePlayerStats();
    HitEntity& thug = Target("Thug", Faction::Gang, {0, 1, 5});
    weapons->EquipWeapon(bat, 1, false);
    weapons->EquipWeapon(pistol, 2, false);
    // The bat's 20 becomes 20 * 1.5 = 30, while the pistol's 15 stays 15.
    for (auto [slot, expected] : {std::pair{1, 30.0f}, {2, 15.0f}}) {
        weapons->ChooseSlot(slot);
        Weapon* w = weapons->CurrentWeapon();
        w->Damage = slot == 1 ? 20.0f : 15.0f;
        // Health is read anew in each pass because the same thug takes both hits.
        const float before = thug.Health.Current;
        // The hit is raised through the event itself, so aim, cooldown and ammunition play no part
        // and only the controller's handling of the damage is measured.
        w->InflictDamageEvent.Invoke(w, hero, &thug, Vector3(0.0f), Vec3::Forward, 0.0f);
        EXPECT_FLOAT_EQ(before - thug.Health.Current, expected) << "slot " << slot;
    }
}

}  // namespace
