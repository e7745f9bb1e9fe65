/*
 * Answers the static Physics calls by handing them to the current PhysicsScene, and keeps the
 * settings that outlive any one scene. Scene queries first pass through Ready, which brings the
 * scene up to date, then build a filter from the mask and trigger mode; with no scene they report
 * nothing. Overlap tests meet in OverlapInto, while sphere and capsule casts share the scene's
 * Sweep. Gravity and the layer table are only stored here: a scene compares them with its own
 * copies when it syncs, so a change takes effect at that sync and not at the call.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace Engine {

namespace {

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    bool autoSyncTransforms = true;
    // Bit b of rows[a] is set while layers a and b collide. The table is kept symmetric, so either
    // row gives the same answer for a pair.
    std::array<uint32_t, 32> rows = MakeRows();
    // Grows with every change to the table. A scene remembers the number it last saw and works out
    // its objects' filter bits again only when the two differ.
    uint32_t version = 1;

    static std::array<uint32_t, 32> MakeRows() {
        std::array<uint32_t, 32> r{};
        r.fill(~0u);
        return r;
    }
};

// Built on the first call, so the settings are ready even for code that runs before main, whatever
// the order in which the files' statics are set up.
Settings& S() {
    static Settings s;
    return s;
}

// Must come before any PhysicsObject is looked up for the query: bringing the scene up to date can
// attach and detach colliders, which deletes objects or recycles them for others.
PhysicsScene* Ready() {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene) scene->PrepareQuery();
    return scene;
}

// Appends to `out` and returns how many were added. Forms that return a vector pass -1 as the
// limit, the NonAlloc forms the size of the caller's array. Whoever gives `passedBy` must give
// `passedAtMost` too, since it is written without a check.
int OverlapInto(const btCollisionShape& shape, const btTransform& pose, std::vector<Collider*>& out,
                int limit, int32_t layerMask, QueryTriggerInteraction triggers,
                const Rigidbody* passedBy = nullptr, int* passedAtMost = nullptr) {
    PhysicsScene* scene = Ready();
    if (!scene) return 0;
    size_t before = out.size();
    PhysicsScene::Filter filter = PhysicsScene::MakeFilter(layerMask, triggers);
    if (passedBy) {
        // A body that is not registered has no object: nothing is ignored then, and the caller's
        // `passedAtMost` stays as it was.
        if (const PhysicsObject* o = scene->ObjectOf(*passedBy)) {
            // Children are parts of the body's compound shape; attached ones are objects of their
            // own, such as triggers. With 3 children and 2 attached the bound is 5, however few of
            // them the shape would have met.
            filter.ignore = o;
            *passedAtMost = static_cast<int>(o->children.size() + o->attached.size());
        }
    }
    scene->Overlap(shape, pose, filter, out, limit);
    return static_cast<int>(out.size() - before);
}

// NonAlloc forms fill the caller's array from its start, up to its size.
int OverlapNonAlloc(const btCollisionShape& shape, const btTransform& pose,
                    std::vector<Collider*>& results, int32_t layerMask,
                    QueryTriggerInteraction triggers, const Rigidbody* passedBy = nullptr,
                    int* passedAtMost = nullptr) {
    int capacity = static_cast<int>(results.size());
    // A list apart from `results`, because the overlap appends while the size of `results` stands
    // for its capacity. One per thread, and it keeps its memory between calls.
    static thread_local std::vector<Collider*> found;
    found.clear();
    OverlapInto(shape, pose, found, capacity, layerMask, triggers, passedBy, passedAtMost);
    // Relies on the limit passed above to keep `found` within `results`. Slots past the returned
    // count keep what they held before.
    for (size_t i = 0; i < found.size(); ++i) results[i] = found[i];
    return static_cast<int>(found.size());
}

// Bullet's capsule stands along Y and its height runs between the cap centres, without the caps.
// For a = (0,0,0), b = (0,0,2) and radius 0.5 the height is 2, the pose sits at (0,0,1) with Y
// turned to Z, and the whole capsule is 3 long.
btCapsuleShape CapsuleBetween(const Vector3& a, const Vector3& b, float radius, btTransform& pose) {
    Vector3 axis = b - a;
    float length = Vec3::Magnitude(axis);
    // Points that coincide give no direction to divide out; any rotation will do, as the capsule
    // is then practically a sphere.
    Quaternion q = length > 1e-6f ? Quat::FromToRotation(Vec3::Up, axis / length) : Quat::Identity;
    pose = ToBt((a + b) * 0.5f, q);
    return btCapsuleShape(std::max(radius, 1e-4f), length);
}

}  // namespace

uint32_t LayerCollisionTable::Row(int layer) {
    // Wraps the layer into 0..31, so 33 reads row 1; the functions below that take layer pairs
    // turn such numbers away instead.
    return S().rows[layer & 31];
}
uint32_t LayerCollisionTable::Version() {
    return S().version;
}

Vector3 Physics::Gravity() {
    return S().gravity;
}
void Physics::SetGravity(const Vector3& value) {
    // A scene notices the new value in its next SyncTransforms and then wakes the dynamic bodies
    // that use gravity, so sleeping ones respond too.
    S().gravity = value;
}
bool Physics::QueriesHitTriggers() {
    return S().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    S().queriesHitTriggers = value;
}
bool Physics::AutoSyncTransforms() {
    return S().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool value) {
    // When off, queries leave moved transforms unread until SyncTransforms or a step, yet still
    // see added or changed colliders and objects switched to another layer.
    S().autoSyncTransforms = value;
}

void Physics::SyncTransforms() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->SyncTransforms();
}

// Pairs outside 0..31 are ignored without a word. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3
// of row 5; both must change together to keep the table symmetric.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    auto& rows = S().rows;
    uint32_t bit1 = 1u << layer1;
    uint32_t bit2 = 1u << layer2;
    if (ignore) {
        rows[layer1] &= ~bit2;
        rows[layer2] &= ~bit1;
    } else {
        rows[layer1] |= bit2;
        rows[layer2] |= bit1;
    }
    // Without this, scenes would go on filtering with the bits they worked out from the old table.
    S().version++;
}

// Each collider lists the other's handle, so the mark can be found from either side. The lists
// live on the colliders, which need not be in a scene when the call is made.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto mark = [ignore](Collider& c, const Collider& other) {
        std::vector<ObjectTable::Handle>& list = c.ignoredColliders;
        // The search keeps a handle in the list at most once, so a single call with `ignore` false
        // undoes any number of calls with it true.
        auto it = std::find(list.begin(), list.end(), other.GetHandle());
        if (ignore && it == list.end()) list.push_back(other.GetHandle());
        if (!ignore && it != list.end()) list.erase(it);
    };
    mark(a, b);
    mark(b, a);
    // Each collider's own scene is told, if it has one; the two are not assumed to share it.
    if (a.scene) a.scene->ColliderPairChanged(a);
    if (b.scene) b.scene->ColliderPairChanged(b);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    // A set bit means the layers collide, so the answer is its inverse. Layers out of range count
    // as not ignored.
    return (S().rows[layer1] & (1u << layer2)) == 0;
}

void Physics::ResetLayerCollisions() {
    S().rows = Settings::MakeRows();
    // Counts on rather than going back to 1: a scene that last saw version 1 would otherwise miss
    // the reset.
    S().version++;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene* scene = Ready();
    // With no scene the result is false and `hit` is left untouched.
    return scene && scene->RaycastClosest(origin, direction, maxDistance,
                                          PhysicsScene::MakeFilter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsScene* scene = Ready())
        scene->RaycastAll(origin, direction, maxDistance,
                          PhysicsScene::MakeFilter(layerMask, triggers), hits);
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the scene is looked for, so that without one the caller gets an empty list
    // and not the hits of an earlier call.
    results.clear();
    if (PhysicsScene* scene = Ready())
        scene->RaycastAll(ray.origin, ray.direction, maxDistance,
                          PhysicsScene::MakeFilter(layerMask, triggers), results);
    return static_cast<int>(results.size());
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    // Room for a crowded street from the start: it should not grow while a scene plays.
    static thread_local std::vector<RaycastHit> found = [] {
        std::vector<RaycastHit> hits;
        hits.reserve(64);
        return hits;
    }();
    found.clear();
    if (PhysicsScene* scene = Ready())
        scene->RaycastAll(ray.origin, ray.direction, maxDistance,
                          PhysicsScene::MakeFilter(layerMask, triggers), found);
    // All hits are gathered first, then as many as fit are copied. With 10 hits and 4 slots the
    // result is 4: the first four gathered, not the nearest four. The caller's array is never
    // resized, so an empty one gives 0.
    size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = found[i];
    return static_cast<int>(n);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    float length = Vec3::Magnitude(d);
    // Equal points leave no direction, and the division below would spoil the ray.
    if (length <= 0.0f) return false;
    // From (0,0,0) to (3,0,4) the length is 5, so the ray runs along (0.6,0,0.8) for at most 5.
    return Raycast(start, d / length, hit, length, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsScene* scene = Ready();
    // A sphere is swept as a capsule whose two cap centres are the same point. Passing `hit` and
    // no list asks for a single result; the SphereCastAll forms pass the list and no `hit`.
    return scene && scene->Sweep(origin, origin, radius, direction, maxDistance,
                                 PhysicsScene::MakeFilter(layerMask, triggers), &hit, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               int32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsScene* scene = Ready())
        scene->Sweep(origin, origin, radius, direction, maxDistance,
                     PhysicsScene::MakeFilter(layerMask, triggers), nullptr, &hits);
    return hits;
}

int Physics::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& results,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    if (PhysicsScene* scene = Ready())
        scene->Sweep(ray.origin, ray.origin, radius, ray.direction, maxDistance,
                     PhysicsScene::MakeFilter(layerMask, triggers), nullptr, &results);
    return static_cast<int>(results.size());
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene* scene = Ready();
    return scene && scene->Sweep(point1, point2, radius, direction, maxDistance,
                                 PhysicsScene::MakeFilter(layerMask, triggers), &hit, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // A zero or negative radius becomes a tiny probe, so the query acts much like a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    OverlapInto(shape, ToBt(position, Quat::Identity), out, -1, layerMask, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius,
                                   std::vector<Collider*>& results, int32_t layerMask,
                                   QueryTriggerInteraction triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    return OverlapNonAlloc(shape, ToBt(position, Quat::Identity), results, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius,
                                   std::vector<Collider*>& results, const Rigidbody& passedBy,
                                   int& passedAtMost, int32_t layerMask,
                                   QueryTriggerInteraction triggers) {
    // Set first because the shared helper writes it only when the body is registered in a current
    // scene.
    passedAtMost = 0;
    btSphereShape shape(std::max(radius, 1e-4f));
    return OverlapNonAlloc(shape, ToBt(position, Quat::Identity), results, layerMask, triggers,
                           &passedBy, &passedAtMost);
}

int Physics::CollidersNearNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                   std::vector<Collider*>& results, const Rigidbody* passedBy,
                                   int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene* scene = Ready();
    if (!scene) return 0;
    PhysicsScene::Filter filter = PhysicsScene::MakeFilter(layerMask, triggers);
    if (passedBy) filter.ignore = scene->ObjectOf(*passedBy);
    static thread_local std::vector<Collider*> found;
    found.clear();
    // Negative extents are mirrored, which keeps the lower corner below the upper one: an extent
    // of -2 round 0 still spans -2 to 2.
    const Vector3 half = glm::abs(halfExtents);
    const bool all =
        scene->NearColliders(center - half, center + half, filter, found, results.size());
    for (size_t i = 0; i < found.size(); ++i) results[i] = found[i];
    // What was gathered has been copied even when -1 is returned, but the caller then has no count
    // for it. No current scene gives 0, not -1.
    return all ? static_cast<int>(found.size()) : -1;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Each half extent is raised on its own, so (1,0,1) becomes a thin plate of (1,0.0001,1). A
    // negative one is also raised to 0.0001 here, not mirrored as in CollidersNearNonAlloc.
    btBoxShape shape(ToBt(glm::max(halfExtents, Vector3(1e-4f))));
    OverlapInto(shape, ToBt(center, orientation), out, -1, layerMask, triggers);
    return out;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::vector<Collider*>& results, const Quaternion& orientation,
                                int32_t layerMask, QueryTriggerInteraction triggers) {
    btBoxShape shape(ToBt(glm::max(halfExtents, Vector3(1e-4f))));
    return OverlapNonAlloc(shape, ToBt(center, orientation), results, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, int32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    btTransform pose;
    // Fills `pose` as well as returning the shape, so it has to run before the pose is handed on.
    btCapsuleShape shape = CapsuleBetween(point0, point1, radius, pose);
    OverlapInto(shape, pose, out, -1, layerMask, triggers);
    return out;
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::vector<Collider*>& results, int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    btTransform pose;
    btCapsuleShape shape = CapsuleBetween(point0, point1, radius, pose);
    return OverlapNonAlloc(shape, pose, results, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int32_t layerMask,
                          QueryTriggerInteraction triggers) {
    // The list's size is the search limit, so one slot asks for a single collider, enough for a
    // yes or no. It must keep that size; the pointer left in it is never read.
    static thread_local std::vector<Collider*> one(1);
    return OverlapSphereNonAlloc(position, radius, one, layerMask, triggers) > 0;
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation, int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    static thread_local std::vector<Collider*> one(1);
    return OverlapBoxNonAlloc(center, halfExtents, one, orientation, layerMask, triggers) > 0;
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                           int32_t layerMask, QueryTriggerInteraction triggers) {
    static thread_local std::vector<Collider*> one(1);
    return OverlapCapsuleNonAlloc(start, end, radius, one, layerMask, triggers) > 0;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider,
                              const Vector3& position, const Quaternion& rotation) {
    // Goes straight to the collider without Ready: nothing is synced and no current scene is
    // needed, as the caller supplies the pose.
    return collider.ClosestPointAt(point, position, rotation);
}

}  // namespace Engine
