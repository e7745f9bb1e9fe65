// How one kind of screen mark looks: its icon, colour, size, where it sits over its target and
// how near the player may come before it hides.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct MarkDetails {
    std::string markType;
    Engine::SpritePtr icon;
    Engine::Color color = Engine::Color::White();
    // The icon's local scale.
    Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    // [Units: metres] Added to the target's position in world axes.
    Engine::Vector2 offset{0.0f, 0.0f};
    // [Units: metres] [Limits: 0 <= value] Nearer than this the mark hides; 0 never hides.
    float hideDistance = 0.0f;
};
