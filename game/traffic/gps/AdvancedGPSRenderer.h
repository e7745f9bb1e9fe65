// Draws a route as a flat coloured ribbon at a fixed height, its buffers sized once and only
// grown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/traffic/gps/IGPSRenderer.h"

namespace Engine {
class LineRenderer;
class MeshRenderer;
}  // namespace Engine

namespace Game::GPS {

class AdvancedGPSRenderer : public Engine::Component, public IGPSRenderer {
public:
    // Route length in positions the buffers are first sized for.
    static constexpr int DefaultPathLenght = 60;

    float Width = 10.0f;  // [Units: metres]
    float Y = -1.0f;      // [Units: metres, world height of every vertex]
    Engine::Color Color{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::MaterialPtr Material;

    void Start() override;
    void SetPositions(const std::vector<Engine::Vector3>* positions) override;

    // The buffers' lengths, for their growth.
    size_t VertexCapacity() const { return verticesArray.size(); }
    size_t IndexCapacity() const { return trianglesArray.size(); }
    const Engine::Mesh* RibbonMesh() const { return mesh.get(); }

private:
    void SetUp();
    void GetVertices();
    void GetTriangles();

    Engine::MeshPtr mesh;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    int oldVertexCount = 0;
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> verticesArray;
    std::vector<int> trianglesArray;
    std::vector<Engine::Vector2> uvs;
    Engine::Vector3 nullVector{0.0f};
    bool started = false;
};

// Draws a route as the polyline of its object's line renderer.
class SimpleGPSRenderer : public Engine::Component, public IGPSRenderer {
public:
    void Awake() override;
    void SetPositions(const std::vector<Engine::Vector3>* positions) override;

private:
    Engine::Ref<Engine::LineRenderer> lineRenderer;
};

}  // namespace Game::GPS
