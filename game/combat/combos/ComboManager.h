// Kills by the hero that follow each other within a window form a combo: the overall count and
// the count of kills in a row with one weapon or ability, raised as events after each kill, and
// the combo meter on the HUD with the time left in the window.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"
#include "game/combat/combos/BaseBuff.h"
#include "game/economy/WeaponNameList.h"

namespace Engine {
class Slider;
class Text;
class Transform;
}  // namespace Engine

namespace Game::Character::CharacterController {
class Player;
}

class ComboManager : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    struct ComboInfo {
        // The weapon or ability credited.
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        Engine::Ref<HitEntity> LastVictim;
    };
    using ComboDelegate = Engine::Event<const ComboInfo&>;

    // A buff a combo starts; it may take its stack count from the multiplier, and a finisher
    // ends the series of its controller.
    class BaseComboEffect : public BaseBuff {
    public:
        bool MultAsStackCount = false;
        bool IsFinisher = false;

        virtual void StartEffect(const ComboInfo& comboInfo);
        virtual void StopEffect(const ComboInfo& comboInfo);
        using BaseBuff::StartEffect;
        using BaseBuff::StopEffect;
    };

    // The window, in seconds, for that many pedestrians.
    static constexpr int WindowPedestrianSeconds = 90;

    bool DebugLog = false;
    // [Units: seconds] [Limits: >= 0] the window when it is not computed.
    float MaxTimeBetweenKills = 3.0f;
    // Compute the window from the pedestrian count setting.
    bool AutoCalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    Engine::Ref<Engine::Transform> ComboPanel;
    Engine::Ref<Engine::Text> ComboMeterText;
    Engine::Ref<Engine::Slider> ComboMeterSlider;
    // [Units: seconds] between two meter texts.
    float ComboMeterUpdateCooldown = 0.01f;
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;

    // The registered manager, else the scene's.
    static ComboManager* Instance();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    float MaxTimeBetweenKillsInUse() const { return maxTimeBetweenKills; }

    void ComboCount(HitEntity* enemy);
    void OnPlayerDie(float deathTime);
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    float TimeLeft() const;
    float KillingDellay() const;
    void ManageComboMeter();
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool MeterComplete() const;

    static Engine::Ref<ComboManager> instance;

    Engine::Ref<Game::Character::CharacterController::Player> player;
    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    float previousKillTime = 0.0f;
    float previousComboMeterUpdateTime = -1000.0f;
    int overallComboMultiplier = 0;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
};
