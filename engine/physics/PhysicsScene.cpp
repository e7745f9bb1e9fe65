// One world's physics over Bullet: bodies, colliders, joints, the step and its contacts.
//
// Sections:
//   Set-up                         the Bullet world, its filters and callbacks
//   Registration                   bodies and colliders joining and leaving
//   Colliders on objects           shapes, compounds, triggers, layers and materials
//   Bodies                         mass, drag, constraints, forces, sleeping
//   Joints                         joints formed, re-formed and undone with their bodies
//   Structure and transforms       moved objects brought in, results written back
//   Stepping                       Step: the phases below
//   Queries about the whole scene  walks over the static colliders and the bodies
//
// A step's phases:
//   1. moved transforms brought into the simulation (SyncTransforms)
//   2. per sub-step: kinematic moves and forces (BeginSubStep), Bullet's step, joints that
//      broke, the contacts gathered
//   3. forces cleared, poses written back to the transforms (WriteBack)
//   4. contact and trigger callbacks: enter, stay, exit (DispatchEvents)
#include "engine/physics/PhysicsScene.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RoundShapeCollision.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

namespace {

PhysicsScene* currentScene = nullptr;

// The broad phase grows a moving body's box by this much on each side, and puts the body back
// into its tree, searching the city's static colliders for new pairs, only when the body leaves
// the grown box. At Bullet's 0.05 a walker left it every other step. [Units: metres]
// [Limits: 0 < value <= 0.5: larger boxes keep far-apart bodies paired for the contact test]
constexpr btScalar BroadPhaseMargin = 0.1f;

// Bodies rest below this many metres per second before they may sleep, for the platform's
// default energy threshold of 0.005 (v = sqrt(2 e)).
float SleepSpeed(float energyThreshold) {
    return std::sqrt(2.0f * std::max(0.0f, energyThreshold));
}

// The threshold is kinetic energy per unit of mass, so the turn it allows depends on how the
// mass lies: w = sqrt(2 e m / I) about the body's stiffest axis. A hand or a foot turning a
// little stays far below the energy a resting box has; holding every body to the linear
// figure in radians kept small limbs awake for ever. Never below the linear figure, so a large
// body sleeps no later than it did.
float SleepTurnSpeed(float energyThreshold, float mass, const Vector3& inertia) {
    const float linear = SleepSpeed(energyThreshold);
    const float stiffest = std::max({inertia.x, inertia.y, inertia.z});
    if (stiffest <= 0.0f || mass <= 0.0f) return linear;
    return std::max(linear, std::sqrt(2.0f * std::max(0.0f, energyThreshold) * mass / stiffest));
}

// Per-sub-step factor that gives v' = v / (1 + drag h), the platform's damping, through
// Bullet's v' = v (1 - d)^h.
float BulletDamping(float drag, float h) {
    if (drag <= 0.0f || h <= 0.0f) return 0.0f;
    float keep = std::pow(1.0f + drag * h, -1.0f / h);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// The colliders' layers decide pairs; compound children of different layers are checked
// again, child by child, by this.
bool ChildPairFilter(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const Collider*>(s0->getUserPointer());
    auto* b = static_cast<const Collider*>(s1->getUserPointer());
    if (!a || !b) return true;
    if (PhysicsScene::Ignored(*a, *b)) return false;
    return PhysicsScene::LayersCollide(PhysicsScene::CachedLayer(*a),
                                       PhysicsScene::CachedLayer(*b));
}

bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    // A trigger's points push nothing, so they need no friction or bounce.
    if (!w0->getCollisionObject()->hasContactResponse() ||
        !w1->getCollisionObject()->hasContactResponse())
        return true;
    const Collider* a = PhysicsScene::ColliderAt(w0->getCollisionObject(), index0);
    const Collider* b = PhysicsScene::ColliderAt(w1->getCollisionObject(), index1);
    const PhysicMaterial& ma = a ? a->EffectiveMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& mb = b ? b->EffectiveMaterial() : PhysicMaterial::Default();
    cp.m_combinedFriction = PhysicMaterial::CombineFriction(ma, mb);
    cp.m_combinedRestitution = PhysicMaterial::CombineBounciness(ma, mb);
    return true;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsScene::ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsScene::ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->collider && b->collider && PhysicsScene::Ignored(*a->collider, *b->collider))
            return false;
        return PhysicsScene::ShouldPair(*a, *b);
    }
};

class DynamicsWorld;

// Bullet's island pass visits every collision object twice a step, and the city's static
// colliders are most of them. They join no island and their marks stay as they are, so only the
// other objects are visited, in the world's order, and numbered as Bullet numbers them.
class IslandManager : public btSimulationIslandManager {
public:
    explicit IslandManager(DynamicsWorld& world) : world(world) {}
    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* collisionWorld) override;

private:
    DynamicsWorld& world;
};

