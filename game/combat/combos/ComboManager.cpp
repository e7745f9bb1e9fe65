/*
 * Turns the stream of player kills into two running counts, one overall and one per weapon, and
 * tells listeners about both. Start subscribes ComboCount to the kill event and fixes the length
 * of the window. Each kill updates the counts and restarts the window, and Update clears
 * everything once the window has run out. previousWeapon and previousKillTime link these steps:
 * the first says whether a series is open, the second when it was last extended.
 */
#include "game/combat/combos/ComboManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerDieManager.h"
#include "game/character/registry/EntityManager.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponController.h"
#include "game/core/quality/QualityManager.h"
#include "game/vehicles/VehicleStatus.h"

using Game::Character::CharacterController::Player;

Engine::Ref<ComboManager> ComboManager::instance;

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& comboInfo) {
    if (MultAsStackCount) currStacks = comboInfo.ComboMultiplier;
    BaseBuff::StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&) {
    // The qualified call goes straight to the buff's own stop and ends the run whatever the combo
    // info holds.
    BaseBuff::StopEffect();
}

// The scene search runs only while nothing is registered, and its result is kept for later calls.
// It can still return null, when there is no world or no manager in it.
ComboManager* ComboManager::Instance() {
    if (ComboManager* m = instance.Get()) return m;
    if (Engine::World* world = Engine::World::CurrentOrNull())
        instance = world->FindObjectOfType<ComboManager>();
    return instance.Get();
}

void ComboManager::Awake() {
    // The first manager to wake stays registered; a second one does not replace it.
    if (!instance) instance = this;
}

void ComboManager::OnDestroy() {
    Game::Character::Extras::EntityManager::Instance().PlayerKillEvent.Remove(
        Engine::Event<HitEntity*>::CallbackType::Of(this, &ComboManager::ComboCount));
    // Only the registered manager clears the reference, so destroying a duplicate leaves the other
    // in place.
    if (instance.Get() == this) instance = nullptr;
}

bool ComboManager::MeterComplete() const {
    return ComboPanel && ComboMeterText && ComboMeterSlider;
}

void ComboManager::Start() {
    if (DebugLog) Engine::Debug::Log("Combo manager started");
    Game::Character::Extras::EntityManager& registry =
        Game::Character::Extras::EntityManager::Instance();
    registry.PlayerKillEvent.AddUnique(
        Engine::Event<HitEntity*>::CallbackType::Of(this, &ComboManager::ComboCount));
    if (auto* dying = Game::Character::CharacterController::PlayerDieManager::Instance())
        dying->PlayerDiedEvent.AddUnique(
            Engine::Event<float>::CallbackType::Of(this, &ComboManager::OnPlayerDie));
    player = dynamic_cast<Player*>(registry.Player());

    if (AutoCalculateMaxTime) {
        const int pedestrians = Game::GlobalComponent::Quality::QualityManager::CountPedestrians();
        // A count of none would divide by zero: the authored window stands then.
        if (pedestrians > 0) {
            // The division is in whole numbers and comes before the multiplier: 20 pedestrians
            // give 90 / 20 = 4, and a multiplier of 1.5 makes that 6 seconds.
            MaxTimeBetweenKills =
                AutoCalculateMult * static_cast<float>(WindowPedestrianSeconds / pedestrians);
        }
    }
    // The window is copied once here, so changing MaxTimeBetweenKills later has no effect on a
    // running manager.
    maxTimeBetweenKills = MaxTimeBetweenKills;

    if (MeterComplete()) {
        ComboPanel->GetSceneObject().SetActive(false);
        ComboMeterText->GetSceneObject().SetActive(false);
        ComboMeterSlider->GetSceneObject().SetActive(false);
    } else {
        Engine::Debug::Log(
            "Some components of ComboManager was NOT be seted. It's may cause some problems.");
    }
}

