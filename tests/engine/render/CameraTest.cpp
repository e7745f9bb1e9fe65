// Camera conversions between world, viewport and screen points, rays through the screen, and
// frustum culling.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/RenderRegistry.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
    Vector3 world;
    Vector3 screen;  // expected, pixels from the bottom left, z = depth
};

class CameraProjection : public Testing::NullRenderTest,
                         public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, WorldToScreenAndBackAndTheRayThroughThePoint) {
    const ProjectionCase& c = GetParam();
    Screen::SetSize(200, 100);
    Camera* cam = Testing::MakeCamera();
    cam->GetTransform().SetPosition(c.position);
    cam->GetTransform().SetEulerAngles(c.euler);
    cam->Orthographic = c.orthographic;
    cam->OrthographicSize = 5;
    cam->FieldOfView = 90;
    cam->ViewportRect = c.viewport;

    Vector3 s = cam->WorldToScreenPoint(c.world);
    ExpectNear(s, c.screen, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint(s), c.world, 1e-3f);
    ExpectNear(cam->ViewportToScreenPoint(cam->WorldToViewportPoint(c.world)), s, 1e-3f);

    // The ray starts on the near plane and passes through the point.
    Ray ray = cam->ScreenPointToRay(s);
    EXPECT_NEAR(Vec3::Dot(ray.origin - c.position, cam->GetTransform().Forward()),
                cam->NearClipPlane, 1e-3f);
    Vector3 toPoint = c.world - ray.origin;
    float along = Vec3::Dot(toPoint, ray.direction);
    ExpectNear(ray.GetPoint(along), c.world, 1e-3f);
}

// A 200 x 100 screen, 90 degrees of vertical view: at depth 10 the view is 20 high, 40 wide.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection, ::testing::Values(
    //             name                  ortho  position     euler       viewport          world        screen
    ProjectionCase{"centre",              false, {0, 0, 0},   {0, 0, 0},  {0, 0, 1, 1},     {0, 0, 10},  {100, 50, 10}},
    ProjectionCase{"top right edge",      false, {0, 0, 0},   {0, 0, 0},  {0, 0, 1, 1},     {20, 10, 10}, {200, 100, 10}},
    ProjectionCase{"left",                false, {0, 0, 0},   {0, 0, 0},  {0, 0, 1, 1},     {-10, 0, 10}, {50, 50, 10}},
    ProjectionCase{"moved, turned right", false, {5, 2, 1},   {0, 90, 0}, {0, 0, 1, 1},     {15, 2, 1},  {100, 50, 10}},
    ProjectionCase{"looking down",        false, {0, 10, 0},  {90, 0, 0}, {0, 0, 1, 1},     {0, 0, 5},   {100, 75, 10}},
    ProjectionCase{"right half viewport", false, {0, 0, 0},   {0, 0, 0},  {0.5f, 0, 0.5f, 1}, {0, 0, 10}, {150, 50, 10}},
    ProjectionCase{"orthographic",        true,  {0, 0, 0},   {0, 0, 0},  {0, 0, 1, 1},     {5, 2.5f, 3}, {150, 75, 3}},
    ProjectionCase{"orthographic map",    true,  {100, 50, 0}, {90, 0, 0}, {0, 0, 1, 1},    {110, 0, 5}, {200, 100, 50}}),
    Testing::CaseName());
// clang-format on

class CameraTest : public Testing::NullRenderTest {};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedSo) {
    Camera* untagged = SceneObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* main = Testing::MakeCamera();
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Camera::AllCameras()[0], untagged);
}

struct FrustumCase {
    const char* name;
    Bounds box;
    bool inside;
};

class FrustumPlanesTest : public Testing::NullRenderTest,
                          public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumPlanesTest, BoxesInsideOrCrossingTheFrustumPass) {
    Camera* cam = Testing::MakeCamera();
    Screen::SetSize(100, 100);
    cam->FieldOfView = 90;
    cam->NearClipPlane = 0.5f;
    cam->FarClipPlane = 100;
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    for (const Plane& p : planes) EXPECT_NEAR(Vec3::Magnitude(p.normal), 1.0f, 1e-4f);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, GetParam().box), GetParam().inside);
}

