/*
 * Turns a route's positions into something visible: a flat ribbon mesh with two vertices per
 * position and two triangles per segment, or a plain polyline. For the ribbon, SetPositions sets
 * up the mesh on first use and stores the route, GetVertices and GetTriangles fill the buffers
 * from it, and bounds, texture coordinates and normals follow. Both helpers rely on at least two
 * stored positions.
 */
#include "game/traffic/gps/AdvancedGPSRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "game/traffic/gps/GPSCalculator.h"

namespace Game::GPS {

using Engine::Vector3;

namespace {

// The horizontal perpendicular of the segment a -> b; zero for a segment of no length.
Vector3 Side(const Vector3& a, const Vector3& b) {
    const Vector3 d = b - a;
    // Heading along +x gives +z, and swapping the ends flips the sign. Height is ignored, so a
    // vertical segment also yields zero.
    const Vector3 s{-d.z, 0.0f, d.x};
    const float length = glm::length(s);
    return length > 1e-5f ? s / length : Vector3{0.0f};
}

Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3{0.0f};
}

Vector3 Bisector(const Vector3& f, const Vector3& s, const Vector3& t) {
    if (GPSCalculator::Same(f, s)) return Side(s, t);
    if (GPSCalculator::Same(s, t)) return Side(f, s);
    const Vector3 f0{f.x, 0.0f, f.z}, s0{s.x, 0.0f, s.z}, t0{t.x, 0.0f, t.z};
    // The sum points to the outside of the bend: from (0,0) over (10,0) to (10,10) in x and z it
    // is (1,-1), normalised to about (0.71,-0.71). On a straight run the two directions cancel,
    // and the segment's side is used instead.
    const Vector3 m = Normalized(Normalized(s0 - f0) + Normalized(s0 - t0));
    if (glm::dot(m, m) > 0.0f) return m;
    return Side(f0, s0);
}

bool IsRightTurn(const Vector3& b, const Vector3& a, const Vector3& c) {
    return glm::dot(Side(a, c), b) > 0.0f;
}

}  // namespace

void AdvancedGPSRenderer::Start() {
    if (!started) SetUp();
}

void AdvancedGPSRenderer::SetUp() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    meshRenderer = renderer;
    if (renderer && Material) {
        renderer->SetSharedMaterial(Material);
        Material->SetColor(Color);
    }
    mesh = std::make_shared<Engine::Mesh>();
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    // The vertices hold world coordinates, so the object must sit at the origin.
    GetTransform().SetPosition(Vector3{0.0f});
    verticesArray.assign(2 * DefaultPathLenght, nullVector);
    trianglesArray.assign(6 * (DefaultPathLenght - 1), 0);
    started = true;
}

void AdvancedGPSRenderer::SetPositions(const std::vector<Vector3>* newPositions) {
    if (!started) SetUp();
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!newPositions) {
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    // Unlike null, which hides the ribbon, a route this short leaves the previous one untouched.
    if (newPositions->size() < 2) {
        Engine::Debug::LogError("Less than two positions");
        return;
    }
    if (renderer) renderer->SetEnabled(true);
    positions.assign(newPositions->begin(), newPositions->end());
    const int n = static_cast<int>(positions.size());
    // The mesh refuses triangles that index past its vertices: the larger list goes in last.
    if (oldVertexCount < n) {
        GetVertices();
        GetTriangles();
    } else {
        GetTriangles();
        GetVertices();
    }
    mesh->RecalculateBounds();
    uvs.assign(verticesArray.size(), Engine::Vector2{0.0f});
    mesh->SetUVs(uvs);
    mesh->RecalculateNormals();
    oldVertexCount = n;
}

void AdvancedGPSRenderer::GetVertices() {
    const size_t n = positions.size();
    // Grows with slack: 70 positions need 140 vertices, more than the initial 120, so 160 are
    // allocated.
    if (2 * n > verticesArray.size()) verticesArray.assign(2 * n + 20, nullVector);
    const float w = Width * 0.5f;
    auto at = [&](const Vector3& p, const Vector3& offset) {
        return Vector3{p.x + offset.x, Y, p.z + offset.z};
    };
    const Vector3 first = Side(positions[0], positions[1]) * w;
    verticesArray[0] = at(positions[0], first);
    verticesArray[1] = at(positions[0], -first);
    const size_t last = n - 1;
    const Vector3 end = Side(positions[last], positions[last - 1]) * w;
    verticesArray[2 * last] = at(positions[last], -end);
    verticesArray[2 * last + 1] = at(positions[last], end);
    for (size_t i = 1; i < last; ++i) {
        const Vector3 b = Bisector(positions[i - 1], positions[i], positions[i + 1]);
        const Vector3 v = b * w;
        // Keeps even vertices on the Side direction of the incoming segment, as at both ends; the
        // bisector alone may point either way, and the ribbon would cross itself.
        float sigma = IsRightTurn(b, positions[i - 1], positions[i]) ? -1.0f : 1.0f;
        // With the first two positions equal, IsRightTurn has no direction to measure and says
        // false, so the sign is set here.
        if (i == 1 && GPSCalculator::Same(positions[0], positions[1])) sigma = -1.0f;
        verticesArray[2 * i] = at(positions[i], -sigma * v);
        verticesArray[2 * i + 1] = at(positions[i], sigma * v);
    }
    for (size_t i = 2 * n; i < verticesArray.size(); ++i) verticesArray[i] = nullVector;
    mesh->SetVertices(verticesArray);
}

void AdvancedGPSRenderer::GetTriangles() {
    const size_t n = positions.size();
    if (6 * (n - 1) > trianglesArray.size()) trianglesArray.assign(6 * n + 48, 0);
    for (size_t j = 0; j + 1 < n; ++j) {
        const int c = static_cast<int>(2 * j);
        const int quad[6] = {c + 3, c + 1, c, c + 3, c, c + 2};
        std::copy(quad, quad + 6, trianglesArray.begin() + static_cast<std::ptrdiff_t>(6 * j));
    }
    // Leftover triangles collapse onto vertex 0 and draw nothing; otherwise the tail of a longer
    // earlier route would remain.
    std::fill(trianglesArray.begin() + static_cast<std::ptrdiff_t>(6 * (n - 1)),
              trianglesArray.end(), 0);
    mesh->SetTriangles(trianglesArray);
}

void SimpleGPSRenderer::Awake() {
    lineRenderer = GetComponent<Engine::LineRenderer>();
}

void SimpleGPSRenderer::SetPositions(const std::vector<Vector3>* positions) {
    Engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    if (!positions) {
        line->SetPositionCount(0);
        return;
    }
    line->SetPositions(*positions);
}

}  // namespace Game::GPS
