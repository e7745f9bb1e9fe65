// Pictures drawn for real: what cameras, layers, viewports, materials, light and fog put on
// screen, checked pixel by pixel.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "support/Restore.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;
using Testing::MakeCamera;
using Testing::MakeShape;

namespace {

// Places shapes, lights and cameras, draws them and compares the pixels read back with what the
// settings should give. AtWorld ties a world point to its pixel through the camera, so the points
// chosen must lie on a visible face. Many tests draw, change one setting and draw again, so that
// the difference has a single cause. Fog, ambient light and quality levels are global state,
// written before the Draw that should show them. Some tests also read the renderer's counts for
// the last frame, to see how the objects were grouped.
class GLSceneTest : public Testing::GLRenderTest {};

TEST_F(GLSceneTest, BoxesShowTheirColoursWhereTheCameraProjectsThem) {
    Camera* cam = MakeCamera({0.1f, 0.1f, 0.1f, 1});
    MakeShape("red", PrimitiveType::Cube, Color::Red(), {-2, 0, 8});
    MakeShape("green", PrimitiveType::Cube, Color::Green(), {0, 0, 8});
    MakeShape("blue", PrimitiveType::Sphere, Color::Blue(), {2, 0, 8});
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-2, 0, 8}).Dominant(), 'r');
    EXPECT_EQ(AtWorld(*cam, {0, 0, 8}).Dominant(), 'g');
    EXPECT_EQ(AtWorld(*cam, {2, 0, 8}).Dominant(), 'b');
    // Nothing stands in this corner, so it shows the clear colour: 0.1 of 255 is 25.5, or 26 give
    // or take rounding.
    Testing::Pixel bg = At(5, 5);
    EXPECT_NEAR(bg.r, 26, 2);
    EXPECT_NEAR(bg.g, 26, 2);
}

// Draws a green line across the view every frame, as a service's debug drawing does.
struct DebugLine : Component {
    void Update() override { DebugDraw::DrawLine({-4, 0, 8}, {4, 0, 8}, Color::Green()); }
};

TEST_F(GLSceneTest, DebugLinesOfADebugBuildAreDrawnOverTheScene) {
    // The debug flag is global and the loop below leaves it on, so this puts the old value back
    // when the test ends.
    auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
    Camera* cam = MakeCamera();
    MakeShape("wall in front", PrimitiveType::Cube, Color::Red(), {0, 0, 5});
    SceneObject::Create("line")->AddComponent<DebugLine>();
    auto greenAcross = [&](const Vector3& at) {
        const Vector3 s = cam->WorldToScreenPoint(at);
        bool green = false;
        // A thin line may land a row above or below the rounded point, so the neighbouring rows
        // count too.
        for (int dy = -1; dy <= 1; ++dy)
            green |= At(static_cast<int>(s.x), static_cast<int>(s.y) + dy).Dominant() == 'g';
        return green;
    };
    // The build without debug drawing comes first and must show no line, although the component
    // asks for one in both.
    for (bool debug : {false, true}) {
        Debug::SetDebugBuild(debug);
        Draw();
        // The wall at z 5 stands before the line at z 8, so green here means the line ignores
        // depth.
        EXPECT_EQ(greenAcross({0, 0, 8}), debug) << "over the wall that hides its place";
        EXPECT_EQ(greenAcross({-3, 0, 8}), debug) << "over the background";
    }
}

TEST_F(GLSceneTest, CullingMaskLeavesOutOtherLayers) {
    Camera* cam = MakeCamera();
    SceneObject* hidden = MakeShape("hidden", PrimitiveType::Cube, Color::Red(), {0, 0, 5});
    hidden->SetLayer(9);
    // Every bit but that of layer 9. Drawing again with all layers then shows that the mask alone
    // had hidden the box.
    cam->CullingMask = ~LayerMask::Of(9).value;
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 0, 5}).Dominant(), 0);
    cam->CullingMask = LayerMask::All();
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 0, 5}).Dominant(), 'r');
}

