// The pictures of the map, drawn white so that each mark gives its own colour: an arrow
// pointing up (the hero, the edge arrows), a ringed dot (vehicles and places) and the camera's
// view cone, fading towards its far edge.
#pragma once

#include "engine/render/Texture.h"

namespace Content::UI {

Engine::SpritePtr MapArrowSprite();
Engine::SpritePtr MapDotSprite();
Engine::SpritePtr MapConeSprite();

// The same picture at its pixels per world metre, for sprites drawn in the world: a mark's scale
// then gives its size on the map in metres.
Engine::SpritePtr WorldSized(const Engine::SpritePtr& sprite, float metres);

}  // namespace Content::UI
