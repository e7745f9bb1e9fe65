#include "engine/physics/RoundShapeCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace Engine {

namespace {

// Nearer than this the cores are taken to meet, and the general test finds how deep the pair
// overlaps. [Units: metres]
constexpr btScalar CoreContact = 1e-3f;
// A capsule stands off a box by an end when its axis, from that end, is at least this steep to
// the way out of the box (the cosine of the angle between them). Lying along a face or a side,
// its nearest points run along it, and which of them the general test picks tips a body one way
// or the other, so those are left to it. [Limits: 0 < value <= 1]
constexpr btScalar SteepAxis = 0.7f;

// Only a capsule on a moving body held upright (turning about one axis at most, as walkers and
// the hero do) takes the direct test: a body free to tip, such as a ragdoll's limb resting on an
// end, settles differently on the exact point than on the general test's, and stayed awake.
bool HeldUpright(const btCollisionObject* object) {
    const btRigidBody* body = btRigidBody::upcast(object);
    if (!body || body->getInvMass() <= 0) return false;
    const btVector3& turn = body->getInvInertiaDiagLocal();
    return (turn.x() == 0) + (turn.y() == 0) + (turn.z() == 0) >= 2;
}

btGjkEpaPenetrationDepthSolver& PenetrationSolver() {
    static btGjkEpaPenetrationDepthSolver solver;
    return solver;
}

// The ends of a capsule's segment (the centres of its end spheres), or a sphere's centre twice,
// in world space.
void CoreOf(const btCollisionObjectWrapper* w, btVector3& a, btVector3& b) {
    const btTransform& pose = w->getWorldTransform();
    if (w->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
        a = b = pose.getOrigin();
        return;
    }
    const auto* capsule = static_cast<const btCapsuleShape*>(w->getCollisionShape());
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    a = pose(axis);
    b = pose(-axis);
}

btVector3 Clamp(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// The nearest points of the round shape's core and the other's core, and the way from the
// other's to the round one's (world space); false leaves the pair to the general test.
bool NearestPoints(const btCollisionObjectWrapper* round, const btCollisionObjectWrapper* other,
                   btVector3& onRound, btVector3& onOther, btVector3& normal, btScalar& distance) {
    btVector3 a, b;
    CoreOf(round, a, b);
    if (other->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        // A sphere's centre against the capsule's segment.
        btVector3 s0, s1;
        CoreOf(other, s0, s1);
        const btVector3 d = s1 - s0;
        const btScalar length2 = d.length2();
        const btScalar t =
            length2 > 0 ? std::clamp((a - s0).dot(d) / length2, btScalar(0), btScalar(1)) : 0;
        onRound = a;
        onOther = s0 + d * t;
        distance = (onRound - onOther).length();
        if (distance < CoreContact) return false;
        normal = (onRound - onOther) / distance;
        return true;
    }
    // Against the box's core, in the box's frame.
    const btTransform& pose = other->getWorldTransform();
    const btVector3& half =
        static_cast<const btBoxShape*>(other->getCollisionShape())->getHalfExtentsWithoutMargin();
    btVector3 centre = pose.invXform(a);
    btVector3 onBox = Clamp(centre, half);
    if (a != b) {
        if (!HeldUpright(round->getCollisionObject())) return false;
        const btVector3 end = pose.invXform(b);
        const btVector3 onBoxEnd = Clamp(end, half);
        btVector3 axis = end - centre;
        if ((end - onBoxEnd).length2() < (centre - onBox).length2()) {
            axis = -axis;
            centre = end;
            onBox = onBoxEnd;
        }
        // The squared distance along the segment is convex: an end whose axis leads away from
        // the box steeply enough is the nearest point of all.
        const btVector3 out = centre - onBox;
        if (axis.dot(out) < SteepAxis * axis.length() * out.length()) return false;
    }
    distance = (centre - onBox).length();
    if (distance < CoreContact) return false;
    normal = pose.getBasis() * ((centre - onBox) / distance);
    onRound = pose(centre);
    onOther = pose(onBox);
    return true;
}

class RoundShapeAlgorithm : public btActivatingCollisionAlgorithm {
public:
    RoundShapeAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        bool roundSecond)
        : btActivatingCollisionAlgorithm(ci, w0, w1), roundSecond(roundSecond) {}

    ~RoundShapeAlgorithm() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        // Made on the first test and in the pair's order, as the general test does.
        if (!manifold)
            manifold =
                m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        result->setPersistentManifold(manifold);
        // The round one is a sphere, or a capsule against a box; the other a box or a capsule.
        const btCollisionObjectWrapper* round = roundSecond ? w1 : w0;
        const btCollisionObjectWrapper* other = roundSecond ? w0 : w1;
        btVector3 onRound, onOther, n;
        btScalar distance = 0;
        if (!NearestPoints(round, other, onRound, onOther, n, distance)) {
            General(w0, w1, info, result);
        } else {
            // The contact lies between the cores, moved out by each margin, as the general test
            // has it: the normal points from the pair's second shape to its first, the point
            // lies on the second.
            const btScalar roundMargin = round->getCollisionShape()->getMargin();
            const btScalar otherMargin = other->getCollisionShape()->getMargin();
            const btScalar gap = distance - roundMargin - otherMargin;
            const btScalar reach =
                manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
            if (gap < reach) {
                if (roundSecond)
                    result->addContactPoint(-n, onRound - n * roundMargin, gap);
                else
                    result->addContactPoint(n, onOther + n * otherMargin, gap);
            }
        }
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold) out.push_back(manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
            const btCollisionObjectWrapper* w1) override {
            void* memory =
                ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundShapeAlgorithm));
            return new (memory) RoundShapeAlgorithm(ci, w0, w1, m_swapped);
        }
    };

private:
    // Bullet's general test, as it runs for any other convex pair.
    void General(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                 const btDispatcherInfo& info, btManifoldResult* result) {
        const auto* a = static_cast<const btConvexShape*>(w0->getCollisionShape());
        const auto* b = static_cast<const btConvexShape*>(w1->getCollisionShape());
        btVoronoiSimplexSolver simplex;
        btGjkPairDetector gjk(a, b, &simplex, &PenetrationSolver());
        gjk.setMinkowskiA(a);
        gjk.setMinkowskiB(b);
        btGjkPairDetector::ClosestPointInput input;
        const btScalar reach = a->getMargin() + b->getMargin() +
                               manifold->getContactBreakingThreshold() +
                               result->m_closestPointDistanceThreshold;
        input.m_maximumDistanceSquared = reach * reach;
        input.m_transformA = w0->getWorldTransform();
        input.m_transformB = w1->getWorldTransform();
        gjk.getClosestPoints(input, *result, info.m_debugDraw);
    }

    btPersistentManifold* manifold = nullptr;
    bool roundSecond;
};

}  // namespace

void RegisterRoundShapeCollision(btCollisionDispatcher& dispatcher) {
    static RoundShapeAlgorithm::CreateFunc roundFirst;
    static RoundShapeAlgorithm::CreateFunc roundSecond;
    roundSecond.m_swapped = true;
    const int pairs[][2] = {{SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}};
    for (const auto& p : pairs) {
        dispatcher.registerCollisionCreateFunc(p[0], p[1], &roundFirst);
        dispatcher.registerCollisionCreateFunc(p[1], p[0], &roundSecond);
    }
}

int RoundShapeAlgorithmSize() {
    return static_cast<int>(sizeof(RoundShapeAlgorithm));
}

}  // namespace Engine
