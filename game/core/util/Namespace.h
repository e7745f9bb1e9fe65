// A component that does nothing; scenes use it to label an object.
#pragma once

#include "engine/core/Component.h"

class Namespace : public Engine::Component {};
