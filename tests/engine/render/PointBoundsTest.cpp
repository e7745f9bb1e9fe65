// The boxes cameras cull lines and particles by hold every point they draw, to the last bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Particles.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Three points along x whose box, were it re-centred at each, would end above the first.
const std::vector<Vector3> Points = {
    {319.91f, 5.0f, -2.0f}, {322.12f, 5.5f, -2.0f}, {320.27f, 4.5f, -1.0f}};

std::string Outside(const Bounds& b, const std::vector<Vector3>& points) {
    const Vector3 lo = b.Min(), hi = b.Max();
    for (size_t i = 0; i < points.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (points[i][k] < lo[k] || points[i][k] > hi[k])
                return "point " + std::to_string(i) + " axis " + std::to_string(k);
    return "";
}

struct BoxCase {
    const char* name;
    // The box of the points in world space, as the renderer gives it.
    std::function<Bounds(const std::vector<Vector3>&)> box;
};

class PointBoundsTest : public Testing::NullRenderTest,
                        public ::testing::WithParamInterface<BoxCase> {};

TEST_P(PointBoundsTest, TheBoxHoldsEveryPoint) {
    const Bounds b = GetParam().box(Points);
    EXPECT_EQ(Outside(b, Points), "");
    // And it is the points' box, not a larger one.
    EXPECT_NEAR(b.Min().x, 319.91f, 1e-3f);
    EXPECT_NEAR(b.Max().x, 322.12f, 1e-3f);
    EXPECT_NEAR(b.Max().y, 5.5f, 1e-3f);
}

ParticleBuffer& Filled(ParticleBuffer& buffer, const std::vector<Vector3>& points) {
    for (const Vector3& p : points) {
        Particle* particle = buffer.Spawn(16);
        particle->position = p;
        particle->size = 0.0f;
    }
    return buffer;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PointBoundsTest, ::testing::Values(
    BoxCase{"a_line_in_world_space", [](const std::vector<Vector3>& points) {
        auto* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
        line->Style.StartWidth = line->Style.EndWidth = 0.0f;
        line->SetPositionCount(static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            line->SetPosition(static_cast<int>(i), points[i]);
        return line->GetBounds();
    }},
    BoxCase{"particles_in_world_space", [](const std::vector<Vector3>& points) {
        ParticleBuffer buffer;
        return Filled(buffer, points).WorldBounds(Matrix4x4(1.0f), 1.0f);
    }},
    BoxCase{"particles_carried_by_a_moved_object", [](const std::vector<Vector3>& points) {
        // Local points one metre behind their world places, carried forward by the object.
        std::vector<Vector3> local = points;
        for (Vector3& p : local) p.z -= 1.0f;
        ParticleBuffer buffer;
        Matrix4x4 carried(1.0f);
        carried[3] = Vector4(0, 0, 1, 1);
        return Filled(buffer, local).WorldBounds(carried, 1.0f);
    }}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
