/*
 * Connects a scene object to the physics scene and answers geometric questions about its shape.
 * Enabling registers the collider with the current scene, disabling removes it, and shape changes
 * are passed on while it has a scene. World-space queries take the pose from ShapeFrame, work in
 * the shape's own space through virtual hooks, and turn the result back. Scale goes to those hooks
 * separately, as the pose holds only position and rotation.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (scene) scene->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> value) {
    // Contacts read the material every step; nothing to rebuild.
    material = std::move(value);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A known owner answers directly; otherwise the search starts at this object and climbs,
    // passing over disabled bodies.
    if (owner) return owner->body;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        Rigidbody* rb = t->GetSceneObject().GetComponent<Rigidbody>();
        if (rb && rb->Enabled()) return rb;
    }
    return nullptr;
}

void Collider::ShapeFrame(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    position = t.TransformPoint(LocalCenter());
    rotation = t.Rotation();
}

Bounds Collider::GetBounds() const {
    Vector3 p;
    Quaternion q;
    ShapeFrame(p, q);
    Vector3 scale = GetTransform().LossyScale();
    const btCollisionShape* s = shape.get();
    std::unique_ptr<btCollisionShape> temporary;
    // The cached shape counts only while clean and built for the present scale; otherwise a
    // temporary one is measured and the cache stays as it is.
    if (!s || shapeDirty || scale != shapeScale) {
        temporary = CreateShape(scale);
        s = temporary.get();
    }
    if (!s) return Bounds(p, Vec3::Zero);
    btVector3 mn, mx;
    s->getAabb(ToBt(p, q), mn, mx);
    return Bounds(FromBt((mn + mx) * 0.5f), FromBt(mx - mn));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    Vector3 p;
    Quaternion q;
    ShapeFrame(p, q);
    Vector3 local = Quat::Inverse(q) * (position - p);
    Vector3 out;
    if (ClosestPointInShape(GetTransform().LossyScale(), local, out)) return p + q * out;
    return ClosestPointOnBounds(position);
}

Vector3 Collider::ClosestPointAt(const Vector3& point, const Vector3& objectPosition,
                                 const Quaternion& objectRotation) const {
    Vector3 scale = GetTransform().LossyScale();
    // The given rotation carries no scale, so the centre is scaled first: centre (0, 1, 0) at
    // scale 2 lies 2 above an unrotated object's position.
    Vector3 p = objectPosition + objectRotation * (LocalCenter() * scale);
    Vector3 local = Quat::Inverse(objectRotation) * (point - p);
    Vector3 out;
    if (ClosestPointInShape(scale, local, out)) return p + objectRotation * out;
    return ClosestPointOnBounds(point);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return GetBounds().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!scene) return false;
    scene->PrepareQuery();
    PhysicsScene::Filter f;
    // Triggers are let through so that a trigger collider can be hit by its own raycast.
    f.hitTriggers = true;
    f.only = this;
    return scene->RaycastClosest(ray.origin, ray.direction, maxDistance, f, hit);
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                    std::vector<int>& indices) const {
    Vector3 p;
    Quaternion q;
    ShapeFrame(p, q);
    // The lists may already hold other geometry, so only vertices added from here on are moved to
    // world space.
    size_t first = vertices.size();
    AppendShapeTriangles(GetTransform().LossyScale(), vertices, indices);
    for (size_t i = first; i < vertices.size(); ++i) vertices[i] = p + q * vertices[i];
}

// Returning false sends callers to the bounding box; an override fills the output and returns
// true.
bool Collider::ClosestPointInShape(const Vector3&, const Vector3&, Vector3&) const {
    return false;
}

void Collider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                    std::vector<int>& indices) const {
    // Shapes without triangles of their own give their box.
    std::unique_ptr<btCollisionShape> s = CreateShape(scale);
    if (!s) return;
    btVector3 mn, mx;
    s->getAabb(btTransform::getIdentity(), mn, mx);
    ShapeGeometry::AppendBox(FromBt((mn + mx) * 0.5f), FromBt((mx - mn) * 0.5f), vertices, indices);
}

void Collider::OnEnable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->AddCollider(*this);
}

void Collider::OnDisable() {
    if (scene) scene->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // Asks for the current scene instead of using the scene field, so the notice goes out even
    // when that field is null.
    if (PhysicsScene* s = PhysicsScene::Current()) s->ColliderDestroyed(*this);
}

void Collider::OnTransformParentChanged() {
    if (scene) scene->HierarchyChanged(GetSceneObject());
}

void Collider::ShapeChanged() {
    shapeDirty = true;
    if (scene) scene->ColliderChanged(*this);
}

void Collider::ShapeResized() {
    // A resize done in place needs no rebuild. Without a scene, or when the scene declines, the
    // shape is marked dirty instead.
    if (scene && scene->ColliderResized(*this)) return;
    ShapeChanged();
}

}  // namespace Engine
