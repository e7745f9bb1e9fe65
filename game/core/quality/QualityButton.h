// A settings button that selects one graphics preset and shows whether it is the current one.
#pragma once

#include "engine/core/Component.h"
#include "game/core/quality/QualityManager.h"

namespace Game::GlobalComponent::Quality {

class QualityButton : public Engine::Component {
public:
    // Apply to the platform at once, or only store.
    bool ApplyNow = false;
    QualityLvls QualityLvl = QualityLvls::Low;
    Engine::Ref<Engine::SceneObject> OnStateObject;
    Engine::Ref<Engine::SceneObject> OffStateObject;

    // The button's click target.
    void SetQualityLvl();
    void UpdateButtonState();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent::Quality
