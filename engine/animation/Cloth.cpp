/*
 * Simulates the sheet as world-space particles and turns them back into the object's local mesh.
 * Build lays out the rest grid, links and triangles, and the other methods size their work by it.
 * LateUpdate turns frame time into whole steps, slides the pinned row along and runs StepWithPins,
 * which moves the particles and then repeatedly corrects lengths, sides and spheres; WriteMesh
 * follows once. Speed is stored nowhere: it is the gap between position and previous, so code that
 * sets one must mind the other.
 */
#include "engine/animation/Cloth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {
// A particle's speed is its travel per step, with no time in it, so steps of varying length would
// change how fast the sheet moves.
constexpr float StepLength = 1.0f / 60.0f;
// A long stall is not caught up: the sheet would whip.
constexpr int MaxStepsPerFrame = 4;
// [Units: metres] a jump of the pinned row between two frames that no motion makes.
constexpr float TeleportDistance = 2.0f;
}  // namespace

void Cloth::Build(int columnCount, int rowCount, float width, float length) {
    // At least two, as the layout divides by columns - 1 and rows - 1. With 3 columns and width 1
    // the x values are -0.5, 0 and 0.5.
    columns = std::max(columnCount, 2);
    rows = std::max(rowCount, 2);
    const int count = columns * rows;
    rest.resize(count);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            rest[r * columns + c] = {width * (static_cast<float>(c) / (columns - 1) - 0.5f),
                                     -length * static_cast<float>(r) / (rows - 1), 0.0f};
    links.clear();
    auto link = [&](int a, int b) {
        // Indices run row by row, so one below columns is in the pinned top row.
        const bool pinnedA = a < columns, pinnedB = b < columns;
        if (pinnedA && pinnedB) return;
        const Link::Ends ends = pinnedA   ? Link::Ends::OnlyB
                                : pinnedB ? Link::Ends::OnlyA
                                          : Link::Ends::Both;
        links.push_back({a, b, Vec3::Distance(rest[a], rest[b]), ends});
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Particle i is the first end of the links made here and the second end is a later
            // index. StepWithPins relies on it: it holds particle a outside the array through its
            // run of links.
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
            // With 3 x 3 particles the first quad is 0 1 3, 1 4 3 in front and 12 13 10, 12 10 9
            // behind.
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
    // Equal positions mean no speed, so the sheet starts still.
    previous = position;
    pending = 0.0f;
    // Before Build there is no mesh, and rest is empty, so an early OnEnable does nothing here.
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
    // Capped at 4 steps, about 0.067 s: with nothing pending, a frame of 0.1 s drops the other
    // 0.033 s.
    pending = std::min(pending + Time::DeltaTime(), StepLength * MaxStepsPerFrame);
    // The small addition keeps a step count that rounding left just short, such as 3.99999, from
    // being cut to 3. It can make the remainder slightly negative, hence the clamp to zero below.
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
        // The last share is exactly 1, so the row ends on its target: two steps give 0.5 and 1.
        const float share = static_cast<float>(k) / static_cast<float>(steps);
        for (int c = 0; c < columns; ++c)
            pinned[c] = pinnedFrom[c] + (pinnedTo[c] - pinnedFrom[c]) * share;
        StepWithPins(StepLength);
    }
    WriteMesh();
}

// Moves the pinned row to the object's pose at once, without sharing the way out, and leaves
// pending and the mesh alone.
void Cloth::Step(float dt) {
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    for (int c = 0; c < columns; ++c) pinned[c] = Vector3(toWorld * Vector4(rest[c], 1.0f));
    StepWithPins(dt);
}

