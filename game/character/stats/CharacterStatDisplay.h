// The base of the widgets that show a character stat: a current value within a maximum.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Stats {

class CharacterStatDisplay : public Engine::Component {
public:
    float current = 0.0f;
    float max = 100.0f;
    bool DoSlowUpdate = false;
    // [Units: seconds]
    float SlowUpdateRate = 0.5f;

    // The maximum when above 0, then the current value.
    void Setup(float newMax, float newCurrent);
    // Clamped to 0..max when the maximum is above 0, else taken as it is; then shown.
    void SetCurrent(float value);
    // Taken when above 0.
    void SetMax(float value);
    void SlowUpdate() { UpdateDisplayValue(); }

    // With DoSlowUpdate, the display refreshes itself every SlowUpdateRate seconds.
    void Awake() override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

    virtual void UpdateDisplayValue() = 0;
    // A change of the stat by the amount (a display may flash or count).
    virtual void OnChanged(float amount) = 0;
};

}  // namespace Game::Character::Stats
