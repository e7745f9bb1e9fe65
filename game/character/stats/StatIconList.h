// The icon and shown name of each stat, for the shop's panels that list an item's stat bonuses.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "game/character/stats/StatsList.h"
#include "game/core/util/BaseListScriptable.h"

namespace Game::Character::Stats {

struct StatIcon {
    Engine::SpritePtr icon;
    StatsList statType = StatsList::none;
    std::string statShowName;

    const Engine::SpritePtr& Icon() const { return icon; }
    StatsList StatType() const { return statType; }
    const std::string& ShowedName() const { return statShowName; }
};

class StatIconList : public BaseListScriptable<StatIcon> {
public:
    // The stat's first entry, or an empty one.
    StatIcon GetDefinition(StatsList typeStat) const {
        for (const StatIcon& entry : m_Details)
            if (entry.statType == typeStat) return entry;
        return {};
    }
};

}  // namespace Game::Character::Stats
