// Where the player hears from: the mix places 3D sounds around the most recently enabled one.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
