// One slot button of the weapon choice panel: the picture of the weapon in the player's slot of
// that index, or the empty slot's mark; a press takes that slot into the hero's hands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "game/combat/WeaponController.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

class UIWeaponHelper : public Engine::Component {
public:
    int RelatedSlotIndex = 0;
    // Taken from the button's own object when not set.
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> ButtonIcon;
    Engine::Ref<Engine::Image> WeaponIcon;
    Engine::SpritePtr EmptySlotIcon;
    // Shown over an empty slot.
    Engine::Ref<Engine::SceneObject> WaterMark;

    // The player's weapon slot of this index; null without a hero or such a slot.
    const Game::Weapons::WeaponController::WeaponSlot* RelatedSlot() const;
    // A slot that has to be bought before it holds a weapon.
    bool SlotIsLocked() const;

    void UpdateImage();
    void OnClick();

    void Start() override;
    void OnEnable() override;

private:
    void TakeOwnParts();
    Game::Weapons::WeaponController* PlayerWeapons() const;
};
