/*
 * Lets one slider drive both the pedestrian and the vehicle count; Awake registers it so that
 * Start can show the stored pedestrian count.
 */
#include "game/traffic/TrafficSlider.h"

#include "game/core/quality/QualityManager.h"

namespace Game::Traffic {

using Game::GlobalComponent::Quality::QualityManager;

Engine::Ref<Engine::Slider> TrafficSlider::DensitySlider;

void TrafficSlider::UpdteValue() {
    if (Engine::Slider* slider = DensitySlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(QualityManager::CountPedestrians()));
}

void TrafficSlider::ChangeDensity(float density) {
    // Both setters get the same whole number: 12.9 becomes 12.
    int n = static_cast<int>(density);
    QualityManager::SetCountPedestrians(n);
    QualityManager::SetCountVehicles(n);
}

void TrafficSlider::Awake() {
    DensitySlider = GetComponent<Engine::Slider>();
}

void TrafficSlider::Start() {
    UpdteValue();
}

}  // namespace Game::Traffic