// At depth 10 the frustum spans -10..10 on both axes.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FrustumPlanesTest, ::testing::Values(
    FrustumCase{"ahead",                 Bounds({0, 0, 10}, {1, 1, 1}),           true},
    FrustumCase{"behind",                Bounds({0, 0, -5}, {1, 1, 1}),           false},
    FrustumCase{"past the far plane",    Bounds({0, 0, 101}, {1, 1, 1}),          false},
    FrustumCase{"before the near plane", Bounds({0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}), false},
    FrustumCase{"off to the left",       Bounds({-12, 0, 10}, {1, 1, 1}),         false},
    FrustumCase{"above",                 Bounds({0, 12, 10}, {1, 1, 1}),          false},
    FrustumCase{"small box touching an edge", Bounds({10.04f, 0, 10}, {0.1f, 0.1f, 0.1f}), true},
    FrustumCase{"small box clear of an edge", Bounds({10.2f, 0, 10}, {0.1f, 0.1f, 0.1f}), false},
    FrustumCase{"around the camera",     Bounds({0, 0, 0}, {50, 50, 50}),         true}),
    Testing::CaseName());
// clang-format on

class CullingTest : public Testing::NullRenderTest {};

TEST_F(CullingTest, OnlyWhatACameraSeesIsVisibleAndCounted) {
    Camera* cam = Testing::MakeCamera();
    MeshRenderer* ahead = Testing::MakeShape("ahead", PrimitiveType::Cube, Color::Red(), {0, 0, 10})
                              ->GetComponent<MeshRenderer>();
    MeshRenderer* behind =
        Testing::MakeShape("behind", PrimitiveType::Cube, Color::Red(), {0, 0, -10})
            ->GetComponent<MeshRenderer>();
    MeshRenderer* otherLayer =
        Testing::MakeShape("map", PrimitiveType::Cube, Color::Red(), {1, 0, 10})
            ->GetComponent<MeshRenderer>();
    otherLayer->GetSceneObject().SetLayer(19);
    cam->CullingMask = ~LayerMask::Of(19).value;
    Frames(1);
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(otherLayer->IsVisible());
    EXPECT_EQ(render->Stats().Considered, 2);
    EXPECT_EQ(render->Stats().Culled, 1);
    // The same once they have kept still and are culled by the cells they stand in; "ahead"
    // shares its cell with the renderer of the other layer.
    Frames(static_cast<int>(detail::RendererGrid::StillFrames) + 2);
    ASSERT_GE(ahead->gridCell, 0);
    ASSERT_GE(behind->gridCell, 0);
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(otherLayer->IsVisible());
    EXPECT_EQ(render->Stats().Considered, 2);
    EXPECT_EQ(render->Stats().Culled, 1);
    // A layer switched on a still renderer counts at once.
    ahead->GetSceneObject().SetLayer(19);
    Frames(2);
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_EQ(render->Stats().Considered, 1);
    EXPECT_EQ(render->Stats().Culled, 1);
    ahead->GetSceneObject().SetLayer(0);
    Frames(1);
    EXPECT_TRUE(ahead->IsVisible());
    // A disabled renderer is not drawn at all, and stops being visible.
    ahead->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(ahead->IsVisible());
}

// A renderer that has kept still is culled with its cell, by the box it had when it joined:
// whatever then changes its place or its box brings it into view in the next frame.
TEST_F(CullingTest, AStillRendererIsSeenAsSoonAsItsPlaceOrItsBoxReachesTheView) {
    using Change = void (*)(SceneObject & shape, SceneObject & holder, Mesh & mesh);
    struct Case {
        const char* what;
        Change change;
    };
    // The mesh's box 40 m ahead of its centre, which stands 30 m behind the camera.
    static const Bounds reaching({0, 0, 40}, {2, 2, 2});
    const Case cases[] = {
        {"moved itself",
         [](SceneObject& s, SceneObject&, Mesh&) {
             s.GetTransform().SetPosition({0, 0, 10});
         }},
        {"moved through its parent",
         [](SceneObject&, SceneObject& h, Mesh&) {
             h.GetTransform().SetPosition({0, 0, 40});
         }},
        {"its mesh swapped",
         [](SceneObject& s, SceneObject&, Mesh&) {
             auto other = std::make_shared<Mesh>();
             other->CopyFrom(*Mesh::Primitive(PrimitiveType::Cube));
             other->SetBounds(reaching);
             s.GetComponent<MeshFilter>()->SetSharedMesh(other);
         }},
        {"its mesh's bounds grown",
         [](SceneObject&, SceneObject&, Mesh& m) { m.SetBounds(reaching); }},
    };
    Testing::MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* holder = SceneObject::Create("Holder");
        SceneObject* shape =
            Testing::MakeShape("shape", PrimitiveType::Cube, Color::Red(), {0, 0, -30});
        shape->GetTransform().SetParent(&holder->GetTransform(), true);
        auto mesh = std::make_shared<Mesh>();
        mesh->CopyFrom(*Mesh::Primitive(PrimitiveType::Cube));
        shape->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = shape->GetComponent<MeshRenderer>();
        Frames(static_cast<int>(detail::RendererGrid::StillFrames) + 2);
        ASSERT_GE(r->gridCell, 0) << "kept still, it stands in a cell";
        EXPECT_FALSE(r->IsVisible());
        c.change(*shape, *holder, *mesh);
        Frames(1);
        EXPECT_TRUE(r->IsVisible());
        DestroyImmediate(holder);
    }
}

