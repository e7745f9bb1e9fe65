// The HUD's own list of the upgrade panels, handed to the upgrade service whenever a hero body
// is wired into the scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/character/stats/UpgradeManager.h"

namespace Game::Economy {

class UISetUpHelper : public Engine::Component {
public:
    std::vector<Game::Character::Stats::UpgradePanel> Panels;
};

}  // namespace Game::Economy