TEST_F(GLSceneTest, ViewportsSplitTheScreenAndDepthOrdersCameras) {
    Camera* left = MakeCamera(Color::Red());
    left->ViewportRect = Rect(0, 0, 0.5f, 1);
    Camera* right = MakeCamera(Color::Blue());
    right->ViewportRect = Rect(0.5f, 0, 0.5f, 1);
    // A later camera with a higher depth draws over a corner of both.
    Camera* top = MakeCamera(Color::Green());
    // Viewports count from the bottom left: 0.8 and a height of 0.2 reach the top edge, and x from
    // 0.4 to 0.6 straddles the border at 0.5. The pixel at half the width, 5 rows below the top,
    // falls inside it.
    top->ViewportRect = Rect(0.4f, 0.8f, 0.2f, 0.2f);
    top->Depth = 5;
    Draw();
    EXPECT_EQ(At(10, 10).Dominant(), 'r');
    EXPECT_EQ(At(Width - 10, 10).Dominant(), 'b');
    EXPECT_EQ(At(Width / 2, Height - 5).Dominant(), 'g');
    EXPECT_EQ(render->Stats().Cameras, 3);
}

TEST_F(GLSceneTest, OrthographicCameraDrawsIntoATextureOthersShow) {
    // The map camera: orthographic, looking down, into a texture.
    SceneObject* mapCam = SceneObject::Create("map camera");
    mapCam->GetTransform().SetPosition({100, 50, 0});
    mapCam->GetTransform().SetEulerAngles({90, 0, 0});
    Camera* ortho = mapCam->AddComponent<Camera>();
    ortho->Orthographic = true;
    // Half the height of the view: 20 units fill the square texture, so the mark, 4 units wide,
    // takes a fifth of it.
    ortho->OrthographicSize = 10;
    ortho->ClearFlags = CameraClearFlags::SolidColor;
    ortho->BackgroundColor = Color::Blue();
    // Seeing layer 19 alone also keeps this camera from drawing the quad that shows its own
    // target.
    ortho->CullingMask = LayerMask::Of(19);
    auto target = std::make_shared<RenderTexture>(64, 64);
    ortho->TargetTexture = target;
    SceneObject* mark =
        MakeShape("mark", PrimitiveType::Cube, Color::Red(), {100, 0, 0}, {4, 1, 4});
    mark->SetLayer(19);

    // The screen camera sees a quad showing the texture, and not the map layer.
    Camera* cam = MakeCamera();
    cam->CullingMask = ~LayerMask::Of(19).value;
    SceneObject* screen = MakeShape("screen", PrimitiveType::Quad, Color::White(), {0, 0, 3},
                                    {3, 3, 1}, "Unlit/Texture");
    screen->GetComponent<MeshRenderer>()->GetMaterial()->SetMainTexture(target);
    // One Draw has to fill the texture before the screen's camera samples it, or the quad would
    // not show the map yet.
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 0, 3}).Dominant(), 'r');  // the mark in the middle of the map
    // On the quad, 3 units wide, the mark reaches 0.3 from the middle. A point 1.2 out shows the
    // map's background.
    EXPECT_EQ(AtWorld(*cam, {1.2f, 1.2f, 3}).Dominant(), 'b');
    // The screen's camera leaves this layer out, so it is the camera drawing into a texture that
    // makes the mark count as visible.
    EXPECT_TRUE(mark->GetComponent<MeshRenderer>()->IsVisible());
}

