/*
 * Answers rays, sweeps, overlaps and box searches against the scene's colliders. Rays are cut to
 * the world's bounds, then one callback tests what they meet in the static tree and among the
 * movers; sweeps and overlaps run through Bullet's world tests with callbacks of their own.
 * Candidates are filtered twice, first as whole objects and then as single colliders. Ray and
 * sweep callbacks either keep the nearest hit or, when given a list, the nearest hit of each
 * collider.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

bool AcceptObject(const PhysicsScene::Filter& f, const PhysicsObject& o) {
    if ((o.layerBits & f.layerMask) == 0) return false;
    if (o.trigger && !f.hitTriggers) return false;
    // Ignoring a body also ignores the objects it owns, not just the body's own entry.
    if (f.ignore && (&o == f.ignore || o.owner == f.ignore)) return false;
    return true;
}

// Rejects Bullet objects that have no PhysicsObject behind them, so code that runs after a true
// result may use ObjectOf without a null check.
bool AcceptObject(const PhysicsScene::Filter& f, const btCollisionObject* object) {
    const PhysicsObject* o = PhysicsScene::ObjectOf(object);
    return o && AcceptObject(f, *o);
}

// Repeats the layer and trigger tests for the single collider, since an object that passed may
// hold several.
bool AcceptCollider(const PhysicsScene::Filter& f, const Collider* c) {
    if (!c) return false;
    if (f.only && c != f.only) return false;
    if (!LayerMask(f.layerMask).Contains(PhysicsScene::CachedLayer(*c))) return false;
    return f.hitTriggers || !c->IsTrigger();
}

// Bullet reports the child of a compound shape in the same field as the triangle of a mesh; -1
// means neither was given.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

void FillHit(RaycastHit& hit, Collider* c, const Vector3& point, const Vector3& normal,
             float distance, int triangle) {
    hit.collider = c;
    hit.point = point;
    hit.normal = Vec3::Normalize(normal);
    hit.distance = distance;
    hit.rigidbody = c->AttachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &c->GetTransform();
    // For other shapes the number may be a compound's child index, which must not be passed on as
    // a triangle.
    hit.triangleIndex = c->IsConcave() ? triangle : -1;
}

// Keeps the nearest hit of each collider among those found so far.
void AddOrKeepNearer(std::vector<RaycastHit>& hits, size_t from, const RaycastHit& hit) {
    // Entries before from were in the caller's list before this query and are neither compared nor
    // replaced.
    for (size_t i = from; i < hits.size(); ++i) {
        if (hits[i].collider != hit.collider) continue;
        if (hit.distance < hits[i].distance) hits[i] = hit;
        return;
    }
    hits.push_back(hit);
}

// Exact ray tests of the simple shapes in their own frame (ray from o along unit d, up to
// length). False when the ray misses or starts inside.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float length, float& t,
            btVector3& n) {
    // Cuts the ray by the three pairs of faces, keeping the latest entry and the earliest exit.
    // For a half size of 1 and a ray from x = -3 along +x, t runs from 2 to 4, so the hit is at 2
    // with normal -x.
    float enter = -SIMD_INFINITY, leave = SIMD_INFINITY;
    int axis = -1;
    float sign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces never crosses them: it is either between them for its
        // whole length or misses the box. This also avoids dividing by almost zero.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < -half[a] || o[a] > half[a]) return false;
            continue;
        }
        float t0 = (-half[a] - o[a]) / d[a];
        float t1 = (half[a] - o[a]) / d[a];
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = a;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it.
    if (axis < 0 || enter < 0.0f || enter > length) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool RaySphere(float r, const btVector3& o, const btVector3& d, float length, float& t,
               btVector3& n) {
    // With d of unit length the quadratic's leading factor is 1. For r = 1 and a start 3 before
    // the centre, b = -3, c = 8 and disc = 1, so t = 3 - 1 = 2.
    float b = o.dot(d);
    float c = o.length2() - r * r;
    if (c <= 0.0f) return false;  // inside
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    if (t < 0.0f || t > length) return false;
    n = (o + d * t).normalized();
    return true;
}

bool RayCapsule(float r, float half, int up, const btVector3& o, const btVector3& d, float length,
                float& t, btVector3& n) {
    // Inside: no hit, as for the other shapes.
    btVector3 onAxis(0, 0, 0);
    // The point of the capsule's inner segment nearest to the start; closer to it than r is
    // inside.
    onAxis[up] = std::clamp(o[up], -half, half);
    if ((o - onAxis).length2() <= r * r) return false;
    float best = SIMD_INFINITY;
    // The side: an endless cylinder, kept where it lies between the caps.
    int a1 = (up + 1) % 3, a2 = (up + 2) % 3;
    float qa = d[a1] * d[a1] + d[a2] * d[a2];
    // A ray along the axis cannot cross the side, so only the caps remain, and the division by qa
    // is avoided.
    if (qa > 1e-12f) {
        float qb = o[a1] * d[a1] + o[a2] * d[a2];
        float qc = o[a1] * o[a1] + o[a2] * o[a2] - r * r;
        float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            float ts = (-qb - std::sqrt(disc)) / qa;
            float h = o[up] + d[up] * ts;
            if (ts >= 0.0f && h >= -half && h <= half) {
                best = ts;
                n = o + d * ts;
                n[up] = 0;
                n.normalize();
            }
        }
    }
    // Both ends are tested as whole spheres. A point on the half buried in the cylinder is reached
    // later than the side or the other cap, so the smallest t drops it.
    for (float end : {-half, half}) {
        btVector3 c(0, 0, 0);
        c[up] = end;
        float ts;
        btVector3 ns;
        if (RaySphere(r, o - c, d, length, ts, ns) && ts < best) {
            best = ts;
            n = ns;
        }
    }
    // The side test does not look at length, so its hit is limited here; this also catches best
    // still being infinite.
    if (best > length) return false;
    t = best;
    return true;
}

// Bullet's own test for the other shapes (hulls, meshes).
struct SingleRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Hits may arrive in any order. Returning the closest fraction so far lets Bullet skip
        // what lies beyond it.
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = ChildOf(r.m_localShapeInfo);
        return r.m_hitFraction;
    }
};

// Tests one shape at its world pose; t in metres along the ray.
bool RayShape(const btCollisionObject* object, const btCollisionShape& shape,
              const btTransform& pose, const btVector3& from, const btVector3& dir, float length,
              float& t, btVector3& normal, int& triangle) {
    triangle = -1;
    const btMatrix3x3& basis = pose.getBasis();
    // The transpose of a rotation is its inverse, so this brings the ray into the shape's frame.
    // Lengths do not change, so t needs no conversion back; only the normal is turned again at the
    // end.
    btVector3 o = basis.transpose() * (from - pose.getOrigin());
    btVector3 d = basis.transpose() * dir;
    btVector3 n;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d,
                         length, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit =
                RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), o, d, length, t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& c = static_cast<const btCapsuleShape&>(shape);
            hit = RayCapsule(c.getRadius(), c.getHalfHeight(), c.getUpAxis(), o, d, length, t, n);
            break;
        }
        default: {
            SingleRay cb;
            btTransform a(btQuaternion::getIdentity(), from);
            btTransform b(btQuaternion::getIdentity(), from + dir * length);
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), &shape,
                                            pose, cb);
            if (!cb.hasHit()) return false;
            // Bullet measures hits as a fraction of the segment, which was built exactly length
            // long.
            t = cb.m_closestHitFraction * length;
            normal = cb.normal;
            triangle = cb.triangle;
            return true;
        }
    }
    if (hit) normal = basis * n;
    return hit;
}

// Walks the broad phase along the ray and tests what it meets, child by child.
struct RayCallback : btBroadphaseRayCallback {
    // Held by reference, so the filter must outlive the callback.
    const PhysicsScene::Filter& filter;
    btVector3 from, dir;
    float length;
    // Null means that only the nearest hit is kept, in best.
    std::vector<RaycastHit>* all = nullptr;
    size_t allFrom = 0;
    RaycastHit best;
    bool found = false;

    RayCallback(const PhysicsScene::Filter& f, const btVector3& a, const btVector3& unit, float len)
        : filter(f), from(a), dir(unit), length(len) {
        // The inverse is taken over the whole segment, not the unit direction, so box crossings
        // come out between 0 and 1 and the largest is 1. On a ray of 10 along x the inverse is
        // 0.1, and a box 5 away is entered at 0.5.
        btVector3 to = a + unit * len;
        btVector3 rd = to - a;
        for (int i = 0; i < 3; ++i)
            m_rayDirectionInverse[i] = rd[i] == 0 ? BT_LARGE_FLOAT : 1 / rd[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = 1;
    }

    void Consider(const btCollisionObject* object, Collider* c, const btCollisionShape& shape,
                  const btTransform& pose) {
        if (!AcceptCollider(filter, c)) return;
        // Once something is hit, later shapes are tested only up to that distance. A list needs
        // the full length, since farther colliders count as well.
        float limit = all || !found ? length : best.distance;
        float t;
        btVector3 n;
        int triangle;
        if (!RayShape(object, shape, pose, from, dir, limit, t, n, triangle)) return;
        RaycastHit hit;
        FillHit(hit, c, FromBt(from + dir * t), FromBt(n), t, triangle);
        if (all) {
            AddOrKeepNearer(*all, allFrom, hit);
        } else if (!found || t < best.distance) {
            best = hit;
            found = true;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!AcceptObject(filter, object)) return true;
        const PhysicsObject* o = PhysicsScene::ObjectOf(object);
        const btTransform& pose = object->getWorldTransform();
        if (o->kind == PhysicsObject::Kind::Body) {
            // children[i] must belong to child shape i of the compound: the index is all that ties
            // a shape to its collider. The child's transform is relative to the body, so it is
            // applied after the body's pose.
            const btCompoundShape& compound = *o->compound;
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                Consider(object, o->children[i], *compound.getChildShape(i),
                         pose * compound.getChildTransform(i));
        } else {
            Consider(object, o->collider, *object->getCollisionShape(), pose);
        }
        return true;
    }
};

// Receives the hits of a Bullet convex sweep. Fractions run over the sweep's length, and the value
// returned to Bullet decides how far it goes on looking.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsScene::Filter& filter;
    float length;
    Vector3 origin, direction;
    std::vector<RaycastHit>* all = nullptr;
    size_t allFrom = 0;
    RaycastHit best;
    bool found = false;

    SweepCallback(const PhysicsScene::Filter& f, float len) : filter(f), length(len) {}

    // Replaces Bullet's own group and mask test, so the filter alone decides what the sweep meets.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AcceptObject(filter, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = PhysicsScene::ColliderAt(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        // What the shape overlaps where it starts is not a hit of the sweep.
        if (!AcceptCollider(filter, c) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        RaycastHit hit;
        // Despite its name, the hit point of a convex sweep comes in world space, so it is not
        // transformed.
        FillHit(hit, c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length,
                ChildOf(r.m_localShapeInfo));
        if (all) {
            AddOrKeepNearer(*all, allFrom, hit);
            // The closest fraction is left as it was, so colliders behind this one are still
            // reported.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        found = true;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsScene::Filter& filter;
    const btCollisionObject* query;
    std::vector<Collider*>& out;
    // A negative limit means no limit; otherwise it counts what was in out before the query too.
    int limit;
    uint32_t stamp;

    OverlapCallback(const PhysicsScene::Filter& f, const btCollisionObject* q,
                    std::vector<Collider*>& o, int l, uint32_t s)
        : filter(f), query(q), out(o), limit(l), stamp(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return object != query && AcceptObject(filter, object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points of shapes that are near but apart; a positive distance is a
        // gap, not an overlap.
        if (cp.getDistance() > 0.0f) return 0;
        if (limit >= 0 && static_cast<int>(out.size()) >= limit) return 0;
        // Bullet may pass the two objects in either order, so the side that is not the query is
        // picked, along with its index.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
        Collider* c = PhysicsScene::ColliderAt(other->getCollisionObject(), firstIsQuery ? i1 : i0);
        // One collider can give several contact points, and the stamp lets it in once. The filter
        // goes first because it rejects null, which Stamp would dereference.
        if (!AcceptCollider(filter, c) || !Stamp(*c)) return 0;
        out.push_back(c);
        return 0;
    }
    bool Stamp(Collider& c) { return PhysicsScene::MarkOnce(c, stamp); }
};

}  // namespace

// Works as a set without storage: a collider counts as seen when it carries this query's stamp.
// Old stamps need no clearing as long as each query brings a new one.
bool PhysicsScene::MarkOnce(Collider& c, uint32_t stamp) {
    if (c.queryStamp == stamp) return false;
    c.queryStamp = stamp;
    return true;
}

PhysicsScene::Filter PhysicsScene::MakeFilter(int32_t layerMask, QueryTriggerInteraction triggers) {
    Filter f;
    f.layerMask = layerMask;
    f.hitTriggers =
        triggers == QueryTriggerInteraction::Collide ||
        (triggers == QueryTriggerInteraction::UseGlobal && Physics::QueriesHitTriggers());
    return f;
}

namespace {

// Rays may be endless; cut them at the edge of everything there is, plus a margin, so their
// fractions stay precise.
float ClipToWorld(btCollisionWorld& world, const Vector3& origin, const Vector3& dir,
                  float maxDistance, float pad) {
    // Returns how far the ray can go before it leaves the bounds, or -1 if it misses them. With
    // bounds from -10 to 10 and no pad, an endless ray from the centre along x is cut at 11.
    btVector3 mn, mx;
    world.getBroadphase()->getBroadphaseAabb(mn, mx);
    // Starting at 0 rather than at minus infinity makes bounds that lie wholly behind the origin
    // count as a miss.
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int a = 0; a < 3; ++a) {
        float lo = mn[a] - pad - 1.0f;
        float hi = mx[a] + pad + 1.0f;
        if (std::fabs(dir[a]) < 1e-9f) {
            if (origin[a] < lo || origin[a] > hi) return -1.0f;
            continue;
        }
        float t0 = (lo - origin[a]) / dir[a];
        float t1 = (hi - origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmax < tmin) return -1.0f;
    }
    // Only the far end is cut; the start stays, so distances are still measured from the caller's
    // origin.
    return tmax;
}

}  // namespace

namespace {

// Runs the ray past what could be in its reach and tests what it meets; false when nothing was
// hit. The static objects come from their tree, the few that move are met one by one.
bool WalkRay(btCollisionWorld& world, const StaticRayTree& statics,
             const std::vector<PhysicsObject*>& movers, const Vector3& from,
             const Vector3& direction, float maxDistance, const PhysicsScene::Filter& filter,
             std::vector<RaycastHit>* all, RaycastHit* best) {
    Vector3 dir = Vec3::Normalize(direction);
    // Written as a negation so that a NaN distance is refused as well.
    if (dir == Vec3::Zero || !(maxDistance > 0.0f)) return false;
    float length = ClipToWorld(world, from, dir, maxDistance, 0.0f);
    if (length <= 0.0f) return false;
    RayCallback cb(filter, ToBt(from), ToBt(dir), length);
    if (all) {
        cb.all = all;
        // Hits already in the list stay out of the comparison for the nearest.
        cb.allFrom = all->size();
    }
    statics.Walk(cb.from, cb.from + cb.dir * cb.length, cb, filter.layerMask, filter.hitTriggers);
    for (const PhysicsObject* o : movers) {
        if (!AcceptObject(filter, *o)) continue;
        const btBroadphaseProxy* p = o->object->getBroadphaseHandle();
        // The cheap box test comes first, so the exact shape tests run only for movers whose
        // bounds the ray meets.
        if (p && StaticRayTree::Meets(cb.from, cb, p->m_aabbMin, p->m_aabbMax)) cb.process(p);
    }
    if (best && cb.found) *best = cb.best;
    return cb.found;
}

}  // namespace

bool PhysicsScene::RaycastClosest(const Vector3& from, const Vector3& direction, float maxDistance,
                                  const Filter& filter, RaycastHit& hit) {
    // WalkRay takes the tree as const and cannot refresh it, so this has to come first.
    rayTree.Update(objects);
    return WalkRay(*world, rayTree, movers, from, direction, maxDistance, filter, nullptr, &hit);
}

void PhysicsScene::RaycastAll(const Vector3& from, const Vector3& direction, float maxDistance,
                              const Filter& filter, std::vector<RaycastHit>& hits) {
    rayTree.Update(objects);
    WalkRay(*world, rayTree, movers, from, direction, maxDistance, filter, &hits, nullptr);
}

// Sweeps a capsule whose end spheres are centred on the two points. Points that coincide make it a
// sphere.
bool PhysicsScene::Sweep(const Vector3& point0, const Vector3& point1, float radius,
                         const Vector3& direction, float maxDistance, const Filter& filter,
                         RaycastHit* closest, std::vector<RaycastHit>* all) {
    Vector3 dir = Vec3::Normalize(direction);
    if (dir == Vec3::Zero || !(maxDistance > 0.0f) || radius < 0.0f) return false;
    Vector3 center = (point0 + point1) * 0.5f;
    Vector3 segment = point1 - point0;
    float half = Vec3::Magnitude(segment) * 0.5f;
    // The centre may pass outside the bounds while the shape still reaches in, so they are widened
    // by its reach: a radius of 0.5 and points 2 apart give 1.5.
    float length = ClipToWorld(*world, center, dir, maxDistance, radius + half);
    if (length <= 0.0f) return false;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Bullet's capsule height is the distance between the centres of the caps, without the radius.
    btCapsuleShape capsule(std::max(radius, 1e-4f), half * 2.0f);
    const btConvexShape* shape =
        half > 1e-5f ? static_cast<btConvexShape*>(&capsule) : static_cast<btConvexShape*>(&sphere);
    // Bullet's capsule stands along y, so it is turned to lie along the segment. The division
    // gives a unit vector, and very short segments are kept away from it.
    Quaternion q =
        half > 1e-5f ? Quat::FromToRotation(Vec3::Up, segment / (2.0f * half)) : Quat::Identity;
    btTransform start = ToBt(center, q);
    // The same rotation at both ends makes the sweep a pure translation.
    btTransform end = ToBt(center + dir * length, q);
    SweepCallback cb(filter, length);
    if (all) {
        cb.all = all;
        cb.allFrom = all->size();
    }
    world->convexSweepTest(shape, start, end, cb, 0.0f);
    if (all) return !all->empty();
    if (!cb.found) return false;
    if (closest) *closest = cb.best;
    return true;
}

// Gathers candidates by bounding box, not by exact shape. Returns false when limit, which counts
// entries already in out, left no room for an accepted collider.
bool PhysicsScene::NearColliders(const Vector3& min, const Vector3& max, const Filter& filter,
                                 std::vector<Collider*>& out, size_t limit) {
    rayTree.Update(objects);
    const btVector3 a = ToBt(min), b = ToBt(max);
    // Kept from call to call: it grows to the most found once and stays.
    static thread_local std::vector<const PhysicsObject*> statics;
    // The vector keeps its contents between calls on a thread, so the last query's objects must go
    // first.
    statics.clear();
    rayTree.Near(a, b, filter.layerMask, filter.hitTriggers, statics);
    bool all = true;
    auto add = [&](Collider* c) {
        if (!AcceptCollider(filter, c)) return;
        if (out.size() < limit) {
            out.push_back(c);
        } else {
            all = false;
        }
    };
    for (const PhysicsObject* o : statics)
        if (AcceptObject(filter, *o)) add(o->collider);
    for (const PhysicsObject* o : movers) {
        if (!AcceptObject(filter, *o)) continue;
        const btBroadphaseProxy* p = o->object->getBroadphaseHandle();
        if (!p || !TestAabbAgainstAabb2(a, b, p->m_aabbMin, p->m_aabbMax)) continue;
        if (o->kind == PhysicsObject::Kind::Body) {
            // Only the box around the whole body was tested, so some of these colliders may lie
            // outside the one asked for.
            for (Collider* c : o->children) add(c);
        } else {
            add(o->collider);
        }
    }
    return all;
}

void PhysicsScene::Overlap(const btCollisionShape& shape, const btTransform& pose,
                           const Filter& filter, std::vector<Collider*>& out, int limit) {
    // A temporary object that is never added to the world; it gives contactTest a shape and a
    // pose, and its address tells the callback which side is the query.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    // A fresh stamp for this query keeps marks left by earlier ones from hiding colliders.
    OverlapCallback cb(filter, &query, out, limit, NextQueryStamp());
    world->contactTest(&query, cb);
}

}  // namespace Engine
