#include "game/core/profile/SyncStoredData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Format.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/WeaponNameList.h"

using Game::Character::PlayerInfoManager;

namespace {

int ToInt(long double v) {
    constexpr long double lo = std::numeric_limits<int>::min();
    constexpr long double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, lo, hi));
}

// Truncation of value x rate; exact in the extended type for every int and single.
int Convert(int value, float rate) {
    return ToInt(std::trunc(static_cast<long double>(value) * static_cast<long double>(rate)));
}

}  // namespace

void SyncStoredData::Awake() {
    WeaponsNames.clear();
    for (const auto& m : Game::GlobalComponent::KindOf<WeaponNameList>::Members)
        WeaponsNames.emplace_back(m.Name);
}

bool SyncStoredData::UserHaventActualVersionKey() {
    if (!Engine::Prefs::HasKey(VersionKeyHesh) ||
        Engine::Prefs::GetString(VersionKeyHesh) != VersionKey)
        return true;
    debug = "User already have version actual key";
    return false;
}

bool SyncStoredData::HaveDataForSave() {
    int64_t money = PlayerInfoManager::Money();
    currentExp = PlayerInfoManager::Experience();
    currentSP = PlayerInfoManager::UpgradePoints();
    for (const std::string& name : WeaponsNames)
        if (Game::Shop::PlayerStoreProfile::GetOldWeapon(name)) money += OldWeaponRefund;
    currentMoney = ToInt(static_cast<long double>(money));
    return currentMoney != 0 || currentExp != 0;
}

void SyncStoredData::ConvertStats() {
    newMoney = Convert(currentMoney, MoneyExchangeRate);
    newExp = Convert(currentExp, ExpExchangeRate);
    PlayerInfoManager::SetMoney(newMoney);
    PlayerInfoManager::SetExperience(newExp);
    PlayerInfoManager::SetUpgradePoints(currentSP);
    // Below the save thresholds a set would wait for the next save point; the converted values
    // replace the wiped ones, so they are stored now.
    if (PlayerInfoManager* m = PlayerInfoManager::Instance()) m->SaveAllInfoValues();
}

void SyncStoredData::AddVersionKey() {
    Engine::Prefs::SetString(VersionKeyHesh, VersionKey);
    BaseProfile::Flush();
}

void SyncStoredData::ShowMessage() {
    debug = Engine::Format("old money {0}, new money {1} \n old exp {2}, new exp {3}", currentMoney,
                           newMoney, currentExp, newExp);
}

void SyncStoredData::ClearAllPrefs() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void SyncStoredData::UpdateData() {
    ConvertStats();
    AddVersionKey();
    ShowMessage();
}

void SyncStoredData::DisablePanel() {
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

void SyncStoredData::Start() {
    if (!work) return;
    if (UserHaventActualVersionKey()) {
        if (HaveDataForSave()) {
            // One transaction: a crash part-way can neither lose the gathered values nor run
            // the conversion a second time.
            BaseProfile::Transaction transaction;
            ClearAllPrefs();
            UpdateData();
        } else {
            // Nothing to convert: mark the installation now, or the first menu visit after the
            // player earns something would wipe it.
            AddVersionKey();
        }
    }
    Invoke("DisablePanel", 5.0f);
}

bool SyncStoredData::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name != "DisablePanel") return false;
    DisablePanel();
    return true;
}
