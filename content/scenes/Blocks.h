// Coloured primitive shapes: the simple look of the scenes' stand-in buildings.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Content::Scenes {

// A lit material of one colour.
Engine::MaterialPtr Paint(const Engine::Color& color);
// A material of one colour that shines by itself: lamps, lights, signs.
Engine::MaterialPtr Glow(const Engine::Color& color);
// Draws the primitive with the material on the object.
void AddShape(Engine::SceneObject& object, Engine::PrimitiveType type,
              const Engine::MaterialPtr& material);
// A box under the parent, placed and sized in its space.
Engine::SceneObject* Block(const std::string& name, Engine::Transform& parent,
                           const Engine::MaterialPtr& material, const Engine::Vector3& position,
                           const Engine::Vector3& size);

}  // namespace Content::Scenes
