/*
 * Turns combo reports from ComboManager into meter updates and started effects. Start subscribes
 * OnCombo to the weapon or the overall event, and OnCombo acts only while the comboAllowed gate is
 * open. A finisher effect or DisallowCombo shuts the gate and sets stopCDTime; AutoAllowCombo, run
 * from Update, opens it again once that time has come. The player's death and vehicle events stop
 * the effects but leave the gate alone.
 */
#include "game/combat/combos/SpecialWeaponComboController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/combat/Weapon.h"

using Game::Character::CharacterController::Player;

void SpecialWeaponComboController::Start() {
    manager = ComboManager::Instance();
    if (ComboManager* m = manager.Get()) {
        auto callback = ComboManager::ComboDelegate::CallbackType::Of(
            this, &SpecialWeaponComboController::OnCombo);
        (WeaponDependent ? m->WeaponComboEvent : m->OverallComboEvent).AddUnique(callback);
    }
    if (WeaponDependent && !LinkedWeapon) {
        LinkedWeapon = GetComponent<Game::Weapons::Weapon>();
        if (!LinkedWeapon) {
            // stopCDTime is still 0 here, so AutoAllowCombo returns early and does not open the
            // gate again.
            comboAllowed = false;
            if (DebugLog)
                Engine::Debug::LogError(
                    "A weapon combo listener has no weapon: its combos stay off");
        }
    }
    if (auto* dying = Game::Character::CharacterController::PlayerDieManager::Instance())
        dying->PlayerDiedEvent.AddUnique(Engine::Event<float>::CallbackType::Of(
            this, &SpecialWeaponComboController::OnPlayerDie));
    if (auto* hero =
            dynamic_cast<Player*>(Game::Character::Extras::EntityManager::Instance().Player())) {
        // The hero has one such listener: the last controller to start takes it.
        hero->PlayerGetInOutVehicleEvent.Clear();
        hero->PlayerGetInOutVehicleEvent.Add(Engine::Event<bool>::CallbackType::Of(
            this, &SpecialWeaponComboController::OnPlayerEnterVehicle));
    }
}

void SpecialWeaponComboController::OnDestroy() {
    if (ComboManager* m = manager.Get()) {
        // Built from the same object and method as in Start, so that it matches the one added
        // there. It is taken off both events because WeaponDependent is public and may have
        // changed since.
        auto callback = ComboManager::ComboDelegate::CallbackType::Of(
            this, &SpecialWeaponComboController::OnCombo);
        m->WeaponComboEvent.Remove(callback);
        m->OverallComboEvent.Remove(callback);
    }
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& comboInfo) {
    ComboManager* m = manager.Get();
    const Game::Weapons::Weapon* linked = LinkedWeapon.Get();
    if (!comboAllowed ||
        (WeaponDependent && (!linked || comboInfo.WeaponNameInList != linked->WeaponNameInList))) {
        // A refused combo blanks the meter, so no earlier multiplier stays on show.
        if (m) m->UpdateComboMeter(0, "", true);
        return;
    }
    std::string name;
    // The check above has already returned if a weapon is needed and linked is null.
    if (WeaponDependent)
        name = linked->Name.empty()
                   ? std::string(Game::GlobalComponent::EnumName(linked->WeaponNameInList))
                   : linked->Name;
    else
        name = std::string(Game::GlobalComponent::EnumName(comboInfo.WeaponNameInList));
    if (m) m->UpdateComboMeter(comboInfo.ComboMultiplier, name, false);
    if (DebugLog)
        Engine::Debug::Log("X" + std::to_string(comboInfo.ComboMultiplier) + " COMBO with " + name +
                           "!");
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        // Thresholds add up: a multiplier of 5 starts the triggers set at 1, 3 and 5 but not one
        // at 6.
        if (trigger.ComboTriggerMultiplier > comboInfo.ComboMultiplier) continue;
        for (const auto& ref : trigger.ComboEffects) {
            ComboManager::BaseComboEffect* effect = ref.Get();
            if (!effect) continue;
            if (effect->IsFinisher) {
                // The others must stop before the finisher starts, or it would be stopped too. The
                // gate is tested only on entry, so effects later in these lists still start in
                // this call.
                StopAllEffects();
                stopCDTime = Engine::Time::GetTime() + effect->EffectDuration;
                comboAllowed = false;
            }
            effect->StartEffect(comboInfo);
        }
    }
}

void SpecialWeaponComboController::DisallowCombo(float cooldown) {
    stopCDTime = Engine::Time::GetTime() + cooldown;
    comboAllowed = false;
}

void SpecialWeaponComboController::AutoAllowCombo() {
    // 0 means that no pause is pending.
    if (stopCDTime == 0.0f || Engine::Time::GetTime() < stopCDTime) return;
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* m = manager.Get()) {
        // The series is reset on reopening, so the next one does not build on hits from before or
        // during the pause.
        m->ResetWeaponCombo();
        m->UpdateComboMeter(0, "", true);
    }
}

void SpecialWeaponComboController::StopAllEffects() {
    const ComboManager::ComboInfo none;
    for (const ComboEffectTrigger& trigger : comboEffectTriggers)
        for (const auto& ref : trigger.ComboEffects)
            if (ComboManager::BaseComboEffect* effect = ref.Get()) effect->StopEffect(none);
}

void CombosPlaceholder::Start() {
    if (ComboManager* m = ComboManager::Instance())
        GetTransform().SetParent(&m->GetTransform(), true);
}