// A camera drawn at once into its texture, outside the frame, as the map snapshot is: the
// picture read back has rows from the top, and the frame's own cameras are left alone.
TEST_F(GLSceneTest, ACameraIsDrawnIntoItsTextureAtOnceAndReadBack) {
    SceneObject* view = SceneObject::Create("snapshot camera");
    view->GetTransform().SetPosition({0, 50, 0});
    view->GetTransform().SetEulerAngles({90, 0, 0});
    Camera* ortho = view->AddComponent<Camera>();
    ortho->Orthographic = true;
    ortho->OrthographicSize = 10;
    ortho->ClearFlags = CameraClearFlags::SolidColor;
    ortho->BackgroundColor = Color::Blue();
    // Switched off, the camera takes no part in the frame's own drawing. DrawCameraPixels must
    // draw it all the same.
    ortho->SetEnabled(false);
    // A red block on the half of the view towards +z: the top of the picture.
    MakeShape("north", PrimitiveType::Cube, Color::Red(), {0, 0, 5}, {20, 1, 10});
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(render->DrawCameraPixels(*ortho, rgba, w, h)) << "no texture to draw into";
    // Width and height differ, so mixing them up would show in the sizes checked below.
    ortho->TargetTexture = std::make_shared<RenderTexture>(32, 16);
    ASSERT_TRUE(render->DrawCameraPixels(*ortho, rgba, w, h));
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 16);
    ASSERT_EQ(rgba.size(), 32u * 16u * 4u);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * 32 + x) * 4];
        return Testing::Pixel{p[0], p[1], p[2], p[3]};
    };
    // The view is 20 units high over 16 rows, 1.25 a row. Row 2 has its middle at z 6.9, on the
    // block that spans z 0 to 10, and row 13 at z -6.9, on the background. Rows read from the
    // bottom would swap the two.
    EXPECT_EQ(pixel(16, 2).Dominant(), 'r') << "the top row first";
    EXPECT_EQ(pixel(16, 13).Dominant(), 'b');
    // The screen's camera still draws its frame as before.
    Camera* cam = MakeCamera();
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color::Green();
    Draw();
    // Green shows that the drawing in between left the screen's target and viewport as the frame
    // needs them.
    EXPECT_EQ(At(Width / 2, 5).Dominant(), 'g');
}

TEST_F(GLSceneTest, SunLightsFacesTowardsItAndAmbientTheRest) {
    Camera* cam = MakeCamera();
    // Raised and tilted down, the camera sees both the top of the box at y 1 and its front at z 4.
    cam->GetTransform().SetPosition({0, 3, -3});
    cam->GetTransform().LookAt(Vector3{0, 0, 5});
    SceneObject* sun = SceneObject::Create("sun");
    sun->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    Light* light = sun->AddComponent<Light>();
    light->Type = LightType::Directional;
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    MakeShape("box", PrimitiveType::Cube, Color::White(), {0, 0, 5}, {2, 2, 2}, "Standard");
    Draw();
    // The top faces the light squarely. The front stands at right angles to it and gets only the
    // ambient share: 0.2 of 255 is 51.
    Testing::Pixel top = AtWorld(*cam, {0, 1, 5});
    Testing::Pixel front = AtWorld(*cam, {0, 0, 4});
    EXPECT_GT(top.r, 230);
    EXPECT_NEAR(front.r, 51, 6);  // ambient only
    // With the sun off, the top must fall to the same 51, so its brightness came from the light
    // and not from its place.
    light->SetEnabled(false);
    Draw();
    EXPECT_NEAR(AtWorld(*cam, {0, 1, 5}).r, 51, 6);
}

TEST_F(GLSceneTest, PointLightsReachOnlyTheirRange) {
    Camera* cam = MakeCamera();
    // Without ambient light, whatever the wall shows comes from the lamp.
    RenderSettings::SetAmbientLight(Color::Black());
    MakeShape("wall", PrimitiveType::Cube, Color::White(), {0, 0, 10}, {30, 30, 1}, "Standard");
    SceneObject* lamp = SceneObject::Create("lamp");
    lamp->GetTransform().SetPosition({-4, 0, 8});
    Light* light = lamp->AddComponent<Light>();
    light->Type = LightType::Point;
    light->LightColor = Color::Red();
    light->Range = 4;
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-4, 0, 9.5f}).Dominant(), 'r');
    // The wall's front is at z 9.5. The lamp is 1.5 from it at x -4, but about 8.1 from this
    // point, twice its range of 4.
    EXPECT_LT(AtWorld(*cam, {4, 0, 9.5f}).r, 5);
}

