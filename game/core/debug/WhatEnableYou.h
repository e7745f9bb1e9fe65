// Tells the log when its object is switched on and off, to find who switches it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

class WhatEnableYou : public Engine::Component {
public:
    void OnEnable() override { Engine::Debug::Log("Enable"); }
    void OnDisable() override { Engine::Debug::Log("Disable"); }
};
