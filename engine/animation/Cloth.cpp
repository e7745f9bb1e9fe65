#include "engine/animation/Cloth.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {
constexpr float StepLength = 1.0f / 60.0f;
// A long stall is not caught up: the sheet would whip.
constexpr int MaxStepsPerFrame = 4;
// [Units: metres] a jump of the pinned row between two frames that no motion makes.
constexpr float TeleportDistance = 2.0f;
}  // namespace

void Cloth::Build(int columnCount, int rowCount, float width, float length) {
    columns = std::max(columnCount, 2);
    rows = std::max(rowCount, 2);
    const int count = columns * rows;
    rest.resize(count);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            rest[r * columns + c] = {width * (static_cast<float>(c) / (columns - 1) - 0.5f),
                                     -length * static_cast<float>(r) / (rows - 1), 0.0f};
    links.clear();
    auto link = [&](int a, int b) { links.push_back({a, b, Vec3::Distance(rest[a], rest[b])}); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            if (c + 1 < columns) link(i, i + 1);
            if (r + 1 < rows) link(i, i + columns);
            // Shear links keep the sheet from folding into a strip.
            if (c + 1 < columns && r + 1 < rows) link(i, i + columns + 1);
            if (c > 0 && r + 1 < rows) link(i, i + columns - 1);
        }

    // Two faces: the front's vertices, then the back's, wound the other way.
    mesh = std::make_shared<Mesh>();
    mesh->Name = "Cloth";
    mesh->MarkDynamic();
    vertices.assign(count * 2, Vector3{0.0f});
    normals.assign(count * 2, Vector3{0.0f, 0.0f, 1.0f});
    std::vector<int> triangles;
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const int i = r * columns + c;
            const int quad[6] = {i, i + 1, i + columns, i + 1, i + columns + 1, i + columns};
            triangles.insert(triangles.end(), quad, quad + 6);
            for (int k = 5; k >= 0; --k) triangles.push_back(quad[k] + count);
        }
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    if (auto* filter = GetSceneObject().GetComponent<MeshFilter>()) filter->SetSharedMesh(mesh);
    pinnedFrom.assign(columns, Vector3{0.0f});
    pinnedTo.assign(columns, Vector3{0.0f});
    pinned.assign(columns, Vector3{0.0f});
    ResetToRest();
}

void Cloth::ResetToRest() {
    const Transform& t = GetTransform();
    position.resize(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) position[i] = t.TransformPoint(rest[i]);
    previous = position;
    pending = 0.0f;
    if (mesh) WriteMesh();
}

void Cloth::OnEnable() {
    ResetToRest();
}

void Cloth::LateUpdate() {
    if (rest.empty()) return;
    // A wearer put somewhere else at once (a respawn, a seat, a teleport) takes the sheet with
    // him instead of stretching it across the gap.
    if (Vec3::SqrMagnitude(GetTransform().TransformPoint(rest[0]) - position[0]) >
        TeleportDistance * TeleportDistance) {
        ResetToRest();
        return;
    }
    pending = std::min(pending + Time::DeltaTime(), StepLength * MaxStepsPerFrame);
    const int steps = static_cast<int>(pending / StepLength + 1e-4f);
    if (steps == 0) return;
    pending = std::max(0.0f, pending - static_cast<float>(steps) * StepLength);
    // The frame moved the pinned row in one go: its steps carry it there a share each, or a slow
    // frame jerks the sheet, flinging it up over its wearer's head when he runs.
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    for (int c = 0; c < columns; ++c) {
        pinnedFrom[c] = position[c];
        pinnedTo[c] = Vector3(toWorld * Vector4(rest[c], 1.0f));
    }
    for (int k = 1; k <= steps; ++k) {
        const float share = static_cast<float>(k) / static_cast<float>(steps);
        for (int c = 0; c < columns; ++c)
            pinned[c] = pinnedFrom[c] + (pinnedTo[c] - pinnedFrom[c]) * share;
        StepWithPins(StepLength);
    }
    WriteMesh();
}

void Cloth::Step(float dt) {
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    for (int c = 0; c < columns; ++c) pinned[c] = Vector3(toWorld * Vector4(rest[c], 1.0f));
    StepWithPins(dt);
}

void Cloth::StepWithPins(float dt) {
    const float keep = std::max(0.0f, 1.0f - damping * dt);
    const Vector3 pull = gravity * (dt * dt);
    for (size_t i = 0; i < position.size(); ++i) {
        if (static_cast<int>(i) < columns) {
            previous[i] = position[i] = pinned[i];
            continue;
        }
        const Vector3 now = position[i];
        position[i] += (now - previous[i]) * keep + pull;
        previous[i] = now;
    }
    for (int k = 0; k < iterations; ++k) {
        for (const Link& l : links) {
            const Vector3 d = position[l.b] - position[l.a];
            const float len = Vec3::Magnitude(d);
            if (len < 1e-6f) continue;
            const Vector3 fix = d * ((len - l.rest) / len);
            const bool pinnedA = l.a < columns;
            const bool pinnedB = l.b < columns;
            if (pinnedA && pinnedB) continue;
            if (pinnedA)
                position[l.b] -= fix;
            else if (pinnedB)
                position[l.a] += fix;
            else {
                position[l.a] += fix * 0.5f;
                position[l.b] -= fix * 0.5f;
            }
        }
        for (const HalfSpace& h : sides) {
            const Transform* f = h.frame.Get();
            if (!f) continue;
            // Nothing moves the frame during the step: its matrices are taken once.
            const Matrix4x4 toLocal = f->WorldToLocalMatrix();
            const Matrix4x4& fromLocal = f->LocalToWorldMatrix();
            for (size_t i = columns; i < position.size(); ++i) {
                const Vector3 local = Vector3(toLocal * Vector4(position[i], 1.0f));
                const float depth = h.offset - Vec3::Dot(local, h.normal);
                if (depth > 0.0f)
                    position[i] = Vector3(fromLocal * Vector4(local + h.normal * depth, 1.0f));
            }
        }
        for (const Sphere& s : colliders) {
            const Transform* c = s.centre.Get();
            if (!c) continue;
            const Vector3 centre = c->TransformPoint(s.offset);
            for (size_t i = columns; i < position.size(); ++i) {
                const Vector3 d = position[i] - centre;
                const float len = Vec3::Magnitude(d);
                if (len >= s.radius || len < 1e-6f) continue;
                position[i] = centre + d * (s.radius / len);
            }
        }
    }
}

void Cloth::WriteMesh() {
    const Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    const int count = columns * rows;
    for (int i = 0; i < count; ++i)
        vertices[i] = vertices[i + count] = Vector3(toLocal * Vector4(position[i], 1.0f));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            const Vector3 across = vertices[r * columns + std::min(c + 1, columns - 1)] -
                                   vertices[r * columns + std::max(c - 1, 0)];
            const Vector3 down = vertices[std::min(r + 1, rows - 1) * columns + c] -
                                 vertices[std::max(r - 1, 0) * columns + c];
            Vector3 n = Vec3::Cross(down, across);
            const float len = Vec3::Magnitude(n);
            n = len > 1e-6f ? n / len : Vector3{0.0f, 0.0f, 1.0f};
            normals[i] = n;
            normals[i + count] = -n;
        }
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->RecalculateBounds();
}

}  // namespace Engine
