// Marks an object for the developers' drawings of transforms; it does nothing by itself.
#pragma once

#include "engine/core/Component.h"

class DrawGizmoOnTransform : public Engine::Component {};
