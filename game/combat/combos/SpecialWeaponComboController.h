// Beside one weapon of the hero: listens to the weapon combos of that weapon (or to the overall
// combos), shows the combo meter and starts the effects whose thresholds the multiplier reached.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/combos/ComboManager.h"

namespace Game::Weapons {
class Weapon;
}

class SpecialWeaponComboController : public Engine::Component {
public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 1;
        std::vector<Engine::Ref<ComboManager::BaseComboEffect>> ComboEffects;
    };

    bool DebugLog = false;
    bool WeaponDependent = true;
    // Its own object's weapon when not set.
    Engine::Ref<Game::Weapons::Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;

    bool ComboAllowed() const { return comboAllowed; }

    void OnCombo(const ComboManager::ComboInfo& comboInfo);
    // A pause of the series for that long.
    void DisallowCombo(float cooldown);
    void AutoAllowCombo();
    void StopAllEffects();
    void OnPlayerDie(float) { StopAllEffects(); }
    void OnPlayerEnterVehicle(bool) { StopAllEffects(); }

    void Start() override;
    void Update() override { AutoAllowCombo(); }
    void OnDestroy() override;

private:
    bool comboAllowed = true;
    float stopCDTime = 0.0f;
    Engine::Ref<ComboManager> manager;
};

// Moves itself under the combo manager's object when it starts.
class CombosPlaceholder : public Engine::Component {
public:
    void Start() override;
};
