// The simulation behind a physics world: Bullet's world, one collision object per body or free
// collider, transform sync, stepping, contacts and queries. Internal to the physics layer.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/StaticRayTree.h"

namespace Engine {

class Collider;
class Rigidbody;
class Joint;
class WheelCollider;
class SceneObject;
class Transform;

// One Bullet collision object and what it stands for.
struct PhysicsObject {
    enum class Kind {
        Static,    // a collider of no body
        Body,      // a rigid body; its colliders are the children of its compound shape
        Attached,  // a trigger or concave collider that rides along with a body
    };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // object, for bodies
    Rigidbody* body = nullptr;     // the body (the owner, for attached colliders)
    Collider* collider = nullptr;  // the collider of static and attached objects
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> children;  // by child index of the compound
    std::vector<WheelCollider*> wheels;
    std::vector<PhysicsObject*> attached;
    PhysicsObject* owner = nullptr;  // the body of an attached object

    int32_t layerBits = 0;    // layers of its colliders
    int32_t collideBits = 0;  // layers those collide with
    bool trigger = false;
    bool dynamic = false;  // a body moved by the simulation
    bool massDirty = true;
    bool poseDirty = false;  // moved by code; write the pose back after the step
    int depth = 0;
    size_t index = 0;  // place in the scene's list
    // Static objects: the ray tree's leaf that holds it, -1 for a wide one; bodies and what rides
    // on them: place in the scene's list of those.
    int32_t rayLeaf = -1;
    size_t moverIndex = 0;
    // Bodies: the tag their transforms and their colliders' carry (0 for none), and the last
    // sync that found one of those moved.
    uint32_t bodyTag = 0;
    uint32_t syncPass = 0;
    size_t bodyOrder = 0;  // place in the scene's list of bodies, as of its last change

    // Transform matrix as written after the last step; a difference means code moved it.
    Matrix4x4 syncedMatrix{0.0f};
    uint64_t syncedStamp = ~uint64_t(0);  // the transform's last change when last compared
    Vector3 syncedScale{1.0f};
    // Mass frame relative to the body's transform.
    Vector3 comOffset{0.0f};
    Quaternion inertiaRotation{1, 0, 0, 0};
    Vector3 autoInertia{1.0f};
    // Attached objects: pose in the owner's mass frame.
    btTransform relative = btTransform::getIdentity();
    // Poses of the last two steps, for interpolation.
    btTransform previousPose = btTransform::getIdentity();
    btTransform currentPose = btTransform::getIdentity();
    // Kinematic travel of the current step.
    bool kinematicMove = false;
    btTransform kinematicStart = btTransform::getIdentity();
    btTransform kinematicTarget = btTransform::getIdentity();
    // Velocity before the current sub-step, for the impact velocity of new contacts.
    btVector3 stepVelocity{0, 0, 0};
    float dampingStep = -1.0f;
};

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    static PhysicsScene* Current();

    // Registration by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // The collider is about to be freed: what it touched hears the end now, while it can
    // still be named.
    void ColliderDestroyed(Collider& c);
    void ColliderChanged(Collider& c);
    // A collider of its own simulation object (static, or riding on a body) reshaped and placed
    // where it stands; false when it must be rebuilt instead.
    bool ColliderResized(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    void BodyMassChanged(Rigidbody& rb);
    void HierarchyChanged(SceneObject& root);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void JointChanged(Joint& j);

    // Brings structure and moved transforms into the simulation.
    void Flush();
    void SyncTransforms();
    void PrepareQuery();

    void Step(float seconds);
    void Interpolate(float alpha);

    // Simulation steps per fixed step, and solver passes per simulation step.
    int subSteps = 1;
    int solverIterations = 10;

    // Pose of a body's mass frame, and conversions to and from its transform's pose.
    static void BodyPoseFromMassFrame(const PhysicsObject& o, const btTransform& mass,
                                      Vector3& position, Quaternion& rotation);
    static btTransform MassFrameFromPose(const PhysicsObject& o, const Vector3& position,
                                         const Quaternion& rotation);

    // Queries. The mask and trigger rule filter every collider.
    struct Filter {
        int32_t layerMask = -1;
        bool hitTriggers = false;
        const PhysicsObject* ignore = nullptr;  // its colliders are skipped
        const Collider* only = nullptr;         // only this collider counts
    };
    static Filter MakeFilter(int32_t layerMask, QueryTriggerInteraction triggers);
    bool RaycastClosest(const Vector3& from, const Vector3& direction, float maxDistance,
                        const Filter& filter, RaycastHit& hit);
    void RaycastAll(const Vector3& from, const Vector3& direction, float maxDistance,
                    const Filter& filter, std::vector<RaycastHit>& hits);
    // Sweeps a sphere (point0 == point1) or capsule; all hits or the nearest.
    bool Sweep(const Vector3& point0, const Vector3& point1, float radius, const Vector3& direction,
               float maxDistance, const Filter& filter, RaycastHit* closest,
               std::vector<RaycastHit>* all);
    // Colliders overlapping the shape; stops after `limit` when limit >= 0.
    // The colliders the filter takes whose objects' boxes meet the box from `min` to `max`: the
    // statics from the ray tree, then the bodies and what rides on them, with all their
    // colliders. Every collider an overlap test within that box could find is among them. False
    // when there were more than `limit`: `out` then holds as many as that.
    bool NearColliders(const Vector3& min, const Vector3& max, const Filter& filter,
                       std::vector<Collider*>& out, size_t limit);
    void Overlap(const btCollisionShape& shape, const btTransform& pose, const Filter& filter,
                 std::vector<Collider*>& out, int limit);

    void ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const;
    int AwakeBodyCount() const;
    // The bodies the simulation moves, into the caller's list (cleared first).
    void CollectDynamicBodies(std::vector<Rigidbody*>& out) const;

    PhysicsObject* ObjectOf(const Rigidbody& rb) const;
    btDiscreteDynamicsWorld& Bullet() { return *world; }
    // The collider a contact or hit on this object's child refers to.
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
        const PhysicsObject* o = ObjectOf(object);
        if (!o) return nullptr;
        if (o->kind != PhysicsObject::Kind::Body) return o->collider;
        if (childIndex < 0 || childIndex >= static_cast<int>(o->children.size())) return nullptr;
        return o->children[childIndex];
    }
    static Rigidbody* BodyOf(const Collider& c);

