// The pictures of the screen marks, drawn white so that each kind of mark gives its own colour:
// a map pin, a crosshair, a ring, an arrow pointing down and a hand's tap.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace Content::UI {

// A new picture of that name; null for a name with no picture.
Engine::SpritePtr MarkIcon(std::string_view name);
std::vector<std::string_view> MarkIconNames();

}  // namespace Content::UI
