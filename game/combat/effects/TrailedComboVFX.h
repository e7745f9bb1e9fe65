// A combo buff's particle effect with trails that show while it runs.
#pragma once

#include "game/combat/effects/BaseComboVFX.h"

namespace Engine {
class TrailRenderer;
}

class TrailedComboVFX : public BaseComboVFX {
public:
    bool DebugLog_TrailedComboVFX = false;
    std::vector<Engine::Ref<Engine::TrailRenderer>> Trails;

    void ActivateFX() override;
    void DeactivateFX() override;
};
