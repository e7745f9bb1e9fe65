/*
 * Finds the contact of a sphere and a box from the point of the box nearest the sphere's centre,
 * and falls back on Bullet's GJK/EPA test when the centre is in or almost touching the box's core.
 * Bullet makes one algorithm object per touching pair through a create function, and the object
 * keeps its contact manifold from one test to the next. Two create functions cover the two orders
 * of a pair, and the flag they pass on decides which wrapper is the sphere. Registration has to
 * come before the dispatcher meets such pairs.
 */
#include "engine/physics/SphereBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

namespace Engine {

namespace {

// Nearer than this the centre is taken to lie in the box's core, and the general test finds how
// deep the pair overlaps. [Units: metres]
constexpr btScalar CoreContact = 1e-3f;

// One solver serves all pairs, built on the first call.
btGjkEpaPenetrationDepthSolver& PenetrationSolver() {
    static btGjkEpaPenetrationDepthSolver solver;
    return solver;
}

class SphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                       const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                       bool boxFirst)
        : btActivatingCollisionAlgorithm(ci, w0, w1), boxFirst(boxFirst) {}

    // The manifold belongs to the dispatcher, so it is handed back and not deleted. A pair that
    // was never tested has none.
    ~SphereBoxAlgorithm() override {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        // Made on the first test and in the pair's order, as the general test does.
        if (!manifold)
            manifold =
                m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        // Has to come before any contact is added, since the result writes its points into this
        // manifold.
        result->setPersistentManifold(manifold);
        const btCollisionObjectWrapper* sphereWrap = boxFirst ? w1 : w0;
        const btCollisionObjectWrapper* boxWrap = boxFirst ? w0 : w1;
        const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btTransform& boxPose = boxWrap->getWorldTransform();
        // The sphere's core is its centre and the box's core the box inside its margin; the
        // contact lies between the cores, moved out by each margin, as the general test has it.
        const btVector3 centre = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());
        const btVector3& half = box->getHalfExtentsWithoutMargin();
        // Clamping each coordinate gives the nearest point of the core: with half sizes of 1, a
        // centre at (3, 0.2, 0) gives (1, 0.2, 0), a distance of 2 along x.
        const btVector3 onBox(std::clamp(centre.x(), -half.x(), half.x()),
                              std::clamp(centre.y(), -half.y(), half.y()),
                              std::clamp(centre.z(), -half.z(), half.z()));
        const btScalar distance = (centre - onBox).length();
        // This close there is no reliable direction from the box to the centre, and the division
        // by distance further down needs a value well above zero.
        if (distance < CoreContact) {
            General(w0, w1, info, result);
        } else {
            // A sphere's margin is its whole radius. With radius 0.5, box margin 0.04 and distance
            // 0.5 the gap is -0.04, and a negative gap means overlap.
            const btScalar gap = distance - sphere->getMargin() - box->getMargin();
            // Points are added slightly before the shapes touch, up to the distance at which the
            // manifold would drop them.
            const btScalar reach =
                manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
            const btVector3 n = boxPose.getBasis() * ((centre - onBox) / distance);
            // The normal points from the pair's second shape to its first, the point lies on
            // the second.
            if (gap < reach) {
                // n runs from the box to the sphere. With the box first the sphere is the second
                // shape, so the normal is turned round and the point is taken on the sphere's
                // surface.
                if (boxFirst)
                    result->addContactPoint(-n, boxPose(centre) - n * sphere->getMargin(), gap);
                else
                    result->addContactPoint(n, boxPose(onBox) + n * box->getMargin(), gap);
            }
        }
        // Runs on both paths, even when no point was added: points kept from earlier tests are
        // moved with the bodies and dropped once they have come apart.
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // The whole step is free to travel: this algorithm reports no earlier time of impact.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold) out.push_back(manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
            const btCollisionObjectWrapper* w1) override {
            // The memory is the dispatcher's, so the algorithm is constructed in place.
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
            return new (memory) SphereBoxAlgorithm(ci, w0, w1, m_swapped);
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
        // Both margins are included here, while the direct test's reach leaves them out because
        // its gap already has them subtracted.
        const btScalar reach = a->getMargin() + b->getMargin() +
                               manifold->getContactBreakingThreshold() +
                               result->m_closestPointDistanceThreshold;
        input.m_maximumDistanceSquared = reach * reach;
        input.m_transformA = w0->getWorldTransform();
        input.m_transformB = w1->getWorldTransform();
        gjk.getClosestPoints(input, *result, info.m_debugDraw);
    }

    btPersistentManifold* manifold = nullptr;
    bool boxFirst;
};

}  // namespace

// The dispatcher stores only the pointers, so the create functions are static to outlive this
// call.
void RegisterSphereBoxCollision(btCollisionDispatcher& dispatcher) {
    static SphereBoxAlgorithm::CreateFunc sphereFirst;
    static SphereBoxAlgorithm::CreateFunc boxFirst;
    boxFirst.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &sphereFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxFirst);
}

// A pool whose slots are smaller than this could not hold the object that CreateFunc constructs in
// place.
int SphereBoxAlgorithmSize() {
    return static_cast<int>(sizeof(SphereBoxAlgorithm));
}

}  // namespace Engine
