/*
 * Walks from an animator to the weapon controller through the NPC beside it and that NPC's current
 * controller, and caches the result. A failed walk caches nothing, so the next search starts
 * afresh. WeaponController only reads the cache, so FindWeaponController has to succeed first.
 */
#include "game/npc/weapons/NPCWeaponStateBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/character/damage/HitEntity.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"

namespace Game::Enemy {

SmartHumanoidWeaponController* NPCWeaponStateBehaviour::WeaponController() const {
    return link->controller.Get();
}

SmartHumanoidWeaponController* NPCWeaponStateBehaviour::FindWeaponController(
    const Engine::Animator& animator) {
    if (SmartHumanoidWeaponController* known = link->controller.Get()) return known;
    const BaseNPC* npc = animator.GetComponent<BaseNPC>();
    auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController()) : nullptr;
    if (!smart) return nullptr;
    auto* weapons = dynamic_cast<SmartHumanoidWeaponController*>(smart->WeaponController.Get());
    if (!weapons) return nullptr;
    link->controller = weapons;
    // The callback holds the link weakly: once the behaviour is gone the lock fails and nothing is
    // touched. It is added only when the cache is filled, not on each search.
    std::weak_ptr<Link> weak = link;
    PoolManager::Instance().AddBeforeReturnEvent(smart, PoolEvent([weak](Engine::SceneObject&) {
                                                     if (std::shared_ptr<Link> l = weak.lock())
                                                         l->controller.Reset();
                                                 }));
    return weapons;
}

}  // namespace Game::Enemy
