// Renderers: components that put something on screen with materials, registered with the
// renderer while enabled. MeshFilter + MeshRenderer draw a mesh; SkinnedMeshRenderer draws a
// mesh bent by bones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

enum class RendererKind : uint8_t { Mesh, SkinnedMesh, Sprite, Line, Trail, Particles, Text };

// One vertex of geometry made on the CPU each frame (lines, trails, particles, sprites, text).
struct RenderVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint32_t color;  // RGBA8, red in the low byte
};

uint32_t PackColor(const Color& c);

// World-space triangles made by a renderer for one camera.
struct GeometryBuffer {
    std::vector<RenderVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t Add(const Vector3& p, const Vector2& uv, uint32_t color,
                 const Vector3& n = {0, 0, -1}) {
        vertices.push_back({p, n, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // a, b, c, d around the quad; both triangles keep that order.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    // A textured parallelogram from origin along two edges; uv is (u0, v0, u1, v1).
    void AddRect(const Vector3& origin, const Vector3& alongU, const Vector3& alongV,
                 const Vector4& uv, uint32_t color, const Vector3& normal);
    // The same for the local rectangle (x0, y0, x1, y1) in the x-y plane of a placement.
    void AddRect(const Matrix4x4& placement, const Vector4& rect, const Vector4& uv, uint32_t color,
                 const Vector3& normal);
};

// Where a camera looks from, for geometry that faces it.
struct ViewInfo {
    Vector3 position{0.0f};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    bool orthographic = false;
};

class Renderer : public Component {
public:
    ~Renderer() override;

    const MaterialPtr& SharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> list);
    // This renderer's own copy of its first material, made on first use, so that edits touch
    // nothing else.
    Material* GetMaterial();
    // Own copies of every material.
    const std::vector<MaterialPtr>& GetMaterials();

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    const MaterialPropertyBlock* PropertyBlock() const { return block.get(); }

    // Draw order among transparent things: layer, then order, then distance.
    int SortingLayer = 0;
    int SortingOrder = 0;

    // World-space box around what is drawn.
    virtual Bounds GetBounds() const = 0;
    virtual RendererKind Kind() const = 0;
    // Geometry made per camera (all kinds but meshes).
    virtual void BuildGeometry(GeometryBuffer&, const ViewInfo&) const {}
    // The material drawn with when none is set.
    virtual Material* DefaultMaterial() const;
    // A texture drawn in place of the material's "_MainTex" (sprites, text), or null.
    virtual const Texture* GeometryTexture() const { return nullptr; }

    // Seen by any camera in the last drawn frame.
    bool IsVisible() const;
    // A transform above this renderer that it moves with, such as the hips of a figure made of
    // parts on its bones: cameras look at one sphere around it before its parts one by one, and
    // see the same. Null takes the renderer out again.
    void SetCullRoot(Transform* root);

    void OnEnable() override;
    void OnDisable() override;

    // Renderer bookkeeping: the place in the loose list or in a cell of the grid of still ones.
    int registryIndex = -1;
    int64_t lastVisibleFrame = -1;
    int gridCell = -1;
    int gridSlot = -1;
    int gridLayer = 0;
    bool gridCandidate = false;  // may join the grid once it has kept still
    uint64_t gridStillStamp = ~uint64_t(0);
    int64_t gridStillSince = 0;
    const Mesh* gridMesh = nullptr;
    // The group of its cull root and the place in it, and whether it counts as switched on there.
    int cullGroup = -1;
    int cullGroupSlot = -1;
    bool cullCounted = false;
    int cullLayer = 0;

private:
    void MakeOwnMaterial(size_t index);

    std::vector<MaterialPtr> materials;
    std::vector<bool> ownMaterial;
    std::unique_ptr<MaterialPropertyBlock> block;
};

// Holds the mesh of a scene object for its MeshRenderer.
class MeshFilter : public Component {
public:
    const MeshPtr& SharedMesh() const { return mesh; }
    void SetSharedMesh(MeshPtr m);
    // This object's own copy of the mesh, made on first use.
    Mesh* GetMesh();
    bool IsBehaviour() const override { return false; }
    // Its renderer has no mesh from here on.
    void OnDestroy() override { MeshSwapped(); }

private:
    void MeshSwapped();

    MeshPtr mesh;
    bool own = false;
};

class MeshRenderer : public Renderer {
public:
    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Mesh; }
    // The mesh of the object's MeshFilter, or null.
    Mesh* GetMesh() const;

private:
    // Looked up once; the renderer asks for it twice a frame per camera.
    mutable Ref<MeshFilter> filter;
    // The world bounds as last worked out, kept while neither the transform nor the mesh's
    // bounds change: most of a city stands still, and every camera culls it every frame.
    mutable Bounds cachedWorld;
    mutable Bounds cachedLocal;
    mutable uint64_t cachedStamp = 0;
    mutable bool boundsCached = false;
};

// A mesh whose vertices follow bones. Without bones or weights it draws like a MeshRenderer.
// Skins swap SharedMesh and SharedMaterials at run time.
class SkinnedMeshRenderer : public Renderer {
public:
    const MeshPtr& SharedMesh() const { return mesh; }
    void SetSharedMesh(MeshPtr m) { mesh = std::move(m); }
    // Bone i moves the vertices weighted to index i; bind poses come from the mesh.
    std::vector<Ref<Transform>> Bones;
    Ref<Transform> RootBone;

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::SkinnedMesh; }
    bool IsSkinned() const;
    // The bent vertices and normals in world space.
    void Skin(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

private:
    MeshPtr mesh;
};

// A new object named after the shape, with a MeshFilter of the shared primitive mesh and a
// MeshRenderer of the default material. Colliders are the physics layer's to add.
SceneObject* CreatePrimitive(PrimitiveType type);

// World box of a local box under a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
// The box between two corners whose Min() and Max() hold them, whatever the rounding of its
// centre and half size.
Bounds BoxBetween(const Vector3& lo, const Vector3& hi);

}  // namespace Engine
