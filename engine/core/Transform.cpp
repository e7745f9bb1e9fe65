/*
 * Stores local placement and works out world placement only when it is read. A setter changes
 * local values, then marks the transform and its descendants dirty; the next read rebuilds the
 * matrix, parents first. The same marking stamps a global change count and lists watched
 * transforms per channel for services to take. Local position, scale and parent changes also stamp
 * the ancestors. Counters, lists and cached matrices have no lock, and even const reads write the
 * caches, so threads must not move or read transforms at the same time without their own
 * synchronization.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
uint64_t changeCount = 0;
uint64_t shapeCount = 0;
// Never freed: a transform destroyed during the program's exit may still clear its slot.
std::vector<Transform*>& MovedList(int channel) {
    static auto* lists = new std::vector<Transform*>[Transform::WatchChannels];
    return lists[channel];
}
}  // namespace

Transform::Transform() = default;

Transform::~Transform() {
    // Nulls the entry instead of erasing it, because other transforms store their index into the
    // same list.
    for (int ch = 0; ch < WatchChannels; ++ch)
        if (movedSlot[ch] >= 0) MovedList(ch)[static_cast<size_t>(movedSlot[ch])] = nullptr;
}

uint64_t Transform::ChangeCount() {
    return changeCount;
}

void Transform::ListMoved() {
    for (int ch = 0; ch < WatchChannels; ++ch) {
        // A slot of 0 or more means it is already listed, which keeps each transform to one entry
        // per channel however often it moves.
        if (!(watched & (1u << ch)) || movedSlot[ch] >= 0) continue;
        std::vector<Transform*>& list = MovedList(ch);
        movedSlot[ch] = static_cast<int32_t>(list.size());
        list.push_back(this);
    }
}

void Transform::TakeMoved(Watch channel, std::vector<Transform*>& out) {
    const int ch = static_cast<int>(channel);
    out.clear();
    out.swap(MovedList(ch));
    // Freeing the slots lets these transforms be listed again. From here the destructor no longer
    // nulls their entries in the caller's list, so the caller must be done with it before any of
    // them is destroyed.
    for (Transform* t : out)
        if (t) t->movedSlot[ch] = -1;
}

void Transform::ShapeChanged() {
    const uint64_t stamp = ++shapeCount;
    // Starts at the parent, so the transform's own ShapeBelow stays as it was.
    for (Transform* p = parent; p; p = p->parent) p->shapeBelow = stamp;
}

void Transform::MarkDirty() {
    // One count for the whole walk: each transform it marks still gets a count it never had.
    MarkDirtyWith(++changeCount);
}

void Transform::MarkDirtyWith(uint64_t stamp) {
    // The flag, stamp and listing come before the early return, so a transform that is already
    // dirty still records each new move.
    hasChanged = true;
    changeStamp = stamp;
    if (watched) ListMoved();
    // Below a dirty transform all is dirty: reading a transform reads its parents first. The
    // walk stops here, and a body or bone moved again before anything read it costs one visit.
    if (dirty) return;
    dirty = true;
    rotationDirty = true;
    // A figure's bones lie apart in memory: ask for all of them before visiting the first.
    for (Transform* c : children) {
        __builtin_prefetch(&c->hasChanged, 1);
        __builtin_prefetch(&c->dirty, 1);
    }
    for (Transform* c : children) c->MarkDirtyWith(stamp);
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    // Translation * rotation * scale put together directly, and the parent's product without the
    // terms of the local matrix's bottom row (0 0 0 1): the same numbers as the full matrix
    // products (but for the sign of a zero) at a fraction of their cost, for the bodies and
    // bones that move every frame.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    Vector3 axes[3];
    // Scales each rotation column by its axis: with no rotation, scale (2,3,4) gives (2,0,0),
    // (0,3,0) and (0,0,4).
    for (int c = 0; c < 3; ++c) axes[c] = r[c] * localScale[c];
    if (parent) {
        // This call cleans the parent before this transform clears its own flag. A clean transform
        // under a dirty parent would be missed by the walk in MarkDirtyWith and keep a stale
        // matrix.
        const Matrix4x4& p = parent->LocalToWorldMatrix();
        for (int c = 0; c < 3; ++c)
            world[c] = p[0] * axes[c].x + p[1] * axes[c].y + p[2] * axes[c].z;
        world[3] = p[0] * localPosition.x + p[1] * localPosition.y + p[2] * localPosition.z + p[3];
    } else {
        for (int c = 0; c < 3; ++c) world[c] = Vector4(axes[c], 0.0f);
        world[3] = Vector4(localPosition, 1.0f);
    }
    dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition = p;
    ShapeChanged();
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Stored rotations are kept at unit length, which Rotation relies on when it returns a root's
    // local rotation as it is. Turning moves no origin relative to the parent, so ShapeChanged is
    // not called.
    localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale = s;
    ShapeChanged();
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition = p;
    localRotation = glm::normalize(q);
    ShapeChanged();
    MarkDirty();
}

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes, not values: 0.0 and -0.0 count as different, while a NaN with the same bits
    // counts as equal.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::ChangeLocalPosition(const Vector3& p) {
    if (!SameBits(p, localPosition)) SetLocalPosition(p);
}
void Transform::ChangeLocalRotation(const Quaternion& q) {
    // Normalizes before comparing, because the stored value is normalized: passing an unscaled
    // multiple of it should not by itself count as a move.
    const Quaternion n = glm::normalize(q);
    if (SameBits(n, localRotation)) return;
    localRotation = n;
    MarkDirty();
}
void Transform::ChangeLocalScale(const Vector3& s) {
    if (!SameBits(s, localScale)) SetLocalScale(s);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Inverted afresh on each call, so hold on to the result when converting many points. It needs
    // non-zero scale on every axis up the chain, or the matrix has no inverse.
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(world[3]);
}

Quaternion Transform::Rotation() const {
    // Put together only when asked: most bones are read for their matrix alone. Cleaning the
    // matrix first keeps a clean rotation's parents clean, as the matrices' are.
    UpdateWorld();
    // If the rotation were cleaned while the matrix stayed dirty, the next MarkDirtyWith would
    // stop at the dirty flag and leave this rotation stale.
    if (rotationDirty) {
        worldRotation = parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
        rotationDirty = false;
    }
    return worldRotation;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    // Multiplies scales axis by axis and ignores the rotations between: (1,2,1) under (3,1,1)
    // gives (3,2,1).
    for (const Transform* p = parent; p; p = p->parent) s *= p->localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    ShapeChanged();
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation =
        parent ? glm::normalize(Quat::Inverse(parent->Rotation()) * q) : glm::normalize(q);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One pass over the children for both.
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    localRotation =
        parent ? glm::normalize(Quat::Inverse(parent->Rotation()) * q) : glm::normalize(q);
    ShapeChanged();
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // The w of 1 adds the translation; the vector versions use 0 to leave it out. With position
    // (5,0,0) and scale 2, the point (1,0,0) becomes (7,0,0) and the vector (2,0,0).
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(WorldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
    // A local offset is turned but not scaled, so the distance moved is the length of d in world
    // units.
    SetPosition(Position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    Quaternion q = Quat::Euler(euler);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    Vector3 pos = Position();
    // Swings the offset from the pivot: 180 degrees about the y axis through (2,0,0) takes (5,0,0)
    // to (-1,0,0).
    SetPosition(point + q * (pos - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    World::Current().Reparent(*this, newParent, worldPositionStays, true);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index];
}

// Takes the first child with a matching name at each level and does not go back: if two children
// are called "a" and only the second holds "b", "a/b" gives null. An empty path gives null, and a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children) {
            if (c->GetSceneObject().Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children) {
        if (c->GetSceneObject().Name() == name) return c;
        if (Transform* d = c->FindDeep(name)) return d;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent) {
        auto& s = parent->children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    // A root is indexed among its scene's roots; without a scene, or when not listed there, it
    // gives 0.
    if (Scene* scene = GetSceneObject().GetScene()) {
        auto& r = scene->GetRootGameObjects();
        auto it = std::find(r.begin(), r.end(), &GetSceneObject());
        if (it != r.end()) return static_cast<int>(it - r.begin());
    }
    return 0;
}

namespace {
template <typename T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Erasing first makes index the final position: moving A to 2 in [A,B,C] leaves [B,C], then
    // gives [B,C,A]. The clamp uses the shortened size, so any larger index means last.
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent) {
        MoveWithin(parent->children, this, index);
    } else if (Scene* scene = GetSceneObject().GetScene()) {
        MoveWithin(const_cast<std::vector<SceneObject*>&>(scene->GetRootGameObjects()),
                   &GetSceneObject(), index);
    }
}

// Both indices may lie past the end; MoveWithin clamps them.
void Transform::SetAsLastSibling() {
    if (parent)
        SetSiblingIndex(static_cast<int>(parent->children.size()));
    else
        SetSiblingIndex(1 << 30);
}

// Ends only because re-parenting takes each child out of this list. Working from the back means no
// remaining child has to shift.
void Transform::DetachChildren() {
    while (!children.empty()) children.back()->SetParent(nullptr, true);
}

void Transform::TakeOver(Transform& old) {
    localPosition = old.localPosition;
    localRotation = old.localRotation;
    localScale = old.localScale;
    parent = old.parent;
    children = std::move(old.children);
    old.children.clear();
    for (Transform* c : children) c->parent = this;
    // Replaces the pointer in place, so the sibling order holds.
    if (parent) std::replace(parent->children.begin(), parent->children.end(), &old, this);
    // Copied before MarkDirty below, so that call can list the new transform in the watched
    // channels.
    watched = old.watched;
    watchTag = old.watchTag;
    dirty = true;
    rotationDirty = true;
    ShapeChanged();
    // The dirty flag is already set, so this stamps and lists this transform alone and does not
    // reach the children.
    MarkDirty();
    // The old transform's children may have been read since it last moved: they are marked
    // for the new one, which starts dirty.
    for (Transform* c : children)
        if (!c->dirty) c->MarkDirty();
    // The hooks run last, when the links both ways are complete.
    ParentChanged();
    for (Transform* c : children) c->ParentChanged();
}

}  // namespace Engine
