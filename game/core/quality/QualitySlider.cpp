#include "game/core/quality/QualitySlider.h"

#include "game/core/quality/QualityManager.h"

namespace Game::GlobalComponent::Quality {

void QualitySlider::Awake() {
    slider = GetComponentInChildren<Engine::Slider>(true);
    if (Engine::Slider* s = slider.Get()) {
        s->SetMinValue(static_cast<float>(QualityManager::MinFarClipPlane));
        s->SetMaxValue(static_cast<float>(QualityManager::MaxFarClipPlane));
    }
    QualityManager::updateQuality.Add(UpdateQuality::Of(this, &QualitySlider::UpdateSlider));
    // Connected only now: bringing the value into the new range reports a change, which must
    // not be stored as a chosen far clip plane.
    if (Engine::Slider* s = slider.Get())
        s->OnValueChanged.AddUnique(Engine::Callback<float>::Of(this, &QualitySlider::ChangeValue));
}

void QualitySlider::OnEnable() {
    UpdateSlider();
}

void QualitySlider::OnDestroy() {
    QualityManager::updateQuality.Remove(UpdateQuality::Of(this, &QualitySlider::UpdateSlider));
}

void QualitySlider::UpdateSlider() {
    if (Engine::Slider* s = slider.Get())
        s->SetValueWithoutNotify(static_cast<float>(QualityManager::FarClipPlane()));
}

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow)
        QualityManager::Instance().ChangeCameraCliping(value);
    else
        QualityManager::SetFarClipPlane(static_cast<int>(value));
}

}  // namespace Game::GlobalComponent::Quality
