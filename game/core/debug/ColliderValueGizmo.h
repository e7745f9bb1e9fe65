// Shows a collider's real extent over the scene: a mesh outline at the collider's centre, turned
// with it and, for a box, stretched to the box's size. Drawn while the developer sets Selected,
// and only in debug builds, through the engine's debug lines.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

class ColliderValueGizmo : public Engine::Component {
public:
    Engine::MeshPtr mesh;
    Engine::Ref<Engine::Collider> collider;
    Engine::Color Color = Engine::Color::White();
    // Stands in for an editor's selection.
    bool Selected = false;

    void Update() override;
    // The outline's edges, as Update draws them; nothing without a mesh or a collider.
    void Draw() const;
};