TEST_F(GLSceneTest, LinearFogTurnsFarThingsToTheFogColour) {
    Camera* cam = MakeCamera();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color::Blue());
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(20);
    MakeShape("near", PrimitiveType::Cube, Color::Red(), {-1, 0, 5});
    MakeShape("far", PrimitiveType::Cube, Color::Red(), {1.5f, 0, 25}, {3, 3, 1});
    Draw();
    // The near box shows its front at z 4.5, before the fog starts at 10. The far one shows z
    // 24.5, past the end at 20, and so has nothing but the fog colour.
    EXPECT_EQ(AtWorld(*cam, {-1, 0, 5}).Dominant(), 'r');
    EXPECT_EQ(AtWorld(*cam, {1.5f, 0, 24.5f}).Dominant(), 'b');
    // So does a camera that draws no fog.
    cam->Fog = false;
    Draw();
    EXPECT_EQ(AtWorld(*cam, {1.5f, 0, 24.5f}).Dominant(), 'r');
    // Fog goes back on for the camera, so that the quality level alone accounts for the next clear
    // picture.
    cam->Fog = true;
    // A quality level without fog draws it clear.
    QualityLevel level = QualitySettings::GetLevel(9);
    level.FogAllowed = false;
    QualitySettings::SetLevel(9, level);
    Draw();
    EXPECT_EQ(AtWorld(*cam, {1.5f, 0, 24.5f}).Dominant(), 'r');
}

TEST_F(GLSceneTest, ACameraAboveItsGroundSeesAndFogsItAlongTheGround) {
    // 30 m over the ground, looking down ahead at 45 degrees, with 20 m of far clip.
    Camera* cam = MakeCamera();
    cam->FarClipPlane = 20;
    cam->GetTransform().SetPosition({0, 30, 0});
    cam->GetTransform().SetEulerAngles({45, 0, 0});
    // One unit thick and centred at -0.5, the slab has its top at y 0, where the points below lie.
    MakeShape("ground", PrimitiveType::Cube, Color::Red(), {0, -0.5f, 30}, {60, 1, 60});
    const Vector3 near{0, 0, 15}, far{0, 0, 25};
    Draw();
    EXPECT_EQ(AtWorld(*cam, near).r, 0) << "the ground 33 m from the eye lies past the far clip";
    // With a ground height set, the same far clip of 20 is measured along the ground and no longer
    // from the eye.
    cam->GroundHeight = 0.0f;
    Draw();
    EXPECT_EQ(AtWorld(*cam, near).Dominant(), 'r') << "15 m along the ground is within 20";
    EXPECT_EQ(AtWorld(*cam, far).r, 0) << "25 m along the ground is not";
    // The fog too runs along the ground: from 10 to 20 m.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color::Blue());
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(20);
    Draw();
    // Between 10 and 20, a point 11 m along the ground is a tenth fogged and one at 19.5 m is 95
    // percent fogged.
    EXPECT_EQ(AtWorld(*cam, {0, 0, 11}).Dominant(), 'r');
    EXPECT_EQ(AtWorld(*cam, {0, 0, 19.5f}).Dominant(), 'b');
    // Measured from the eye, 32 m away: below its ground (as under water) and without one.
    cam->FarClipPlane = 100;
    // The camera is at height 30, so a ground at 31 puts it underneath. Distance then counts from
    // the eye: 32 m is past the end of the fog, where 11 m along the ground was not.
    cam->GroundHeight = 31.0f;
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 0, 11}).Dominant(), 'b') << "below the ground";
    // An empty value means no ground at all, which must give the same picture as being below one.
    cam->GroundHeight.reset();
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 0, 11}).Dominant(), 'b');
}

TEST_F(GLSceneTest, PropertyBlocksColourOneRendererOfASharedMaterial) {
    Camera* cam = MakeCamera();
    SceneObject* a = MakeShape("a", PrimitiveType::Cube, Color::Red(), {-1, 0, 5});
    SceneObject* b = MakeShape("b", PrimitiveType::Cube, Color::Red(), {1, 0, 5});
    // Sharing the material is what allows both boxes to go into one instanced draw.
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(
        a->GetComponent<MeshRenderer>()->SharedMaterial());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green());
    // The block overrides the colour for this renderer only. Writing it to the shared material
    // would turn both boxes green.
    b->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-1, 0, 5}).Dominant(), 'r');
    EXPECT_EQ(AtWorld(*cam, {1, 0, 5}).Dominant(), 'g');
    // Only the colour differs: one instanced draw for both.
    EXPECT_EQ(render->Stats().InstancedBatches, 1);
}

