// The primitive shapes that draw the humanoid skeleton.
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

struct Part {
    const char* bone;
    PrimitiveType shape;
    // Limbs reach from the bone to this child; other shapes sit at an offset with a size.
    const char* toward;
    Vector3 offset;
    Vector3 size;
    bool skin;
};

// Sizes for a 1.8 m figure; capsules are given their thickness in size.x.
constexpr Part Parts[] = {
    {"hips", PrimitiveType::Cube, nullptr, {0, 0.02f, 0}, {0.32f, 0.18f, 0.2f}, false},
    {"spine", PrimitiveType::Capsule, "chest", {}, {0.26f, 0, 0}, false},
    {"chest", PrimitiveType::Cube, nullptr, {0, 0.14f, 0}, {0.38f, 0.3f, 0.22f}, false},
    {"head", PrimitiveType::Sphere, nullptr, {0, 0.11f, 0.01f}, {0.22f, 0.25f, 0.23f}, true},
    {"upper_arm.L", PrimitiveType::Capsule, "forearm.L", {}, {0.1f, 0, 0}, false},
    {"forearm.L", PrimitiveType::Capsule, "hand.L", {}, {0.085f, 0, 0}, true},
    {"hand.L", PrimitiveType::Sphere, nullptr, {0, -0.05f, 0}, {0.08f, 0.11f, 0.05f}, true},
    {"upper_arm.R", PrimitiveType::Capsule, "forearm.R", {}, {0.1f, 0, 0}, false},
    {"forearm.R", PrimitiveType::Capsule, "hand.R", {}, {0.085f, 0, 0}, true},
    {"hand.R", PrimitiveType::Sphere, nullptr, {0, -0.05f, 0}, {0.08f, 0.11f, 0.05f}, true},
    {"thigh.L", PrimitiveType::Capsule, "shin.L", {}, {0.15f, 0, 0}, false},
    {"shin.L", PrimitiveType::Capsule, "foot.L", {}, {0.12f, 0, 0}, false},
    {"foot.L", PrimitiveType::Cube, nullptr, {0, -0.04f, 0.06f}, {0.1f, 0.08f, 0.24f}, false},
    {"thigh.R", PrimitiveType::Capsule, "shin.R", {}, {0.15f, 0, 0}, false},
    {"shin.R", PrimitiveType::Capsule, "foot.R", {}, {0.12f, 0, 0}, false},
    {"foot.R", PrimitiveType::Cube, nullptr, {0, -0.04f, 0.06f}, {0.1f, 0.08f, 0.24f}, false},
};

}  // namespace

void HumanoidSkeleton::AddVisuals(Transform& root, const Color& body, const Color& skin) {
    Transform* rig = root.Find("metarig");
    if (!rig) return;
    Transform* hips = rig->FindDeep("hips");
    const float scale = hips ? hips->LocalPosition().y : 1.0f;
    auto bodyMaterial = Material::Create("Standard");
    bodyMaterial->SetColor(body);
    auto skinMaterial = Material::Create("Standard");
    skinMaterial->SetColor(skin);
    for (const Part& p : Parts) {
        Transform* bone = rig->FindDeep(p.bone);
        if (!bone) continue;
        SceneObject* shape = SceneObject::Create(std::string(p.bone) + ".mesh");
        shape->SetLayer(root.GetSceneObject().Layer());
        Transform& t = shape->GetTransform();
        t.SetParent(bone, false);
        if (p.toward) {
            // A capsule of the primitive's 2 m height laid from the bone to its child.
            Transform* child = bone->Find(p.toward);
            Vector3 to = child ? child->LocalPosition() : Vector3(0, -0.3f * scale, 0);
            float length = Vec3::Magnitude(to);
            t.SetLocalPosition(to * 0.5f);
            t.SetLocalRotation(Quat::FromToRotation(Vec3::Up, to));
            t.SetLocalScale({p.size.x * scale, length * 0.5f, p.size.x * scale});
        } else {
            t.SetLocalPosition(p.offset * scale);
            t.SetLocalScale(p.size * scale);
        }
        shape->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(p.shape));
        auto* renderer = shape->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(p.skin ? skinMaterial : bodyMaterial);
        // Every part hangs below the hips: one look at a sphere around them settles a figure
        // out of sight.
        if (hips) renderer->SetCullRoot(hips);
    }
}

}  // namespace Engine
