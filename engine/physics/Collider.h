// Base of the shapes that collide and sense: trigger flag, material, bounds, closest points and
// the body it belongs to.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;
class PhysicsScene;
struct PhysicsObject;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger senses what enters it and stops nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // Null uses the default material.
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> value);
    const PhysicMaterial& EffectiveMaterial() const {
        return material ? *material : PhysicMaterial::Default();
    }

    // The nearest enabled body at or above this object; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    bool IsStatic() const { return AttachedRigidbody() == nullptr; }

    // World-space box around the shape.
    Bounds GetBounds() const;
    // The point of the shape nearest to the position (the position itself when inside).
    // Boxes, spheres, capsules and convex meshes; other shapes give the nearest point of
    // their bounds.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // The same as if the collider's object stood at the given pose.
    Vector3 ClosestPointAt(const Vector3& point, const Vector3& objectPosition,
                           const Quaternion& objectRotation) const;
    // A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The shape's surface as world-space triangles, wound so that cross(b - a, c - a) points
    // out of the shape. Appends to both lists; indices refer to the appended vertices.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    // Engine side: the shape in its own frame (see ShapeFrame) with the given lossy scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Position and rotation of the shape's frame in the world.
    void ShapeFrame(Vector3& position, Quaternion& rotation) const;
    // Wheels are not shapes of their body.
    virtual bool IsWheel() const { return false; }
    // Concave meshes cannot be part of a moving body's shape.
    virtual bool IsConcave() const { return false; }

protected:
    // The shape's offset in the object's local space.
    virtual Vector3 LocalCenter() const = 0;
    // Nearest point of the shape to a point given in the shape's frame; false when the shape
    // has no exact answer (the bounds are used then).
    virtual bool ClosestPointInShape(const Vector3& scale, const Vector3& p, Vector3& out) const;
    // Triangles of the surface in the shape's frame.
    virtual void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const;
    // Called by the shapes when a parameter of theirs changes.
    void ShapeChanged();
    // Called by a shape whose size or centre changed: the shape is reshaped where it stands when
    // it can be (a sensor resized every few steps then costs no rebuild), else rebuilt.
    void ShapeResized();
    // Sets the built shape to the current parameters at the given scale; false when this kind
    // cannot, and the shape is rebuilt instead.
    virtual bool ResizeShape(btCollisionShape&, const Vector3&) const { return false; }

private:
    friend class PhysicsScene;
    friend class Rigidbody;
    friend class Physics;

    // Colliders this one never touches (both sides list each other).
    std::vector<ObjectTable::Handle> ignoredColliders;

    bool isTrigger = false;
    std::shared_ptr<PhysicMaterial> material;

    // Simulation state, owned by the physics scene while the collider is registered.
    PhysicsScene* scene = nullptr;
    PhysicsObject* owner = nullptr;
    int childIndex = -1;
    uint32_t id = 0;
    uint32_t queryStamp = 0;
    int cachedLayer = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale{1.0f};
    bool shapeDirty = true;
    // Transform matrix when last read, and the pose relative to the body it belongs to.
    Matrix4x4 syncedMatrix{0.0f};
    Vector3 relativePosition{0.0f};
    Quaternion relativeRotation{1, 0, 0, 0};
    uint64_t relativeStamp = 0;  // its transform's change count when that pose was last checked
};

}  // namespace Engine
