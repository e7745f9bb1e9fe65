// One sub-panel of the hero's panel: walking or flying.
#pragma once

#include "game/controls/panels/HeroWidgetsPanel.h"
#include "game/controls/panels/SubPanel.h"

class SubCharacterPanel : public HeroWidgetsPanel<SubPanel> {};
