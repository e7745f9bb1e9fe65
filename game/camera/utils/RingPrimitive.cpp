/*
 * Builds a flat ring as a mesh and, on request, as an object that draws it. Create calls Generate,
 * which calls GenerateGeometry, and a refusal at the bottom comes back up as false and then null.
 * The steps hold no state between calls, so the mesh is a snapshot: a change of radius or
 * thickness needs a new one.
 */
#include "game/camera/utils/RingPrimitive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game::Character::Utils {

using Engine::Vector3;

namespace {
constexpr int MaxVertices = 60000;

struct RingSize {
    float a, b, thickness;
    int segments;
};
// The lower bound of 3 segments keeps the ring a closed polygon and the later division by the
// segment count away from zero.
RingSize Limited(float radiusA, float radiusB, float thickness, int segments) {
    return {std::clamp(radiusA, 0.0f, 100.0f), std::clamp(radiusB, 0.0f, 100.0f),
            std::clamp(thickness, 0.0f, 100.0f), std::clamp(segments, 3, 100)};
}
}  // namespace

bool RingPrimitive::GenerateGeometry(float radiusA, float radiusB, float thickness, int segments,
                                     std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    const RingSize s = Limited(radiusA, radiusB, thickness, segments);
    if (s.segments * 2 > MaxVertices) {
        Engine::Debug::LogError("Too much vertices!");
        return false;
    }
    // Emptied only after the size check, so a refused call leaves the caller's lists as they were.
    vertices.clear();
    triangles.clear();
    const float half = 0.5f * s.thickness;
    for (int i = 0; i < s.segments; ++i) {
        const float angle =
            2.0f * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(s.segments);
        const float sin = std::sin(angle), cos = std::cos(angle);
        // The thickness is split evenly about the radius: radius 2 with thickness 1 gives an outer
        // edge at 2.5 and an inner one at 1.5. The inner edge stops at zero, since radius 0.2 with
        // thickness 1 would otherwise give -0.3 and cross to the opposite side.
        vertices.push_back({sin * (s.a + half), 0.0f, cos * (s.b + half)});
        vertices.push_back(
            {sin * std::max(0.0f, s.a - half), 0.0f, cos * std::max(0.0f, s.b - half)});
    }
    for (int i = 0; i < s.segments; ++i) {
        const int o0 = 2 * i, i0 = o0 + 1;
        // The remainder joins the last segment to the first: with 3 segments, i = 2 gives o0 = 4
        // and o1 = 0.
        const int o1 = 2 * ((i + 1) % s.segments), i1 = o1 + 1;
        // Both faces: the ring is a flat sheet seen from above or below.
        triangles.insert(triangles.end(), {o0, o1, i0, i0, o1, i1, o0, i0, o1, i0, i1, o1});
    }
    return true;
}

Engine::MeshPtr RingPrimitive::Generate(float radiusA, float radiusB, float thickness,
                                        int segments) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    if (!GenerateGeometry(radiusA, radiusB, thickness, segments, vertices, triangles))
        return nullptr;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->Name = "DebugRing";
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    // Normals and bounds are worked out from the vertices and triangles, so both must be set by
    // now.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

Engine::SceneObject* RingPrimitive::Create(float radiusA, float radiusB, float thickness,
                                           int segments, const Engine::Color& color) {
    Engine::MeshPtr mesh = Generate(radiusA, radiusB, thickness, segments);
    if (!mesh) return nullptr;
    // Made only once the mesh exists, so a refusal leaves no empty object in the scene.
    Engine::SceneObject* o = Engine::SceneObject::Create("DebugRing");
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // The platform's simple lit shader stands for the vertex-lit one.
    auto material = Engine::Material::Create("Standard");
    material->SetColor(color);
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    o->GetTransform().SetRotation(Engine::Quat::AngleAxis(180.0f, Engine::Vec3::Right));
    return o;
}

}  // namespace Game::Character::Utils
