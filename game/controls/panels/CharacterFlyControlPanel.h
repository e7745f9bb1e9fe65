// The panel of the flying hero.
#pragma once

#include "game/controls/panels/ControlPanel.h"
#include "game/controls/panels/HeroWidgetsPanel.h"

class CharacterFlyControlPanel : public HeroWidgetsPanel<ControlPanel> {};
