// A light the game can switch: the sun (directional) or a point or spot lamp.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class LightType : uint8_t { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    ~Light() override;

    LightType Type = LightType::Point;
    Color LightColor = Color::White();
    float Intensity = 1.0f;
    // Reach of point and spot lights in metres.
    float Range = 10.0f;
    // Full cone angle of spot lights in degrees.
    float SpotAngle = 30.0f;

    // Directional lights shine along their object's forward axis.
    Vector3 Direction() const;

    static const std::vector<Light*>& AllLights();

    void OnEnable() override;
    void OnDisable() override;

    int registryIndex = -1;
};

}  // namespace Engine
