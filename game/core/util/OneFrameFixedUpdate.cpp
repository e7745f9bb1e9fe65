/*
 * Compares the engine's frame number with the stored one; a new frame restarts the count at 1, so
 * a third counted call leaves 3.
 */
#include "game/core/util/OneFrameFixedUpdate.h"

#include "engine/core/Time.h"

bool OneFrameFixedUpdate::IsSameFrame() {
    const int64_t frame = Engine::Time::FrameCount();
    if (frame == _prevFrame) return true;
    _prevFrame = frame;
    _fixedCounts = 1;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrameCountFrame() {
    const bool same = IsSameFrame();
    if (same) ++_fixedCounts;
    return same;
}
