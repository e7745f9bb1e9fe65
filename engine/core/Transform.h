// Position, rotation and scale of a scene object, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    bool IsBehaviour() const override { return false; }
    // User-interface rectangles re-parent without keeping their world placement.
    virtual bool IsRectTransform() const { return false; }

    // Local placement, relative to the parent.
    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return Quat::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    // As the setters, but a value that leaves the transform as it is, bit for bit, marks
    // nothing moved: an animated bone held still keeps its children and what is worked out
    // from it (bounds, cells, bodies) as they are.
    void ChangeLocalPosition(const Vector3& p);
    void ChangeLocalRotation(const Quaternion& q);
    void ChangeLocalScale(const Vector3& s);

    // World placement.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Quat::EulerAngles(Rotation()); }
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }
    void SetUp(const Vector3& u) { SetRotation(Quat::FromToRotation(Vec3::Up, u)); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors do not.
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quat::Inverse(Rotation()) * d;
    }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& d, bool worldSpace = false);
    // Euler rotation in degrees, in local space unless worldSpace.
    void Rotate(const Vector3& euler, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::Up) {
        LookAt(target.Position(), worldUp);
    }

    // Hierarchy.
    Transform* Parent() const { return parent; }
    // Keeps the world placement unless worldPositionStays is false (then the local values
    // stay). A parent that lies under this transform is refused with an error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // A direct child by name, or a path of names separated by "/" ("metarig/hips").
    Transform* Find(std::string_view path) const;
    // The first descendant with that name, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set when the placement changes; the game clears it.
    bool hasChanged = false;

    // Grows whenever any transform's placement or hierarchy changes, so services that mirror
    // transforms (physics) can skip a re-read when nothing moved.
    static uint64_t ChangeCount();
    // The change count when this transform was last marked changed, by itself or a parent; 0
    // when never. One still marked (not read since) keeps its count when a parent moves, so a
    // reader that reads every transform marked after its last pass misses nothing.
    uint64_t LastChange() const { return changeStamp; }
    // Grows whenever a local position, a local scale or a parent changes anywhere below this
    // transform (not its own, nor rotations): how far its descendants can reach from it stays
    // the same while this does.
    uint64_t ShapeBelow() const { return shapeBelow; }

    // Services that mirror many transforms which seldom move (the static colliders, the
    // renderers' cells) watch them instead of reading them all: a watched transform that
    // changes, by itself or through a parent, is listed once in the channel's list until the
    // service takes it. Watching lasts as long as the transform; a listed transform that is
    // destroyed leaves a null in the list. The service reads each listed transform it still
    // mirrors, so that the next move through a parent is listed again.
    enum class Watch : uint8_t { Physics = 0, Render = 1, Bodies = 2 };
    static constexpr int WatchChannels = 3;
    void SetWatched(Watch channel) {
        watched |= static_cast<uint8_t>(1u << static_cast<int>(channel));
    }
    // A number the service that watches it keeps with it, to find what it mirrors from the
    // transform (the physics: which body it belongs to). Carried over to a replacement.
    uint32_t WatchTag() const { return watchTag; }
    void SetWatchTag(uint32_t tag) { watchTag = tag; }
    // Stops listing it; a listing already made stays until taken.
    void ClearWatched(Watch channel) {
        watched &= static_cast<uint8_t>(~(1u << static_cast<int>(channel)));
    }
    // The transforms listed since the last call, into the caller's list (its old contents are
    // dropped; the two lists swap storage, so a steady caller allocates nothing).
    static void TakeMoved(Watch channel, std::vector<Transform*>& out);

protected:
    // Copies placement and hierarchy links into a replacement transform.
    void TakeOver(Transform& old);
    // Told when the parent link changed: re-parenting, or the parent's transform replaced.
    virtual void ParentChanged() {}

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void MarkDirtyWith(uint64_t stamp);
    // Its local position, scale or parent changed: tells every transform above.
    void ShapeChanged();
    void ListMoved();
    void UpdateWorld() const;
    void UnlinkFromParent();

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable bool dirty = true;
    // The world rotation is behind; set whenever dirty is, and cleared only after it.
    mutable bool rotationDirty = true;
    uint64_t changeStamp = 0;
    uint64_t shapeBelow = 0;
    uint8_t watched = 0;  // one bit per channel
    uint32_t watchTag = 0;
    // Place in each channel's list, -1 when not listed.
    int32_t movedSlot[WatchChannels] = {-1, -1, -1};
    mutable Matrix4x4 world{1.0f};
    mutable Quaternion worldRotation{1, 0, 0, 0};
};

}  // namespace Engine

#include "engine/core/SceneObject.h"
