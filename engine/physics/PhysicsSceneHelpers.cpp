/*
 * Holds the scene's supporting rules and arithmetic: which objects may pair, where a collider sits
 * on its body, how mass spreads over shapes, and how pairs are woken, dropped and looked up. Mass
 * and joint code turns engine poses into the frames Bullet works in. The pair table at the end is
 * a hash index over a plain vector of records; GatherContacts and KeepQuietPairs fill it, and
 * DispatchEvents walks the records in the order they were inserted.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// ComputeMass uses the result only as a weight, so the ratio between shapes matters, not the exact
// volume.
float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& c = static_cast<const btCapsuleShape&>(shape);
            float r = c.getRadius();
            // A cylinder plus two half spheres: with r = 1 and a half height of 1 this is PI * (2
            // + 4/3).
            return Mathf::PI * r * r * (2.0f * c.getHalfHeight() + 4.0f / 3.0f * r);
        }
        default: {
            // Hulls: about half of their box.
            btVector3 mn, mx;
            shape.getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 s = mx - mn;
            return 0.5f * s.x() * s.y() * s.z();
        }
    }
}

// Pair keys hold one id in the high half and the other in the low. The slot mask keeps only low
// bits, and a multiplication carries upwards only, so without the first shift the high id would
// not affect the slot.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

}  // namespace

// Masking with 31 keeps both the row and the shift in range; layer 33 would read as layer 1.
bool PhysicsScene::LayersCollide(int a, int b) {
    return ((LayerCollisionTable::Row(a & 31) >> (b & 31)) & 1u) != 0;
}

int PhysicsScene::CachedLayer(const Collider& c) {
    return c.cachedLayer;
}

bool PhysicsScene::ShouldPair(const PhysicsObject& a, const PhysicsObject& b) {
    if (&a == &b) return false;
    // An attached object stands for its owner, so two parts of one body come out equal below and
    // do not pair.
    const PhysicsObject* ra = a.kind == PhysicsObject::Kind::Attached ? a.owner : &a;
    const PhysicsObject* rb = b.kind == PhysicsObject::Kind::Attached ? b.owner : &b;
    if (ra == rb) return false;
    if (a.trigger || b.trigger) {
        // Triggers sense only what has a body, or sit on one.
        if (a.kind == PhysicsObject::Kind::Static && b.kind == PhysicsObject::Kind::Static)
            return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    return (a.collideBits & b.layerBits) != 0;
}

// Climbs from the collider to the body, applying scale, rotation and offset at each level. Returns
// false when the body is not among the ancestors; the outputs are written even then.
bool PhysicsScene::RelativePose(const Collider& c, const Rigidbody& body, Vector3& position,
                                Quaternion& rotation) {
    const Transform& bodyTransform = body.GetTransform();
    Vector3 p = c.LocalCenter();
    Quaternion q = Quat::Identity;
    const Transform* t = &c.GetTransform();
    for (; t && t != &bodyTransform; t = t->Parent()) {
        p = t->LocalRotation() * (t->LocalScale() * p) + t->LocalPosition();
        q = t->LocalRotation() * q;
    }
    // The loop stops before the body, so its scale is applied here. A centre at x = 1 under a
    // child with scale 3 and offset 2 gives 5; a body scale of 2 makes it 10.
    position = p * bodyTransform.LossyScale();
    rotation = glm::normalize(q);
    return t == &bodyTransform;
}

// Bullet keeps a body's origin at its centre of mass, so the offset is taken off first and the
// turn of the inertia axes undone after.
btTransform PhysicsScene::RelativeToMassFrame(const PhysicsObject& body, const Vector3& position,
                                              const Quaternion& rotation) {
    Quaternion inv = Quat::Inverse(body.inertiaRotation);
    return ToBt(inv * (position - body.comOffset), glm::normalize(inv * rotation));
}

// Splits the mass by volume, takes the weighted centre, then sums the inertia of the shares about
// that centre. The centre must be complete before the second loop measures distances from it.
PhysicsScene::MassProperties PhysicsScene::ComputeMass(const PhysicsObject& body, float mass) {
    MassProperties out;
    float total = 0.0f;
    Vector3 weighted{0.0f};
    for (const Collider* c : body.children) {
        float v = ShapeVolume(*c->shape);
        total += v;
        weighted += v * c->relativePosition;
    }
    if (body.children.empty() || total <= 0.0f) {
        // A body without shapes turns like a unit cube of its mass.
        out.inertia = Vector3(mass / 6.0f);
        return out;
    }
    out.center = weighted / total;
    Vector3 inertia{0.0f};
    for (const Collider* c : body.children) {
        float share = mass * ShapeVolume(*c->shape) / total;
        btVector3 local;
        c->shape->calculateLocalInertia(share, local);
        glm::mat3 r = glm::mat3_cast(c->relativeRotation);
        Vector3 d = c->relativePosition - out.center;
        float d2 = glm::dot(d, d);
        for (int k = 0; k < 3; ++k) {
            float rotated = 0.0f;
            // r[j][k] is component k of the shape's own axis j, so this yields the diagonal of the
            // rotated inertia; the off-diagonal terms are dropped.
            for (int j = 0; j < 3; ++j) rotated += r[j][k] * r[j][k] * local[j];
            // The parallel axis rule: a share of 2 lying 3 along x adds nothing about x and 2 * 9
            // = 18 about y and z.
            inertia[k] += rotated + share * (d2 - d[k] * d[k]);
        }
    }
    // Bullet takes an inertia of zero as one that cannot turn, so a tiny floor keeps each axis
    // free.
    out.inertia = glm::max(inertia, Vector3(1e-6f));
    return out;
}

Quaternion PhysicsScene::JointFrameRotation(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = Vec3::Normalize(axis);
    if (x == Vec3::Zero) x = Vec3::Right;
    Vector3 y = secondary - x * Vec3::Dot(x, secondary);
    // The secondary axis is zero or parallel to x. Up replaces it unless x is itself nearly
    // vertical, where Forward is used so that the remainder cannot vanish too.
    if (Vec3::SqrMagnitude(y) < 1e-8f) {
        y = std::fabs(x.y) < 0.9f ? Vec3::Up : Vec3::Forward;
        y -= x * Vec3::Dot(x, y);
    }
    y = Vec3::Normalize(y);
    Vector3 z = Vec3::Cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

bool PhysicsScene::Ignored(const Collider& a, const Collider& b) {
    const std::vector<ObjectTable::Handle>& list = a.ignoredColliders;
    return !list.empty() && std::find(list.begin(), list.end(), b.GetHandle()) != list.end();
}

void PhysicsScene::ColliderPairChanged(Collider& c) {
    PhysicsObject* o = c.owner;
    if (!o || !o->object) return;
    // What rests on it would hang in the air while its contacts are found again.
    WakeTouching(*o->object);
    o->object->activate(true);
    // Must come after WakeTouching, which finds the neighbours through the manifolds that this
    // releases.
    CleanPairs(*o->object);
}

void PhysicsScene::CleanPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        world->getPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
}

void PhysicsScene::WakeTouching(const btCollisionObject& object) {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        PhysicsObject* o = ObjectOf(other);
        if (o && o->kind == PhysicsObject::Kind::Attached) o = o->owner;
        if (o && o->rigid) o->rigid->activate();
    }
}

void PhysicsScene::Unregister(Collider& c) {
    // The count drops only while a scene is set, so a second call does not take it down twice.
    if (c.scene) --c.GetSceneObject().registeredColliders;
    c.scene = nullptr;
    c.owner = nullptr;
    c.childIndex = -1;
}

// ---------------------------------------------------------------------------------------------
// Pair table

void PhysicsScene::PairTable::Clear() {
    records.clear();
    contacts.clear();
    std::fill(slots.begin(), slots.end(), -1);
}

// Probes onward from the key's slot until the key or an empty slot turns up. Insert leaves at
// least half the slots empty, which is what ends the loop. The pointer holds only until records
// grows.
PhysicsScene::PairRecord* PhysicsScene::PairTable::Find(uint64_t key) {
    if (slots.empty()) return nullptr;
    size_t mask = slots.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        int32_t s = slots[i];
        if (s < 0) return nullptr;
        if (records[s].key == key) return &records[s];
    }
}

PhysicsScene::PairRecord& PhysicsScene::PairTable::Insert(uint64_t key, bool& inserted) {
    // Keeps the table at most half full: 64 slots take 32 records, and the next call sees 66 > 64
    // and doubles them. Sizes stay powers of two, as the mask requires. Slots hold indices, so
    // they survive a move of the records, but references returned earlier do not.
    if ((records.size() + 1) * 2 > slots.size()) {
        size_t size = std::max<size_t>(64, slots.size() * 2);
        slots.assign(size, -1);
        for (size_t r = 0; r < records.size(); ++r) {
            size_t mask = size - 1;
            size_t i = Mix(records[r].key) & mask;
            while (slots[i] >= 0) i = (i + 1) & mask;
            slots[i] = static_cast<int32_t>(r);
        }
    }
    size_t mask = slots.size() - 1;
    size_t i = Mix(key) & mask;
    for (; slots[i] >= 0; i = (i + 1) & mask) {
        if (records[slots[i]].key == key) {
            inserted = false;
            return records[slots[i]];
        }
    }
    slots[i] = static_cast<int32_t>(records.size());
    records.emplace_back();
    records.back().key = key;
    inserted = true;
    return records.back();
}

}  // namespace Engine
