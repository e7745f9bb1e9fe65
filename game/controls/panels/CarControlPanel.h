// The car's panel: whatever sticks and pads lie below it work while it is shown.
#pragma once

#include "game/controls/panels/ControlPanel.h"

class CarControlPanel : public ControlPanel {
public:
    void OnOpen() override;
    void OnClose() override;

private:
    void SetWidgets(bool on);
};
