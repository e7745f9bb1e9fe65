/*
 * Draws one weapon slot's button and passes its press on to the player's weapon controller. Every
 * refresh and press looks that controller up anew through PlayerManager, so a change of body needs
 * no notice here. The picture is redrawn when the component is enabled or UpdateImage is called,
 * not every frame, so a weapon change shows only after one of these.
 */
#include "game/controls/hud/UIWeaponHelper.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/WeaponManager.h"

void UIWeaponHelper::Start() {
    TakeOwnParts();
}

// Fills only the links still unset, so repeated calls keep those already made.
void UIWeaponHelper::TakeOwnParts() {
    if (!Button) Button = GetComponent<Engine::Button>();
    if (!ButtonIcon) ButtonIcon = GetComponent<Engine::Image>();
}

void UIWeaponHelper::OnEnable() {
    UpdateImage();
}

// The current body's weapons: the hero's, or those of the form it took.
Game::Weapons::WeaponController* UIWeaponHelper::PlayerWeapons() const {
    auto* players = Game::Character::CharacterController::PlayerManager::Instance();
    auto* player = players ? players->Player.Get() : nullptr;
    return player ? player->GetWeaponController() : nullptr;
}

const Game::Weapons::WeaponController::WeaponSlot* UIWeaponHelper::RelatedSlot() const {
    Game::Weapons::WeaponController* weapons = PlayerWeapons();
    // With 4 slots the indexes 0 to 3 pass, while -1 and 4 give null.
    if (!weapons || RelatedSlotIndex < 0 ||
        RelatedSlotIndex >= static_cast<int>(weapons->WeaponSet.Slots.size()))
        return nullptr;
    return &weapons->WeaponSet.Slots[static_cast<size_t>(RelatedSlotIndex)];
}

// Slots sold by the shop come with it; until then every slot is open.
bool UIWeaponHelper::SlotIsLocked() const {
    return false;
}

void UIWeaponHelper::UpdateImage() {
    // The first showing comes before Start.
    TakeOwnParts();
    // A missing slot is drawn like an empty one: no weapon, the empty icon and the mark.
    const auto* slot = RelatedSlot();
    const Game::Weapons::Weapon* weapon = slot ? slot->WeaponInstance.Get() : nullptr;
    const bool locked = SlotIsLocked();
    if (Engine::Button* button = Button.Get()) button->SetInteractable(weapon || locked);
    if (Engine::Image* icon = WeaponIcon.Get())
        icon->SetSprite(weapon ? weapon->image : EmptySlotIcon);
    if (Engine::SceneObject* mark = WaterMark.Get()) mark->SetActive(!weapon);
}

void UIWeaponHelper::OnClick() {
    if (Game::Weapons::WeaponController* weapons = PlayerWeapons())
        weapons->ChooseSlot(RelatedSlotIndex);
    // The panel closes even when there was no weapon controller to take the choice.
    if (auto* manager = Game::Weapons::WeaponManager::Instance()) manager->CloseWeaponPanel();
}
