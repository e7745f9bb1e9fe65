// The upgradable stats of the hero: each stat's value at every upgrade level, the level reached
// and the bonus the equipped skins add on top.
#pragma once

#include <string>
#include <vector>

#include "game/character/stats/StatsList.h"
#include "game/core/util/BaseListScriptable.h"

namespace Game::Character::Stats {

// One upgradable stat.
struct StatsMas {
    static constexpr int MaxLevel = 5;

    // The stat's label in the authored list.
    std::string name;
    StatsList stat = StatsList::none;
    // The stat's value at upgrade levels 0 to 5.
    std::vector<float> values = std::vector<float>(MaxLevel + 1, 0.0f);
    // [Limits: 0 <= value <= 5] the upgrade level reached, as stored.
    int SpentPoints = 0;
    // The equipped skins' bonuses for the stat.
    float bonusvalue = 0.0f;

    // The value at the level reached plus the bonus. A stored level outside the list reads as
    // the nearest level the list has, so a corrupt store never reads past it.
    float ActualValue() const;
};

class UpgradeList : public BaseListScriptable<StatsMas> {
public:
    // The first entry of the stat, or null.
    StatsMas* GetStatMas(StatsList typeStat);
    const StatsMas* GetStatMas(StatsList typeStat) const;
    void ResetBonusValues();
};

}  // namespace Game::Character::Stats