TEST_F(GLSceneTest, InstancedAndSeparateDrawsGiveTheSamePicture) {
    Camera* cam = MakeCamera({0.3f, 0.3f, 0.3f, 1});
    cam->GetTransform().SetPosition({0, 12, -10});
    cam->GetTransform().LookAt(Vector3{0, 0, 10});
    auto shared = Material::Create("Standard");
    SceneObject* sun = SceneObject::Create("sun");
    sun->GetTransform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->Type = LightType::Directional;
    for (int i = 0; i < 200; ++i) {
        // Twenty boxes to a row and ten rows, with heights from 1 to 2.8. Uneven scales make the
        // lit faces depend on how each path turns its normals.
        SceneObject* o = MakeShape("box", PrimitiveType::Cube, Color::White(),
                                   {static_cast<float>(i % 20) * 1.5f - 15.0f, 0,
                                    static_cast<float>(i / 20) * 1.5f + 2.0f},
                                   {1, 1.0f + static_cast<float>(i % 7) * 0.3f, 1}, "Standard");
        MeshRenderer* r = o->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        MaterialPropertyBlock block;
        // Five shades of red and three of blue vary from box to box, so a colour given to the
        // wrong instance changes the picture.
        block.SetColor("_Color", Color(static_cast<float>(i % 5) / 4.0f, 0.5f,
                                       static_cast<float>(i % 3) / 2.0f, 1));
        r->SetPropertyBlock(block);
    }
    Draw();
    // A copy, because the next Draw fills pixels again.
    std::vector<uint8_t> instanced = pixels;
    EXPECT_EQ(render->Stats().InstancedBatches, 1);
    EXPECT_EQ(render->Stats().Instances, 200);
    // The scene stays as it is and only the way of drawing changes: 200 separate calls in place of
    // one batch.
    render->SetInstancing(false);
    Draw();
    EXPECT_EQ(render->Stats().InstancedBatches, 0);
    EXPECT_EQ(render->Stats().DrawCalls, 200);
    // The pictures must agree byte for byte, with no tolerance, so both paths have to compute the
    // same positions and light.
    EXPECT_EQ(pixels, instanced);
}

TEST_F(GLSceneTest, MirroredObjectsStillShowTheirOutside) {
    Camera* cam = MakeCamera();
    // Quads have one side: mirroring one turns its winding, not where it faces.
    SceneObject* plain = MakeShape("plain", PrimitiveType::Quad, Color::Red(), {-1, 0, 5});
    SceneObject* mirrored =
        MakeShape("mirrored", PrimitiveType::Quad, Color::Red(), {1, 0, 5}, {-1, 1, 1});
    // Mesh and material are now the same for both quads, which leaves the mirroring as the only
    // reason to draw them apart.
    mirrored->GetComponent<MeshRenderer>()->SetSharedMaterial(
        plain->GetComponent<MeshRenderer>()->SharedMaterial());
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-1, 0, 5}).Dominant(), 'r');
    EXPECT_EQ(AtWorld(*cam, {1, 0, 5}).Dominant(), 'r');
    // Which winding counts as the front is GL state for a whole draw call, so a mirrored quad
    // can't join the batch of a plain one.
    EXPECT_EQ(render->Stats().InstancedBatches, 2);
}

