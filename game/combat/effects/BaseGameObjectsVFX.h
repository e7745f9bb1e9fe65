// A timed visual effect that switches whole objects on while it runs.
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/combat/effects/BaseFX.h"

class BaseGameObjectsVFX : public BaseFX {
public:
    bool DebugLog_BaseGameObjectsVFX = false;
    std::vector<Engine::Ref<Engine::SceneObject>> GameObjects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;
};