void ComboManager::ComboCount(HitEntity* enemy) {
    // Destroyed vehicles are left out entirely: they neither count nor extend the window.
    if (!enemy || dynamic_cast<Game::Vehicle::VehicleStatus*>(enemy)) return;
    const float now = Engine::Time::GetTime();
    WeaponNameList weapon = WeaponNameList::None;
    // After a reset previousWeapon is None, which lets the first kill of a new series in however
    // long ago the last one was.
    if (now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None) {
        weapon = enemy->KilledByAbillity;
        // An ability recorded on the victim takes precedence; only without one is the weapon in
        // the hero's hands credited. With no hero or no weapon the name stays None.
        if (weapon == WeaponNameList::None) {
            if (!player)
                player = dynamic_cast<Player*>(
                    Game::Character::Extras::EntityManager::Instance().Player());
            const Player* hero = player.Get();
            const Game::Weapons::WeaponController* hands =
                hero ? hero->WeaponController() : nullptr;
            const Game::Weapons::Weapon* held = hands ? hands->CurrentWeapon() : nullptr;
            if (held) weapon = held->WeaponNameInList;
        }
        ++overallComboInfo.ComboMultiplier;
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.LastVictim = enemy;
        ++overallComboMultiplier;
        // A change of weapon starts this count again at 1 while the overall one goes on: two kills
        // with one weapon and a third with another give 1, 2, 1 here and 1, 2, 3 overall.
        weaponComboInfo.ComboMultiplier =
            weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.LastVictim = enemy;
    }
    previousKillTime = now;
    // Has to come after the comparison above, which needs the weapon of the kill before.
    previousWeapon = weapon;
    OverallComboEvent.Invoke(overallComboInfo);
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    // On foot, or with no interactions manager, the weapon event is raised too. In a vehicle it is
    // held back, though the count above has still moved.
    if (!interactions || !interactions->sitInVehicle) WeaponComboEvent.Invoke(weaponComboInfo);
    if (DebugLog) {
        const std::string name(Game::GlobalComponent::EnumName(weapon));
        Engine::Debug::Log(enemy->GetSceneObject().Name() + " killed. X" +
                           std::to_string(overallComboInfo.ComboMultiplier) + " overallCOMBO by " +
                           name);
        Engine::Debug::Log(enemy->GetSceneObject().Name() + " killed. X" +
                           std::to_string(weaponComboInfo.ComboMultiplier) + " weaponCOMBO by " +
                           name);
    }
}

void ComboManager::OnPlayerDie(float) {
    ResetAllCombos();
}

float ComboManager::TimeLeft() const {
    // Clamped at zero: after a kill at 10 s with a window of 4, it gives 2 at 12 s and 0 from 14 s
    // on.
    return std::max(previousKillTime + maxTimeBetweenKills - Engine::Time::GetTime(), 0.0f);
}

float ComboManager::KillingDellay() const {
    return Engine::Time::GetTime() - previousKillTime;
}

void ComboManager::Update() {
    // Stays true on each frame between combos, so ResetAllCombos must be harmless to repeat.
    if (KillingDellay() > maxTimeBetweenKills) ResetAllCombos();
    ManageComboMeter();
}

void ComboManager::ManageComboMeter() {
    const float left = TimeLeft();
    // A previousKillTime of zero means the meter has already been switched off. Clearing it below
    // makes this branch run once for each series instead of on every frame.
    if (left <= 0.001f && previousKillTime != 0.0f) {
        UpdateComboMeter(0, "", true);
        previousKillTime = 0.0f;
    }
    // The slider shows the share of the window left, 0.75 when 3 of 4 seconds remain. The check on
    // the window avoids dividing by zero.
    if (Engine::Slider* slider = ComboMeterSlider.Get();
        slider && slider->GetSceneObject().ActiveSelf() && maxTimeBetweenKills > 0.0f)
        slider->SetValue(left / maxTimeBetweenKills);
}

void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) {
    // The meter works only with all three parts set, so the code below can use them without
    // further checks.
    if (!MeterComplete()) return;
    const float now = Engine::Time::GetTime();
    if (DebugLog) Engine::Debug::Log("Combo meter: X" + std::to_string(comboMult));
    // Switching off ignores the cooldown, so the meter is never left showing because a text was
    // set a moment before.
    if (turnOff) {
        ComboPanel->GetSceneObject().SetActive(false);
        ComboMeterText->GetSceneObject().SetActive(false);
        ComboMeterSlider->GetSceneObject().SetActive(false);
        ComboMeterText->SetText("");
    } else if (now - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
        ComboPanel->GetSceneObject().SetActive(true);
        ComboMeterText->GetSceneObject().SetActive(true);
        ComboMeterSlider->GetSceneObject().SetActive(true);
        ComboMeterText->SetText("X" + std::to_string(comboMult) + " COMBO with " + weaponName);
    }
    // Also moves on when the text was skipped, so the cooldown runs from the last call, not from
    // the last text shown.
    previousComboMeterUpdateTime = now;
}

void ComboManager::ResetWeaponCombo() {
    // Makes ComboCount treat the next kill as the first of a series. The overall count is
    // untouched and carries on if only this reset is called.
    previousWeapon = WeaponNameList::None;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo() {
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
    overallComboMultiplier = 0;
}

void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, "", true);
    ResetWeaponCombo();
    ResetOverallCombo();
}