TEST_F(GLSceneTest, TextureOffsetsScrollTheTexture) {
    Camera* cam = MakeCamera();
    auto stripes = std::make_shared<Texture2D>(2, 1);
    // Point filtering keeps a hard edge between the two texels. Blending would mix red and blue
    // around the points checked.
    stripes->Filter = FilterMode::Point;
    stripes->SetPixel(0, 0, Color::Red());
    stripes->SetPixel(1, 0, Color::Blue());
    SceneObject* q = MakeShape("track", PrimitiveType::Quad, Color::White(), {0, 0, 2}, {2, 2, 1},
                               "Unlit/Texture");
    Material* m = q->GetComponent<MeshRenderer>()->GetMaterial();
    m->SetMainTexture(stripes);
    Draw();
    // The quad is 2 units wide, so x -0.5 is a quarter of the way across, in the red texel. The
    // offset of 0.5 moves it to 0.75, in the blue one.
    EXPECT_EQ(AtWorld(*cam, {-0.5f, 0, 2}).Dominant(), 'r');
    m->SetMainTextureOffset({0.5f, 0});
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-0.5f, 0, 2}).Dominant(), 'b');
}

TEST_F(GLSceneTest, TransparentMaterialsBlendOverWhatIsBehind) {
    Camera* cam = MakeCamera();
    MakeShape("back", PrimitiveType::Cube, Color::Blue(), {0, 0, 6}, {4, 4, 1});
    MakeShape("glass", PrimitiveType::Quad, {1, 0, 0, 0.5f}, {0, 0, 3}, {1, 1, 1},
              "Unlit/Transparent");
    Draw();
    Testing::Pixel p = AtWorld(*cam, {0, 0, 3});
    // Half of the glass and half of the box behind: 0.5 of 255 is 127.5 for each, here within 4.
    EXPECT_NEAR(p.r, 128, 4);
    EXPECT_NEAR(p.b, 127, 4);
}

// A box 4 m high with floors of 1 m from 1 m up: glass over the middle share of each floor, the
// wall's own colour elsewhere; with the lights on, the second row shines whatever the light. The
// fog still covers it.
TEST_F(GLSceneTest, WindowRowsGoRoundABoxFromItsFootByItsFloorHeight) {
    Camera* cam = MakeCamera();
    // Full ambient light shows the colours unshaded, so each row can be told by its dominant
    // channel.
    RenderSettings::SetAmbientLight(Color::White());
    SceneObject* box = MakeShape("building", PrimitiveType::Cube, Color::Red(), {0, 0, 6},
                                 {2, 4, 2}, "Building/Window Rows");
    Material* m = box->GetComponent<MeshRenderer>()->GetMaterial();
    m->SetColor("_WindowColor", Color::Blue());
    m->SetColor("_LitWindowColor", Color::Green());
    m->SetFloat("_WindowShare", 0.4f);
    m->SetFloat("_FirstFloor", 1.0f);
    m->SetFloat("_LitEvery", 3.0f);
    struct Case {
        float up;  // above the foot, on the side facing the camera
        char dark, lit;
    };
    // Heights 1.4, 2.4 and 3.4 are 0.4 of the way up their floors and hit the glass. Those at 0.1,
    // 0.7 and 0.9 of a floor hit the wall. Only the row at 2.4 differs between dark and lit.
    const Case cases[] = {
        {0.5f, 'r', 'r'},  // below the first floor
        {1.1f, 'r', 'r'}, {1.4f, 'b', 'b'}, {1.9f, 'r', 'r'},
        {2.4f, 'b', 'g'}, {2.7f, 'r', 'r'}, {3.4f, 'b', 'b'},
    };
    for (bool lit : {false, true}) {
        // The sign of the colour's alpha switches the lights: 1 is dark and -1 is lit. The red of
        // the wall is the same in both. After the loop the lights stay on for the checks below.
        m->SetColor({1, 0, 0, lit ? -1.0f : 1.0f});
        Draw();
        // The box is 4 high and centred at y 0, so its foot is at -2 and a height above the foot
        // becomes up - 2. Its front is at z 5.
        for (const Case& c : cases)
            EXPECT_EQ(AtWorld(*cam, {0, c.up - 2.0f, 5}).Dominant(), lit ? c.lit : c.dark)
                << (lit ? "lit, " : "dark, ") << c.up << " m up";
    }
    // Seen from above, the top has no rows.
    cam->GetTransform().SetPosition({0, 8, 6});
    cam->GetTransform().LookAt(Vector3{0, 0, 6});
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0.3f, 2, 6.3f}).Dominant(), 'r');
    // Back to the first view, so that the front at z 5 lies well past the end of the fog at 2 and
    // is covered entirely.
    cam->GetTransform().SetPosition({0, 0, 0});
    cam->GetTransform().SetRotation(Quaternion{1, 0, 0, 0});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color::Red());
    RenderSettings::SetFogStartDistance(1);
    RenderSettings::SetFogEndDistance(2);
    Draw();
    // 0.4 is 2.4 above the foot, the lit green row, and -0.6 is 1.4 above it, blue glass. Both
    // must give way to the red fog.
    EXPECT_EQ(AtWorld(*cam, {0, 0.4f, 5}).Dominant(), 'r') << "the lit row in the fog";
    EXPECT_EQ(AtWorld(*cam, {0, -0.6f, 5}).Dominant(), 'r') << "the glass in the fog";
}

