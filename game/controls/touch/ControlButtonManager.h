// The pedal axis writer: the pedal buttons set its axis on press and release (for example 1 while
// the accelerator is held, 0 when it is let go).
#pragma once

#include <string>

#include "engine/core/Component.h"

class ControlButtonManager : public Engine::Component {
public:
    std::string AxisName = "Vertical";

    void SetAxis(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string createdName;
    bool created = false;
};
