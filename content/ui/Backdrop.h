// Backgrounds of the start-up screens: the night-blue gradient with the city's skyline.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

namespace Content::UI {

// A camera for screens that show only their interface, and that hears them.
Engine::SceneObject* InterfaceCamera();
// Fills the parent with the gradient and a skyline of lit towers along the bottom.
Engine::SceneObject* SkylineBackdrop(Engine::Transform& parent);

// The loading display's pictures, cut from one atlas: a ring spinner, the bar's track and its
// fill.
struct LoadingSprites {
    Engine::SpritePtr Spinner;
    Engine::SpritePtr Back;
    Engine::SpritePtr Bar;
};
LoadingSprites LoadingAtlas();

}  // namespace Content::UI
