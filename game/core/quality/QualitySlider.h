// The far-clip slider of the settings: shows the stored far clip plane and writes it back.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace Game::GlobalComponent::Quality {

class QualitySlider : public Engine::Component {
public:
    bool ApplyNow = false;
    // Found among the children when it wakes.
    Engine::Ref<Engine::Slider> slider;

    // The slider's change target; the component connects it when it wakes.
    void ChangeValue(float value);
    // Shows the stored value without writing it back: the Low preset's 50 lies below the
    // slider's range and must not come back as 100.
    void UpdateSlider();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent::Quality
