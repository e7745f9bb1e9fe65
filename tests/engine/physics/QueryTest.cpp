/*
 * Checks that raycasts, sweeps, overlaps and closest point queries find the right colliders, and
 * that they see changes at once. The first tests set up boxes at round coordinates and compare
 * hits with distances worked out by hand; two others compare one query against another over
 * crowded scenes. The later tests move, resize, disable or relayer colliders and ask again, some
 * with no step in between, so that the query itself must notice the change. Rays there are often
 * 4.9 m long from y 5, to end just above y 0. Global query settings changed here are restored by
 * the fixture's TearDown.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

class QueryTest : public Testing::PhysicsTest {
protected:
    // A column of things under a ray from y = 10 going down: ground (top 0), a box on layer 8
    // (top 2), a trigger (top 4) and a box on "Ignore Raycast" (top 6).
    void Column() {
        // The boxes are 1 m cubes with 1 m gaps, so each has its top half a metre above its centre
        // and a ray meets them one at a time.
        Ground();
        StaticBox({0, 1.5f, 0}, Vec3::One, "Layer8")->SetLayer(8);
        auto* t = StaticBox({0, 3.5f, 0}, Vec3::One, "Trigger");
        t->GetComponent<BoxCollider>()->SetIsTrigger(true);
        StaticBox({0, 5.5f, 0}, Vec3::One, "IgnoreRaycast")->SetLayer(2);
    }
};

// One ray down the column with its filters, and the nearest collider it should report. The global
// flag decides only when the interaction is UseGlobal, and topY is read only when a hit is
// expected.
struct RayCase {
    const char* what;
    int32_t mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // null: no hit
    float topY;
};

TEST_F(QueryTest, RaycastFollowsLayerMasksAndTriggers) {
    Column();
    const RayCase cases[] = {
        {"default layers skip Ignore Raycast and triggers", Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, false, "Layer8", 2.0f},
        {"layer 0 only", 1, QueryTriggerInteraction::UseGlobal, false, "Ground", 0.0f},
        {"layer 0 asking for triggers", 1, QueryTriggerInteraction::Collide, false, "Trigger",
         4.0f},
        {"global trigger setting", 1, QueryTriggerInteraction::UseGlobal, true, "Trigger", 4.0f},
        {"ignore beats the global setting", 1, QueryTriggerInteraction::Ignore, true, "Ground",
         0.0f},
        {"all layers", Physics::AllLayers, QueryTriggerInteraction::Ignore, false, "IgnoreRaycast",
         6.0f},
        {"no layers", 0, QueryTriggerInteraction::Collide, false, nullptr, 0.0f},
    };
    for (const RayCase& c : cases) {
        // Set for each case, as the setting is static and would otherwise carry over from the case
        // before.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        bool found =
            Physics::Raycast({0, 10, 0}, Vec3::Down, hit, Physics::Infinity, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.collider->Name(), c.expected) << c.what;
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f) << c.what;
        // The ray starts at y 10, so a hit on the layer 8 box with its top at 2 is 8 m away.
        EXPECT_NEAR(hit.distance, 10.0f - c.topY, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.what;
        // These colliders have no Rigidbody, so the hit gives the collider's own transform; the
        // compound body test shows the other case.
        EXPECT_EQ(hit.transform, &hit.collider->GetTransform()) << c.what;
    }
    // The highest top is at y 6, 4 m below the start: 3 m falls short of it, and 4.5 m gets there
    // once the mask takes in its layer.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::Down, 3.0f)) << "too short to reach";
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down, 4.5f, Physics::AllLayers));
}

TEST_F(QueryTest, RaycastAllReportsEachColliderOnceAtItsNearestHit) {
    Column();
    // A closed mesh: the ray crosses two of its faces but it is one collider.
    auto mesh = std::make_shared<CollisionMesh>();
    // The triangles are written in world space, so the shell can stay at the origin and still
    // stand where the template stood, with its top at y 9.
    StaticBox({0, 8.5f, 0}, Vec3::One, "Template")
        ->GetComponent<BoxCollider>()
        ->AppendWorldTriangles(mesh->vertices, mesh->indices);
    // Only the triangles are wanted; left in place, the template would be hit as well.
    DestroyImmediate(SceneObject::Find("Template"));
    auto* shell = SceneObject::Create("Shell");
    shell->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

    auto hits = Physics::RaycastAll({0, 10, 0}, Vec3::Down, 20.0f, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Collide);
    // Sorted by distance here, so the test does not depend on the order in which the hits come
    // back.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->Name());
    // The trigger is in the list because the query asks for triggers. The top box is missing
    // because the default layers leave out Ignore Raycast.
    EXPECT_EQ(names, (std::vector<std::string>{"Shell", "Trigger", "Layer8", "Ground"}));
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-3f);
    EXPECT_GE(hits[0].triangleIndex, 0);

    std::vector<RaycastHit> two(2);
    // More than two colliders lie on this ray, so the count is capped by the size of the vector,
    // which is not grown.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 10, 0}, Vec3::Down), two), 2);
}

TEST_F(QueryTest, HitsOnAPartOfACompoundBodyNameThePartAndTheBody) {
    Physics::SetGravity(Vec3::Zero);
    auto* car = SceneObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    for (float x : {-2.0f, 2.0f}) {
        auto* part = SceneObject::Create(x < 0 ? "Left" : "Right");
        // Passing false keeps the part's local values as they are instead of preserving its world
        // pose; the local position is set right after.
        part->GetTransform().SetParent(&car->GetTransform(), false);
        part->GetTransform().SetLocalPosition({x, 0, 0});
        part->AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    // No step has run yet: the query itself has to take in the new body and its parts.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->Name(), "Right");
    EXPECT_EQ(hit.rigidbody, rb);
    // For a collider on a body the hit's transform is the body's, not the part's; the part is
    // known only through hit.collider.
    EXPECT_EQ(hit.transform, &car->GetTransform());
    EXPECT_EQ(hit.collider->AttachedRigidbody(), rb);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down, 10.0f)) << "nothing between the parts";
}

TEST_F(QueryTest, SweptShapesStopAtTheFirstSurfaceTheyTouch) {
    StaticBox(Vec3::Zero, Vec3::One, "Wall");
    StaticBox({3, 0, 0}, Vec3::One, "Far");
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({-5, 0, 0}, 0.4f, Vec3::Right, hit, 20.0f));
    EXPECT_EQ(hit.collider->Name(), "Wall");
    // The distance is how far the sphere's centre travels. The face is at x -0.5, so the centre
    // stops at -0.9, which is 4.1 m from -5.
    EXPECT_NEAR(hit.distance, 4.1f, 0.01f);
    EXPECT_NEAR(hit.point.x, -0.5f, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);
    // A sphere that starts inside the wall does not report it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.4f, Vec3::Right, hit, 20.0f));
    // The sweep goes on past the wall it started in and reports the next box.
    EXPECT_EQ(hit.collider->Name(), "Far");

    // Upright, and lying along the path: either way its surface reaches the face after 4.2 m.
    ASSERT_TRUE(Physics::CapsuleCast({-5, -2, 0.3f}, {-5, 2, 0.3f}, 0.3f, Vec3::Right, hit, 20.0f));
    // The capsule stands along y with radius 0.3, so its axis stops at x -0.8, 4.2 m from -5.
    EXPECT_NEAR(hit.distance, 4.2f, 0.01f);
    ASSERT_TRUE(Physics::CapsuleCast({-6, 0, 0}, {-5, 0, 0}, 0.3f, Vec3::Right, hit, 20.0f));
    // Lying down, its leading end sphere is centred at x -5 with the same radius, which gives the
    // same travel.
    EXPECT_NEAR(hit.distance, 4.2f, 0.01f);
    // This one passes at z 3, well beside boxes that reach only to z 0.5.
    EXPECT_FALSE(Physics::CapsuleCast({-5, 2, 3}, {-5, 4, 3}, 0.3f, Vec3::Right, hit, 20.0f));

    auto all = Physics::SphereCastAll({-5, 0, 0}, 0.4f, Vec3::Right, 20.0f);
    // Far is behind Wall on the path; the sweep over all colliders does not stop at the first one.
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(QueryTest, OverlapsFindWhatTouchesTheVolume) {
    StaticBox({0, 0, 0}, Vec3::One, "A");
    StaticBox({3, 0, 0}, Vec3::One, "B");
    auto* t = StaticBox({0, 0, 3}, Vec3::One, "Sensor");
    t->GetComponent<BoxCollider>()->SetIsTrigger(true);
    StaticBox({0, 0, -3}, Vec3::One, "Hidden")->SetLayer(8);

    // Names are sorted before comparing, so no order of the results is assumed here.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) n.push_back(c->Name());
        std::sort(n.begin(), n.end());
        return n;
    };
    using Names = std::vector<std::string>;
    // The facing sides of A and B are at x 0.5 and 2.5, both exactly 1 m from the centre at 1.5. A
    // radius of 1.1 therefore touches both, and 0.9 neither.
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.1f)), (Names{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 0.9f)), Names{});
    // The mask drops layer 8 and with it Hidden, while Collide lets the sensor in. The call with
    // defaults below gives the reverse.
    EXPECT_EQ(
        names(Physics::OverlapSphere({0, 0, 0}, 4.0f, ~(1 << 8), QueryTriggerInteraction::Collide)),
        (Names{"A", "B", "Sensor"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 4.0f)), (Names{"A", "B", "Hidden"}));
    // This box covers 1 to 2 in x and z, in the gap between A, B and the sensor.
    EXPECT_EQ(names(Physics::OverlapBox({1.5f, 0, 1.5f}, {0.5f, 0.5f, 0.5f})), Names{});
    // A long thin box reaches both; turned across, neither.
    EXPECT_EQ(names(Physics::OverlapBox({1.5f, 0, 0}, {1.2f, 0.5f, 0.2f}, Quat::Euler(0, 90, 0))),
              Names{});
    // The size is given as half extents: 1.5 ± 1.2 runs from 0.3 to 2.7, past both faces. Turned a
    // quarter about y, the box covers only 1.3 to 1.7 in x.
    EXPECT_EQ(names(Physics::OverlapBox({1.5f, 0, 0}, {1.2f, 0.5f, 0.2f})), (Names{"A", "B"}));
    // The end sphere at z 0.6 with radius 0.2 reaches back to 0.4, just inside A, whose face is at
    // 0.5. The other end lies beyond the sensor.
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 0, 0.6f}, {0, 0, 4}, 0.2f, Physics::AllLayers,
                                            QueryTriggerInteraction::Collide)),
              (Names{"A", "Sensor"}));

    std::vector<Collider*> one(1, nullptr);
    // Two colliders touch but there is one slot, so the count is 1. Which of the two fills it is
    // left open.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.5f, 0, 0}, 1.1f, one), 1);
    EXPECT_NE(one[0], nullptr);
    EXPECT_TRUE(Physics::CheckSphere({0.9f, 0, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.5f)) << "triggers are skipped";
    EXPECT_TRUE(Physics::CheckBox({0, 1.4f, 0}, {1, 1, 1}));
    // The capsule's side is 0.9 m from its axis and the faces are 1 m away, so it stands between A
    // and B without touching either.
    EXPECT_FALSE(Physics::CheckCapsule({1.5f, -2, 0}, {1.5f, 2, 0}, 0.9f));
}

// A probe reaching into its own body passes that body's colliders by: what it finds of the rest
// is what the plain query finds, in its order, up to the slots, and the count it gives for those
// passed by bounds how many they took of the plain query's list.
TEST_F(QueryTest, AnOverlapPassingABodyByFindsTheRestInTheirOrder) {
    // Two bodies of several colliders and statics, all overlapped by one sphere round the origin.
    auto body = [this](const std::string& name, const Vector3& at) {
        // Each body carries three colliders: its own box and two parts behind one another in z. It
        // is kinematic, so the step below does not let it fall.
        Rigidbody* rb = DynamicBox(at, Vec3::One, 1.0f, name);
        rb->SetIsKinematic(true);
        for (int i = 0; i < 2; ++i) {
            auto* part = SceneObject::Create(name + "Part" + std::to_string(i));
            part->GetTransform().SetParent(&rb->GetTransform(), false);
            part->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.2f * static_cast<float>(i + 1)});
            part->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        }
        return rb;
    };
    Rigidbody* own = body("Own", {-1.0f, 0.0f, -2.0f});
    Rigidbody* other = body("Other", {1.0f, 0.0f, -2.0f});
    for (int i = 0; i < 5; ++i)
        StaticBox({-2.0f + static_cast<float>(i), 0.0f, 1.5f}, {0.5f, 0.5f, 0.5f},
                  "Static" + std::to_string(i));
    Steps(1);
    const auto onBody = [](const Collider* c, const Rigidbody* rb) {
        return c->AttachedRigidbody() == rb;
    };
    std::vector<Collider*> full(64, nullptr);
    full.resize(static_cast<size_t>(Physics::OverlapSphereNonAlloc(Vec3::Zero, 3.0f, full)));
    // Two bodies with three colliders each and five statics make 11. The cases rely on the sphere
    // touching all of them, so the test stops here if it does not.
    ASSERT_EQ(full.size(), 11u);

    struct Case {
        Rigidbody* passedBy;
        int slots;
    };
    // Passing one body by leaves 11 - 3 = 8 others: 64 slots are more than enough, 8 fit exactly,
    // and 4, 3 and 1 cut the list short.
    const Case cases[] = {{own, 64}, {own, 8}, {own, 4}, {own, 1}, {other, 8}, {other, 3}};
    for (const Case& c : cases) {
        std::vector<Collider*> expected;
        int taken = 0;
        // Builds the answer from the plain list: the passed body's colliders are counted and
        // skipped, and the rest are kept in order until the slots are full. The count runs over
        // the whole list even when the slots fill early.
        for (Collider* f : full) {
            if (onBody(f, c.passedBy)) {
                ++taken;
                continue;
            }
            if (static_cast<int>(expected.size()) < c.slots) expected.push_back(f);
        }
        std::vector<Collider*> found(static_cast<size_t>(c.slots), nullptr);
        // Starts at -1 so that a query which left it unwritten would fail the check on the count.
        int passed = -1;
        const int n =
            Physics::OverlapSphereNonAlloc(Vec3::Zero, 3.0f, found, *c.passedBy, passed,
                                           Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
        found.resize(static_cast<size_t>(n));
        const std::string what =
            c.passedBy->Name() + " passed by, " + std::to_string(c.slots) + " slots";
        EXPECT_EQ(found, expected) << what;
        // The count may be higher than the number the plain query found on that body, but must not
        // be lower.
        EXPECT_GE(passed, taken) << what;
    }
}

// The colliders near a box hold every collider an overlap test within it finds, whatever the
// layers and triggers asked for: statics in and beside the tree, bodies of several colliders,
// a trigger riding on one, all placed at random round spheres of every size.
TEST_F(QueryTest, TheCollidersNearABoxHoldEveryOneAnOverlapWithinItFinds) {
    // A fixed seed makes the same scene and the same spheres on each run, so a failure can be
    // repeated.
    Random::InitState(5);
    auto at = [] {
        return Vector3(Random::Range(-8.0f, 8.0f), Random::Range(-1.0f, 4.0f),
                       Random::Range(-8.0f, 8.0f));
    };
    // A slab far larger than everything else, with its top at y -0.5, low enough for some of the
    // spheres to reach.
    StaticBox({0.0f, -1.0f, 0.0f}, {600.0f, 1.0f, 600.0f}, "Land");
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = StaticBox(
            at(), {Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f)},
            "Static" + std::to_string(i));
        // Layer 8 and trigger are picked by different divisors, so the statics include both kinds
        // apart and together: number 0, for one, is a trigger on layer 8.
        if (i % 3 == 0) o->SetLayer(8);
        if (i % 7 == 0) o->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        // Each body has its own solid box, a solid sphere part and a 3 m trigger around it. On
        // bodies with an even number the trigger is on layer 8, so a mask can split one body's
        // colliders.
        Rigidbody* rb = DynamicBox(at(), Vec3::One, 1.0f, "Body" + std::to_string(i));
        rb->SetIsKinematic(true);
        auto* part = SceneObject::Create("Part" + std::to_string(i));
        part->GetTransform().SetParent(&rb->GetTransform(), false);
        part->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.5f});
        part->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* sensor = SceneObject::Create("Sensor" + std::to_string(i));
        sensor->GetTransform().SetParent(&rb->GetTransform(), false);
        auto* trigger = sensor->AddComponent<BoxCollider>();
        trigger->SetSize({3.0f, 3.0f, 3.0f});
        trigger->SetIsTrigger(true);
        if (i % 2 == 0) sensor->SetLayer(8);
        bodies.push_back(rb);
    }
    Steps(1);

    struct Case {
        const char* what;
        int32_t mask;
        QueryTriggerInteraction triggers;
    };
    const Case cases[] = {
        {"every layer, no trigger", Physics::AllLayers, QueryTriggerInteraction::Ignore},
        {"every layer and triggers", Physics::AllLayers, QueryTriggerInteraction::Collide},
        {"layer 8 and triggers", 1 << 8, QueryTriggerInteraction::Collide},
        {"all but layer 8", ~(1 << 8), QueryTriggerInteraction::Ignore},
    };
    // The scene holds 1 + 40 + 6 * 3 = 59 colliders, so this list cannot overflow in the loop.
    std::vector<Collider*> near(128, nullptr);
    int checked = 0;
    for (const Case& c : cases) {
        for (int i = 0; i < 150; ++i) {
            const Vector3 centre = at();
            const float radius = Random::Range(0.1f, 3.0f);
            // Odd rounds pass a body by, going through the six in turn: round 1 takes body 0,
            // round 3 body 1, round 13 body 0 again. Even rounds pass none.
            Rigidbody* passedBy =
                i % 2 ? bodies[static_cast<size_t>(i / 2) % bodies.size()] : nullptr;
            // The box has the sphere's radius as its half extent on each axis, so the sphere fits
            // inside it.
            const int n = Physics::CollidersNearNonAlloc(centre, Vector3(radius), near, passedBy,
                                                         c.mask, c.triggers);
            // A negative count means the list was too small, and would make the range below
            // invalid.
            ASSERT_GE(n, 0) << c.what;
            const auto begin = near.begin(), end = near.begin() + n;
            for (Collider* found : Physics::OverlapSphere(centre, radius, c.mask, c.triggers)) {
                // The plain overlap knows nothing of the passed body, so its colliders are taken
                // out before comparing.
                if (passedBy && found->AttachedRigidbody() == passedBy) continue;
                ++checked;
                // The check goes one way only: the near list may hold colliders the sphere does
                // not touch, but must not lack one that it does.
                EXPECT_NE(std::find(begin, end, found), end)
                    << c.what << ": " << found->Name() << " touches the sphere " << i;
            }
            if (passedBy) {
                for (auto it = begin; it != end; ++it)
                    EXPECT_NE((*it)->AttachedRigidbody(), passedBy) << c.what << ": passed by";
            }
        }
    }
    // Guards against an empty proof: if the spheres met almost nothing, the loop above would pass
    // without having tested much.
    EXPECT_GT(checked, 300) << "the spheres met many colliders";

    // More than the list holds: no count, and the list full.
    std::vector<Collider*> one(1, nullptr);
    // Unlike OverlapSphereNonAlloc, which returns a capped count, this query says -1 when the list
    // is too short, so a caller can tell that colliders are missing.
    EXPECT_EQ(Physics::CollidersNearNonAlloc(Vec3::Zero, Vector3(9.0f), one, nullptr,
                                             Physics::AllLayers, QueryTriggerInteraction::Collide),
              -1);
    EXPECT_NE(one[0], nullptr);
}

TEST_F(QueryTest, LinecastSeesOnlyWhatLiesBetweenThePoints) {
    StaticBox(Vec3::Zero, Vec3::One, "Wall");
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({-3, 0, 0}, {3, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    // This segment ends at x -1, half a metre before the wall's face.
    EXPECT_FALSE(Physics::Linecast({-3, 0, 0}, {-1, 0, 0}));
    // At y 2 the segment passes above the wall, whose top is at 0.5.
    EXPECT_FALSE(Physics::Linecast({-3, 2, 0}, {3, 2, 0}));
}

// Both points are in world space; the shape text only labels a failure.
struct ClosestCase {
    const char* shape;
    Vector3 query;
    Vector3 expected;
};

TEST_F(QueryTest, ClosestPointLiesOnTheShapeOrIsThePointInside) {
    // The shapes stand 10 m apart along x, so the tens of an x coordinate in the table tell which
    // one is meant.
    auto* box = StaticBox({10, 0, 0}, {2, 2, 2}, "Box")->GetComponent<BoxCollider>();
    auto* sphereObject = SceneObject::Create("Sphere");
    sphereObject->GetTransform().SetPosition({20, 0, 0});
    auto* sphere = sphereObject->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    auto* capsuleObject = SceneObject::Create("Capsule");
    capsuleObject->GetTransform().SetPosition({30, 0, 0});
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes the round caps: 3 m puts the top at y 1.5, as the cap case expects, with
    // straight sides between y -1 and 1.
    capsule->SetHeight(3.0f);
    auto* hullObject = SceneObject::Create("Hull");
    hullObject->GetTransform().SetPosition({40, 0, 0});
    auto tetra = std::make_shared<CollisionMesh>();
    // A corner at the local origin and one 1 m along each axis. A local point is inside when no
    // coordinate is negative and they add up to at most 1, as with 0.1, 0.1, 0.1.
    tetra->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    tetra->indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    auto* hull = hullObject->AddComponent<MeshCollider>();
    hull->SetSharedMesh(tetra);
    hull->SetConvex(true);
    Steps(1);

    // For the box the answer is the query clamped on each axis: it covers x 9 to 11 and ±1 in y
    // and z, so {13, 3, 3} becomes {11, 1, 1}. A point already within a shape comes back
    // unchanged.
    const std::pair<Collider*, ClosestCase> cases[] = {
        {box, {"box face", {10, 5, 0}, {10, 1, 0}}},
        {box, {"box corner", {13, 3, 3}, {11, 1, 1}}},
        {box, {"inside box", {10.5f, 0.2f, 0}, {10.5f, 0.2f, 0}}},
        {sphere, {"sphere", {20, 0, 4}, {20, 0, 1}}},
        {capsule, {"capsule side", {32, 0.5f, 0}, {30.5f, 0.5f, 0}}},
        {capsule, {"capsule cap", {30, 4, 0}, {30, 1.5f, 0}}},
        {hull, {"hull face", {42, -1, 0}, {41, 0, 0}}},
        {hull, {"inside hull", {40.1f, 0.1f, 0.1f}, {40.1f, 0.1f, 0.1f}}},
    };
    for (const auto& [collider, c] : cases) {
        Vector3 p = collider->ClosestPoint(c.query);
        EXPECT_NEAR(Vec3::Distance(p, c.expected), 0.0f, 2e-3f) << c.shape;
    }
    // The bounds are the upright box around the sphere, x 19 to 21 and ±1 in y. The answer is a
    // corner of that box and not a point on the sphere.
    EXPECT_NEAR(Vec3::Distance(sphere->ClosestPointOnBounds({23, 3, 0}), {21, 1, 0}), 0.0f, 1e-3f);
    // As if the box stood elsewhere, turned.
    Vector3 p = Physics::ClosestPoint({0, 5, 0}, *box, Vec3::Zero, Quat::Euler(0, 0, 45));
    // A 2 m box turned by 45 degrees about z has an edge at height sqrt(2), about 1.414, right
    // below the query point. The pose passed in is used in place of the collider's own at x 10.
    EXPECT_NEAR(p.y, std::sqrt(2.0f), 1e-3f);
}

TEST_F(QueryTest, QueriesSeeMovedCollidersUnlessSyncIsOff) {
    auto* wall = StaticBox({0, 0, 0}, Vec3::One, "Wall");
    // No step is taken in this test, so whatever the rays see was brought up to date by the
    // queries or by SyncTransforms.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down));
    wall->GetTransform().SetPosition({10, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down)) << "seen where it is now";
    Physics::SetAutoSyncTransforms(false);
    wall->GetTransform().SetPosition({0, 0, 0});
    // The physics side still has the wall at x 10, from the sync done by the query before,
    // although the transform is back at the origin.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down)) << "not synced yet";
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down));
}

// Static colliders are read again only when their transforms changed: one moved through its
// parent, twice before anything reads it, or between steps in which a body moves is still seen
// where it is.
TEST_F(QueryTest, AStaticColliderMovedThroughItsParentIsSeenWhereItIsNow) {
    auto* parent = SceneObject::Create("Parent");
    auto* wall = StaticBox({0, 0, 0}, Vec3::One, "Wall");
    // Passing true keeps the wall's world pose; with the parent at the origin, the wall's place is
    // then simply the parent's position.
    wall->GetTransform().SetParent(&parent->GetTransform(), true);
    // Far off at x 30 so that it crosses none of the rays, yet gives each step a moving body to
    // write back.
    DynamicBox({30, 5, 0}, Vec3::One, 1.0f, "Falling");
    Ground();
    Steps(2);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down));
    parent->GetTransform().SetPosition({4, 0, 0});
    parent->GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // 4.9 m from y 5 ends at 0.1: enough for the wall's top at 0.5, but short of the ground at 0,
    // which would otherwise be hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down, 4.9f)) << "gone from where it was";
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, Vec3::Down, 4.9f)) << "where its parent took it";
    // Moved by code between steps while the falling body is written back by each step.
    parent->GetTransform().SetPosition({20, 0, 0});
    Steps(1);
    parent->GetTransform().SetPosition({0, 0, 0});
    // The wall spent one step at x 20 and has now gone back; three more steps must not leave it,
    // or bring it back, there.
    Steps(3);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down, 4.9f));
    EXPECT_FALSE(Physics::Raycast({20, 5, 0}, Vec3::Down, 4.9f));
}

// Queries sync many times a step and pass over colliders whose transforms were not marked since
// the last look. A collider moved on its body, by itself or through an object in between, is
// found where it is now by the very next query.
TEST_F(QueryTest, AColliderMovedOnItsBodyIsSeenWhereItIsNowByTheNextQuery) {
    auto* body = SceneObject::Create("Body");
    // Kinematic, so that only the test's own moves change where the colliders are.
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* arm = SceneObject::Create("Arm");
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    auto* hand = StaticBox({0, 0, 0}, Vec3::One, "Hand");
    hand->GetTransform().SetParent(&arm->GetTransform(), false);
    Steps(1);
    struct Move {
        const char* what;
        SceneObject* moved;
        Vector3 local;
        float x;  // where the hand is then
        bool stepAfter;
    };
    // The hand's x is the sum of the arm's and its own offset: 0 + 1, then 5 + 1 = 6, 10 + 1 = 11,
    // 10 + 2 = 12, and 0 + 2 once the arm is back. The second row sets an unchanged value, which
    // must not lose the hand.
    const Move moves[] = {
        {"the hand on the arm", hand, {1, 0, 0}, 1, false},
        {"the hand set where it is", hand, {1, 0, 0}, 1, false},
        {"the arm, the hand looked at by the last query", arm, {5, 0, 0}, 6, false},
        {"the arm again", arm, {10, 0, 0}, 11, true},
        {"the hand after a step", hand, {2, 0, 0}, 12, false},
        {"the arm back", arm, {0, 0, 0}, 2, false},
    };
    float was = 0.0f;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.moved->GetTransform().SetLocalPosition(m.local);
        EXPECT_TRUE(Physics::Raycast({m.x, 5, 0}, Vec3::Down, 4.9f));
        // When the hand has not moved, its old place is its present one and must still be hit, so
        // the miss is not checked.
        if (was != m.x) {
            EXPECT_FALSE(Physics::Raycast({was, 5, 0}, Vec3::Down, 4.9f));
        }
        was = m.x;
        // Stepping here puts a step between the arm's move and the hand's next one; the other
        // moves follow each other with queries only.
        if (m.stepAfter) Steps(1);
    }
}

// The step writes a moving body's pose without its colliders' places on it being worked out
// again; a collider moved on the body after a step, itself or through a part between them,
// solid or a trigger, is still found where it is now.
TEST_F(QueryTest, AColliderMovedOnABodyTheStepMovesIsSeenWhereItIsNow) {
    auto* body = SceneObject::Create("Body");
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    // Without gravity the body stays at the height the rays expect, while still being one that the
    // step moves.
    rb->SetUseGravity(false);
    auto* arm = SceneObject::Create("Arm");
    arm->GetTransform().SetParent(&body->GetTransform(), false);
    auto* hand = StaticBox({0, 0, 0}, Vec3::One, "Hand");
    hand->GetTransform().SetParent(&arm->GetTransform(), false);
    auto* sensor = SceneObject::Create("Sensor");
    sensor->GetTransform().SetParent(&arm->GetTransform(), false);
    // 10 m off in z, so the rays at z 10 can meet only the sensor and those at z 0 only the hand.
    sensor->GetTransform().SetLocalPosition({0, 0, 10});
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Steps(1);
    // Over the four steps below this adds up to about 4 mm in z, too little to take a collider out
    // from under its ray.
    rb->SetVelocity({0, 0, 0.05f});  // a slow drift, so each step writes the body's pose
    struct Move {
        const char* what;
        SceneObject* moved;
        Vector3 local;
        float handX, sensorX;  // where they are then
    };
    // Moving the arm carries both: the hand at 5 + 0 and the sensor at 5 + 0. The hand then goes
    // to 5 + 1 = 6 and the sensor to 5 + 2 = 7, and with the arm back at 0 they stand at 1 and 2.
    const Move moves[] = {
        {"the arm", arm, {5, 0, 0}, 5, 5},
        {"the hand", hand, {1, 0, 0}, 6, 5},
        {"the sensor", sensor, {2, 0, 10}, 6, 7},
        {"the arm back", arm, {0, 0, 0}, 1, 2},
    };
    float handWas = 0.0f, sensorWas = 0.0f;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // The step comes before the move, so the body's pose has just been written when the
        // collider shifts on it, and the query must not take the body as already up to date.
        Steps(1);
        m.moved->GetTransform().SetLocalPosition(m.local);
        EXPECT_TRUE(Physics::Raycast({m.handX, 5, 0}, Vec3::Down, 4.9f));
        // The sensor is a trigger, so its rays have to ask for triggers; the plain rays for the
        // hand do not.
        EXPECT_TRUE(Physics::Raycast({m.sensorX, 5, 10}, Vec3::Down, 4.9f, Physics::AllLayers,
                                     QueryTriggerInteraction::Collide));
        if (handWas != m.handX) {
            EXPECT_FALSE(Physics::Raycast({handWas, 5, 0}, Vec3::Down, 4.9f));
        }
        if (sensorWas != m.sensorX) {
            EXPECT_FALSE(Physics::Raycast({sensorWas, 5, 10}, Vec3::Down, 4.9f, Physics::AllLayers,
                                          QueryTriggerInteraction::Collide));
        }
        handWas = m.handX;
        sensorWas = m.sensorX;
    }
}

// A query reads again only the bodies whose transforms were marked since the last one: of
// several bodies moved by code one at a time, each is found where it is now, whichever moved
// last, through a step, and once one has left and another come.
TEST_F(QueryTest, EachOfSeveralBodiesMovedByCodeIsSeenWhereItIsNowByTheNextQuery) {
    Rigidbody* bodies[3];
    for (int i = 0; i < 3; ++i) {
        // The crates start at x 0, 10 and 20, the same values that the array of expected places
        // starts with.
        auto* o = StaticBox({10.0f * i, 0, 0}, Vec3::One, "Crate");
        bodies[i] = o->AddComponent<Rigidbody>();
        bodies[i]->SetIsKinematic(true);
    }
    Steps(1);
    struct Move {
        const char* what;
        int body;
        float x;
        bool stepAfter;
    };
    const Move moves[] = {
        {"the first", 0, 3, false},        {"the second", 1, 13, false},
        {"the first again", 0, 5, true},   {"the third after a step", 2, 27, false},
        {"the second back", 1, 10, false},
    };
    float at[3] = {0, 10, 20};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        bodies[m.body]->GetTransform().SetPosition({m.x, 0, 0});
        at[m.body] = m.x;
        // All three are looked for after each move, so a query that refreshed only the last moved
        // body, or lost the others, would fail.
        for (float x : at) EXPECT_TRUE(Physics::Raycast({x, 5, 0}, Vec3::Down, 4.9f)) << x;
        if (m.stepAfter) Steps(1);
    }
    // One goes, another comes: the newcomer and those left are found where they are.
    DestroyImmediate(&bodies[0]->GetSceneObject());
    Steps(1);
    auto* late = StaticBox({40, 0, 0}, Vec3::One, "Late");
    late->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Found with no step since it was created, so the query itself takes the new body in.
    EXPECT_TRUE(Physics::Raycast({40, 5, 0}, Vec3::Down, 4.9f));
    // Both are moved before any query runs, so a single look has to pick up more than one marked
    // body.
    bodies[2]->GetTransform().SetPosition({33, 0, 0});
    late->GetTransform().SetPosition({44, 0, 0});
    EXPECT_TRUE(Physics::Raycast({33, 5, 0}, Vec3::Down, 4.9f));
    EXPECT_TRUE(Physics::Raycast({44, 5, 0}, Vec3::Down, 4.9f));
    EXPECT_FALSE(Physics::Raycast({40, 5, 0}, Vec3::Down, 4.9f));
    // This one has not been touched since its last move to 10 and must not have been lost while
    // the others came and went.
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, Vec3::Down, 4.9f));
}

TEST_F(QueryTest, QueriesSeeALayerChangeAtOnce) {
    struct Case {
        const char* what;
        bool onABody;
        bool autoSync;
    };
    const Case cases[] = {
        {"static collider", false, true},
        {"part of a body", true, true},
        {"with transform sync off", false, false},
    };
    const int32_t notLayer8 = ~(1 << 8);
    float x = 0.0f;
    for (const Case& c : cases) {
        // Each case has its own place, since the boxes of earlier cases stay in the world.
        x += 10.0f;
        // With sync off a moved transform would go unseen until synced, but a change of layer must
        // show all the same.
        Physics::SetAutoSyncTransforms(c.autoSync);
        auto* box = StaticBox({x, 0.0f, 0.0f}, Vec3::One, "Box");
        if (c.onABody) box->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The box is taken into the world on layer 0 first, so what follows is a change to a
        // collider already known there.
        Steps(1);
        ASSERT_TRUE(Physics::Raycast({x, 5, 0}, Vec3::Down, 10.0f, notLayer8)) << c.what;
        box->SetLayer(8);
        EXPECT_FALSE(Physics::Raycast({x, 5, 0}, Vec3::Down, 10.0f, notLayer8)) << c.what;
        EXPECT_TRUE(Physics::Raycast({x, 5, 0}, Vec3::Down, 10.0f, 1 << 8)) << c.what;
        // Back again, to show that the change is followed in both directions.
        box->SetLayer(0);
        EXPECT_TRUE(Physics::Raycast({x, 5, 0}, Vec3::Down, 10.0f, notLayer8)) << c.what;
    }
}

TEST_F(QueryTest, DisabledCollidersAreNotThere) {
    Ground();
    auto* box = StaticBox({0, 0.5f, 0}, Vec3::One, "Box");
    auto* collider = box->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider, collider);
    collider->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down, hit));
    EXPECT_EQ(hit.collider->Name(), "Ground");
    // Dropped from 3, the crate lands after about 0.7 s and rests with its centre at 0.5. The
    // disabled box, with its top at 1, would have held it at 1.5.
    Rigidbody* crate = DynamicBox({0, 3, 0}, Vec3::One, 1.0f, "Crate");
    Seconds(1.5f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f) << "it fell where the box was";
    collider->SetEnabled(true);
    // Asks the collider directly, because the crate now stands in the same place and a ray into
    // the world could report either.
    EXPECT_TRUE(collider->Raycast(Ray({0, 5, 0}, Vec3::Down), hit, 10.0f)) << "back again";
}

// Switched off, a collider keeps its shape for when it comes back; a change made meanwhile
// must still reach that shape, alone or riding on a body, solid or a trigger.
TEST_F(QueryTest, AColliderSwitchedBackOnHasTheSizeItWasGivenWhileOff) {
    struct Case {
        const char* what;
        bool onABody;
        bool trigger;
    };
    for (const Case c : {Case{"static", false, false}, Case{"static trigger", false, true},
                         Case{"trigger on a body", true, true}}) {
        SCOPED_TRACE(c.what);
        // The holder is small and the part sits 3 m beside it, so the ray at x 3 can meet only the
        // part.
        SceneObject* holder = StaticBox({0, 20, 0}, {0.2f, 0.2f, 0.2f}, "Holder");
        if (c.onABody) holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
        SceneObject* part = SceneObject::Create("Part");
        part->GetTransform().SetParent(&holder->GetTransform(), false);
        part->GetTransform().SetLocalPosition({3, 0, 0});
        auto* box = part->AddComponent<BoxCollider>();
        box->SetIsTrigger(c.trigger);
        const QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        RaycastHit hit;
        for (int round = 0; round < 3; ++round) {
            box->SetEnabled(false);
            // A frame runs while the collider is off, and another once it is on again, so both
            // states pass through the world and are not just flipped between two queries.
            Frames(1);
            EXPECT_FALSE(
                Physics::Raycast({3, 30, 0}, Vec3::Down, hit, 20.0f, Physics::AllLayers, triggers))
                << "still there while off";
            // Heights of 1, 3 and 5 m in the three rounds. Around a centre at y 20 they put the
            // top at 20.5, 21.5 and 22.5, so an outdated shape shows up as a hit 1 m too low.
            box->SetSize({1, 1.0f + 2.0f * round, 1});
            box->SetEnabled(true);
            Frames(1);
            ASSERT_TRUE(
                Physics::Raycast({3, 30, 0}, Vec3::Down, hit, 20.0f, Physics::AllLayers, triggers))
                << "round " << round;
            EXPECT_EQ(hit.collider, box);
            EXPECT_NEAR(hit.point.y, 20.5f + round, 1e-3f) << "round " << round;
        }
        // The next case builds its holder and part in the same place, so these must be gone first;
        // the part goes with its parent.
        world.DestroyImmediate(*holder);
        Frames(1);
    }
}

TEST_F(QueryTest, ColliderRaycastTestsOnlyThatCollider) {
    auto* near = StaticBox({0, 0, 0}, Vec3::One, "Near")->GetComponent<Collider>();
    auto* far = StaticBox({0, 0, 5}, Vec3::One, "Far")->GetComponent<Collider>();
    // As a trigger, and with the other box standing in the way, it would be hidden from a plain
    // ray into the world; asked by itself, it is still hit.
    far->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(far->Raycast(Ray({0, 0, -5}, Vec3::Forward), hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    // The far box's near face is at z 4.5, which is 9.5 m from the start at -5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The near box's face is 4.5 m away, so a 2 m ray stops short even when only that collider is
    // asked.
    EXPECT_FALSE(near->Raycast(Ray({0, 0, -5}, Vec3::Forward), hit, 2.0f));
}

}  // namespace