    // Helpers shared by the scene's sources and Bullet's callbacks.
    static PhysicsObject* ObjectOf(const btCollisionObject* object) {
        return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
    }
    static bool LayersCollide(int a, int b);
    static int CachedLayer(const Collider& c);
    // Whether the broad phase should pair the two objects at all.
    static bool ShouldPair(const PhysicsObject& a, const PhysicsObject& b);
    // A collider's list of colliders it ignores changed: its contacts are found again.
    void ColliderPairChanged(Collider& c);
    static bool Ignored(const Collider& a, const Collider& b);
    // Pose of a collider's shape frame relative to its body's transform (rotation frame,
    // world units), composed from local transforms so the body's own motion leaves it exact.
    // False when the collider no longer lies under the body.
    static bool RelativePose(const Collider& c, const Rigidbody& body, Vector3& position,
                             Quaternion& rotation);
    static btTransform RelativeToMassFrame(const PhysicsObject& body, const Vector3& position,
                                           const Quaternion& rotation);
    struct MassProperties {
        Vector3 center{0.0f};
        Vector3 inertia{1.0f};
    };
    static MassProperties ComputeMass(const PhysicsObject& body, float mass);
    // Rotation whose x is the axis and whose y is the secondary axis made perpendicular.
    static Quaternion JointFrameRotation(const Vector3& axis, const Vector3& secondary);

    // A touching pair of colliders in one step; a has the lower id.
    struct PairRecord {
        uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        ObjectTable::Handle handleA, handleB;
        bool trigger = false;
        bool awake = false;
        // Each side heard the enter and not yet the exit; carried from step to step.
        bool heardA = false, heardB = false;
        bool had = false;                // touching in the step before too
        bool carried = false;            // of the step before: touching in this one too
        Vector3 relativeVelocity{0.0f};  // b's minus a's, before the impact; new pairs only
        Vector3 impulse{0.0f};           // on a
        int firstContact = 0;
        int contactCount = 0;
    };
    struct PairTable {
        std::vector<PairRecord> records;
        std::vector<int32_t> slots;          // open addressing into records, -1 empty
        std::vector<ContactPoint> contacts;  // as a sees them
        void Clear();
        PairRecord* Find(uint64_t key);
        PairRecord& Insert(uint64_t key, bool& inserted);
    };

private:
    enum class EventKind { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        PairRecord* pair;
    };

