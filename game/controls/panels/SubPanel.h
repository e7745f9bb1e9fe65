// A panel that belongs to a sub-panel switcher instead of the panel manager.
#pragma once

#include "game/controls/panels/ControlPanel.h"

class SubPanel : public ControlPanel {};