// Still renderers sharing a cell are each culled by their own box, also after one of them has
// left the cell and another has taken its place there.
TEST_F(CullingTest, StillRenderersOfACellKeepTheirOwnBoxesAsOthersLeaveIt) {
    Testing::MakeCamera();
    // All in one cell of the ground: in view, and off to the side of it, by turns.
    const Vector3 places[] = {{2, 0, 10}, {30, 0, 2}, {4, 0, 20}, {28, 0, 1}};
    const bool seen[] = {true, false, true, false};
    for (int leaving = 0; leaving < 4; ++leaving) {
        SCOPED_TRACE("leaving " + std::to_string(leaving));
        std::vector<MeshRenderer*> still;
        for (const Vector3& p : places)
            still.push_back(Testing::MakeShape("still", PrimitiveType::Cube, Color::Red(), p)
                                ->GetComponent<MeshRenderer>());
        Frames(static_cast<int>(detail::RendererGrid::StillFrames) + 2);
        for (MeshRenderer* r : still) ASSERT_EQ(r->gridCell, still[0]->gridCell);
        still[static_cast<size_t>(leaving)]->SetEnabled(false);
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            if (i != leaving) {
                EXPECT_EQ(still[static_cast<size_t>(i)]->IsVisible(), seen[i]) << i;
            }
        }
        for (MeshRenderer* r : still) DestroyImmediate(&r->GetSceneObject());
    }
}

// With its mesh filter gone, a still renderer has no mesh: its box is its place alone.
TEST_F(CullingTest, AStillRendererWhoseFilterGoesIsCulledByItsPlaceAlone) {
    Testing::MakeCamera();
    SceneObject* shape = Testing::MakeShape("shape", PrimitiveType::Cube, Color::Red(), {0, 0, 10});
    auto mesh = std::make_shared<Mesh>();
    mesh->CopyFrom(*Mesh::Primitive(PrimitiveType::Cube));
    mesh->SetBounds(Bounds({0, 0, -40}, {2, 2, 2}));  // behind the camera
    shape->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = shape->GetComponent<MeshRenderer>();
    Frames(static_cast<int>(detail::RendererGrid::StillFrames) + 2);
    ASSERT_GE(r->gridCell, 0);
    EXPECT_FALSE(r->IsVisible());
    Destroy(shape->GetComponent<MeshFilter>());
    Frames(1);
    EXPECT_TRUE(r->IsVisible());
}

TEST_F(CullingTest, SmallThingsGoBeyondTheDetailDistanceOfTheLevel) {
    Camera* cam = Testing::MakeCamera();
    cam->FarClipPlane = 1000;
    MeshRenderer* pebble =
        Testing::MakeShape("pebble", PrimitiveType::Cube, Color::Red(), {0, 0, 100})
            ->GetComponent<MeshRenderer>();
    MeshRenderer* house =
        Testing::MakeShape("house", PrimitiveType::Cube, Color::Red(), {0, 0, 100}, {10, 10, 10})
            ->GetComponent<MeshRenderer>();
    QualitySettings::SetQualityLevel(6);  // 60 m of detail
    Frames(1);
    EXPECT_FALSE(pebble->IsVisible());
    EXPECT_TRUE(house->IsVisible());
    QualitySettings::SetQualityLevel(9);
    Frames(1);
    EXPECT_TRUE(pebble->IsVisible());
}

}  // namespace
