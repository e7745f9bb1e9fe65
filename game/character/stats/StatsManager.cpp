/*
 * Turns stored upgrade levels into stat values and sizes stamina from them. Init copies each level
 * from the profile into SpentPoints, then UpdateStats passes the Stamina value on as the maximum
 * and derives the regeneration rate from it. SaveStat writes a level and runs Init on the
 * registered manager alone, which also refills that manager's stamina.
 */
#include "game/character/stats/StatsManager.h"

#include <algorithm>

#include "game/core/profile/BaseProfile.h"
#include "game/core/serialization/KindOf.h"

namespace Game::Character::Stats {

float StatsMas::ActualValue() const {
    if (values.empty()) return bonusvalue;
    const int last = static_cast<int>(values.size()) - 1;
    // With three values, a level of 5 reads values[2]; the bonus is added after the lookup and is
    // not limited.
    return values[static_cast<size_t>(std::clamp(SpentPoints, 0, last))] + bonusvalue;
}

StatsMas* UpgradeList::GetStatMas(StatsList typeStat) {
    for (StatsMas& entry : m_Details)
        if (entry.stat == typeStat) return &entry;
    return nullptr;
}

const StatsMas* UpgradeList::GetStatMas(StatsList typeStat) const {
    for (const StatsMas& entry : m_Details)
        if (entry.stat == typeStat) return &entry;
    return nullptr;
}

void UpgradeList::ResetBonusValues() {
    for (StatsMas& entry : m_Details) entry.bonusvalue = 0.0f;
}

StatsManager* StatsManager::instance = nullptr;

StatsManager::~StatsManager() {
    // Only the registered manager clears the pointer, so destroying a copy leaves the registration
    // in place.
    if (instance == this) instance = nullptr;
}

void StatsManager::SaveStat(StatsList name, int value) {
    BaseProfile::StoreValue(value, Game::GlobalComponent::EnumName(name));
    if (instance) instance->Init();
}

int StatsManager::GetStat(StatsList name) {
    // A corrupt or hand-edited store must not reach past the levels every table has.
    return BaseProfile::ResolveClamped<int32_t>(Game::GlobalComponent::EnumName(name), 0, 0,
                                                StatsMas::MaxLevel);
}

void StatsManager::Init() {
    if (!instance) instance = this;
    // The levels are read first, or stamina would be sized from the old ones.
    UpdateSpentPoints();
    UpdateStats(true);
}

void StatsManager::UpdateSpentPoints() {
    for (StatsMas& entry : upgradeValues.m_Details) entry.SpentPoints = GetStat(entry.stat);
}

void StatsManager::UpdateStats(bool resetCurrent) {
    const float m = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(resetCurrent ? m : stamina.Current, m);
    // A maximum of 120 over 60 seconds gives 2 per second; a time of 0 or less means no
    // regeneration instead of a division by zero.
    stamina.RegenPerSecond = TimeForFullStaminaRegeneration > 0
                                 ? m / static_cast<float>(TimeForFullStaminaRegeneration)
                                 : 0.0f;
    // The rate is worked out again at the next step.
    stamina.regenStore = 0.0f;
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    const StatsMas* entry = upgradeValues.GetStatMas(stat);
    return entry ? entry->ActualValue() : 0.0f;
}

}  // namespace Game::Character::Stats
