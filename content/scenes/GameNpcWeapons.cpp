#include "content/scenes/GameNpcWeapons.h"

#include <initializer_list>
#include <utility>

#include "content/scenes/GameWeapons.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/combat/RangedWeapon.h"
#include "game/npc/ForceGetOutReset.h"
#include "game/npc/weapons/NPCMeleeHitAssistant.h"
#include "game/npc/weapons/NPCShootingAssistant.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;

// A weapon of the case and the reserve a gun starts with.
using Carried = std::pair<WeaponNameList, int>;

void BuildCase(SceneObject& root, std::initializer_list<Carried> weapons) {
    auto* weaponCase = root.AddComponent<Game::Enemy::WeaponForSmartHumanoidNPC>();
    // Held as the hero holds them: pointing forward and a little down from the hand.
    SceneObject* right = SceneObject::Create("RightHandWeapons");
    right->GetTransform().SetParent(&root.GetTransform(), false);
    right->GetTransform().SetLocalRotation(Engine::Quat::Euler(30.0f, 0.0f, 0.0f));
    SceneObject* left = SceneObject::Create("LeftHandWeapons");
    left->GetTransform().SetParent(&root.GetTransform(), false);
    weaponCase->RightHandWeaponPlaceholder = right;
    weaponCase->LeftHandWeaponPlaceholder = left;
    for (const auto& [name, reserve] : weapons) {
        SceneObject* prefab = Engine::Template::Get(WeaponTemplateName(name));
        if (!prefab) {
            Engine::Debug::LogError("NPC weapon case \"" + root.Name() + "\": no weapon \"" +
                                    WeaponTemplateName(name) + "\"");
            continue;
        }
        SceneObject* weapon = Engine::Instantiate(*prefab, &right->GetTransform());
        if (auto* gun = weapon ? weapon->GetComponent<Game::Weapons::RangedWeapon>() : nullptr)
            gun->AmmoOutOfCartridgeCount = reserve;
    }
}

}  // namespace

void RegisterNpcWeaponTemplates() {
    Engine::Template::Register(NpcGunCaseTemplate, [](SceneObject& root) {
        BuildCase(root, {{WeaponNameList::Glock, 34}, {WeaponNameList::Bat, 0}});
    });
    Engine::Template::Register(NpcBatCaseTemplate, [](SceneObject& root) {
        BuildCase(root, {{WeaponNameList::Bat, 0}});
    });
}

void RegisterNpcStateBehaviours() {
    using Engine::StateMachineBehaviour;
    StateMachineBehaviour::Register("NPCShootingAssistant",
                                    StateMachineBehaviour::Of<Game::Enemy::NPCShootingAssistant>());
    StateMachineBehaviour::Register("NPCMeleeHitAssistant",
                                    StateMachineBehaviour::Of<Game::Enemy::NPCMeleeHitAssistant>());
    StateMachineBehaviour::Register("ForceGetOutReset",
                                    StateMachineBehaviour::Of<Game::Enemy::ForceGetOutReset>());
}

}  // namespace Content::Scenes
