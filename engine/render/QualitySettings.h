// Graphics quality levels 0 to 9 by index, each with a name and the renderer settings it stands
// for. The game picks among 6 to 9 (its Low, Mid, High and Ultra presets).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

struct QualityLevel {
    std::string Name;
    // Resolution of the 3D image against the window (the interface stays sharp).
    float RenderScale = 1.0f;
    // Live particles in all particle systems together.
    int ParticleBudget = 4000;
    // Objects no larger than DetailSize metres are not drawn beyond DetailDistance.
    float DetailDistance = 400.0f;
    float DetailSize = 1.5f;
    // Distance fog is drawn only where allowed.
    bool FogAllowed = true;
    // Point and spot lights lighting the scene at once (at most 4).
    int PixelLightCount = 4;
    // The sky shader; without it cameras clear to the sky's horizon colour.
    bool ProceduralSky = true;
};

class QualitySettings {
public:
    static constexpr int LevelCount = 10;

    static int GetQualityLevel();
    // An index outside 0..9 is clamped into it. Every setting here is cheap to change, so the
    // expensive-changes flag of the platform changes nothing.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> Names();

    static const QualityLevel& Current();
    static const QualityLevel& GetLevel(int index);
    // Replaces what a level stands for (the project's settings of the level).
    static void SetLevel(int index, const QualityLevel& level);

    // Raised with the new index after the level changed.
    static Event<int>& Changed();
    // The built-in table and level.
    static void Reset();
};

}  // namespace Engine
