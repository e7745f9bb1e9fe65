// Where a body is against the ground and the water this step.
#pragma once

namespace Game::Character {

struct SurfaceStatePack {
    bool AboveGround = false;
    bool AboveWater = false;
    bool InWater = false;
};

}  // namespace Game::Character
