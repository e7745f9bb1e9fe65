/*
 * Simulates the wheels of dynamic bodies: suspension, drive, brakes and tyre grip. UpdateWheels
 * walks the scene's bodies and, when asked to cast, has CastWheel store the ground plane under
 * each wheel; DriveWheels then turns that stored plane into impulses on the body. DriveWheels
 * works in three passes: suspension load per wheel, an iterated friction solve over the grounded
 * wheels, and slip readings from the result. The sliding flags and extension left on each
 * WheelCollider feed the next call, so calls depend on the one before.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

namespace {

// Passes of the tyre solver over a body's wheels in each sub-step.
constexpr int TyreIterations = 4;

// The wheel's frame in world space now, from its pose relative to the body's mass frame.
struct WheelFrame {
    btVector3 top;
    btVector3 up;
    btVector3 forward;
};

// Bullet keeps a body's world transform at its centre of mass, so relative must be expressed in
// that frame too. Local Y serves as up and local Z as forward.
WheelFrame FrameOf(const btRigidBody& body, const btTransform& relative) {
    btTransform t = body.getWorldTransform() * relative;
    btMatrix3x3 basis = t.getBasis();
    return {t.getOrigin(), basis.getColumn(1), basis.getColumn(2)};
}

// Solid disc about its axle: 20 kg at radius 0.5 gives 0.5 * 20 * 0.25 = 2.5. The floor keeps
// divisions by the inertia finite for a massless or zero-radius wheel.
float SpinInertia(const WheelCollider& w) {
    return std::max(1e-4f, 0.5f * w.Mass() * w.Radius() * w.Radius());
}

// Speed gained along dir per unit of impulse applied at arm, counting the turn it causes as well
// as the push. dir must have unit length.
float InverseMassAlong(const btRigidBody& r, const btVector3& arm, const btVector3& dir) {
    btVector3 c = arm.cross(dir);
    return r.getInvMass() + c.dot(r.getInvInertiaTensorWorld() * c);
}

// Solver data of one grounded wheel. It lives for a single DriveWheels call, so the accumulated
// impulses start from zero each time.
struct TyreState {
    WheelCollider* wheel = nullptr;
    btVector3 point, forward, side, arm;
    float massForward = 0, massSide = 0;
    // Largest total impulses, not forces: grip times load times step.
    float limitForward = 0, limitSide = 0;
    float accForward = 0, accSide = 0, accBrake = 0;
    // Set only when the ground is another dynamic body; with null the ground counts as still and
    // takes no reaction.
    btRigidBody* ground = nullptr;

    // How fast the body's contact point moves over the ground under it.
    btVector3 ContactVelocity(const btRigidBody& body) const {
        btVector3 v = body.getVelocityInLocalPoint(arm);
        if (ground) v -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
        return v;
    }
};

}  // namespace

// With the default curve a slip of 0.6 lies halfway between 0.4 and 0.8 and gives 0.75.
float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        // A zero extremumSlip would divide 0 by 0 at zero slip, so the peak is returned instead.
        value = extremumSlip > 0.0f ? s / extremumSlip * extremumValue : extremumValue;
    } else if (s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

// With cast false the wheels reuse the planes found earlier. Sleeping bodies skip both casting and
// driving, so the lost-ground check runs first to be able to wake them.
void PhysicsScene::UpdateWheels(float h, bool cast) {
    for (PhysicsObject* b : bodies) {
        if (b->wheels.empty() || !b->dynamic) continue;
        // A wheel whose ground left the scene stands on nothing.
        bool lost = false;
        for (WheelCollider* w : b->wheels) {
            if (!w->hadContact) continue;
            if (Collider* g = w->groundCollider.Get(); g && g->scene == this) continue;
            w->hadContact = false;
            lost = true;
        }
        if (!b->rigid->isActive()) {
            // A parked car sleeps until a wheel drives it, or its ground goes.
            bool driven = lost;
            for (WheelCollider* w : b->wheels) driven = driven || w->motorTorque != 0.0f;
            if (!driven) continue;
            b->rigid->activate(true);
        }
        if (cast)
            for (WheelCollider* w : b->wheels) CastWheel(*b, *w);
        DriveWheels(*b, h);
    }
}

// One ray per wheel and fixed step; the sub-steps slide the wheel along the plane it found.
void PhysicsScene::CastWheel(PhysicsObject& body, WheelCollider& w) {
    Vector3 p;
    Quaternion q;
    RelativePose(w, *body.body, p, q);
    // DriveWheels rebuilds the wheel frame from this stored pose, also in calls without a cast.
    w.relativePosition = p;
    w.relativeRotation = q;
    WheelFrame f = FrameOf(*body.rigid, RelativeToMassFrame(body, p, q));
    Filter filter;
    filter.layerMask = static_cast<int32_t>(LayerCollisionTable::Row(w.GetSceneObject().Layer()));
    filter.hitTriggers = false;
    filter.ignore = &body;
    RaycastHit hit;
    // Full travel plus the tyre, measured from the top. With travel 0.2 and radius 0.5 the ray
    // starts 0.5 above the top and runs 1.2, ending 0.7 below it.
    float reach = w.suspensionDistance + w.radius;
    // Start a radius above the top so a wheel pressed into the ground still finds it.
    Vector3 start = FromBt(f.top + f.up * w.radius);
    w.hadContact = RaycastClosest(start, FromBt(-f.up), reach + w.radius, filter, hit);
    // A miss leaves the old plane in place; hadContact keeps it from being used.
    if (!w.hadContact) return;
    w.planePoint = hit.point;
    w.planeNormal = hit.normal;
    w.groundBody = hit.rigidbody;
    w.groundCollider = hit.collider;
}

void PhysicsScene::DriveWheels(PhysicsObject& body, float h) {
    btRigidBody& r = *body.rigid;
    TyreState tyres[16];
    int count = 0;
    for (WheelCollider* wp : body.wheels) {
        WheelCollider& w = *wp;
        const float inertia = SpinInertia(w);
        WheelFrame f =
            FrameOf(r, RelativeToMassFrame(body, w.relativePosition, w.relativeRotation));
        btVector3 down = -f.up;
        bool grounded = false;
        float extension = w.suspensionDistance;
        btVector3 normal = ToBt(w.planeNormal);
        if (w.hadContact) {
            float along = down.dot(normal);
            // Only a plane facing the wheel counts, which also keeps the division away from zero.
            // A top 0.7 above level ground with radius 0.5 gives distance 0.7 and extension 0.2.
            if (along < -1e-3f) {
                float distance = (ToBt(w.planePoint) - f.top).dot(normal) / along;
                extension = distance - w.radius;
                grounded = extension <= w.suspensionDistance;
            }
        }
        // Free spin from motor, brake and bearing losses.
        w.spin += w.motorTorque / inertia * h;
        // The cap lets damping stop the wheel at most, never turn it backwards.
        w.spin -= w.spin * std::min(1.0f, w.wheelDampingRate * h / inertia);
        // Airborne wheels brake here directly, down to zero but not past it. Once the sixteen
        // slots of tyres are full, further wheels take this path too.
        if (!grounded || count >= 16) {
            float brake = w.brakeTorque * h / inertia;
            w.spin = std::fabs(w.spin) <= brake ? 0.0f : w.spin - std::copysign(brake, w.spin);
            w.grounded = false;
            w.slidingForward = w.slidingSide = false;
            w.extension = w.suspensionDistance;
            w.groundHit.force = 0.0f;
            w.spinAngle += w.spin * h;
            continue;
        }
        extension = std::max(0.0f, extension);
        // A negative stored extension counts as no earlier value, so the damper starts from a zero
        // rate.
        float previous = w.extension < 0.0f ? extension : w.extension;
        float rate = (extension - previous) / h;
        w.extension = extension;
        // Travel 0.2 with targetPosition 0.5 rests at 0.1; at extension 0.05 a spring of 35000
        // then gives 1750 N. Compression makes rate negative, so the damper adds load then and
        // removes it on rebound. The clamp to zero stops a stretched spring from pulling the body
        // down.
        float rest = w.suspensionDistance * (1.0f - w.suspensionSpring.targetPosition);
        float load =
            w.suspensionSpring.spring * (rest - extension) - w.suspensionSpring.damper * rate;
        load = std::max(0.0f, load);

        btVector3 contact = f.top + down * (extension + w.radius);
        btVector3 push = contact + f.up * w.forceAppPointDistance;
        // Applied before the tyre solve, so friction works on velocities that already include the
        // suspension.
        r.applyImpulse(f.up * (load * h), push - r.getCenterOfMassPosition());

        TyreState& t = tyres[count++];
        t.wheel = &w;
        t.point = push;
        t.arm = push - r.getCenterOfMassPosition();
        btVector3 forward = f.forward.rotate(f.up, w.steerAngle * Mathf::Deg2Rad);
        // Lay the steered heading into the ground plane, so that drive does not push along the
        // normal.
        forward = (forward - normal * forward.dot(normal));
        if (forward.length2() < 1e-8f) forward = f.forward;
        forward.normalize();
        t.forward = forward;
        t.side = normal.cross(forward).normalized();
        t.massForward = 1.0f / std::max(1e-6f, InverseMassAlong(r, t.arm, t.forward));
        t.massSide = 1.0f / std::max(1e-6f, InverseMassAlong(r, t.arm, t.side));
        // Grip: the curve's peak while the tyre holds, its tail once it slid last time.
        const WheelFrictionCurve& fc = w.forwardFriction;
        const WheelFrictionCurve& sc = w.sidewaysFriction;
        t.limitForward =
            (w.slidingForward ? fc.asymptoteValue : fc.extremumValue) * fc.stiffness * load * h;
        t.limitSide =
            (w.slidingSide ? sc.asymptoteValue : sc.extremumValue) * sc.stiffness * load * h;
        t.ground = nullptr;
        if (Rigidbody* gb = w.groundBody.Get(); gb && gb != body.body) {
            if (PhysicsObject* g = ObjectOf(*gb); g && g->dynamic) t.ground = g->rigid;
        }

        w.groundHit.point = FromBt(contact);
        w.groundHit.normal = FromBt(normal);
        w.groundHit.forwardDir = FromBt(t.forward);
        w.groundHit.sidewaysDir = FromBt(t.side);
        w.groundHit.force = load;
        w.grounded = true;
    }

    // Sequential impulses: rolling contact, brake and side grip of every wheel in turn.
    for (int it = 0; it < TyreIterations; ++it) {
        // Each wheel reads velocities already changed by the wheels before it, so repeated passes
        // bring them closer to agreement.
        for (int i = 0; i < count; ++i) {
            TyreState& t = tyres[i];
            WheelCollider& w = *t.wheel;
            const float inertia = SpinInertia(w);
            btVector3 v = t.ContactVelocity(r);

            float slip = w.spin * w.radius - v.dot(t.forward);
            // Impulse that would match the tyre's surface to the road speed, given that it moves
            // the body and turns the wheel at once.
            float dp = slip / (1.0f / t.massForward + w.radius * w.radius / inertia);
            // The clamp acts on the running total, so later passes may give impulse back. With
            // limit 10 and 8 already applied, a wish for 5 yields 2.
            float acc = std::clamp(t.accForward + dp, -t.limitForward, t.limitForward);
            dp = acc - t.accForward;
            t.accForward = acc;
            w.spin -= dp * w.radius / inertia;

            // Impulse that would stop the spin left by the rolling step; all passes together may
            // spend no more than brakeTorque times h.
            float db = -w.spin * inertia;
            float brakeLimit = w.brakeTorque * h;
            float accB = std::clamp(t.accBrake + db, -brakeLimit, brakeLimit);
            db = accB - t.accBrake;
            t.accBrake = accB;
            w.spin += db / inertia;

            float dq = -v.dot(t.side) * t.massSide;
            float accQ = std::clamp(t.accSide + dq, -t.limitSide, t.limitSide);
            dq = accQ - t.accSide;
            t.accSide = accQ;

            btVector3 impulse = t.forward * dp + t.side * dq;
            r.applyImpulse(impulse, t.arm);
            if (t.ground)
                t.ground->applyImpulse(-impulse, t.point - t.ground->getCenterOfMassPosition());
        }
    }
    // Slip as it is after the solve: how far the tyre's surface runs ahead of the road and
    // slides across it, over the rolling speed.
    for (int i = 0; i < count; ++i) {
        TyreState& t = tyres[i];
        WheelCollider& w = *t.wheel;
        btVector3 v = t.ContactVelocity(r);
        float vLong = v.dot(t.forward);
        // The floor of 1 keeps slip finite near standstill: a surface speed of 0.5 on a resting
        // car reads as 0.5.
        float speed = std::max(std::fabs(vLong), 1.0f);
        w.groundHit.forwardSlip = (w.spin * w.radius - vLong) / speed;
        w.groundHit.sidewaysSlip = v.dot(t.side) / speed;
        // The small margin absorbs rounding at the clamp. These flags choose peak or tail grip in
        // the next call; a wheel without load never counts as sliding.
        w.slidingForward = std::fabs(t.accForward) >= t.limitForward * 0.999f && t.limitForward > 0;
        w.slidingSide = std::fabs(t.accSide) >= t.limitSide * 0.999f && t.limitSide > 0;
        w.spinAngle += w.spin * h;
    }
}

}  // namespace Engine
