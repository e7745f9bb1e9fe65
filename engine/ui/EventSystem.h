// The pointer routing's settings and what it knows about the pointers.
#pragma once

#include "engine/ui/PointerEvents.h"

namespace Engine {

class EventSystem {
public:
    // Pixels a pointer moves from its press before a drag begins.
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    // Whether the pointer (any, for -1) is over a raycast target of a canvas.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The data of a pointer that is down, or null.
    static PointerEventData* GetPointerEventData(int pointerId);
};

}  // namespace Engine
