/*
 * Runs the HUD's weapon panel against a real weapon controller, from opening it to taking a
 * weapon. Opening sets the global time scale to 0 and the slot buttons take their look from the
 * controller's slots; a press changes the weapon in hand, closes the panel and lets time run
 * again. The panel, its buttons and the controller meet through scene-wide managers, so the hero
 * and the managers are built before a test opens the panel. Each button is tied to its slot only
 * by index.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/hud/ChooseWeaponPanel.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/hud/UIWeaponHelper.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;
using namespace Game::Weapons;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;

namespace {

// A hero with fists, a bat in the melee slot and an empty slot, the HUD and its weapon panel
// with a button per slot.
class ChooseWeaponPanelTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        SceneObject::Create("HUD")->AddComponent<UIGame>();
        SceneObject* hero = SceneObject::Create("Hero");
        weapons = hero->AddComponent<WeaponController>();
        Player* player = hero->AddComponent<Player>();
        fists = Weapon("Fists");
        bat = Weapon("Bat");
        bat->image = Sprite::Create(Texture2D::White(), {0, 0, 1, 1});
        // The slots are set before the controller's Initialization below, which leaves the fists
        // of slot 0 in hand.
        weapons->WeaponSet.Slots = {{WeaponSlotTypes::None, fists},
                                    {WeaponSlotTypes::Melee, bat},
                                    {WeaponSlotTypes::Main, nullptr}};
        player->InitializationWithoutHPAndAnimator();
        weapons->Initialization();
        SceneObject::Create("Players")->AddComponent<PlayerManager>()->Player = player;
        interactions =
            SceneObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();

        SceneObject* p = SceneObject::Create("ChooseWeaponPanel");
        panel = p->AddComponent<ChooseWeaponPanel>();
        SceneObject::Create("Weapons")->AddComponent<WeaponManager>()->chooseWeaponPanel = p;
        // One button for each of the three slots; the loop's bound, the slots array and the
        // WeaponSet above have to agree. Button and Image are added before the helper, whose
        // Button the tests read without ever assigning it.
        for (int i = 0; i < 3; ++i) {
            SceneObject* b = SceneObject::Create("Slot");
            b->GetTransform().SetParent(&p->GetTransform(), false);
            b->AddComponent<Button>();
            b->AddComponent<Image>();
            auto* helper = b->AddComponent<UIWeaponHelper>();
            helper->RelatedSlotIndex = i;
            helper->WeaponIcon = SceneObject::Create("Icon")->AddComponent<Image>();
            helper->EmptySlotIcon = empty;
            helper->WaterMark = SceneObject::Create("WaterMark");
            slots[i] = helper;
        }
        // The tests start from a closed panel. It is hidden only after its buttons are built, and
        // a frame then runs before the first check.
        p->SetActive(false);
        Frames(1);
    }
    // The time scale is global, so a test that ends with the panel open would leave the next one
    // with stopped time.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        SoundWorldTest::TearDown();
    }
    // The weapon is left inactive, so it becomes active only when the controller draws it. Inside
    // this class the name Weapon means this helper and not the weapon type.
    MeleeWeapon* Weapon(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        return o->AddComponent<MeleeWeapon>();
    }

    WeaponController* weapons = nullptr;
    MeleeWeapon* fists = nullptr;
    MeleeWeapon* bat = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    ChooseWeaponPanel* panel = nullptr;
    UIWeaponHelper* slots[3] = {};
    // Made from a different texture than the bat's picture, and compared by pointer, so the two
    // icons can't be mistaken for each other.
    SpritePtr empty = Sprite::Create(Texture2D::Black(), {0, 0, 1, 1});
};

TEST_F(ChooseWeaponPanelTest, ThePanelStopsTheGameWhileOpenAndNeverOpensInAVehicle) {
    interactions->inVehicle = true;
    panel->OpenPanel();
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // The same panel opens once the flag is cleared, which shows that the vehicle alone held it
    // back.
    interactions->inVehicle = false;
    panel->OpenPanel();
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    panel->ClosePanel();
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// Each button shows its slot as it is whenever the panel opens: the weapon's picture, or the
// empty slot's mark over a button that can't be pressed.
TEST_F(ChooseWeaponPanelTest, EachButtonShowsItsSlotAndAPressTakesThatWeapon) {
    panel->OpenPanel();
    // Frames still run while the time scale is 0, so the buttons can be brought up to date in the
    // stopped game.
    Frames(1);
    EXPECT_TRUE(slots[1]->Button->Interactable());
    EXPECT_EQ(slots[1]->WeaponIcon->GetSprite(), bat->image);
    EXPECT_FALSE(slots[1]->WaterMark->ActiveSelf());
    EXPECT_FALSE(slots[2]->Button->Interactable());
    EXPECT_EQ(slots[2]->WeaponIcon->GetSprite(), empty);
    EXPECT_TRUE(slots[2]->WaterMark->ActiveSelf());
    // An empty slot and a locked one are different states: this button can't be pressed because
    // the slot holds nothing, not because it must be unlocked.
    EXPECT_FALSE(slots[2]->SlotIsLocked());

    EXPECT_EQ(weapons->CurrentWeapon(), fists);
    // The handler is called directly, without a pointer event. One press has to swap the active
    // weapon objects, move the slot index to 1, close the panel and restart time.
    slots[1]->OnClick();
    EXPECT_EQ(weapons->CurrentWeapon(), bat);
    EXPECT_EQ(weapons->CurrentSlotIndex(), 1);
    EXPECT_TRUE(bat->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(fists->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf()) << "closed by the weapon manager";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // A locked set keeps the weapon in hand.
    weapons->WeaponSet.Locked = true;
    // The panel is already closed here, but the handler still runs, so it is the lock that keeps
    // the bat in hand.
    slots[0]->OnClick();
    EXPECT_EQ(weapons->CurrentWeapon(), bat);
}

}  // namespace
