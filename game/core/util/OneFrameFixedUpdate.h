// Tells fixed-step code whether it already ran within the current rendered frame.
#pragma once

#include <cstdint>

class OneFrameFixedUpdate {
public:
    // False on the first call of a frame (which starts a new count), true on later ones.
    bool IsSameFrame();
    // As IsSameFrame, and counts every further call of the frame.
    bool IsSameFrameCountFrame();

    int FixedCounts() const { return _fixedCounts; }

private:
    int64_t _prevFrame = 0;
    int _fixedCounts = 1;
};
