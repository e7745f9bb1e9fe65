// A pooled case of weapons for a fighting NPC: the weapons hang under two placeholders that
// move onto the NPC's hands while it carries the case. Every NPC that takes the case starts with
// the reserves the case was made with.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;
class SmartHumanoidWeaponController;

class WeaponForSmartHumanoidNPC : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> RightHandWeaponPlaceholder;
    Engine::Ref<Engine::SceneObject> LeftHandWeaponPlaceholder;

    void Init(BaseNPC& npc, SmartHumanoidWeaponController& parent);
    void DeInit();
    // The first time, gathers the weapons and their reserves and switches them off; later,
    // gives every gun back the reserve it started with.
    void WeaponsInitialize();
    // Keeps the placeholder's local placement under its new parent.
    static void MovePlaceholder(Engine::SceneObject* placeHolder, Engine::Transform* toTransform);

    const std::vector<Engine::Ref<Game::Weapons::Weapon>>& WeaponsInCase() const {
        return weaponsInCase;
    }

private:
    bool gathered = false;
    std::vector<Engine::Ref<Game::Weapons::Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;
    Engine::Ref<SmartHumanoidWeaponController> currentWeaponController;
};

}  // namespace Game::Enemy
