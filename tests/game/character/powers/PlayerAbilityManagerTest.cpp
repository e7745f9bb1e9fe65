// The superpower slots: equipping into a filled slot, removing, the saved loadout and its
// reading back, and the skins that two abilities share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/powers/PlayerAbilityManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace {

using Game::Character::Superpowers::PlayerAbilityManager;
using Game::Items::GameItem;
using Game::Items::GameItemAbility;
using Game::Shop::Loadout;
using Game::Shop::PlayerStoreProfile;

// Records what its ability is told.
struct Power : GameItemAbility {
    // Item points this at the fixture's list. Enable and Disable use it unchecked, so a Power made
    // any other way must be given a list before it is slotted.
    std::vector<std::string>* calls = nullptr;
    void Enable() override { calls->push_back("on " + std::to_string(ID)); }
    void Disable() override { calls->push_back("off " + std::to_string(ID)); }
};

class PlayerAbilityManagerTest : public Testing::ProfileWorldTest {
protected:
    // The manager's slots and the current loadout are static and outlive a test. Both are emptied
    // here and again in TearDown, so no slot still refers to a Power of an earlier test.
    void SetUp() override {
        PlayerAbilityManager::Clear();
        PlayerStoreProfile::CurrentLoadout.reset();
        registry = Engine::SceneObject::Create("Items")->AddComponent<Game::Items::ItemsManager>();
    }
    void TearDown() override {
        PlayerAbilityManager::Clear();
        PlayerStoreProfile::CurrentLoadout.reset();
    }
    // Makes the power as a child of the registry's object, so a test that looks abilities up by ID
    // must create its items before it calls registry->Init().
    Power& Item(int id, bool active) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Power" + std::to_string(id));
        o->GetTransform().SetParent(&registry->GetTransform(), false);
        auto* p = o->AddComponent<Power>();
        p->ID = id;
        p->IsActive = active;
        p->calls = &calls;
        return *p;
    }
    // Reads the profile, not CurrentLoadout, so a test sees what was really written. With nothing
    // stored it gives a default Loadout, whose rows hold only zeros.
    static Loadout Stored() {
        return BaseProfile::ResolveValueWitoutDefault<Loadout>("Loadout").value_or(Loadout{});
    }

    Game::Items::ItemsManager* registry = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PlayerAbilityManagerTest, AnAbilityInAFilledSlotTurnsTheOldOneOffAndBothRowsAreSaved) {
    Power& rope = Item(11, true);
    Power& kick = Item(12, true);
    Power& landing = Item(21, false);
    // The active flag picks the list: rope and kick compete for active slot 1, while landing goes
    // to passive slot 4 and disturbs neither.
    PlayerAbilityManager::AddAbility(rope, 1);
    PlayerAbilityManager::AddAbility(landing, 4);
    PlayerAbilityManager::AddAbility(kick, 1);
    // The order matters: the ability leaving slot 1 is switched off before its successor is
    // switched on.
    EXPECT_EQ(calls, (std::vector<std::string>{"on 11", "on 21", "off 11", "on 12"}));
    // A slot is saved as the ID of its ability and an empty one as 0, so 12 in slot 1 gives {0,
    // 12, 0}.
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 12, 0}));
    EXPECT_EQ(Stored().PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 21}));
    EXPECT_TRUE(PlayerAbilityManager::IsAbilityAdded(kick));
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(rope));
    // The index counts within the ability's own list, and -1 means it is in no slot.
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(landing), 4);
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(rope), -1);
}

TEST_F(PlayerAbilityManagerTest, RemovingAnAbilityInNoSlotStillStoresTheLoadout) {
    Power& kick = Item(12, true);
    Power& rope = Item(11, true);
    PlayerAbilityManager::AddAbility(kick, 0);
    // Wipes what AddAbility stored, so the row read below can come only from the RemoveAbility
    // call, although rope was never slotted.
    BaseProfile::ClearValue("Loadout");
    PlayerAbilityManager::RemoveAbility(rope);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{12, 0, 0}));
    PlayerAbilityManager::RemoveAbility(kick);
    EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(calls.back(), "off 12");
}

TEST_F(PlayerAbilityManagerTest, TheSavedSlotsComeBackByIdAndAreEnabledInOrder) {
    Power& fly = Item(13, true);
    Item(22, false);
    registry->Init();
    PlayerStoreProfile::CurrentLoadout.emplace();
    // Slot 1 names the same ability that slot 0 is given by hand below, so fly ends up in two
    // slots.
    PlayerStoreProfile::CurrentLoadout->ActiveSuperpowers = {0, 13, 999};
    // The sixth entry goes beyond the five passive slots, and loading has to get past it without
    // harm.
    PlayerStoreProfile::CurrentLoadout->PasiveSuperpowers = {22, 0, 0, 0, 0, 7};
    // Set directly and not through AddAbility, so nothing is enabled or recorded yet.
    PlayerAbilityManager::ActiveAbilities[0] = &fly;
    PlayerAbilityManager::LoadAbilities();
    // 0 keeps what the slot held; an ID the registry lacks empties it.
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].Get(), &fly);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].Get(), &fly);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].Get(), nullptr);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[0]->ID, 22);
    PlayerAbilityManager::EnableEbilities();
    // Active slots come before passive ones, and fly is enabled once for each slot it fills. No
    // further entries means that LoadAbilities itself enabled nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"on 13", "on 13", "on 22"}));
}

TEST_F(PlayerAbilityManagerTest, ASkinSharedWithAnotherSlottedAbilityStaysOn) {
    Engine::SceneObject* suit = Engine::SceneObject::Create("Suit");
    auto* skin = suit->AddComponent<GameItem>();
    skin->ID = 300;
    Power& fly = Item(13, true);
    Power& landing = Item(21, false);
    fly.RelatedSkins = {skin};
    landing.RelatedSkins = {skin};
    PlayerAbilityManager::AddAbility(fly, 0);
    // Slot 0 again, but of the passive list, so fly stays in its own slot.
    PlayerAbilityManager::AddAbility(landing, 0);
    // While landing is slotted and lists skin 300, the skin may not go with fly. Once landing is
    // removed it may, even though fly is still slotted: the ability asked about does not count as
    // a user.
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(*skin, fly));
    PlayerAbilityManager::RemoveAbility(landing);
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(*skin, fly));
}

TEST_F(PlayerAbilityManagerTest, AStoredLoadoutReadsBackWithItsSkinKeys) {
    PlayerStoreProfile::LoadLoadout();
    // With no loadout stored, loading warns once and builds a new one that already holds its skin
    // keys and three active rows, so index 2 below is valid.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Cant find saved loadout. Creating new one."),
              1);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout->Skin.Count(), 24u);
    PlayerStoreProfile::CurrentLoadout->ActiveSuperpowers[2] = 5;
    PlayerStoreProfile::SaveLoadout();
    // Dropping the copy in memory forces the next load to take the 5 from the profile.
    PlayerStoreProfile::CurrentLoadout.reset();
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout->ActiveSuperpowers, (std::vector<int>{0, 0, 5}));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout->Skin["UpperLegsID"], 0);
}

}  // namespace
