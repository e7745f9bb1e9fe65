// Connects the settings screen's traffic-density slider to the stored traffic counts.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace Game::Traffic {

class TrafficSlider : public Engine::Component {
public:
    // The registered slider: the one on the object of the last slider component that woke.
    static Engine::Ref<Engine::Slider> DensitySlider;

    // Shows the stored pedestrian count on the registered slider, when there is one; showing
    // it does not write it back.
    static void UpdteValue();
    // The slider's change target: both counts become the density truncated to an integer.
    void ChangeDensity(float density);

    void Awake() override;
    void Start() override;
};

}  // namespace Game::Traffic