void Cloth::StepWithPins(float dt) {
    // Damping 2 at 1/60 s keeps about 0.967 of the travel; the floor of 0 stops strong damping or
    // a long step from reversing it.
    const float keep = std::max(0.0f, 1.0f - damping * dt);
    // Travel is per step, so acceleration counts with dt squared: 9.81 adds about 0.0027 m a step.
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
    // Nothing moves the wearer during the step: its sides and spheres are taken once.
    stepSides.clear();
    for (const HalfSpace& h : sides) {
        const Transform* f = h.frame.Get();
        if (!f) continue;
        StepSide& s = stepSides.emplace_back();
        s.toLocal = f->WorldToLocalMatrix();
        s.fromLocal = f->LocalToWorldMatrix();
        s.normal = h.normal;
        s.offset = h.offset;
        const Vector3 n = glm::abs(h.normal);
        float perUnit = 0.0f;
        for (int c = 0; c < 3; ++c) {
            const Vector3 column(s.toLocal[c]);
            // This is dot(toLocal * q, normal) multiplied out: across takes the matrix's axes and
            // along its translation, so the quick test needs one dot product instead of a matrix
            // product.
            s.across[c] = Vec3::Dot(column, h.normal);
            perUnit = std::max(perUnit, Vec3::Dot(glm::abs(column), n));
        }
        s.along = Vec3::Dot(Vector3(s.toLocal[3]), h.normal);
        // Far more than both tests' rounding can come to.
        constexpr float Slack = 1e-5f;
        s.perUnit = perUnit * Slack;
        s.fixed =
            (Vec3::Dot(glm::abs(Vector3(s.toLocal[3])), n) + std::fabs(h.offset)) * Slack + 1e-6f;
    }
    stepSpheres.clear();
    for (const Sphere& s : colliders) {
        const Transform* c = s.centre.Get();
        if (!c) continue;
        stepSpheres.push_back(
            {c->TransformPoint(s.offset), s.radius, s.radius * s.radius * (1.0f + 1e-4f)});
    }
    const size_t count = position.size();
    Vector3* p = position.data();
    // Spheres come last in a pass, so getting a particle out of the body wins over keeping its
    // links at length.
    for (int k = 0; k < iterations; ++k) {
        // The links of one particle follow each other: it is held here between them instead of
        // written and read back after each, the same sums in the same order.
        const size_t linkCount = links.size();
        for (size_t j = 0; j < linkCount;) {
            const int a = links[j].a;
            Vector3 pa = p[a];
            for (; j < linkCount && links[j].a == a; ++j) {
                const Link& l = links[j];
                const Vector3 d = p[l.b] - pa;
                const float len = Vec3::Magnitude(d);
                if (len < 1e-6f) continue;
                // A link of rest 1.0 stretched to 1.2 gives a fix 0.2 long, 0.1 for each free end;
                // a squeezed link gives a negative factor and is pushed apart.
                const Vector3 fix = d * ((len - l.rest) / len);
                switch (l.ends) {
                    case Link::Ends::OnlyB:
                        p[l.b] -= fix;
                        break;
                    case Link::Ends::OnlyA:
                        pa += fix;
                        break;
                    case Link::Ends::Both:
                        pa += fix * 0.5f;
                        p[l.b] -= fix * 0.5f;
                        break;
                }
            }
            p[a] = pa;
        }
        for (const StepSide& s : stepSides) {
            for (size_t i = columns; i < count; ++i) {
                const Vector3 q = p[i];
                // Well clear of the side: the exact test would leave it where it is.
                const float clear = s.offset - (Vec3::Dot(q, s.across) + s.along);
                const float rounding =
                    s.perUnit * (std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z)) + s.fixed;
                if (clear < -rounding) continue;
                const Vector3 local = Vector3(s.toLocal * Vector4(q, 1.0f));
                // Moving by normal * depth lands on the plane only if the normal has length 1.
                const float depth = s.offset - Vec3::Dot(local, s.normal);
                if (depth > 0.0f)
                    p[i] = Vector3(s.fromLocal * Vector4(local + s.normal * depth, 1.0f));
            }
        }
        for (const StepSphere& s : stepSpheres) {
            for (size_t i = columns; i < count; ++i) {
                const Vector3 d = p[i] - s.centre;
                const float len2 = Vec3::SqrMagnitude(d);
                if (len2 >= s.clear) continue;
                const float len = std::sqrt(len2);
                // At the very centre there is no direction to push in, so the particle is left
                // alone.
                if (len >= s.radius || len < 1e-6f) continue;
                p[i] = s.centre + d * (s.radius / len);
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
            // In this order a sheet at rest faces +z: down (0, -1, 0) cross across (1, 0, 0) is
            // (0, 0, 1).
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