    PhysicsObject* NewObject(PhysicsObject::Kind kind);
    void DeleteObject(PhysicsObject* o);
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void Unregister(Collider& c);
    void AddChildToBody(PhysicsObject& body, Collider& c);
    // The transform now moves the body: its moves list it for the sync, with the body's tag.
    static void WatchForBody(Transform& t, const PhysicsObject& body);
    void RemoveChildFromBody(PhysicsObject& body, Collider& c);
    void RebuildBody(PhysicsObject& body);
    void ApplyBodySettings(PhysicsObject& body);
    void RefreshFilter(PhysicsObject& o);
    void UpdateLayerBits(PhysicsObject& o);
    void CleanPairs(btCollisionObject& object);
    // Wakes the bodies in contact with the object, before its contacts are dropped.
    void WakeTouching(const btCollisionObject& object);
    void ReaddBody(PhysicsObject& body);
    void QueueRegisteredColliders(const SceneObject& o);
    void ResortBodies();
    void FormJoint(Joint& j);
    void UnformJoint(Joint& j);
    void UnformJointsOf(Rigidbody& rb);
    void UpdateAttached(PhysicsObject& body);
    void StaticObjectPose(PhysicsObject& o);
    // Takes up layers switched by code on the object's colliders.
    void SyncLayers(PhysicsObject& o);
    void SyncBody(PhysicsObject& o);
    bool ChildRelativeChanged(const PhysicsObject& body, Collider& c) const;
    static bool ChildTransformChanged(Collider& c);

    void BeginSubStep(int sub, float h);
    void UpdateWheels(float h, bool cast);
    void CastWheel(PhysicsObject& body, WheelCollider& w);
    void DriveWheels(PhysicsObject& body, float h);
    void CheckJointBreaks();
    void GatherContacts();
    void KeepQuietPairs();
    // On a body (or a static collider) that sleeps.
    static bool Asleep(const Collider& c);
    void WriteBack();
    // The body's pose (and what rides on it) set to where its transform stands, as after a move
    // by code or a kinematic body carried by a parent the write-back moved.
    void PlaceBody(PhysicsObject& body, const Transform& t);
    void DispatchEvents();
    void Deliver(EventKind kind, const PairRecord& pair, bool sideA, Collider& self,
                 Collider& other, Collision& col);
    Vector3 VelocityOf(const Collider& c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filterCallback;

    std::vector<PhysicsObject*> objects;       // owned
    std::vector<PhysicsObject*> movers;        // of objects, the bodies and what rides on them
    StaticRayTree rayTree;                     // of objects, the static ones, for rays
    std::vector<PhysicsObject*> spareObjects;  // owned, cleared, for reuse
    std::vector<PhysicsObject*> bodies;        // parents before children
    bool bodiesUnsorted = false;
    std::vector<Ref<Collider>> pendingColliders;
    std::vector<Ref<Collider>> flushScratch;
    // What a change of hierarchy found, kept so that a spawn takes nothing from the heap.
    std::vector<Collider*> hierarchyColliders;
    std::vector<Rigidbody*> hierarchyBodies;
    std::vector<Joint*> joints;
    bool structureDirty = false;
    uint32_t nextColliderId = 1;
    uint32_t queryStamp = 0;
    uint64_t syncedChangeCount = ~uint64_t(0);
    std::vector<Transform*> movedScratch;
    std::vector<Collider*> knownColliders;  // scratch of the write-back, kept for its room
    // The bodies by tag - 1 (null when gone, the tag free for the next); a sync reads only the
    // bodies whose transforms or colliders' transforms moved, but every body after a change of
    // structure.
    std::vector<PhysicsObject*> bodyTags;
    std::vector<uint32_t> freeBodyTags;
    std::vector<Transform*> bodyMovedScratch;
    std::vector<PhysicsObject*> bodiesToSync;  // scratch, kept for its room
    bool bodyOrderStale = true;
    uint32_t bodyPass = 0;
    bool bodiesRestructured = true;
    uint64_t syncedLayerCount = ~uint64_t(0);
    uint32_t layerTableVersion = 0;
    Vector3 gravity{0.0f};
    float stepSeconds = 0.02f;

    PairTable pairs;
    PairTable previousPairs;
    std::vector<PendingEvent> events;
    // Callbacks are running: this step's pairs are the current ones until the tables swap.
    bool dispatching = false;
    Collision scratchCollision;
    struct BreakEvent {
        Ref<Joint> joint;
        float force;
    };
    std::vector<BreakEvent> breaks;
    std::vector<BreakEvent> breaksToSend;

public:
    // A new id for a query, to mark colliders already reported by it. The mark lives on the
    // collider, so a query reports each collider once without a set; false when marked.
    uint32_t NextQueryStamp() { return ++queryStamp; }
    static bool MarkOnce(Collider& c, uint32_t stamp);
};

// Forces and torques the joint's constraints applied in the last sub-step.
struct Joint::Feedback {
    btJointFeedback data[2];
    void Clear() {
        for (auto& d : data)
            d.m_appliedForceBodyA = d.m_appliedTorqueBodyA = d.m_appliedForceBodyB =
                d.m_appliedTorqueBodyB = btVector3(0, 0, 0);
    }
};

// The layer collision table shared by every scene.
struct LayerCollisionTable {
    static uint32_t Row(int layer);
    static uint32_t Version();
};

}  // namespace Engine
