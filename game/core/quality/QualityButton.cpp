/*
 * Ties a preset button to QualityManager: a click changes the preset, and the updateQuality event
 * then refreshes the subscribed buttons.
 */
#include "game/core/quality/QualityButton.h"

namespace Game::GlobalComponent::Quality {

void QualityButton::SetQualityLvl() {
    QualityManager::ChangeQuality(QualityLvl, ApplyNow);
}

void QualityButton::UpdateButtonState() {
    const bool current = QualityLvl == QualityManager::QualityLvl();
    if (OnStateObject) OnStateObject->SetActive(current);
    if (OffStateObject) OffStateObject->SetActive(!current);
}

void QualityButton::Awake() {
    QualityManager::updateQuality.Add(UpdateQuality::Of(this, &QualityButton::UpdateButtonState));
}

void QualityButton::OnEnable() {
    UpdateButtonState();
}

void QualityButton::OnDestroy() {
    // The event is static and outlives the button; a callback left in it would point to a
    // destroyed object.
    QualityManager::updateQuality.Remove(
        UpdateQuality::Of(this, &QualityButton::UpdateButtonState));
}

}  // namespace Game::GlobalComponent::Quality
