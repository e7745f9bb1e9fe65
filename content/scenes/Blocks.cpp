/*
 * Builds coloured primitives: Paint or Glow makes the material, AddShape gives an object its mesh
 * and renderer, and Block does so for a new cube it has placed under a parent.
 */
#include "content/scenes/Blocks.h"

#include "engine/render/Renderer.h"

namespace Content::Scenes {

Engine::MaterialPtr Paint(const Engine::Color& color) {
    auto material = Engine::Material::Create("Standard");
    material->SetColor(color);
    return material;
}

Engine::MaterialPtr Glow(const Engine::Color& color) {
    auto material = Engine::Material::Create("Unlit/Color");
    material->SetColor(color);
    return material;
}

// Adds no collider; a caller that needs one adds it, as the demo's Solid does.
void AddShape(Engine::SceneObject& object, Engine::PrimitiveType type,
              const Engine::MaterialPtr& material) {
    object.AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Primitive(type));
    object.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
}

Engine::SceneObject* Block(const std::string& name, Engine::Transform& parent,
                           const Engine::MaterialPtr& material, const Engine::Vector3& position,
                           const Engine::Vector3& size) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(position);
    // Scale counts in the parent's space: a size of 3 under a parent scaled by 2 spans 6.
    o->GetTransform().SetLocalScale(size);
    AddShape(*o, Engine::PrimitiveType::Cube, material);
    return o;
}

}  // namespace Content::Scenes
