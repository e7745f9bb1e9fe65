// A world with a navigation system and small baked test grounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "support/WorldFixture.h"

namespace Testing {

class NavTest : public WorldTest {
protected:
    static constexpr int Water = 3;
    Engine::NavigationSystem& nav = world.AddSystem<Engine::NavigationSystem>();

    void SetUp() override { Engine::NavMesh::SetAreaName(Water, "Water"); }
    void TearDown() override { Engine::NavMesh::ResetAreas(); }

    static Engine::NavMeshBuildSettings Settings() {
        Engine::NavMeshBuildSettings s;
        s.agentRadius = 0.5f;
        s.voxelSize = 0.25f;
        s.tileSize = 48;
        return s;
    }
    // A 40 x 40 m floor around the origin, top at y = 0.
    static Engine::NavMeshBuildSource Floor(float size = 40.0f) {
        return Engine::NavMeshBuildSource::Box({0, -0.5f, 0}, {size, 1, size});
    }
    std::shared_ptr<Engine::NavMeshData> Bake(
        std::vector<Engine::NavMeshBuildSource> sources,
        std::vector<Engine::NavMeshBuildVolume> volumes = {}) {
        std::string error;
        auto data = Engine::NavMeshBuilder::BuildNavMeshData(
            Settings(), sources, Engine::NavMeshBuilder::CalculateBounds(sources), volumes, &error);
        EXPECT_TRUE(data) << error;
        return data;
    }
    void Use(std::shared_ptr<Engine::NavMeshData> data) {
        ASSERT_TRUE(Engine::NavMesh::AddNavMeshData(std::move(data)));
    }
    // Floor with an 8 x 8 m, 3 m tall block in the middle.
    void UseFloorWithBlock() {
        Use(Bake({Floor(), Engine::NavMeshBuildSource::Box({0, 1.5f, 0}, {8, 3, 8})}));
    }
    // Floor crossed by a water band (x in -2..2) that stops short of the far edge, leaving a
    // dry way round at z > 10.
    void UseFloorWithWater() {
        Engine::NavMeshBuildVolume water;
        water.bounds = Engine::Bounds({0, 0, -5}, {4, 2, 30});
        water.area = Water;
        Use(Bake({Floor()}, {water}));
    }

    static float PathLength(const std::vector<Engine::Vector3>& corners) {
        float sum = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            sum += Engine::Vec3::Distance(corners[i - 1], corners[i]);
        return sum;
    }
    // Whether the path runs through the area: some point along it lies farther than a few
    // centimetres from ground of any other area (points on the border don't count).
    static bool PathEntersArea(const std::vector<Engine::Vector3>& corners, int area) {
        for (size_t i = 1; i < corners.size(); ++i)
            for (int k = 0; k <= 40; ++k) {
                Engine::Vector3 p = Engine::Vec3::Lerp(corners[i - 1], corners[i], k / 40.0f);
                Engine::NavMeshHit hit;
                if (!Engine::NavMesh::SamplePosition(p, hit, 0.3f, ~(1 << area))) return true;
            }
        return false;
    }
    // Distance on the ground plane: heights on the mesh are only voxel-exact.
    static float Flat(const Engine::Vector3& a, const Engine::Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
};

}  // namespace Testing