// Sleeping bodies have no velocity, so their predicted pose is the pose they have and their
// bounds are the ones they had: skipping them saves the passes over every body that the
// simulation makes even when all sleep.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        // Ours in place of the one Bullet made; Bullet frees it as it frees its own.
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(IslandManager), 16)) IslandManager(*this);
    }

    // The bounds of a sleeping body stay what they were when it fell asleep; whatever moves it
    // wakes it first. A static collider's bounds are refreshed by the sync that moves it. So
    // only the bodies and what rides on them are looked at, not the city's thousands of static
    // colliders, in the world's order of objects: the broad phase finds new pairs in the order
    // the bounds move.
    void updateAabbs() override {
        for (btCollisionObject* o : Members()) {
            if (!o->getBroadphaseHandle()) continue;
            if (!o->isActive() && btRigidBody::upcast(o) && !o->isStaticOrKinematicObject())
                continue;
            if (o->isStaticObject() && !btRigidBody::upcast(o)) continue;
            updateSingleAabb(o);
        }
    }

    // Every object but the static colliders, in the world's order, which changes only as objects
    // join or leave.
    const std::vector<btCollisionObject*>& Members() {
        if (!membersStale) return members;
        membersStale = false;
        members.clear();
        const btCollisionObjectArray& all = getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const PhysicsObject* o = PhysicsScene::ObjectOf(all[i]);
            if (!o || o->kind != PhysicsObject::Kind::Static || !all[i]->isStaticObject())
                members.push_back(all[i]);
        }
        return members;
    }

    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        membersStale = true;
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void removeCollisionObject(btCollisionObject* o) override {
        membersStale = true;
        btDiscreteDynamicsWorld::removeCollisionObject(o);
    }
    void addRigidBody(btRigidBody* body) override {
        membersStale = true;
        btDiscreteDynamicsWorld::addRigidBody(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        membersStale = true;
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }
    void removeRigidBody(btRigidBody* body) override {
        membersStale = true;
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

    // The scene's bodies, for the passes that need only those and not every static collider.
    const std::vector<PhysicsObject*>* bodies = nullptr;
    std::vector<btCollisionObject*> members;
    bool membersStale = true;

protected:
    // Kinematic bodies work out their velocity from their move; each on its own, so the scene's
    // list of bodies serves in any order.
    void saveKinematicState(btScalar timeStep) override {
        for (PhysicsObject* b : *bodies) {
            btRigidBody* body = b->rigid;
            if (body && body->isInWorld() && body->getActivationState() != ISLAND_SLEEPING &&
                body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

void IslandManager::updateActivationState(btCollisionWorld* collisionWorld,
                                          btDispatcher* dispatcher) {
    int index = 0;
    for (btCollisionObject* o : world.Members()) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, collisionWorld);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btCollisionObject* o : world.Members()) {
        if (o->isStaticOrKinematicObject()) {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
            continue;
        }
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
    }
}

void InstallGlobalCallbacks() {
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairFilter;
    gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
    // Resting bodies fall asleep after this long below their thresholds.
    gDeactivationTime = 0.5f;
    gDbvtMargin = BroadPhaseMargin;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

PhysicsScene::PhysicsScene() {
    InstallGlobalCallbacks();
    btDefaultCollisionConstructionInfo pools;
    pools.m_customCollisionAlgorithmMaxElementSize = RoundShapeAlgorithmSize();
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    RegisterRoundShapeCollision(*dispatcher);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    auto dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                    solver.get(), configuration.get());
    dynamics->bodies = &bodies;
    world = std::move(dynamics);
    filterCallback = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filterCallback.get());
    gravity = Physics::Gravity();
    world->setGravity(ToBt(gravity));
    world->getSolverInfo().m_numIterations = solverIterations;
    // Push overlapping shapes apart without adding velocity, however shallow the overlap:
    // otherwise a landing box hops off the ground.
    world->getSolverInfo().m_splitImpulse = true;
    world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Its turning part sets round shapes rolling on flat ground, gaining speed.
    world->getSolverInfo().m_splitImpulseTurnErp = 0.0f;
    layerTableVersion = LayerCollisionTable::Version();
    // A pair reports one manifold's points, never more than Bullet keeps in one.
    scratchCollision.contacts.reserve(MANIFOLD_CACHE_SIZE);
    // Room for the triggers that weapons switch on and off during a fight, so that their
    // first swings grow no lists.
    constexpr size_t SwitchedColliders = 64;
    pendingColliders.reserve(SwitchedColliders);
    flushScratch.reserve(SwitchedColliders);
    spareObjects.reserve(SwitchedColliders);
    currentScene = this;
}

PhysicsScene::~PhysicsScene() {
    for (Joint* j : joints) {
        UnformJoint(*j);
        j->scene = nullptr;
    }
    joints.clear();
    for (PhysicsObject* o : objects) {
        if (o->rigid) {
            world->removeRigidBody(o->rigid);
            if (o->body) {
                o->body->object = nullptr;
                o->body->scene = nullptr;
            }
        } else if (o->object) {
            world->removeCollisionObject(o->object.get());
        }
        for (Collider* c : o->children) Unregister(*c);
        for (WheelCollider* w : o->wheels) Unregister(*w);
        if (o->collider) Unregister(*o->collider);
    }
    for (auto& r : pendingColliders)
        if (Collider* c = r.Get()) Unregister(*c);
    for (PhysicsObject* o : objects) delete o;
    objects.clear();
    for (PhysicsObject* o : spareObjects) delete o;
    spareObjects.clear();
    bodies.clear();
    world.reset();
    if (currentScene == this) currentScene = nullptr;
}

PhysicsScene* PhysicsScene::Current() {
    return currentScene;
}

PhysicsObject* PhysicsScene::NewObject(PhysicsObject::Kind kind) {
    PhysicsObject* o = nullptr;
    if (spareObjects.empty()) {
        o = new PhysicsObject();
    } else {
        o = spareObjects.back();
        spareObjects.pop_back();
    }
    o->kind = kind;
    o->index = objects.size();
    objects.push_back(o);
    if (kind == PhysicsObject::Kind::Static) {
        rayTree.Stale();
    } else {
        o->moverIndex = movers.size();
        movers.push_back(o);
    }
    return o;
}

void PhysicsScene::DeleteObject(PhysicsObject* o) {
    size_t i = o->index;
    if (i < objects.size() && objects[i] == o) {
        objects[i] = objects.back();
        objects[i]->index = i;
        objects.pop_back();
    }
    if (o->kind == PhysicsObject::Kind::Static) {
        rayTree.Stale();
    } else if (o->moverIndex < movers.size() && movers[o->moverIndex] == o) {
        movers[o->moverIndex] = movers.back();
        movers[o->moverIndex]->moverIndex = o->moverIndex;
        movers.pop_back();
    }
    // Kept for the next one: a trigger switched on and off at every swing would otherwise
    // cost an allocation each time. A scene's unload frees the rest.
    constexpr size_t MaxSpareObjects = 256;
    if (spareObjects.size() >= MaxSpareObjects) {
        delete o;
        return;
    }
    *o = PhysicsObject{};
    try {
        spareObjects.push_back(o);
    } catch (...) {
        delete o;
    }
}

PhysicsObject* PhysicsScene::ObjectOf(const Rigidbody& rb) const {
    return rb.object;
}

Rigidbody* PhysicsScene::BodyOf(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        Rigidbody* rb = t->GetSceneObject().GetComponent<Rigidbody>();
        if (rb && rb->object) return rb;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsScene::AddCollider(Collider& c) {
    if (c.scene == this) return;
    if (!c.scene) ++c.GetSceneObject().registeredColliders;
    c.scene = this;
    c.id = nextColliderId++;
    c.cachedLayer = c.GetSceneObject().Layer();
    // A shape kept from before it was switched off is still good: every change to it marks it.
    if (!c.shape) c.shapeDirty = true;
    pendingColliders.push_back(&c);
    structureDirty = true;
}

void PhysicsScene::RemoveCollider(Collider& c) {
    DetachCollider(c);
    Unregister(c);
}

void PhysicsScene::ColliderChanged(Collider& c) {
    c.shapeDirty = true;
    pendingColliders.push_back(&c);
    structureDirty = true;
}

bool PhysicsScene::ColliderResized(Collider& c) {
    PhysicsObject* o = c.owner;
    // A part of a body's compound shape moves its mass too: that one is rebuilt.
    if (!o || o->collider != &c || o->kind == PhysicsObject::Kind::Body || !c.shape ||
        c.shapeDirty || c.GetTransform().LossyScale() != c.shapeScale)
        return false;
    if (!c.ResizeShape(*c.shape, c.shapeScale)) return false;
    if (o->kind == PhysicsObject::Kind::Attached) {
        PhysicsObject& body = *o->owner;
        if (!RelativePose(c, *body.body, c.relativePosition, c.relativeRotation)) return false;
        o->relative = RelativeToMassFrame(body, c.relativePosition, c.relativeRotation);
        o->object->setWorldTransform(body.rigid->getWorldTransform() * o->relative);
    } else {
        StaticObjectPose(*o);
    }
    world->updateSingleAabb(o->object.get());
    if (o->kind == PhysicsObject::Kind::Static) rayTree.Changed(*o);
    return true;
}

void PhysicsScene::HierarchyChanged(SceneObject& root) {
    std::vector<Collider*>& found = hierarchyColliders;
    found.clear();
    root.GetComponentsInChildren(found, false);
    for (Collider* c : found)
        if (c->scene == this) pendingColliders.push_back(c);
    std::vector<Rigidbody*>& nested = hierarchyBodies;
    nested.clear();
    root.GetComponentsInChildren(nested, false);
    for (Rigidbody* rb : nested)
        if (rb->object) {
            rb->object->depth = Depth(rb->GetTransform());
            bodiesUnsorted = true;
        }
    structureDirty = true;
}

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (rb.object) return;
    PhysicsObject* o = NewObject(PhysicsObject::Kind::Body);
    o->body = &rb;
    // A character's sensors and the triggers of the weapon in its hand, switched on at its
    // first blow.
    o->attached.reserve(8);
    o->compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, o->compound.get(),
                                                  btVector3(1, 1, 1));
    auto body = std::make_unique<btRigidBody>(info);
    o->rigid = body.get();
    o->object = std::move(body);
    o->object->setUserPointer(o);
    rb.object = o;
    rb.scene = this;
    o->comOffset = rb.customCenterOfMass ? rb.centerOfMass : Vec3::Zero;
    o->inertiaRotation = rb.inertiaRotation;

    Transform& t = rb.GetTransform();
    btTransform pose = MassFrameFromPose(*o, t.Position(), t.Rotation());
    o->rigid->setWorldTransform(pose);
    o->rigid->setInterpolationWorldTransform(pose);
    o->currentPose = o->previousPose = pose;
    o->syncedMatrix = t.LocalToWorldMatrix();
    o->syncedScale = t.LossyScale();
    o->depth = Depth(t);
    o->dynamic = !rb.isKinematic;
    world->addRigidBody(o->rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    ApplyBodySettings(*o);
    o->rigid->setLinearVelocity(ToBt(rb.velocity) * o->rigid->getLinearFactor());
    o->rigid->setAngularVelocity(ToBt(rb.angularVelocity));
    o->massDirty = true;
    bodies.push_back(o);
    bodiesUnsorted = true;
    bodyOrderStale = true;
    if (freeBodyTags.empty()) {
        bodyTags.push_back(o);
        o->bodyTag = static_cast<uint32_t>(bodyTags.size());
    } else {
        o->bodyTag = freeBodyTags.back();
        freeBodyTags.pop_back();
        bodyTags[o->bodyTag - 1] = o;
    }
    WatchForBody(t, *o);

    // Colliders below now belong to this body (they were static or an outer body's).
    QueueRegisteredColliders(rb.GetSceneObject());
    for (Joint* j : joints)
        if (!j->formed) structureDirty = true;
    structureDirty = true;
}

void PhysicsScene::QueueRegisteredColliders(const SceneObject& o) {
    // In the order a search of the active objects finds them.
    if (!o.ActiveSelf()) return;
    if (o.registeredColliders > 0)
        for (int k = 0; k < o.ComponentCount(); ++k) {
            auto* c = dynamic_cast<Collider*>(o.GetComponentAt(k));
            if (c && !c->IsDestroyRequested() && c->scene == this) pendingColliders.push_back(c);
        }
    for (Transform* child : o.GetTransform().Children())
        QueueRegisteredColliders(child->GetSceneObject());
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    PhysicsObject* o = rb.object;
    if (!o) return;
    rb.velocity = FromBt(o->rigid->getLinearVelocity());
    rb.angularVelocity = FromBt(o->rigid->getAngularVelocity());
    UnformJointsOf(rb);
    // What rested on the body comes loose with it.
    WakeTouching(*o->object);

    std::vector<Collider*> members(o->children.begin(), o->children.end());
    for (WheelCollider* w : o->wheels) members.push_back(w);
    for (PhysicsObject* a : o->attached) members.push_back(a->collider);
    for (Collider* c : members) {
        DetachCollider(*c);
        pendingColliders.push_back(c);
    }
    structureDirty = true;

    world->removeRigidBody(o->rigid);
    bodies.erase(std::remove(bodies.begin(), bodies.end(), o), bodies.end());
    bodyOrderStale = true;
    // Transforms that still carry the tag find no body, or the next one given it: reading a
    // body that did not move changes nothing.
    if (o->bodyTag > 0) {
        bodyTags[o->bodyTag - 1] = nullptr;
        freeBodyTags.push_back(o->bodyTag);
        o->bodyTag = 0;
    }
    rb.object = nullptr;
    rb.scene = nullptr;
    DeleteObject(o);
}

void PhysicsScene::BodySettingsChanged(Rigidbody& rb) {
    if (rb.object) ApplyBodySettings(*rb.object);
}

void PhysicsScene::BodyMassChanged(Rigidbody& rb) {
    if (!rb.object) return;
    rb.object->massDirty = true;
    structureDirty = true;
}

void PhysicsScene::AddJoint(Joint& j) {
    if (j.scene == this) return;
    j.scene = this;
    j.broken = false;
    joints.push_back(&j);
    structureDirty = true;
}

void PhysicsScene::RemoveJoint(Joint& j) {
    UnformJoint(j);
    joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
    j.scene = nullptr;
}

void PhysicsScene::JointChanged(Joint& j) {
    UnformJoint(j);
    structureDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Colliders on objects

void PhysicsScene::AttachCollider(Collider& c) {
    Rigidbody* rb = BodyOf(c);
    PhysicsObject* bo = rb ? rb->object : nullptr;
    c.cachedLayer = c.GetSceneObject().Layer();
    c.syncedMatrix = c.GetTransform().LocalToWorldMatrix();
    c.relativeStamp = 0;
    if (c.IsWheel()) {
        if (bo) {
            auto& w = static_cast<WheelCollider&>(c);
            bo->wheels.push_back(&w);
            c.owner = bo;
        }
        return;
    }
    Vector3 scale = c.GetTransform().LossyScale();
    if (!c.shape || c.shapeDirty || scale != c.shapeScale) {
        c.shape = c.CreateShape(scale);
        c.shapeScale = scale;
        c.shapeDirty = false;
        if (!c.shape) return;
        c.shape->setUserPointer(&c);
    }
    if (bo && !c.isTrigger && !c.IsConcave()) {
        AddChildToBody(*bo, c);
        return;
    }
    PhysicsObject* o = NewObject(bo ? PhysicsObject::Kind::Attached : PhysicsObject::Kind::Static);
    o->collider = &c;
    o->owner = bo;
    o->body = rb;
    o->trigger = c.isTrigger;
    o->object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *o->object;
    obj.setCollisionShape(c.shape.get());
    obj.setUserPointer(o);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= bo ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj.setCollisionFlags(flags);
    if (bo) {
        obj.setActivationState(DISABLE_DEACTIVATION);
        RelativePose(c, *rb, c.relativePosition, c.relativeRotation);
        o->relative = RelativeToMassFrame(*bo, c.relativePosition, c.relativeRotation);
        obj.setWorldTransform(bo->rigid->getWorldTransform() * o->relative);
        bo->attached.push_back(o);
        WatchForBody(c.GetTransform(), *bo);
    } else {
        // Read just above: the next move of it or a parent lists it for the sync.
        c.GetTransform().SetWatched(Transform::Watch::Physics);
        StaticObjectPose(*o);
        obj.setActivationState(ISLAND_SLEEPING);
    }
    obj.setFriction(c.EffectiveMaterial().dynamicFriction);
    UpdateLayerBits(*o);
    world->addCollisionObject(&obj, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    c.owner = o;
}

void PhysicsScene::StaticObjectPose(PhysicsObject& o) {
    Vector3 p;
    Quaternion q;
    o.collider->ShapeFrame(p, q);
    o.object->setWorldTransform(ToBt(p, q));
    o.object->setInterpolationWorldTransform(o.object->getWorldTransform());
}

void PhysicsScene::DetachCollider(Collider& c) {
    PhysicsObject* o = c.owner;
    if (!o) return;
    c.owner = nullptr;
    if (c.IsWheel()) {
        std::erase(o->wheels, static_cast<WheelCollider*>(&c));
        return;
    }
    if (o->kind == PhysicsObject::Kind::Body) {
        RemoveChildFromBody(*o, c);
        return;
    }
    if (o->owner) std::erase(o->owner->attached, o);
    // Removing it drops its contacts, and a sleeping body on it would hang in the air.
    WakeTouching(*o->object);
    world->removeCollisionObject(o->object.get());
    DeleteObject(o);
}

void PhysicsScene::WatchForBody(Transform& t, const PhysicsObject& body) {
    t.SetWatched(Transform::Watch::Bodies);
    t.SetWatchTag(body.bodyTag);
}

void PhysicsScene::AddChildToBody(PhysicsObject& body, Collider& c) {
    WatchForBody(c.GetTransform(), body);
    c.owner = &body;
    c.childIndex = static_cast<int>(body.children.size());
    body.children.push_back(&c);
    RelativePose(c, *body.body, c.relativePosition, c.relativeRotation);
    body.compound->addChildShape(RelativeToMassFrame(body, c.relativePosition, c.relativeRotation),
                                 c.shape.get());
    body.massDirty = true;
    structureDirty = true;
    CleanPairs(*body.object);
}

void PhysicsScene::RemoveChildFromBody(PhysicsObject& body, Collider& c) {
    int index = c.childIndex;
    c.childIndex = -1;
    if (index < 0 || index >= body.compound->getNumChildShapes()) return;
    // What rested on the part comes loose, and so does the body that lost it.
    WakeTouching(*body.object);
    body.rigid->activate();
    body.compound->removeChildShapeByIndex(index);
    body.compound->recalculateLocalAabb();
    // The compound moves its last child into the freed slot; mirror its order.
    body.children.resize(body.compound->getNumChildShapes());
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        auto* child = static_cast<Collider*>(body.compound->getChildShape(i)->getUserPointer());
        body.children[i] = child;
        child->childIndex = i;
    }
    body.massDirty = true;
    structureDirty = true;
    CleanPairs(*body.object);
    world->updateSingleAabb(body.object.get());
}

void PhysicsScene::UpdateLayerBits(PhysicsObject& o) {
    int32_t layers = 0;
    bool any = false;
    auto add = [&](const Collider& c) {
        layers |= 1 << (c.cachedLayer & 31);
        any = true;
    };
    if (o.kind == PhysicsObject::Kind::Body) {
        for (Collider* c : o.children) add(*c);
        // A body without shapes still sits on its object's layer.
        if (!any) layers = 1 << (o.body->GetSceneObject().Layer() & 31);
    } else {
        add(*o.collider);
    }
    o.layerBits = layers;
    int32_t collide = 0;
    for (int l = 0; l < 32; ++l)
        if (layers & (1 << l)) collide |= static_cast<int32_t>(LayerCollisionTable::Row(l));
    o.collideBits = collide;
}

void PhysicsScene::RefreshFilter(PhysicsObject& o) {
    if (o.object->getBroadphaseHandle()) world->refreshBroadphaseProxy(o.object.get());
}

// ---------------------------------------------------------------------------------------------
// Bodies

btTransform PhysicsScene::MassFrameFromPose(const PhysicsObject& o, const Vector3& position,
                                            const Quaternion& rotation) {
    return ToBt(position + rotation * o.comOffset, glm::normalize(rotation * o.inertiaRotation));
}

void PhysicsScene::BodyPoseFromMassFrame(const PhysicsObject& o, const btTransform& mass,
                                         Vector3& position, Quaternion& rotation) {
    rotation = glm::normalize(FromBt(mass.getRotation()) * Quat::Inverse(o.inertiaRotation));
    position = FromBt(mass.getOrigin()) - rotation * o.comOffset;
}

void PhysicsScene::RebuildBody(PhysicsObject& body) {
    body.massDirty = false;
    Rigidbody& rb = *body.body;
    Vector3 pos;
    Quaternion rot;
    BodyPoseFromMassFrame(body, body.rigid->getWorldTransform(), pos, rot);

    MassProperties props = ComputeMass(body, rb.mass);
    body.autoInertia = props.inertia;
    Vector3 com = rb.customCenterOfMass ? rb.centerOfMass : props.center;
    Quaternion inertiaRot = rb.customInertia ? rb.inertiaRotation : Quat::Identity;
    bool frameMoved = com != body.comOffset || inertiaRot != body.inertiaRotation;
    body.comOffset = com;
    body.inertiaRotation = inertiaRot;
    for (size_t i = 0; i < body.children.size(); ++i) {
        Collider& c = *body.children[i];
        body.compound->updateChildTransform(
            static_cast<int>(i), RelativeToMassFrame(body, c.relativePosition, c.relativeRotation),
            false);
    }
    body.compound->recalculateLocalAabb();
    for (PhysicsObject* a : body.attached)
        a->relative =
            RelativeToMassFrame(body, a->collider->relativePosition, a->collider->relativeRotation);

    ApplyBodySettings(body);
    btTransform pose = MassFrameFromPose(body, pos, rot);
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    body.currentPose = body.previousPose = pose;
    UpdateLayerBits(body);
    CleanPairs(*body.object);
    RefreshFilter(body);
    world->updateSingleAabb(body.object.get());
    // Joint frames are kept in the mass frame; a moved mass frame re-forms them.
    if (frameMoved) UnformJointsOf(rb);
}

void PhysicsScene::ApplyBodySettings(PhysicsObject& body) {
    Rigidbody& rb = *body.body;
    btRigidBody& r = *body.rigid;
    bool wasDynamic = body.dynamic;
    body.dynamic = !rb.isKinematic;
    Vector3 turnInertia{0.0f};
    int flags = r.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        r.setCollisionFlags(flags);
        r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        Vector3 inertia = rb.customInertia ? rb.inertiaTensor : body.autoInertia;
        // A locked turn is an endless inertia about that axis of the body.
        if (rb.constraints & FreezeRotationX) inertia.x = 0.0f;
        if (rb.constraints & FreezeRotationY) inertia.y = 0.0f;
        if (rb.constraints & FreezeRotationZ) inertia.z = 0.0f;
        r.setMassProps(std::max(rb.mass, 1e-7f), ToBt(inertia));
        // The implicit gyroscopic step solves with the inertia itself, which a locked axis
        // leaves singular: a turning body then gains speed without end.
        const int gyro = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        r.setFlags((rb.constraints & FreezeRotation) ? r.getFlags() & ~gyro : r.getFlags() | gyro);
        turnInertia = inertia;
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        r.setCollisionFlags(flags);
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
    }
    r.updateInertiaTensor();
    btVector3 linear((rb.constraints & FreezePositionX) ? 0 : 1,
                     (rb.constraints & FreezePositionY) ? 0 : 1,
                     (rb.constraints & FreezePositionZ) ? 0 : 1);
    r.setLinearFactor(linear);
    r.setLinearVelocity(r.getLinearVelocity() * linear);
    if (rb.constraints & FreezeRotation) {
        // Drop the turn already under way about the locked axes.
        btMatrix3x3 basis = r.getWorldTransform().getBasis();
        btVector3 w = r.getAngularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            if (!(rb.constraints & (FreezeRotationX << axis))) continue;
            btVector3 e = basis.getColumn(axis);
            w -= e * w.dot(e);
        }
        r.setAngularVelocity(w);
    }
    if (rb.useGravity && !rb.isKinematic) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(world->getGravity());
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    float h = stepSeconds / static_cast<float>(std::max(1, subSteps));
    r.setDamping(BulletDamping(rb.drag, h), BulletDamping(rb.angularDrag, h));
    body.dampingStep = h;
    r.setSleepingThresholds(SleepSpeed(rb.sleepThreshold),
                            SleepTurnSpeed(rb.sleepThreshold, rb.mass, turnInertia));
    if (rb.collisionDetection == CollisionDetectionMode::Continuous) {
        btVector3 mn, mx;
        body.compound->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 size = mx - mn;
        float smallest = std::max(0.01f, std::min({size.x(), size.y(), size.z()}));
        r.setCcdMotionThreshold(smallest * 0.5f);
        r.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        r.setCcdMotionThreshold(0);
        r.setCcdSweptSphereRadius(0);
    }
    if (wasDynamic != body.dynamic) ReaddBody(body);
}

void PhysicsScene::ReaddBody(PhysicsObject& body) {
    world->removeRigidBody(body.rigid);
    world->addRigidBody(body.rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (!body.body->useGravity || body.body->isKinematic)
        body.rigid->setGravity(btVector3(0, 0, 0));
}

void PhysicsScene::ResortBodies() {
    bodiesUnsorted = false;
    bodyOrderStale = true;
    // Stable, in place and nearly sorted already: an insertion sort, where std::stable_sort
    // would take a buffer from the heap at every spawn.
    for (size_t i = 1; i < bodies.size(); ++i) {
        PhysicsObject* b = bodies[i];
        size_t j = i;
        for (; j > 0 && bodies[j - 1]->depth > b->depth; --j) bodies[j] = bodies[j - 1];
        bodies[j] = b;
    }
}

void PhysicsScene::UpdateAttached(PhysicsObject& body) {
    const btTransform& mass = body.rigid->getWorldTransform();
    for (PhysicsObject* a : body.attached) a->object->setWorldTransform(mass * a->relative);
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsScene::FormJoint(Joint& j) {
    if (j.formed || j.broken || !j.IsActiveAndEnabled()) return;
    Rigidbody* a = j.GetComponent<Rigidbody>();
    if (!a || !a->object) return;
    Rigidbody* b = j.connectedBody.Get();
    if (b && !b->object) return;
    if (b == a) b = nullptr;
    btRigidBody& ra = *a->object->rigid;
    btRigidBody& rb = b ? *b->object->rigid : btTypedConstraint::getFixedBody();

    Transform& ta = j.GetTransform();
    Vector3 anchorWorld = ta.TransformPoint(j.anchor);
    if (!j.hasReference) j.CaptureReferencePose();
    Quaternion axes = JointFrameRotation(j.axis, j.SecondaryAxis());
    Quaternion frameRotation = ta.Rotation() * axes;
    // The partner sees the joint frame as it did in the reference pose.
    Quaternion partnerRotation = b ? b->GetTransform().Rotation() : Quat::Identity;
    Quaternion frameRotationB = glm::normalize(partnerRotation * j.referenceRotation * axes);
    Vector3 connectedWorld;
    if (j.autoConfigureConnectedAnchor) {
        connectedWorld = anchorWorld;
        j.connectedAnchor = b ? b->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        connectedWorld =
            b ? b->GetTransform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;
    }
    // Frames come from the transforms: the bodies may not have been moved to them yet.
    auto massFrame = [](Rigidbody* body) {
        const Transform& t = body->GetTransform();
        return MassFrameFromPose(*body->object, t.Position(), t.Rotation());
    };
    btTransform frameA = massFrame(a).inverse() * ToBt(anchorWorld, frameRotation);
    btTransform frameB = (b ? massFrame(b).inverse() : btTransform::getIdentity()) *
                         ToBt(connectedWorld, frameRotationB);

    j.constraint = j.CreateConstraint(ra, rb, frameA, frameB);
    j.secondConstraint = j.CreateSecondConstraint(ra, rb, frameA, frameB);
    if (!j.feedback) j.feedback = std::make_unique<Joint::Feedback>();
    for (btTypedConstraint* c : {j.constraint.get(), j.secondConstraint.get()}) {
        if (!c) continue;
        c->enableFeedback(true);
        c->setJointFeedback(&j.feedback->data[c == j.constraint.get() ? 0 : 1]);
        world->addConstraint(c, !j.enableCollision);
    }
    j.formed = true;
    j.ownBody = a;
    j.partnerBody = b;
    j.anchorInMassFrame = FromBt(frameA.getOrigin());
    ra.activate(true);
    if (b) rb.activate(true);
}

void PhysicsScene::UnformJoint(Joint& j) {
    if (!j.formed) return;
    for (auto* c : {j.constraint.get(), j.secondConstraint.get()}) {
        if (!c) continue;
        // What the joint held may move now.
        c->getRigidBodyA().activate(true);
        c->getRigidBodyB().activate(true);
        world->removeConstraint(c);
    }
    if (j.ownBody && j.ownBody->object) j.ownBody->object->rigid->activate(true);
    j.constraint.reset();
    j.secondConstraint.reset();
    j.formed = false;
    j.ownBody = nullptr;
    j.partnerBody = nullptr;
    structureDirty = true;
}

void PhysicsScene::UnformJointsOf(Rigidbody& rb) {
    for (Joint* j : joints)
        if (j->formed && (j->ownBody == &rb || j->partnerBody == &rb)) UnformJoint(*j);
}

// ---------------------------------------------------------------------------------------------
// Structure and transforms

void PhysicsScene::Flush() {
    while (structureDirty) {
        structureDirty = false;
        bodiesRestructured = true;
        flushScratch.clear();
        flushScratch.swap(pendingColliders);
        for (Ref<Collider>& r : flushScratch) {
            Collider* c = r.Get();
            if (!c || c->scene != this) continue;
            DetachCollider(*c);
            AttachCollider(*c);
        }
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i]->massDirty) RebuildBody(*bodies[i]);
        if (bodiesUnsorted) ResortBodies();
        // Joints whose bodies are not there yet wait for the next change.
        for (size_t i = 0; i < joints.size(); ++i) FormJoint(*joints[i]);
    }
}

bool PhysicsScene::ChildRelativeChanged(const PhysicsObject& body, Collider& c) const {
    Vector3 p;
    Quaternion q;
    if (!RelativePose(c, *body.body, p, q)) return true;  // moved out from under the body
    if (p == c.relativePosition && q == c.relativeRotation) return false;
    c.relativePosition = p;
    c.relativeRotation = q;
    return true;
}

bool PhysicsScene::ChildTransformChanged(Collider& c) {
    // Queries sync many times a step; a collider's place on its body can only have changed
    // if its transform was marked since the last look. Reading the matrix leaves the transform
    // clean, so that the next move through any parent marks it again.
    Transform& t = c.GetTransform();
    if (t.LastChange() == c.relativeStamp) return false;
    t.LocalToWorldMatrix();
    c.relativeStamp = t.LastChange();
    return true;
}

void PhysicsScene::SyncTransforms() {
    Flush();
    if (layerTableVersion != LayerCollisionTable::Version()) {
        layerTableVersion = LayerCollisionTable::Version();
        for (PhysicsObject* o : objects) {
            UpdateLayerBits(*o);
            RefreshFilter(*o);
        }
    }
    Vector3 g = Physics::Gravity();
    if (g != gravity) {
        gravity = g;
        world->setGravity(ToBt(g));
        for (PhysicsObject* b : bodies)
            if (b->dynamic && b->body->useGravity) b->rigid->activate(true);
    }

    const uint64_t changes = Transform::ChangeCount();
    const bool moved = changes != syncedChangeCount;
    const bool relayered = SceneObject::LayerChangeCount() != syncedLayerCount;
    syncedLayerCount = SceneObject::LayerChangeCount();
    if (relayered)
        for (PhysicsObject* o : objects) SyncLayers(*o);

    // A city holds thousands of static colliders: only those whose transform moved since the
    // last sync are read, as their transforms list themselves.
    Transform::TakeMoved(Transform::Watch::Physics, movedScratch);
    for (Transform* t : movedScratch) {
        if (!t) continue;
        const SceneObject& so = t->GetSceneObject();
        for (int k = 0; k < so.ComponentCount(); ++k) {
            auto* cp = dynamic_cast<Collider*>(so.GetComponentAt(k));
            if (!cp) continue;
            Collider& c = *cp;
            if (c.scene != this || !c.owner || c.owner->kind != PhysicsObject::Kind::Static ||
                c.owner->collider != &c)
                continue;
            PhysicsObject& o = *c.owner;
            const Matrix4x4& m = t->LocalToWorldMatrix();
            if (m == c.syncedMatrix) continue;
            c.syncedMatrix = m;
            // A moved static collider may have been put under a body, or rescaled.
            if (t->LossyScale() != c.shapeScale || BodyOf(c)) {
                ColliderChanged(c);
                continue;
            }
            StaticObjectPose(o);
            world->updateSingleAabb(o.object.get());
            rayTree.Changed(o);
        }
    }
    // Read even when none of its colliders is static any more: it was listed, and is clean.
    for (Transform* t : movedScratch)
        if (t) t->LocalToWorldMatrix();

    // The bodies whose own transform or a collider's moved: every other one would be found as it
    // was. After a change of structure (new bodies, colliders moved between them) all are read.
    Transform::TakeMoved(Transform::Watch::Bodies, bodyMovedScratch);
    const bool allBodies = bodiesRestructured;
    bodiesRestructured = false;
    if (++bodyPass == 0) bodyPass = 1;  // 0 is no pass: a new body is read by the full pass
    if (moved && allBodies) {
        for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    } else if (moved) {
        // Only the bodies listed, in the scene's order of bodies: a query after each walker's
        // turn syncs one or two of them, not a pass over every body.
        if (bodyOrderStale) {
            for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->bodyOrder = i;
            bodyOrderStale = false;
        }
        bodiesToSync.clear();
        for (Transform* t : bodyMovedScratch) {
            const uint32_t tag = t ? t->WatchTag() : 0;
            if (tag == 0 || tag > bodyTags.size()) continue;
            PhysicsObject* o = bodyTags[tag - 1];
            if (!o || o->syncPass == bodyPass) continue;
            o->syncPass = bodyPass;
            bodiesToSync.push_back(o);
        }
        // Few and nearly in order: an insertion sort.
        for (size_t i = 1; i < bodiesToSync.size(); ++i) {
            PhysicsObject* b = bodiesToSync[i];
            size_t j = i;
            for (; j > 0 && bodiesToSync[j - 1]->bodyOrder > b->bodyOrder; --j)
                bodiesToSync[j] = bodiesToSync[j - 1];
            bodiesToSync[j] = b;
        }
        for (PhysicsObject* o : bodiesToSync) SyncBody(*o);
    }
    syncedChangeCount = Transform::ChangeCount();
    Flush();
}

// Reads a body's transform and its colliders' after code moved one of them.
void PhysicsScene::SyncBody(PhysicsObject& o) {
    Transform& t = o.body->GetTransform();
    const bool bodyMoved = t.LastChange() != o.syncedStamp;
    o.syncedStamp = t.LastChange();
    if (bodyMoved && t.LocalToWorldMatrix() != o.syncedMatrix) {
        const Matrix4x4& m = t.LocalToWorldMatrix();
        o.syncedMatrix = m;
        Vector3 scale = t.LossyScale();
        if (scale != o.syncedScale) {
            o.syncedScale = scale;
            for (Collider* c : o.children) ColliderChanged(*c);
            for (PhysicsObject* a : o.attached) ColliderChanged(*a->collider);
        }
        // Moved by code: the body jumps there and keeps its velocity.
        o.kinematicMove = false;
        o.rigid->activate(true);
        PlaceBody(o, t);
    }
    for (Collider* c : o.children) {
        // A collider on the body's own object keeps its place on it; scale is seen above.
        Transform& ct = c->GetTransform();
        if (&ct == &t || !ChildTransformChanged(*c)) continue;
        if (ChildRelativeChanged(o, *c) || ct.LossyScale() != c->shapeScale) ColliderChanged(*c);
    }
    for (PhysicsObject* a : o.attached) {
        Collider& c = *a->collider;
        if (!ChildTransformChanged(c)) continue;
        if (c.GetTransform().LossyScale() != c.shapeScale) {
            ColliderChanged(c);
        } else if (ChildRelativeChanged(o, c)) {
            Vector3 p;
            Quaternion q;
            if (!RelativePose(c, *o.body, p, q)) {
                ColliderChanged(c);
                continue;
            }
            a->relative = RelativeToMassFrame(o, c.relativePosition, c.relativeRotation);
            a->object->setWorldTransform(o.rigid->getWorldTransform() * a->relative);
            world->updateSingleAabb(a->object.get());
        }
    }
}

void PhysicsScene::SyncLayers(PhysicsObject& o) {
    bool relayer = false;
    auto checkLayer = [&](Collider& c) {
        int layer = c.GetSceneObject().Layer();
        if (layer != c.cachedLayer) {
            c.cachedLayer = layer;
            relayer = true;
        }
    };
    if (o.kind == PhysicsObject::Kind::Body) {
        for (Collider* c : o.children) checkLayer(*c);
    } else {
        checkLayer(*o.collider);
    }
    if (!relayer) return;
    UpdateLayerBits(o);
    if (o.kind == PhysicsObject::Kind::Static) rayTree.Changed(o);
    // Its contacts are found again under the new layers; what slept on it may now fall.
    WakeTouching(*o.object);
    RefreshFilter(o);
}

void PhysicsScene::PrepareQuery() {
    if (Physics::AutoSyncTransforms() && Transform::ChangeCount() != syncedChangeCount) {
        SyncTransforms();
        return;
    }
    Flush();
    // A layer is no transform: a query sees it switched at once, whatever the sync setting.
    if (SceneObject::LayerChangeCount() != syncedLayerCount) {
        syncedLayerCount = SceneObject::LayerChangeCount();
        for (PhysicsObject* o : objects) SyncLayers(*o);
    }
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsScene::Step(float seconds) {
    if (seconds <= 0.0f) return;
    stepSeconds = seconds;
    SyncTransforms();
    const int n = std::max(1, subSteps);
    const float h = seconds / static_cast<float>(n);
    world->getSolverInfo().m_numIterations = std::max(1, solverIterations);
    for (PhysicsObject* b : bodies) {
        if (b->dampingStep != h) ApplyBodySettings(*b);
        b->previousPose = b->currentPose;
    }
    pairs.Clear();
    for (int s = 0; s < n; ++s) {
        BeginSubStep(s, h);
        world->stepSimulation(h, 1, h);
        CheckJointBreaks();
        GatherContacts();
    }
    KeepQuietPairs();
    for (PhysicsObject* b : bodies) {
        Rigidbody& rb = *b->body;
        rb.forceSum = rb.accelerationSum = rb.torqueSum = rb.angularAccelerationSum = Vec3::Zero;
        rb.hasForces = false;
        b->currentPose = b->rigid->getWorldTransform();
    }
    WriteBack();
    DispatchEvents();
    std::swap(pairs, previousPairs);
}

void PhysicsScene::BeginSubStep(int sub, float h) {
    const int n = std::max(1, subSteps);
    for (PhysicsObject* bp : bodies) {
        PhysicsObject& b = *bp;
        Rigidbody& rb = *b.body;
        btRigidBody& r = *b.rigid;
        if (!b.dynamic) {
            if (b.kinematicMove) {
                float t = static_cast<float>(sub + 1) / static_cast<float>(n);
                btTransform pose;
                pose.setOrigin(b.kinematicStart.getOrigin().lerp(b.kinematicTarget.getOrigin(), t));
                pose.setRotation(
                    b.kinematicStart.getRotation().slerp(b.kinematicTarget.getRotation(), t));
                r.setWorldTransform(pose);
                if (sub + 1 == n) b.kinematicMove = false;
                b.poseDirty = true;
            }
            b.stepVelocity = r.getLinearVelocity();
            UpdateAttached(b);
            continue;
        }
        if (!r.isActive()) {
            // Asleep: no velocity, and whatever pushes it wakes it first.
            b.stepVelocity = r.getLinearVelocity();
            continue;
        }
        if (rb.hasForces) {
            btVector3 lv = r.getLinearVelocity();
            lv += (ToBt(rb.forceSum) * r.getInvMass() + ToBt(rb.accelerationSum)) * h *
                  r.getLinearFactor();
            r.setLinearVelocity(lv);
            btVector3 torque = r.getInvInertiaTensorWorld() * ToBt(rb.torqueSum);
            btVector3 alpha = ToBt(rb.angularAccelerationSum);
            btMatrix3x3 basis = r.getWorldTransform().getBasis();
            for (int axis = 0; axis < 3; ++axis) {
                if (!(rb.constraints & (FreezeRotationX << axis))) continue;
                btVector3 e = basis.getColumn(axis);
                alpha -= e * alpha.dot(e);
            }
            r.setAngularVelocity(r.getAngularVelocity() + (torque + alpha) * h);
        }
        btVector3 w = r.getAngularVelocity();
        float wl = w.length();
        if (wl > rb.maxAngularVelocity && wl > 0.0f)
            r.setAngularVelocity(w * (rb.maxAngularVelocity / wl));
        b.stepVelocity = r.getLinearVelocity();
        UpdateAttached(b);
    }
    for (Joint* j : joints) {
        if (!j->formed) continue;
        j->feedback->Clear();
        if (sub == 0) j->currentForce = j->currentTorque = Vec3::Zero;
        j->ApplySpringForces(h);
    }
    UpdateWheels(h, sub == 0);
}

void PhysicsScene::CheckJointBreaks() {
    const float perStep = 1.0f / static_cast<float>(std::max(1, subSteps));
    for (Joint* j : joints) {
        if (!j->formed || !j->constraint) continue;
        // A sleeping joint was not solved and holds what it held.
        if (!j->constraint->getRigidBodyA().isActive() &&
            !j->constraint->getRigidBodyB().isActive())
            continue;
        const btJointFeedback& f = j->feedback->data[0];
        Vector3 force = FromBt(f.m_appliedForceBodyA);
        // Torque about the anchor, not about the body's centre.
        btVector3 arm =
            j->ownBody->object->rigid->getWorldTransform().getBasis() * ToBt(j->anchorInMassFrame);
        Vector3 torque = FromBt(f.m_appliedTorqueBodyA - arm.cross(f.m_appliedForceBodyA));
        j->currentForce += force * perStep;
        j->currentTorque += torque * perStep;
        float fm = Vec3::Magnitude(force);
        float tm = Vec3::Magnitude(torque);
        if (fm > j->breakForce || tm > j->breakTorque) {
            UnformJoint(*j);
            j->broken = true;
            breaks.push_back({Ref<Joint>(j), fm});
        }
    }
}

void PhysicsScene::WriteBack() {
    bool wrote = false;
    for (PhysicsObject* bp : bodies) {
        PhysicsObject& b = *bp;
        bool active = b.dynamic && b.rigid->isActive();
        if (!active && !b.poseDirty) continue;
        b.poseDirty = false;
        Vector3 p;
        Quaternion q;
        BodyPoseFromMassFrame(b, b.rigid->getWorldTransform(), p, q);
        Transform& t = b.body->GetTransform();
        // A collider whose place on the body the sync last saw keeps that place as the body
        // moves, so the next sync need not work it out again. Reading its matrix leaves its
        // parents clean, so that a later move of any of them marks it again.
        knownColliders.clear();
        for (Collider* c : b.children)
            if (&c->GetTransform() != &t && c->relativeStamp == c->GetTransform().LastChange())
                knownColliders.push_back(c);
        for (PhysicsObject* a : b.attached)
            if (a->collider->relativeStamp == a->collider->GetTransform().LastChange())
                knownColliders.push_back(a->collider);
        t.SetPositionAndRotation(p, q);
        for (Collider* c : knownColliders) {
            Transform& ct = c->GetTransform();
            ct.LocalToWorldMatrix();
            c->relativeStamp = ct.LastChange();
        }
        wrote = true;
    }
    if (wrote) {
        // Our own writes (and the moves they made to children) are not moves by code; a
        // kinematic body below a written one was carried along, and goes where it was carried.
        for (PhysicsObject* b : bodies) {
            const Transform& t = b->body->GetTransform();
            // Unmarked since it was last compared: it is still where it was then.
            if (t.LastChange() == b->syncedStamp) continue;
            const Matrix4x4& m = t.LocalToWorldMatrix();
            if (!b->dynamic && m != b->syncedMatrix) PlaceBody(*b, t);
            b->syncedMatrix = m;
            b->syncedStamp = t.LastChange();
        }
    }
    syncedChangeCount = Transform::ChangeCount();
}

void PhysicsScene::PlaceBody(PhysicsObject& b, const Transform& t) {
    const btTransform pose = MassFrameFromPose(b, t.Position(), t.Rotation());
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    b.currentPose = b.previousPose = pose;
    UpdateAttached(b);
    world->updateSingleAabb(b.object.get());
}

void PhysicsScene::Interpolate(float alpha) {
    bool wrote = false;
    for (PhysicsObject* bp : bodies) {
        PhysicsObject& b = *bp;
        if (b.body->interpolation != RigidbodyInterpolation::Interpolate || !b.dynamic) continue;
        if (!b.rigid->isActive()) continue;
        Transform& t = b.body->GetTransform();
        if (t.LocalToWorldMatrix() != b.syncedMatrix) continue;  // moved by code since
        btTransform pose;
        pose.setOrigin(b.previousPose.getOrigin().lerp(b.currentPose.getOrigin(), alpha));
        pose.setRotation(b.previousPose.getRotation().slerp(b.currentPose.getRotation(), alpha));
        Vector3 p;
        Quaternion q;
        BodyPoseFromMassFrame(b, pose, p, q);
        t.SetPositionAndRotation(p, q);
        wrote = true;
    }
    if (!wrote) return;
    for (PhysicsObject* b : bodies) b->syncedMatrix = b->body->GetTransform().LocalToWorldMatrix();
    syncedChangeCount = Transform::ChangeCount();
}

// ---------------------------------------------------------------------------------------------
// Queries about the whole scene

void PhysicsScene::ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const {
    const_cast<PhysicsScene*>(this)->Flush();
    std::vector<const Collider*> found;
    for (const PhysicsObject* o : objects)
        if (o->kind == PhysicsObject::Kind::Static && !o->trigger) found.push_back(o->collider);
    // Registration order, so that a bake of the same scene gives the same mesh.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->id < b->id; });
    for (const Collider* c : found) visit(*c);
}

int PhysicsScene::AwakeBodyCount() const {
    int n = 0;
    for (const PhysicsObject* b : bodies)
        if (b->dynamic && b->rigid->isActive()) ++n;
    return n;
}

void PhysicsScene::CollectDynamicBodies(std::vector<Rigidbody*>& out) const {
    out.clear();
    for (const PhysicsObject* b : bodies)
        if (b->dynamic && b->body) out.push_back(b->body);
}

}  // namespace Engine
