// Polylines and trails: the ribbons they make for a camera and the points trails keep.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Checks the geometry itself, not pixels: BuildGeometry fills a buffer for a hand-made view, and
// the tests read its vertices and indices. Each point of a line gives two neighbouring vertices,
// one for either side of the ribbon. A buffer that is used again is cleared first. Trails depend
// on time and movement, so their test runs frames and reads the points kept.
class LineRendererTest : public Testing::NullRenderTest {};

// Looking down the z axis from behind, a line along x becomes a ribbon across y.
ViewInfo ViewFromBehind() {
    ViewInfo v;
    v.position = {0, 0, -10};
    return v;
}

TEST_F(LineRendererTest, RibbonsFaceTheViewWithWidthAndColourRunningAlong) {
    LineRenderer* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {5, 0, 0});
    line->SetPosition(2, {10, 0, 0});
    line->Style.StartWidth = 2.0f;
    line->Style.EndWidth = 1.0f;
    line->Style.StartColor = Color::Red();
    line->Style.EndColor = Color::Blue();
    GeometryBuffer g;
    line->BuildGeometry(g, ViewFromBehind());
    // Three points with two sides each make 6 vertices. Two stretches of two triangles make 12
    // indices.
    ASSERT_EQ(g.vertices.size(), 6u);
    EXPECT_EQ(g.indices.size(), 12u);
    struct Row {
        int point;
        float halfWidth;
        Color color;
    };
    // Width and colour run evenly from end to end. The middle point is halfway, so its width is
    // 1.5 between 2 and 1, or 0.75 to each side.
    for (Row r :
         {Row{0, 1.0f, Color::Red()}, Row{1, 0.75f, Color::Lerp(Color::Red(), Color::Blue(), 0.5f)},
          Row{2, 0.5f, Color::Blue()}}) {
        const RenderVertex& a = g.vertices[r.point * 2];
        const RenderVertex& b = g.vertices[r.point * 2 + 1];
        EXPECT_NEAR(Vec3::Distance(a.position, b.position), r.halfWidth * 2.0f, 1e-4f);
        EXPECT_NEAR(a.position.z, 0.0f, 1e-5f);  // across the view, not towards it
        EXPECT_NEAR(a.position.x, r.point * 5.0f, 1e-5f);
        EXPECT_EQ(a.color, PackColor(r.color));
    }
    // Half of the widest end: the bounds must take in the ribbon's width and not just its points,
    // which all lie at y 0.
    EXPECT_NEAR(line->GetBounds().extents.y, 1.0f, 1e-4f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndShortLinesDrawNothing) {
    SceneObject* o = SceneObject::Create("line");
    o->GetTransform().SetPosition({0, 3, 0});
    LineRenderer* line = o->AddComponent<LineRenderer>();
    line->UseWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    GeometryBuffer g;
    line->BuildGeometry(g, ViewFromBehind());
    ASSERT_EQ(g.vertices.size(), 4u);
    // The mean of the two sides is the line itself: local height 0 plus the object's 3.
    EXPECT_NEAR((g.vertices[0].position.y + g.vertices[1].position.y) * 0.5f, 3.0f, 1e-5f);
    g.Clear();
    // A single point has no direction to spread a ribbon across, so it gives no vertices.
    line->SetPositionCount(1);
    line->BuildGeometry(g, ViewFromBehind());
    EXPECT_TRUE(g.vertices.empty());
    line->SetPositionCount(0);  // the route renderer's "no route"
    line->BuildGeometry(g, ViewFromBehind());
    EXPECT_TRUE(g.indices.empty());
}

TEST_F(LineRendererTest, ARepeatedPointKeepsTheRibbonWhole) {
    LineRenderer* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
    // The first stretch has no length, and normalising it would give NaN. Both copies of the point
    // must still stand half the width, 0.5, from the line.
    line->SetPositions({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}});
    GeometryBuffer g;
    line->BuildGeometry(g, ViewFromBehind());
    for (const RenderVertex& v : g.vertices) {
        EXPECT_FALSE(std::isnan(v.position.y));
        EXPECT_NEAR(std::fabs(v.position.y), 0.5f, 1e-4f);
    }
}

TEST_F(LineRendererTest, TrailsDropPointsBySpacingAndForgetThemAfterTheirTime) {
    SceneObject* o = SceneObject::Create("trail");
    TrailRenderer* trail = o->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 1.0f;
    for (int i = 0; i < 30; ++i) {  // half a second, a quarter metre per frame
        o->GetTransform().SetPosition({i * 0.25f, 0, 0});
        Frames(1);
    }
    // The object travels 7.25 m and leaves a point each metre, at 0 to 7, which makes 8. The first
    // one reaches its half second just as the loop ends, hence the tolerance of 1.
    EXPECT_NEAR(trail->PositionCount(), 8, 1);
    for (int i = 1; i < trail->PositionCount(); ++i)
        EXPECT_GE(Vec3::Distance(trail->GetPosition(i), trail->GetPosition(i - 1)), 1.0f - 1e-4f);
    trail->Emitting = false;
    // Forty frames last about two thirds of a second, longer than the 0.5 a point lives, and no
    // new ones are added.
    Frames(40);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->Emitting = true;
    Frames(1);
    // Clear empties the trail at once, without waiting for the points to age.
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
