/*
 * Holds a mesh's geometry, checks what is put into it, and generates the primitive shapes.
 * Vertices come first, because per-vertex lists and triangles are checked against the current
 * vertex count, and a refused call leaves the mesh unchanged. Geometry edits raise the version
 * through Touch. Bounds take a separate path through AssignBounds, which leaves the version alone,
 * and setting vertices does not refresh them, so RecalculateBounds has to follow. Primitives are
 * assembled in a Builder, pass through the same setters, and are kept in a cache from which
 * editable copies are made.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace Engine {

Mesh::~Mesh() {
    detail::ReleaseGpuHandles(detail::GpuKind::Mesh, gpu);
}

// One empty sub-mesh remains, so sub-mesh 0 exists even in a cleared mesh. The name, the dynamic
// flag and the GPU handles are kept.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    boneWeights.clear();
    bindPoses.clear();
    submeshes.assign(1, {});
    AssignBounds(Bounds());
    Touch();
}

// Writes the lists directly, since the source has already passed the setters' checks. The version
// is raised rather than copied, and the GPU handles, dynamic flag and watch state stay this mesh's
// own.
void Mesh::CopyFrom(const Mesh& o) {
    Name = o.Name;
    vertices = o.vertices;
    normals = o.normals;
    uv = o.uv;
    colors = o.colors;
    boneWeights = o.boneWeights;
    bindPoses = o.bindPoses;
    submeshes = o.submeshes;
    AssignBounds(o.bounds);
    Touch();
}

// One past the highest index used, which is the smallest vertex count the triangles allow. The
// flag tells no indices (0) from triangles that use only vertex 0 (1).
uint32_t Mesh::MaxIndex() const {
    uint32_t m = 0;
    bool any = false;
    for (const auto& sm : submeshes)
        for (uint32_t i : sm) {
            m = std::max(m, i);
            any = true;
        }
    return any ? m + 1 : 0;
}

// To shrink a mesh below what its triangles use, call Clear or set smaller triangles first: with
// indices 0, 1, 2 a list of two vertices is refused. Lists of the same length survive, so after
// moving vertices the old normals stay until they are set or recalculated.
bool Mesh::SetVertices(const std::vector<Vector3>& v) {
    if (v.size() < MaxIndex()) {
        Debug::LogError(
            "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
            "referenced by the triangles array.");
        return false;
    }
    vertices = v;
    // Per-vertex lists of another length no longer fit.
    if (normals.size() != v.size()) normals.clear();
    if (uv.size() != v.size()) uv.clear();
    if (colors.size() != v.size()) colors.clear();
    if (boneWeights.size() != v.size()) boneWeights.clear();
    Touch();
    return true;
}

namespace {
// An empty list passes whatever the vertex count, which is how a caller removes normals, colours
// and the like.
template <typename T>
bool CheckPerVertex(const std::vector<T>& list, size_t vertexCount, const char* what) {
    if (list.empty() || list.size() == vertexCount) return true;
    Debug::LogError(std::string("Mesh.") + what +
                    " is out of bounds. The supplied array needs to be the same size as the "
                    "Mesh.vertices array.");
    return false;
}
}  // namespace

bool Mesh::SetNormals(const std::vector<Vector3>& n) {
    if (!CheckPerVertex(n, vertices.size(), "normals")) return false;
    normals = n;
    Touch();
    return true;
}

bool Mesh::SetUVs(const std::vector<Vector2>& u) {
    if (!CheckPerVertex(u, vertices.size(), "uv")) return false;
    uv = u;
    Touch();
    return true;
}

bool Mesh::SetColors(const std::vector<Color>& c) {
    if (!CheckPerVertex(c, vertices.size(), "colors")) return false;
    colors = c;
    Touch();
    return true;
}

bool Mesh::SetBoneWeights(const std::vector<BoneWeight>& w) {
    if (!CheckPerVertex(w, vertices.size(), "boneWeights")) return false;
    boneWeights = w;
    Touch();
    return true;
}

// Bind poses are per bone, not per vertex, so there is no length to check, and they can be set
// before or after the bone weights.
void Mesh::SetBindPoses(const std::vector<Matrix4x4>& b) {
    bindPoses = b;
    Touch();
}

// Replaces one sub-mesh's indices; an empty list empties it. A sub-mesh past the end grows the
// mesh, with empty ones filling the gap: setting sub-mesh 2 on a mesh that has one leaves three,
// the middle one empty. A negative sub-mesh is refused without a log entry.
bool Mesh::SetTriangles(const std::vector<int>& triangles, int submesh) {
    if (submesh < 0) return false;
    if (triangles.size() % 3 != 0) {
        Debug::LogError(
            "Failed setting triangles. The number of supplied triangle indices must "
            "be a multiple of 3.");
        return false;
    }
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Debug::LogError(
                "Failed setting triangles. Some indices are referencing out of bounds "
                "vertices.");
            return false;
        }
    }
    // Resizing waits until every index has passed, otherwise a refused call would leave extra
    // sub-meshes behind.
    if (submesh >= SubMeshCount()) submeshes.resize(static_cast<size_t>(submesh) + 1);
    submeshes[static_cast<size_t>(submesh)].assign(triangles.begin(), triangles.end());
    Touch();
    return true;
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= SubMeshCount()) return {};
    const auto& sm = submeshes[static_cast<size_t>(submesh)];
    return std::vector<int>(sm.begin(), sm.end());
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> out;
    for (const auto& sm : submeshes) out.insert(out.end(), sm.begin(), sm.end());
    return out;
}

// Returns a reference, so an out-of-range sub-mesh needs a lasting empty list to refer to. A
// reference to a real sub-mesh can dangle once the sub-mesh count changes.
const std::vector<uint32_t>& Mesh::Indices(int submesh) const {
    static const std::vector<uint32_t> none;
    if (submesh < 0 || submesh >= SubMeshCount()) return none;
    return submeshes[static_cast<size_t>(submesh)];
}

// Shrinking drops the triangles of the removed sub-meshes, and growing adds empty ones. A count of
// 0 or less is raised to 1.
void Mesh::SetSubMeshCount(int count) {
    submeshes.resize(static_cast<size_t>(std::max(1, count)));
    Touch();
}

int Mesh::TriangleCount() const {
    size_t n = 0;
    for (const auto& sm : submeshes) n += sm.size();
    return static_cast<int>(n / 3);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        AssignBounds(Bounds());
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values
    // from 2 to 6 give centre 4 and width 4, not a box reaching back to 0. Vertices that no
    // triangle uses count too.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    AssignBounds(Bounds((lo + hi) * 0.5f, hi - lo));
}

namespace {
// Only ever grows, so comparing it with an earlier reading shows whether another mesh has become
// unsteady since.
uint64_t unsteadyMeshes = 0;
}  // namespace

uint64_t Mesh::UnsteadyCount() {
    return unsteadyMeshes;
}

// Every change of bounds passes through here, and the comparison must come before the old value is
// overwritten. The flag is never reset, so a mesh adds to the count at most once, and
// recalculating identical bounds adds nothing.
void Mesh::AssignBounds(const Bounds& b) {
    if (boundsWatched && !boundsUnsteady &&
        (b.center != bounds.center || b.extents != bounds.extents)) {
        boundsUnsteady = true;
        ++unsteadyMeshes;
    }
    bounds = b;
}

// Adds each triangle's cross product to its three corners and normalizes the sums. Only corners
// sharing an index are smoothed together; vertices duplicated at one position, as on the cube,
// keep a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices.size(), Vector3(0.0f));
    for (const auto& sm : submeshes) {
        for (size_t t = 0; t + 2 < sm.size(); t += 3) {
            const Vector3& a = vertices[sm[t]];
            const Vector3& b = vertices[sm[t + 1]];
            const Vector3& c = vertices[sm[t + 2]];
            // The length is twice the triangle's area: legs of 2 and 2 at a right angle give 4,
            // legs of 1 and 1 give 1, so the larger face pulls four times as hard.
            Vector3 face = glm::cross(b - a, c - a);  // area-weighted
            n[sm[t]] += face;
            n[sm[t + 1]] += face;
            n[sm[t + 2]] += face;
        }
    }
    for (Vector3& v : n) v = Vec3::Normalize(v);
    normals = std::move(n);
    Touch();
}

// ---------------------------------------------------------------------------------------------
// Primitives

namespace {

// Gathers a shape's vertices and triangles. The three vertex lists grow together in Add, so one
// index fits them all, and several surfaces can be appended to one builder.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<int> tri;

    int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds the triangle wound so that its front faces the way its vertices' normals point;
    // slivers at the poles are dropped.
    void Triangle(int a, int b, int c) {
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (Vec3::SqrMagnitude(face) < 1e-12f) return;
        // Swapping two corners reverses the winding, so callers may list corners in either
        // direction. The result agrees with the cross product in RecalculateNormals, which
        // therefore does not turn the normals inward.
        if (Vec3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // Corners must run around the outline, since the split follows the a-c diagonal. At a pole one
    // half collapses and is dropped while the other stays.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A surface of revolution about y from a profile of (radius, height) points with their
    // outward normals in the (radial, up) plane.
    void Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals,
               int segments) {
        // Indices are offset by what the builder already holds. The profile needs at least two
        // points, because the texture coordinate divides by rings - 1.
        int first = static_cast<int>(v.size());
        int rings = static_cast<int>(profile.size());
        for (int r = 0; r < rings; ++r) {
            // The last column repeats the first position with u = 1 instead of 0, so the texture
            // does not run backwards across the seam: 24 segments make 25 vertices per ring.
            for (int s = 0; s <= segments; ++s) {
                float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                float cs = std::cos(a), sn = std::sin(a);
                Vector3 p{profile[r].x * cs, profile[r].y, profile[r].x * sn};
                Vector3 nn{profileNormals[r].x * cs, profileNormals[r].y, profileNormals[r].x * sn};
                Add(p, Vec3::Normalize(nn),
                    {static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1)});
            }
        }
        int stride = segments + 1;
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // With 24 segments the stride is 25, so ring 1, segment 2 starts at first + 27 and
                // its neighbour on the next ring is first + 52.
                int a = first + r * stride + s;
                Quad(a, a + 1, a + 1 + stride, a + stride);
            }
    }

    // A fan around a centre vertex. It adds its own rim with a flat normal instead of sharing the
    // wall's vertices, which keeps a cylinder's edge hard.
    void Disc(float y, float radius, const Vector3& normal, int segments) {
        int centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
        int first = static_cast<int>(v.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float cs = std::cos(a), sn = std::sin(a);
            Add({radius * cs, y, radius * sn}, normal, {0.5f + 0.5f * cs, 0.5f + 0.5f * sn});
        }
        for (int s = 0; s < segments; ++s) Triangle(centre, first + s, first + s + 1);
    }

    // Vertices go in first because the other setters check against their count.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->Name = name;
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(uv);
        m->SetTriangles(tri);
        m->RecalculateBounds();
        return m;
    }
};

// Half circle of radius r centred at height y, from the pole at angle a0 to a1 (0 = top).
void Arc(std::vector<Vector2>& profile, std::vector<Vector2>& normals, float r, float y, float a0,
         float a1, int steps) {
    // Both ends are included, so 16 steps give 17 points. Halfway from 0 to pi the direction is
    // (1, 0), the equator; it doubles as the outward normal.
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        Vector2 d{std::sin(a), std::cos(a)};
        profile.push_back({r * d.x, y + r * d.y});
        normals.push_back(d);
    }
}

std::shared_ptr<Mesh> BuildPrimitive(PrimitiveType type) {
    Builder b;
    const int segments = 24;
    switch (type) {
        case PrimitiveType::Cube: {
            const Vector3 axes[6] = {Vec3::Right, Vec3::Left,    Vec3::Up,
                                     Vec3::Down,  Vec3::Forward, Vec3::Back};
            for (const Vector3& n : axes) {
                // The helper axis must not be parallel to the normal, or the cross product would
                // be zero; hence Forward for the top and bottom faces.
                Vector3 t2 = std::fabs(n.y) > 0.5f ? Vec3::Forward : Vec3::Up;
                Vector3 t1 = glm::cross(t2, n);
                Vector3 c = n * 0.5f;
                // Four vertices per face, 24 in all, give each face its own normal and the full
                // texture square.
                int p0 = b.Add(c - t1 * 0.5f - t2 * 0.5f, n, {0, 0});
                int p1 = b.Add(c - t1 * 0.5f + t2 * 0.5f, n, {0, 1});
                int p2 = b.Add(c + t1 * 0.5f + t2 * 0.5f, n, {1, 1});
                int p3 = b.Add(c + t1 * 0.5f - t2 * 0.5f, n, {1, 0});
                b.Quad(p0, p1, p2, p3);
            }
            return b.Finish("Cube");
        }
        case PrimitiveType::Sphere: {
            std::vector<Vector2> profile, normals;
            Arc(profile, normals, 0.5f, 0.0f, 0.0f, Mathf::PI, 16);
            b.Lathe(profile, normals, segments);
            return b.Finish("Sphere");
        }
        case PrimitiveType::Capsule: {
            std::vector<Vector2> profile, normals;
            Arc(profile, normals, 0.5f, 0.5f, 0.0f, Mathf::PI * 0.5f, 8);
            // The arcs end and start at the equator, at heights 0.5 and -0.5 with horizontal
            // normals, so Lathe joins the two rings into the straight wall.
            Arc(profile, normals, 0.5f, -0.5f, Mathf::PI * 0.5f, Mathf::PI, 8);
            b.Lathe(profile, normals, segments);
            return b.Finish("Capsule");
        }
        case PrimitiveType::Cylinder: {
            b.Lathe({{0.5f, 1.0f}, {0.5f, -1.0f}}, {{1, 0}, {1, 0}}, segments);
            b.Disc(1.0f, 0.5f, Vec3::Up, segments);
            b.Disc(-1.0f, 0.5f, Vec3::Down, segments);
            return b.Finish("Cylinder");
        }
        case PrimitiveType::Plane: {
            const int cells = 10;
            for (int z = 0; z <= cells; ++z)
                for (int x = 0; x <= cells; ++x)
                    b.Add({5.0f - x, 0.0f, 5.0f - z}, Vec3::Up,
                          {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
            for (int z = 0; z < cells; ++z)
                for (int x = 0; x < cells; ++x) {
                    // Rows hold 11 vertices: cell x = 3, z = 2 starts at 25, and the next row's
                    // corners are 36 and 37.
                    int a = z * (cells + 1) + x;
                    b.Quad(a, a + 1, a + cells + 2, a + cells + 1);
                }
            return b.Finish("Plane");
        }
        case PrimitiveType::Quad: {
            int p0 = b.Add({-0.5f, -0.5f, 0}, Vec3::Back, {0, 0});
            int p1 = b.Add({0.5f, -0.5f, 0}, Vec3::Back, {1, 0});
            int p2 = b.Add({0.5f, 0.5f, 0}, Vec3::Back, {1, 1});
            int p3 = b.Add({-0.5f, 0.5f, 0}, Vec3::Back, {0, 1});
            b.Quad(p0, p1, p2, p3);
            return b.Finish("Quad");
        }
    }
    // Reached only by a value outside the enumeration.
    return b.Finish("Empty");
}

}  // namespace

// Built on first request and kept for the program's life. The enumerator is the slot number, so a
// new shape needs a larger array.
const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static std::shared_ptr<Mesh> cache[6];
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) slot = BuildPrimitive(type);
    return slot;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    m->CopyFrom(*Primitive(type));
    return m;
}

}  // namespace Engine
