// Speed unit constants and a recursive copy of a transform hierarchy's pose.
#pragma once

#include "engine/core/Transform.h"

class Utils {
public:
    // 3.6 and 1/3.6 in single precision.
    static constexpr float MsecToKmh = 3.5999999046325684f;
    static constexpr float KmhToMsec = 0.2777777910232544f;

    // Copies local position, rotation and scale from `ethalon` to `subject`, then down the
    // children: a child is matched by index when the names agree, else by name; children with
    // no counterpart are skipped.
    static void CopyTransforms(const Engine::Transform& ethalon, Engine::Transform& subject);
};
