// The panel of the hero on foot.
#pragma once

#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/HeroWidgetsPanel.h"

class CharacterControlPanel : public HeroWidgetsPanel<ControlPanel> {};
