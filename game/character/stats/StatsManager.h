// The hero's stats: the upgrade levels stored in the profile, the values they give and the
// stamina they size. A plain object the hero's avatar holds.
#pragma once

#include "game/character/stats/CharacterStat.h"
#include "game/character/stats/UpgradeList.h"

namespace Game::Character::Stats {

class StatsManager {
public:
    // [Units: seconds] in which stamina refills from empty.
    int TimeForFullStaminaRegeneration = 60;
    CharacterStat stamina{"Stamina", 100.0f, 0.0f};
    // Every stat's authored values, with this body's levels and bonuses.
    UpgradeList upgradeValues;

    StatsManager() = default;
    StatsManager(const StatsManager&) = default;
    StatsManager& operator=(const StatsManager&) = default;
    ~StatsManager();

    // The first manager initialised; null before one is (or after it went).
    static StatsManager* Instance() { return instance; }

    // Stores the stat's upgrade level, then re-reads the registered manager.
    static void SaveStat(StatsList name, int value);
    // The stored upgrade level, 0 when absent, within 0..5 whatever the store holds.
    static int GetStat(StatsList name);

    // Registers the first manager, reads the stored levels and sizes stamina, refilled.
    void Init();
    void UpdateSpentPoints();
    // Stamina's maximum is the Stamina stat; refilled when asked, else its value is kept.
    void UpdateStats(bool resetCurrent);
    // The stat's value now; 0 for a stat the list lacks.
    float GetPlayerStat(StatsList stat) const;

private:
    static StatsManager* instance;
};

}  // namespace Game::Character::Stats
