// Base of the HUD's displays of one player value: it follows the value from the player values
// service and shows every change.
#pragma once

#include "engine/core/Component.h"
#include "game/core/profile/PlayerInfoType.h"

class PlayerInfoDisplayBase : public Engine::Component {
public:
    // The value as last heard.
    int InfoValue = 0;

    virtual PlayerInfoType GetInfoType() const = 0;
    virtual void Display() = 0;

    void Awake() override;

private:
    void OnValueChanged(int newValue);
};
