/*
 * Gives game code one interface to a body whether or not it is being simulated. Settings are kept
 * in members and reported to the physics scene when there is one, while motion is read from and
 * written to the Bullet body, with the stored velocities and the transform standing in when there
 * is none. Lasting forces are summed for the coming step, whereas impulses and velocity changes
 * act at once. Bullet's pose is that of the mass frame, so poses are converted on the way in and
 * out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace Engine {

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still registered, so the scene is not left with a pointer to it.
Rigidbody::~Rigidbody() {
    if (scene) scene->RemoveBody(*this);
}

// Null while the body has no physics object; the methods below use that to choose between Bullet
// and the stored values.
btRigidBody* Rigidbody::Body() const {
    return object ? object->rigid : nullptr;
}

void Rigidbody::OnEnable() {
    if (PhysicsScene* s = PhysicsScene::Current()) s->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (scene) scene->RemoveBody(*this);
}

void Rigidbody::OnTransformParentChanged() {
    if (scene) scene->HierarchyChanged(GetSceneObject());
}

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::SetMass(float value) {
    // The floor keeps the mass above zero, since AddForce divides by it when there is no Bullet
    // body.
    mass = std::max(value, 1e-7f);
    if (scene) scene->BodyMassChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(0.0f, value);
    if (scene) scene->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(0.0f, value);
    if (scene) scene->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    // Leaving early keeps a repeated call with the same value from waking a resting body.
    if (useGravity == value) return;
    useGravity = value;
    if (scene) {
        scene->BodySettingsChanged(*this);
        // A body asleep in mid-air would otherwise stay there after gravity is switched on.
        WakeUp();
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (scene) {
        scene->BodySettingsChanged(*this);
        // WakeUp ignores kinematic bodies, so the flag has to be changed before this call.
        if (!value) WakeUp();
    }
}

void Rigidbody::SetConstraints(int value) {
    // Bits outside the known locks are dropped.
    constraints = value & FreezeAll;
    if (scene) scene->BodySettingsChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    collisionDetection = value;
    if (scene) scene->BodySettingsChanged(*this);
}

void Rigidbody::SetSleepThreshold(float value) {
    sleepThreshold = std::max(0.0f, value);
    if (scene) scene->BodySettingsChanged(*this);
}

Vector3 Rigidbody::CenterOfMass() const {
    // The value worked out from the colliders lives on the physics object, so without one only the
    // stored value can be given.
    if (customCenterOfMass || !object) return centerOfMass;
    return object->comOffset;
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    customCenterOfMass = true;
    centerOfMass = value;
    if (scene) scene->BodyMassChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass = false;
    if (scene) scene->BodyMassChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (btRigidBody* r = Body()) return FromBt(r->getCenterOfMassPosition());
    // The offset is turned but not scaled, since it is held in world units.
    return GetTransform().Position() + GetTransform().Rotation() * centerOfMass;
}

Vector3 Rigidbody::InertiaTensor() const {
    if (customInertia || !object) return inertiaTensor;
    return object->autoInertia;
}

void Rigidbody::SetInertiaTensor(const Vector3& value) {
    customInertia = true;
    // Each component has its own floor: (0, 2, 3) becomes (1e-7, 2, 3).
    inertiaTensor = glm::max(value, Vector3(1e-7f));
    if (scene) scene->BodyMassChanged(*this);
}

void Rigidbody::SetInertiaTensorRotation(const Quaternion& value) {
    // Going custom makes the stored diagonal count, so the computed one is copied first; otherwise
    // setting just the rotation would also swap the inertia for an old or default value.
    if (!customInertia && object) inertiaTensor = object->autoInertia;
    customInertia = true;
    inertiaRotation = glm::normalize(value);
    if (scene) scene->BodyMassChanged(*this);
}

void Rigidbody::ResetInertiaTensor() {
    customInertia = false;
    inertiaRotation = Quat::Identity;
    if (scene) scene->BodyMassChanged(*this);
}

// ---------------------------------------------------------------------------------------------
// Motion

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* r = Body()) return FromBt(r->getLinearVelocity());
    return velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    velocity = value;
    if (btRigidBody* r = Body(); r && !isKinematic) {
        // The linear factor scales each world axis: with (0, 1, 1), a velocity of (3, 4, 0)
        // becomes (0, 4, 0).
        r->setLinearVelocity(ToBt(value) * r->getLinearFactor());
        // Bullet does not move a sleeping body, so a real velocity must wake it. Zero does not,
        // which lets a resting body be stopped again without disturbing it.
        if (value != Vec3::Zero) r->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* r = Body()) return FromBt(r->getAngularVelocity());
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    angularVelocity = value;
    if (btRigidBody* r = Body(); r && !isKinematic) {
        btVector3 w = ToBt(value);
        float length = w.length();
        // Shortens the vector but keeps its direction: with a limit of 7, (0, 14, 0) becomes (0,
        // 7, 0).
        if (length > maxAngularVelocity && length > 0.0f) w *= maxAngularVelocity / length;
        r->setAngularVelocity(w);
        if (value != Vec3::Zero) r->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet's "local point" is an offset from the centre of mass, still in world axes, so
    // subtracting is enough and no rotation is needed.
    if (btRigidBody* r = Body())
        return FromBt(r->getVelocityInLocalPoint(ToBt(worldPoint) - r->getCenterOfMassPosition()));
    // The same sum by hand: turning at (0, 1, 0), a point 2 along x from the centre gains (0, 0,
    // -2).
    return velocity + Vec3::Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::Position() const {
    if (object) {
        Vector3 p;
        Quaternion q;
        // Bullet's transform sits at the centre of mass, so it is converted back to the pose of
        // the object.
        PhysicsScene::BodyPoseFromMassFrame(*object, object->rigid->getWorldTransform(), p, q);
        return p;
    }
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (object) {
        Vector3 p;
        Quaternion q;
        PhysicsScene::BodyPoseFromMassFrame(*object, object->rigid->getWorldTransform(), p, q);
        return q;
    }
    return GetTransform().Rotation();
}

namespace {
// Places the body's mass frame now; the transform follows after the next step.
void Place(PhysicsObject& o, const Vector3& p, const Quaternion& q) {
    btTransform pose = PhysicsScene::MassFrameFromPose(o, p, q);
    o.rigid->setWorldTransform(pose);
    o.rigid->setInterpolationWorldTransform(pose);
    // Making both poses equal leaves nothing to blend between, so the jump is not drawn as a
    // slide.
    o.currentPose = o.previousPose = pose;
    // Drops a kinematic move requested earlier; a later one starts from the new place.
    o.kinematicMove = false;
    o.poseDirty = true;
    o.rigid->activate(true);
}
}  // namespace

void Rigidbody::SetPosition(const Vector3& value) {
    if (!object) {
        GetTransform().SetPosition(value);
        return;
    }
    // The other half of the pose comes from the simulation, because the transform may still lag
    // behind an earlier placement.
    Place(*object, value, Rotation());
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (!object) {
        GetTransform().SetRotation(value);
        return;
    }
    Place(*object, Position(), value);
}

namespace {
// The pose a kinematic body travels to over the next step; moves made in the same step combine.
void KinematicTarget(PhysicsObject& o, const Vector3* position, const Quaternion* rotation) {
    Vector3 p;
    Quaternion q;
    // Continuing from a pending target is what lets moves combine: after MovePosition to (1, 0,
    // 0), MoveRotation reads that position back and keeps it. The pose must be copied out before
    // the target is overwritten, as this reference may be the target itself.
    const btTransform& from = o.kinematicMove ? o.kinematicTarget : o.rigid->getWorldTransform();
    PhysicsScene::BodyPoseFromMassFrame(o, from, p, q);
    // The start remains where the body is now, however many moves are combined.
    o.kinematicStart = o.rigid->getWorldTransform();
    o.kinematicTarget = PhysicsScene::MassFrameFromPose(o, position ? *position : p,
                                                        rotation ? glm::normalize(*rotation) : q);
    o.kinematicMove = true;
}
}  // namespace

// A dynamic body, or one with no physics object, is placed at once instead of travelling.
void Rigidbody::MovePosition(const Vector3& value) {
    if (object && isKinematic)
        KinematicTarget(*object, &value, nullptr);
    else
        SetPosition(value);
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (object && isKinematic)
        KinematicTarget(*object, nullptr, &value);
    else
        SetRotation(value);
}

// ---------------------------------------------------------------------------------------------
// Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* r = Body();
    switch (mode) {
        case ForceMode::Force:
            // Calls within a step add up. Force and acceleration have separate sums because only
            // the first depends on mass.
            forceSum += force;
            hasForces = true;
            break;
        case ForceMode::Acceleration:
            accelerationSum += force;
            hasForces = true;
            break;
        case ForceMode::Impulse:
            if (r)
                r->applyCentralImpulse(ToBt(force));
            else
                velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor itself for impulses, but a velocity set directly
            // needs it multiplied in, or locked axes would move.
            if (r)
                r->setLinearVelocity(r->getLinearVelocity() + ToBt(force) * r->getLinearFactor());
            else
                velocity += force;
            break;
    }
    // Summed forces need this as well, since they would have no effect on a sleeping body. A zero
    // force lets it sleep on.
    if (r && force != Vec3::Zero) r->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* r = Body();
    switch (mode) {
        case ForceMode::Force:
            torqueSum += torque;
            hasForces = true;
            break;
        case ForceMode::Acceleration:
            angularAccelerationSum += torque;
            hasForces = true;
            break;
        case ForceMode::Impulse:
            if (r) r->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            if (r) {
                btVector3 dw = ToBt(torque);
                btMatrix3x3 basis = r->getWorldTransform().getBasis();
                // Rotation locks are about the body's own axes, so the part of the change along
                // each locked axis is taken out. With no rotation and Y locked, (1, 2, 3) becomes
                // (1, 0, 3). The shift relies on the three rotation flags being neighbouring bits
                // in X, Y, Z order.
                for (int axis = 0; axis < 3; ++axis) {
                    if (!(constraints & (FreezeRotationX << axis))) continue;
                    btVector3 e = basis.getColumn(axis);
                    dw -= e * dw.dot(e);
                }
                r->setAngularVelocity(r->getAngularVelocity() + dw);
            } else {
                angularVelocity += torque;
            }
            break;
    }
    if (r && torque != Vec3::Zero) r->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // The turn depends on mass, so the mass-free modes become their massed ones first.
    Vector3 f = force;
    // With mass 2, a velocity change of (0, 3, 0) becomes an impulse of (0, 6, 0), which still
    // changes the velocity by 3 but now also gives a proper torque.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        f *= mass;
        mode = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
    }
    AddForce(f, mode);
    // Only the offset from the centre of mass turns the body: that impulse of (0, 6, 0) applied 1
    // along x gives a torque of (0, 0, 6).
    AddTorque(Vec3::Cross(position - WorldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // Distance is measured to the bounding box, not the centre, so a large body is hit as soon as
    // its edge is in range.
    Vector3 nearest = ClosestPointOnBounds(explosionPosition);
    float distance = Vec3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With force 100 and radius 10, a box 4 away gets 60, and one exactly at the radius gets
    // nothing.
    float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the centre changes only the direction; the falloff above still uses the real
    // explosion point.
    Vector3 centre = explosionPosition - Vec3::Up * upwardsModifier;
    Vector3 direction = Vec3::Normalize(WorldCenterOfMass() - centre);
    // A push centred on the centre of mass has no direction of its own, so it goes up.
    if (direction == Vec3::Zero) direction = Vec3::Up;
    AddForce(direction * (explosionForce * falloff), mode);
}

// ---------------------------------------------------------------------------------------------
// Sleep and bounds

bool Rigidbody::IsSleeping() const {
    btRigidBody* r = Body();
    // Kinematic bodies and those without a Bullet body count as awake.
    return r && !isKinematic && !r->isActive();
}

void Rigidbody::Sleep() {
    if (btRigidBody* r = Body(); r && !isKinematic) {
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        // Forcing the state also overrides those that setActivationState would leave in place. The
        // velocities are cleared first so the old motion does not resume on waking.
        r->forceActivationState(ISLAND_SLEEPING);
        // A sleeping body keeps its bounds, and it may have been moved since they were found.
        if (scene) scene->Bullet().updateSingleAabb(r);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* r = Body(); r && !isKinematic) r->activate(true);
}

Bounds Rigidbody::GetBounds() const {
    std::vector<Collider*> colliders;
    GetSceneObject().GetComponentsInChildren(colliders, false);
    bool any = false;
    // With no collider to measure, the result is a box of zero size at the centre of mass.
    Bounds out(WorldCenterOfMass(), Vec3::Zero);
    for (Collider* c : colliders) {
        // Colliders below this object may belong to another body nested there, so ownership is
        // checked for each one.
        if (c->IsWheel() || c->AttachedRigidbody() != this) continue;
        Bounds b = c->GetBounds();
        // The first box replaces the fallback instead of growing it, so a centre of mass outside
        // the colliders does not enlarge the result.
        if (!any) {
            out = b;
            any = true;
        } else {
            out.Encapsulate(b);
        }
    }
    return out;
}

Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& position) const {
    return GetBounds().ClosestPoint(position);
}

}  // namespace Engine
