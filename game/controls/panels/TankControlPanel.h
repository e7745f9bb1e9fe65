// The tank's panel: as the two-wheelers' one, with the gun's reload indicator.
#pragma once

#include "engine/core/Object.h"
#include "game/controls/panels/BikeControlPanel.h"

namespace Engine {
class Image;
}

class TankControlPanel : public BikeControlPanel {
public:
    // Filled by the tank's gun as it reloads.
    Engine::Ref<Engine::Image> ReloadIndicator;

    // The panel once it has woken; fails with "TankControlPanel is not initialized" before.
    static TankControlPanel& Instance();

    void Awake() override;

private:
    static Engine::Ref<TankControlPanel> instance;
};
