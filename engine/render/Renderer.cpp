/*
 * Gives renderers their materials, property blocks, world bounds and CPU geometry, and keeps their
 * bookkeeping right as they come and go. Enabling puts a renderer on the shared registry's loose
 * list or counts it in its cull group; disabling and destruction undo that. Swapping a mesh sends
 * a still renderer from the grid back to the loose list and marks its group's shape stale. World
 * boxes of meshes all come from TransformBounds, and skinned vertices from bone matrices blended
 * by weight.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

namespace detail {
// Built on the first call, so it is ready whichever code asks for it first.
RenderRegistry& Registry() {
    static RenderRegistry r;
    return r;
}
}  // namespace detail

// Adding a half before the cast rounds to the nearest step instead of down. Colour (1, 0.5, 0, 1)
// gives bytes 255, 128, 0, 255, packed as 0xFF0080FF.
uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// The corners go origin, +V, +U+V, +U, so Quad gets them in order around the edge. Vertices are
// not shared with earlier rectangles, as each has its own uv, colour and normal.
void GeometryBuffer::AddRect(const Vector3& origin, const Vector3& alongU, const Vector3& alongV,
                             const Vector4& uv, uint32_t color, const Vector3& normal) {
    uint32_t a = Add(origin, {uv.x, uv.y}, color, normal);
    uint32_t b = Add(origin + alongV, {uv.x, uv.w}, color, normal);
    uint32_t c = Add(origin + alongU + alongV, {uv.z, uv.w}, color, normal);
    uint32_t d = Add(origin + alongU, {uv.z, uv.y}, color, normal);
    Quad(a, b, c, d);
}

void GeometryBuffer::AddRect(const Matrix4x4& m, const Vector4& r, const Vector4& uv,
                             uint32_t color, const Vector3& normal) {
    // The corner has w = 1 and takes the matrix's translation; the edges below have w = 0 and take
    // only its turn and scale. Rectangle (-1, -2, 3, 4) starts at (-1, -2) with edges 4 and 6
    // long.
    Vector3 origin(m * Vector4(r.x, r.y, 0.0f, 1.0f));
    Vector3 alongU(m * Vector4(r.z - r.x, 0.0f, 0.0f, 0.0f));
    Vector3 alongV(m * Vector4(0.0f, r.w - r.y, 0.0f, 0.0f));
    AddRect(origin, alongU, alongV, uv, color, normal);
}

// Each matrix column, scaled by the half size on its axis, adds its absolute value, which gives
// the tightest axis-aligned box around the turned one. Half sizes (1, 2, 3) turned 90 degrees
// about y become (3, 2, 1). The matrix must be affine, since w is dropped.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 e{0.0f};
    for (int col = 0; col < 3; ++col) {
        Vector3 axis = Vector3(m[col]) * local.extents[col];
        e += glm::abs(axis);
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Bounds BoxBetween(const Vector3& lo, const Vector3& hi) {
    Bounds b;
    b.center = (lo + hi) * 0.5f;
    for (int k = 0; k < 3; ++k) {
        const float c = b.center[k];
        // The rounded centre may lie nearer one corner, so the larger distance is taken. Corners 2
        // and 6 give centre 4 and half size 2.
        float e = std::max(hi[k] - c, c - lo[k]);
        // Each difference is off by half a bit at most: one bit more covers both corners.
        if (c - e > lo[k] || c + e < hi[k]) e = std::nextafter(e, HUGE_VALF);
        b.extents[k] = e;
    }
    return b;
}

namespace {
int& IndexOf(Renderer* r) {
    return r->registryIndex;
}
}  // namespace

Renderer::~Renderer() {
    // Leaving its group may put it back on the loose list: that goes first.
    detail::Registry().groups.Leave(*this);
    detail::RegistryRemove(detail::Registry().renderers, registryIndex, IndexOf);
    detail::Registry().grid.Remove(*this);
}

void Renderer::OnEnable() {
    // A renderer in a group is listed there alone.
    if (cullGroup >= 0) {
        detail::Registry().groups.Enabled(*this, true);
        return;
    }
    detail::RegistryAdd(detail::Registry().renderers, this, registryIndex);
    // Only plain mesh renderers are candidates, the one kind RendererGrid::Add accepts.
    gridCandidate = Kind() == RendererKind::Mesh;
    gridStillStamp = ~uint64_t(0);
}

// The group membership itself stays and only its count drops, so OnEnable finds cullGroup still
// set and switches the renderer on there again.
void Renderer::OnDisable() {
    detail::RegistryRemove(detail::Registry().renderers, registryIndex, IndexOf);
    detail::Registry().grid.Remove(*this);
    gridCandidate = false;
    detail::Registry().groups.Enabled(*this, false);
}

// Both calls carry the switched-on state across: Join counts the renderer in the group if it was
// listed, and Leave puts it back on the loose list if it was counted.
void Renderer::SetCullRoot(Transform* root) {
    if (root)
        detail::Registry().groups.Join(*this, *root);
    else
        detail::Registry().groups.Leave(*this);
}

const MaterialPtr& Renderer::SharedMaterial() const {
    // The result is a reference, so an empty list needs a null pointer that outlives the call.
    static const MaterialPtr none;
    return materials.empty() ? none : materials.front();
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
        ownMaterial.push_back(false);
    } else {
        materials[0] = std::move(material);
        // The flag is cleared so that the next GetMaterial copies the new material instead of
        // handing out the shared one.
        ownMaterial[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
    materials = std::move(list);
    // The flags must match the materials in length, as MakeOwnMaterial indexes both. Every entry
    // counts as shared, even a copy that GetMaterials made earlier.
    ownMaterial.assign(materials.size(), false);
}

void Renderer::MakeOwnMaterial(size_t i) {
    if (ownMaterial[i]) return;
    // The shared one may be held by this renderer alone: keep it until the copy is made.
    MaterialPtr shared = materials[i];
    // An empty slot gets a copy of the default material, since the default itself is shared by
    // other renderers.
    const Material& source = shared ? *shared : *DefaultMaterial();
    auto own = std::make_shared<Material>(source);
    own->Name = source.Name + " (Instance)";
    materials[i] = std::move(own);
    ownMaterial[i] = true;
}

Material* Renderer::GetMaterial() {
    if (materials.empty()) {
        // An empty list gets a null slot, which MakeOwnMaterial then fills with a copy of the
        // default.
        materials.push_back(nullptr);
        ownMaterial.push_back(false);
    }
    MakeOwnMaterial(0);
    return materials[0].get();
}

// An empty list stays empty here, unlike in GetMaterial.
const std::vector<MaterialPtr>& Renderer::GetMaterials() {
    for (size_t i = 0; i < materials.size(); ++i) MakeOwnMaterial(i);
    return materials;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& b) {
    // An empty block is dropped, so PropertyBlock() returns null when there is nothing to
    // override.
    if (b.IsEmpty()) {
        block.reset();
        return;
    }
    if (!block) block = std::make_unique<MaterialPropertyBlock>();
    *block = b;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& b) const {
    if (block)
        b = *block;
    else
        b.Clear();
}

// The statics own these materials for all renderers, so callers get a borrowed pointer. All four
// are made on the first call, whatever the kind.
Material* Renderer::DefaultMaterial() const {
    static MaterialPtr standard = Material::Create("Standard");
    static MaterialPtr sprite = Material::Create("Sprites/Default");
    static MaterialPtr particles = Material::Create("Particles/Standard Unlit");
    static MaterialPtr text = Material::Create("GUI/Text Shader");
    switch (Kind()) {
        case RendererKind::Sprite:
        case RendererKind::Line:
        case RendererKind::Trail:
            return sprite.get();
        case RendererKind::Particles:
            return particles.get();
        case RendererKind::Text:
            return text.get();
        default:
            return standard.get();
    }
}

bool Renderer::IsVisible() const {
    // The first test matters at frame 0: the starting value -1 would otherwise pass as the frame
    // before.
    return lastVisibleFrame >= 0 && lastVisibleFrame >= Time::FrameCount() - 1;
}

SceneObject* CreatePrimitive(PrimitiveType type) {
    const MeshPtr& mesh = Mesh::Primitive(type);
    SceneObject* o = SceneObject::Create(mesh->Name);
    // The primitive mesh is shared; the first GetMesh on this new filter copies it, so edits leave
    // other primitives alone.
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<MeshRenderer>();
    return o;
}

void MeshFilter::SetSharedMesh(MeshPtr m) {
    mesh = std::move(m);
    MeshSwapped();
}

Mesh* MeshFilter::GetMesh() {
    if (!own) {
        // With no mesh set, the copy is a new empty mesh, so the result is never null.
        auto copy = std::make_shared<Mesh>();
        if (mesh) copy->CopyFrom(*mesh);
        mesh = std::move(copy);
        own = true;
        MeshSwapped();
    }
    return mesh.get();
}

void MeshFilter::MeshSwapped() {
    // A still renderer keeps its mesh's bounds: it goes back to being tested on its own.
    auto& registry = detail::Registry();
    const SceneObject& so = GetSceneObject();
    for (int k = 0; k < so.ComponentCount(); ++k)
        if (auto* r = dynamic_cast<MeshRenderer*>(so.GetComponentAt(k))) {
            // Both calls return at once for a renderer that is not in a cell or not in a group.
            registry.grid.Demote(*r, registry.renderers);
            registry.groups.Invalidate(*r);
        }
}

Mesh* MeshRenderer::GetMesh() const {
    const MeshFilter* f = filter.Get();
    // The cached filter is looked up again once it is gone or about to be destroyed.
    if (!f || f->IsDestroyRequested()) {
        f = GetComponent<MeshFilter>();
        filter = const_cast<MeshFilter*>(f);
    }
    return f ? f->SharedMesh().get() : nullptr;
}

// The cache is keyed on the transform's stamp and the mesh's local box, so vertex edits that keep
// the box still hit it. Though const, this writes the cache: two threads must not call it at once
// on one renderer.
Bounds MeshRenderer::GetBounds() const {
    const Mesh* m = GetMesh();
    const Bounds local = m ? m->GetBounds() : Bounds();
    const Transform& t = GetTransform();
    // A transform read since its last change is marked again, with a new count, when it or a
    // parent moves; the matrix read below makes sure of that.
    if (boundsCached && t.LastChange() == cachedStamp && local.center == cachedLocal.center &&
        local.extents == cachedLocal.extents)
        return cachedWorld;
    cachedWorld = TransformBounds(local, t.LocalToWorldMatrix());
    cachedLocal = local;
    cachedStamp = t.LastChange();
    boundsCached = true;
    return cachedWorld;
}

// Skin reads one bind pose per bone, hence the size test.
bool SkinnedMeshRenderer::IsSkinned() const {
    return mesh && !Bones.empty() && !mesh->BoneWeights().empty() &&
           mesh->BindPoses().size() >= Bones.size();
}

void SkinnedMeshRenderer::Skin(std::vector<Vector3>& positions,
                               std::vector<Vector3>& normals) const {
    // Clearing first makes the resize below fill every normal with up; otherwise entries from an
    // earlier call would remain where the mesh has no normal.
    positions.clear();
    normals.clear();
    if (!mesh) return;
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    positions.resize(v.size());
    normals.resize(v.size(), Vec3::Up);
    if (!IsSkinned()) {
        const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
        for (size_t i = 0; i < v.size(); ++i) {
            positions[i] = Vector3(m * Vector4(v[i], 1.0f));
            if (i < n.size()) normals[i] = Vec3::Normalize(Vector3(m * Vector4(n[i], 0.0f)));
        }
        return;
    }
    // Bone matrices: the bone's world placement after its bind pose.
    thread_local std::vector<Matrix4x4> skin;
    // The array is kept per thread, so its memory is reused between calls.
    skin.resize(Bones.size());
    const auto& bind = mesh->BindPoses();
    for (size_t b = 0; b < Bones.size(); ++b) {
        Transform* t = Bones[b].Get();
        // The bind pose applies first, then the bone. Vertices of a missing bone follow this
        // renderer's own transform.
        skin[b] = t ? t->LocalToWorldMatrix() * bind[b] : GetTransform().LocalToWorldMatrix();
    }
    const auto& weights = mesh->BoneWeights();
    for (size_t i = 0; i < v.size(); ++i) {
        Vector4 p(0.0f), q(0.0f);
        const BoneWeight& w = weights[i];
        for (int k = 0; k < 4; ++k) {
            if (w.weight[k] <= 0.0f) continue;
            int bi = w.boneIndex[k];
            if (bi < 0 || static_cast<size_t>(bi) >= skin.size()) continue;
            // Weights are not rescaled, so they are expected to sum to one. Weights 0.75 and 0.25
            // on bones that put x at 2 and 6 give 1.5 + 1.5 = 3.
            p += w.weight[k] * (skin[bi] * Vector4(v[i], 1.0f));
            if (i < n.size()) q += w.weight[k] * (skin[bi] * Vector4(n[i], 0.0f));
        }
        positions[i] = Vector3(p);
        if (i < n.size()) normals[i] = Vec3::Normalize(Vector3(q));
    }
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!mesh) return TransformBounds(Bounds(), GetTransform().LocalToWorldMatrix());
    if (!IsSkinned())
        return TransformBounds(mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
    // Bones move the vertices anywhere around the root; a box twice the bind size around the
    // root bone keeps them in view without skinning to cull.
    const Transform* root = RootBone ? RootBone.Get() : &GetTransform();
    Bounds local = mesh->GetBounds();
    // Half sizes (0.5, 1, 0.25) become (1, 2, 0.5) about the same centre.
    local.extents *= 2.0f;
    return TransformBounds(local, root->LocalToWorldMatrix());
}

}  // namespace Engine
