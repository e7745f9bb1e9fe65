// Particle effects that run while the default hero super-flies; they stop when the hero is
// switched off or on.
#pragma once

#include "engine/core/Event.h"
#include "game/combat/TriggerableVFX.h"

class VFXTriggerableOnFly : public TriggerableVFX {
public:
    void Start() override;

protected:
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;

private:
    Engine::Callback<> Starter() {
        return Engine::Callback<>::Of(static_cast<TriggerableVFX*>(this),
                                      &TriggerableVFX::StartVFX);
    }
    Engine::Callback<> Stopper() {
        return Engine::Callback<>::Of(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StopVFX);
    }
};
