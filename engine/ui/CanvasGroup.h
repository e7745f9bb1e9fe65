// Alpha, interactability and pointer blocking for everything under its object.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    // False lets pointers through to what lies below.
    bool BlocksRaycasts = true;
    // Starts afresh instead of combining with the groups above.
    bool IgnoreParentGroups = false;
};

}  // namespace Engine
