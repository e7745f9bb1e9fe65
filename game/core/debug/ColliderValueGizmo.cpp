/*
 * Draws the outline of a mesh triangle by triangle as debug lines, placed by the collider's bounds
 * and rotation.
 */
#include "game/core/debug/ColliderValueGizmo.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

void ColliderValueGizmo::Update() {
    if (Selected && Engine::DebugDraw::Enabled()) Draw();
}

void ColliderValueGizmo::Draw() const {
    const Engine::Collider* c = collider.Get();
    if (!mesh || !c) return;
    const Engine::Vector3 centre = c->GetBounds().center;
    const Engine::Quaternion rotation = c->GetTransform().Rotation();
    const auto* box = dynamic_cast<const Engine::BoxCollider*>(c);
    const Engine::Vector3 scale = box ? box->Size() : Engine::Vector3{1.0f};
    const std::vector<Engine::Vector3>& vertices = mesh->Vertices();
    // Scaled before rotating, so a box is stretched along its own axes and not the world's; other
    // colliders keep the mesh's size.
    auto place = [&](uint32_t i) { return centre + rotation * (vertices[i] * scale); };
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        const std::vector<uint32_t>& indices = mesh->Indices(s);
        // A trailing incomplete triangle is left out: 7 indices draw two triangles.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Engine::Vector3 a = place(indices[t]);
            const Engine::Vector3 b = place(indices[t + 1]);
            const Engine::Vector3 d = place(indices[t + 2]);
            Engine::DebugDraw::DrawLine(a, b, Color);
            Engine::DebugDraw::DrawLine(b, d, Color);
            Engine::DebugDraw::DrawLine(d, a, Color);
        }
    }
}
