// The component a widget calls to press and release the virtual button it names.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

class ButtonHandler : public Component {
public:
    std::string Name;
    void SetDownState();
    void SetUpState();
};

}  // namespace Engine
