// Scene-wide look: distance fog, ambient light, the sun and the sky material.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Engine {

class Light;

enum class FogMode : uint8_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool on);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color FogColor();
    static void SetFogColor(const Color& c);
    static float FogDensity();
    static void SetFogDensity(float d);
    static float FogStartDistance();
    static void SetFogStartDistance(float d);
    static float FogEndDistance();
    static void SetFogEndDistance(float d);

    static Color AmbientLight();
    static void SetAmbientLight(const Color& c);

    // The light used as the sun; when none is set (or it is gone) the brightest enabled
    // directional light is.
    static Light* Sun();
    static void SetSun(Light* light);

    // Drawn behind everything by cameras that clear to the sky; a procedural sky by default.
    // Without one those cameras clear to their background colour.
    static const MaterialPtr& Skybox();
    static void SetSkybox(MaterialPtr material);

    // Back to the defaults (tests, scene loads that start clean).
    static void Reset();
};

}  // namespace Engine