TEST_F(GLSceneTest, EveryBuiltInShaderBuildsAndDraws) {
    MakeCamera();
    for (const std::string& name : Shader::BuiltInNames()) {
        SCOPED_TRACE(name);
        SceneObject* q =
            MakeShape("q", PrimitiveType::Quad, Color::White(), {0, 0, 2}, {1, 1, 1}, name.c_str());
        Material* m = q->GetComponent<MeshRenderer>()->GetMaterial();
        // With all its keywords on, a shader has to build with its optional parts included.
        for (const std::string& k : m->GetShader()->Keywords()) m->EnableKeyword(k);
        Draw();
        // Each quad goes before the next is made: they share one place and would otherwise pile up
        // in the later frames.
        DestroyImmediate(q);
    }
    // A shader that fails is found through the log, and one count after the loop covers them all.
    EXPECT_EQ(log.Count("does not build"), 0);
}

TEST_F(GLSceneTest, SkyClearsBehindTheSceneAndTurnsWithItsRotation) {
    Camera* cam = MakeCamera();
    cam->ClearFlags = CameraClearFlags::Skybox;
    cam->GetTransform().SetEulerAngles({-30, 0, 0});  // looking up at the clouds
    MakeShape("box", PrimitiveType::Cube, Color::Red(), {0, 0, 5});
    Draw();
    std::vector<uint8_t> before = pixels;
    // Five rows below the top edge, above the box, where the tilted camera sees only sky.
    Testing::Pixel sky = At(Width / 2, Height - 5);
    EXPECT_GT(sky.b, sky.r);
    RenderSettings::Skybox()->SetFloat("_Rotation", 90.0f);
    Draw();
    // Whole pictures are compared. The box and the camera haven't moved, so any difference comes
    // from the sky.
    EXPECT_NE(pixels, before);
    // Without the sky shader (a cheap quality level) the camera clears to the horizon colour.
    QualityLevel level = QualitySettings::GetLevel(9);
    level.ProceduralSky = false;
    QualitySettings::SetLevel(9, level);
    Draw();
    // Read from the sky material, so the check follows its colour whatever that is set to.
    Color horizon = RenderSettings::Skybox()->GetColor("_HorizonColor");
    EXPECT_NEAR(At(Width / 2, Height - 5).b, horizon.b * 255, 2);
}

TEST_F(GLSceneTest, LowerRenderScaleStillFillsTheScreen) {
    Camera* cam = MakeCamera(Color::Green());
    MakeShape("box", PrimitiveType::Cube, Color::Red(), {0, 0, 4});
    QualitySettings::SetQualityLevel(6);
    // The test says something only while this level draws below full size, so it stops here if the
    // level's scale is ever raised to 1.
    ASSERT_LT(QualitySettings::Current().RenderScale, 1.0f);
    Draw();
    // Opposite corners: a smaller picture copied without stretching would leave at least one of
    // them unfilled.
    EXPECT_EQ(At(2, 2).Dominant(), 'g');
    EXPECT_EQ(At(Width - 2, Height - 2).Dominant(), 'g');
    // The box must also stay where the camera projects it in full screen pixels, whatever size it
    // was drawn at.
    EXPECT_EQ(AtWorld(*cam, {0, 0, 4}).Dominant(), 'r');
}

}  // namespace
