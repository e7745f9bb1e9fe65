// A fresh world per test, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Testing {

class WorldTest : public ::testing::Test {
protected:
    Engine::LogCapture log;
    Engine::World world;

    void Frames(int n, float dt = 1.0f / 60.0f) { world.RunFrames(n, dt); }
};

}  // namespace Testing
