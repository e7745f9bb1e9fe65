// Its empty trigger-stay handler makes the physics deliver trigger-stay contacts to its object.
#pragma once

#include "engine/core/Component.h"

class ActivateOnTriggerStayHack : public Engine::Component {
public:
    void OnTriggerStay(Engine::Collider&) override {}
};
