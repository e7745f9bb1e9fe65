/*
 * Lends one set of weapons to an NPC at a time. Init readies the weapons, hangs the placeholders
 * on the hand bones and passes the list to the weapon controller; DeInit empties that list and
 * takes the placeholders back. The weapons are gathered once, so later uses work on the same
 * objects.
 */
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/Weapon.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

void WeaponForSmartHumanoidNPC::WeaponsInitialize() {
    if (!gathered) {
        gathered = true;
        for (Game::Weapons::Weapon* weapon : GetComponentsInChildren<Game::Weapons::Weapon>(true)) {
            weaponsInCase.emplace_back(weapon);
            const auto* gun = dynamic_cast<const Game::Weapons::RangedWeapon*>(weapon);
            // One entry per weapon, zero for those that are not guns, keeps both lists in step by
            // index.
            weaponsStartAmmo.push_back(gun ? gun->AmmoOutOfCartridgeCount : 0);
            weapon->GetSceneObject().SetActive(false);
        }
        return;
    }
    // A gun gathered with 90 in reserve and brought down to 20 has 90 again for the next NPC.
    for (size_t i = 0; i < weaponsInCase.size(); ++i)
        if (auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(weaponsInCase[i].Get()))
            gun->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
}

void WeaponForSmartHumanoidNPC::MovePlaceholder(Engine::SceneObject* placeHolder,
                                                Engine::Transform* toTransform) {
    // Without a placeholder or a hand bone the placement stays as it is.
    if (!placeHolder || !toTransform) return;
    placeHolder->GetTransform().SetParent(toTransform, false);
}

void WeaponForSmartHumanoidNPC::Init(BaseNPC& npc, SmartHumanoidWeaponController& parent) {
    WeaponsInitialize();
    const Engine::Animator* animator = npc.NPCAnimator.Get();
    if (animator) {
        MovePlaceholder(RightHandWeaponPlaceholder.Get(),
                        animator->GetBoneTransform(Engine::HumanBodyBones::RightHand));
        MovePlaceholder(LeftHandWeaponPlaceholder.Get(),
                        animator->GetBoneTransform(Engine::HumanBodyBones::LeftHand));
    }
    currentWeaponController = &parent;
    for (const Engine::Ref<Game::Weapons::Weapon>& weapon : weaponsInCase)
        parent.Weapons.push_back(weapon);
}

void WeaponForSmartHumanoidNPC::DeInit() {
    if (SmartHumanoidWeaponController* parent = currentWeaponController.Get())
        parent->Weapons.clear();
    currentWeaponController.Reset();
    // Otherwise the placeholders, and the weapons under them, would stay on the old NPC's hands.
    MovePlaceholder(RightHandWeaponPlaceholder.Get(), &GetTransform());
    MovePlaceholder(LeftHandWeaponPlaceholder.Get(), &GetTransform());
}

}  // namespace Game::Enemy
