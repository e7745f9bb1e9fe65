/*
 * Checks the triangles and bounds that colliders report in world space, and which colliders count
 * as static scenery. Each parameterised case puts one collider on a turned and shifted object; a
 * shared test body then gathers its triangles, adds up their signed volumes around an inner point
 * and compares the sum with a volume worked out by hand. The scenery tests share one builder and
 * one collector of names, and run them on two different fixtures.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

using namespace Engine;

namespace {

struct GeometryCase {
    const char* name;
    // Adds the collider to the object it is given and returns it as a plain pointer that the test
    // never deletes. It runs after the object has been placed, so a case may still change the
    // scale.
    std::function<Collider*(SceneObject&)> build;
    float volume;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would show up as raw bytes instead of its name.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

// Three edges of length 2 meet at right angles in the origin, so the volume is 2 * 2 * 2 / 6. The
// winding matters: 0, 2, 1 gives (0,2,0) x (2,0,0) = (0,0,-4), which points down and out of the
// bottom face.
std::shared_ptr<CollisionMesh> Tetrahedron() {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    m->indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return m;
}

class GeometryTest : public Testing::PhysicsTest,
                     public ::testing::WithParamInterface<GeometryCase> {};

// Navigation bakes from these triangles: they must close the shape with outward faces.
TEST_P(GeometryTest, WorldTrianglesWrapTheShapeFacingOut) {
    auto* o = SceneObject::Create("Shape");
    // A shift and a turn about all three axes, so that triangles left in local space would fall
    // outside the world bounds checked below.
    o->GetTransform().SetPositionAndRotation({3, 4, 5}, Quat::Euler(10, 30, 50));
    Collider* c = GetParam().build(*o);
    std::vector<Vector3> vertices{{9, 9, 9}};  // something there already
    std::vector<int> indices{0, 0, 0};
    c->AppendWorldTriangles(vertices, indices);
    ASSERT_GT(indices.size(), 3u);
    ASSERT_EQ(indices.size() % 3, 0u);
    Bounds bounds = c->GetBounds();
    // The shapes are convex: the mean of their corners lies inside.
    Vector3 center{0.0f};
    // Starts at 1 to leave out the corner that was there before. Corners that occur twice only
    // shift the weights, and a weighted mean still lies inside a convex shape.
    for (size_t i = 1; i < vertices.size(); ++i) center += vertices[i];
    center /= static_cast<float>(vertices.size() - 1);
    float volume = 0.0f;
    for (size_t i = 3; i < indices.size(); i += 3) {
        ASSERT_GE(indices[i], 1) << "indices point past what was there";
        const Vector3& a = vertices[indices[i]];
        const Vector3& b = vertices[indices[i + 1]];
        const Vector3& d = vertices[indices[i + 2]];
        // With outward winding this normal points away from the centre. The small negative
        // tolerance below also lets through a triangle of no area, whose normal is zero.
        Vector3 normal = Vec3::Cross(b - a, d - a);
        // Each face sees the inside behind it; the signed volumes add up to the shape's.
        volume += Vec3::Dot(a - center, Vec3::Cross(b - center, d - center)) / 6.0f;
        EXPECT_GE(Vec3::Dot(normal, (a + b + d) / 3.0f - center), -1e-4f) << GetParam().name;
        for (const Vector3* v : {&a, &b, &d}) {
            Vector3 p = bounds.ClosestPoint(*v);
            EXPECT_LT(Vec3::Distance(p, *v), 1e-3f) << "inside the bounds";
        }
    }
    // A missing face leaves out its pyramid and a flipped one subtracts it, so either lowers the
    // sum. The 12% leaves room for round shapes, whose flat facets enclose less than the true
    // curve.
    EXPECT_NEAR(volume, GetParam().volume, GetParam().volume * 0.12f);
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeometryTest,
    ::testing::Values(GeometryCase{"Box",
                                   [](SceneObject& o) -> Collider* {
                                       auto* b = o.AddComponent<BoxCollider>();
                                       b->SetSize({2, 1, 3});
                                       b->SetCenter({0.5f, 0, 0});
                                       return b;
                                   },
                                   6.0f},
                      GeometryCase{"ScaledBox",
                                   [](SceneObject& o) -> Collider* {
                                       // The box keeps its default size, so the volume comes from
                                       // the scale alone: 2 * 2 * 0.5 = 2.
                                       o.GetTransform().SetLocalScale({2, 2, 0.5f});
                                       return o.AddComponent<BoxCollider>();
                                   },
                                   2.0f},
                      GeometryCase{"Sphere",
                                   [](SceneObject& o) -> Collider* {
                                       auto* s = o.AddComponent<SphereCollider>();
                                       s->SetRadius(0.8f);
                                       return s;
                                   },
                                   4.0f / 3.0f * Mathf::PI * 0.512f},
                      GeometryCase{"CapsuleAlongZ",
                                   [](SceneObject& o) -> Collider* {
                                       auto* c = o.AddComponent<CapsuleCollider>();
                                       c->SetDirection(2);
                                       c->SetRadius(0.5f);
                                       // The height includes both round ends: 3 - 2 * 0.5 leaves a
                                       // cylinder of length 2, and the two ends together make one
                                       // sphere of radius 0.5.
                                       c->SetHeight(3.0f);
                                       return c;
                                   },
                                   Mathf::PI * 0.25f * 2.0f + 4.0f / 3.0f * Mathf::PI * 0.125f},
                      GeometryCase{"ConcaveMesh",
                                   [](SceneObject& o) -> Collider* {
                                       auto* m = o.AddComponent<MeshCollider>();
                                       m->SetSharedMesh(Tetrahedron());
                                       return m;
                                   },
                                   8.0f / 6.0f},
                      GeometryCase{"ConvexMesh",
                                   [](SceneObject& o) -> Collider* {
                                       auto* m = o.AddComponent<MeshCollider>();
                                       m->SetSharedMesh(Tetrahedron());
                                       // A tetrahedron is its own convex hull, so the expected
                                       // volume is the same as without this switch.
                                       m->SetConvex(true);
                                       return m;
                                   },
                                   8.0f / 6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The sides are 2, 1, 1; a quarter turn about y lays the long one along z, giving half sizes of
// 0.5 in x and 1 in z while the centre stays put.
TEST_F(GeometryTest, BoundsOfATurnedBoxSwapItsSides) {
    auto* o = StaticBox({1, 2, 3}, {2, 1, 1});
    o->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    Bounds b = o->GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(b.center, {1, 2, 3}), 0.0f, 1e-4f);
}

std::vector<std::string> StaticNames() {
    std::vector<std::string> names;
    PhysicsWorld::ForEachStaticColliderInWorld(
        [&](const Collider& c) { names.push_back(c.Name()); });
    return names;
}

// What the scenery is made of: every enabled solid collider that no body carries.
void BuildScenery() {
    auto make = [](const char* name) {
        auto* o = SceneObject::Create(name);
        o->AddComponent<BoxCollider>();
        return o;
    };
    make("Road");
    make("Building");
    // From here to the wheel, each object fails the rule in its own way: a trigger, a body, an
    // inactive object, a disabled collider and a wheel. Kiosk comes last to show that the listing
    // goes on past them.
    make("Sensor")->GetComponent<BoxCollider>()->SetIsTrigger(true);
    make("Car")->AddComponent<Rigidbody>();
    make("Hidden")->SetActive(false);
    make("Switched")->GetComponent<BoxCollider>()->SetEnabled(false);
    auto* wheelHolder = SceneObject::Create("Wheel");
    wheelHolder->AddComponent<WheelCollider>();
    make("Kiosk");
}

TEST_F(GeometryTest, StaticCollidersAreListedInTheOrderTheyCame) {
    BuildScenery();
    using Names = std::vector<std::string>;
    EXPECT_EQ(StaticNames(), (Names{"Road", "Building", "Kiosk"}));
    // A prop that comes loose leaves the list; one that settles back joins it again.
    auto* building = SceneObject::Find("Building");
    auto* rb = building->AddComponent<Rigidbody>();
    EXPECT_EQ(StaticNames(), (Names{"Road", "Kiosk"}));
    Destroy(rb);
    // The list is read only after a step, which gives the destroyed body time to go. Building then
    // returns between Road and Kiosk, not at the end.
    Steps(1);
    EXPECT_EQ(StaticNames(), (Names{"Road", "Building", "Kiosk"}));
}

class NoPhysicsTest : public Testing::WorldTest {};

TEST_F(NoPhysicsTest, StaticCollidersAreFoundWithoutAPhysicsService) {
    BuildScenery();
    auto names = StaticNames();
    // Sorted because this test asks only which colliders are found, not in what order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Building", "Kiosk", "Road"}));
}

}  // namespace
