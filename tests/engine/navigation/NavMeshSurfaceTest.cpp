/*
 * Places box colliders in a scene, bakes them through a NavMeshSurface and checks which of them
 * shape the mesh and which area the ground gets. The scene and the modifiers have to be in place
 * before BuildNavMesh, which gathers what it bakes when called. The outcome is read back through
 * path and sample queries on the shared mesh, where a straight path has two corners and a detour
 * more.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshModifierVolume.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/navigation/NavFixture.h"

using namespace Engine;

namespace {

class NavMeshSurfaceTest : public Testing::NavTest {
protected:
    static constexpr int Road = 4;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

    void SetUp() override {
        // The base names Water and its TearDown resets the areas, which clears Road as well.
        NavTest::SetUp();
        NavMesh::SetAreaName(Road, "Road");
    }
    static SceneObject* Box(const char* name, const Vector3& centre, const Vector3& size) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(centre);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    static size_t Corners(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        return path.Corners().size();
    }
    static int AreaAt(const Vector3& p) {
        NavMeshHit hit;
        // 0 stands for no ground found; it cannot be mistaken for an area, since each area is a
        // single set bit.
        return NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas) ? hit.mask : 0;
    }
};

TEST_F(NavMeshSurfaceTest, BakesStaticCollidersWithTheirAreasAndSkipsTheRest) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("block", {0, 1.5f, 0}, {8, 3, 8});
    // What is not static ground does not shape the mesh: a loose crate, a trigger, an object
    // left out, a layer not baked.
    Box("crate", {0, 0.5f, 10}, {2, 1, 2})->AddComponent<Rigidbody>();
    Box("sensor", {0, 1, -10}, {2, 2, 2})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("ghost", {0, 1.5f, 15}, {2, 3, 2})->AddComponent<NavMeshModifier>()->IgnoreFromBuild = true;
    SceneObject* fx = Box("effect", {0, 1.5f, -15}, {2, 3, 2});
    fx->SetLayer(1);
    // A road strip and a pond.
    SceneObject* road = Box("road", {-15, 0.05f, 0}, {4, 0.1f, 30});
    auto* m = road->AddComponent<NavMeshModifier>();
    m->OverrideArea = true;
    m->Area = Road;
    auto* pond = SceneObject::Create("pond")->AddComponent<NavMeshModifierVolume>();
    pond->GetTransform().SetPosition({12, 0, 12});
    pond->Size = {4, 2, 4};
    pond->Area = Water;

    auto* surface = SceneObject::Create("navigation")->AddComponent<NavMeshSurface>();
    surface->Settings = Settings();
    // Bakes every layer but layer 1, where only the effect box was put.
    surface->Layers = ~LayerMask::Of(1);
    std::string error;
    ASSERT_TRUE(surface->BuildNavMesh(&error)) << error;
    EXPECT_TRUE(nav.HasMesh());

    EXPECT_GE(Corners({-6, 0, 0}, {6, 0, 0}), 3u);  // round the block
    // Each line runs through the middle of one box that must be left out: crate, sensor, ghost and
    // effect in turn. Had one been baked, its path would bend.
    for (float z : {10.0f, -10.0f, 15.0f, -15.0f})
        EXPECT_EQ(Corners({-6, 0, z}, {6, 0, z}), 2u) << z;
    EXPECT_EQ(AreaAt({-15, 0.1f, 5}), 1 << Road);
    EXPECT_EQ(AreaAt({12, 0, 12}), 1 << Water);
    EXPECT_EQ(AreaAt({5, 0, -5}), 1 << NavMesh::Walkable);

    // The surface's mesh leaves with it.
    surface->SetEnabled(false);
    EXPECT_FALSE(nav.HasMesh());
    // Enabling brings the baked mesh back without another BuildNavMesh.
    surface->SetEnabled(true);
    EXPECT_TRUE(nav.HasMesh());
}

TEST_F(NavMeshSurfaceTest, NothingToBakeIsReported) {
    auto* surface = SceneObject::Create("navigation")->AddComponent<NavMeshSurface>();
    std::string error;
    // The failure is told twice, in the error text for the caller and in the log.
    EXPECT_FALSE(surface->BuildNavMesh(&error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("could not bake"));
}

}  // namespace
