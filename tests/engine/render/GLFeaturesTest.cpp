// Pictures of what is made on the CPU each frame (sprites, particles, lines, text, bent meshes),
// image effects, and screenshots that include the overlays.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;
using Testing::MakeCamera;
using Testing::MakeShape;

namespace {

// Sets up a small scene in each test, draws it and checks the colour of single pixels. At takes a
// screen position and AtWorld a world point, which it projects through the camera that made the
// picture. Most checks ask only for the dominant channel, with 0 where nothing may be drawn, so
// shading and filtering need not be matched exactly. Settings have to be in place before Draw, and
// a second Draw shows what a later change did. The screenshot test runs a frame itself and checks
// the file it leaves, and the last test draws nothing.
class GLFeaturesTest : public Testing::GLRenderTest {};

// Four texels at 4 to the unit give a sprite one unit wide, half a unit to each side of its
// centred pivot. White lets the renderer's own colour through unchanged.
SpritePtr WhiteSprite() {
    auto tex = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color::White());
    return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f);
}

// Each call builds a texture and sprite of its own, so two sprites differ in everything but the
// order that is being tested.
SpriteRenderer* MakeSprite(const Color& c, const Vector3& p, int order) {
    SceneObject* o = SceneObject::Create("sprite");
    o->GetTransform().SetPosition(p);
    SpriteRenderer* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(WhiteSprite());
    s->SetColor(c);
    s->SortingOrder = order;
    return s;
}

TEST_F(GLFeaturesTest, SpritesDrawInSortingOrderWhateverTheirDistance) {
    Camera* cam = MakeCamera();
    MakeSprite(Color::Red(), {0, 0, 5}, 0);
    MakeSprite(Color::Blue(), {0.4f, 0, 6}, 1);  // further away, but on top
    Draw();
    // Red spans x -0.5 to 0.5 and blue -0.1 to 0.9, so 0.2 lies on both and -0.4 on red alone.
    // Sorted by distance, red at z 5 would cover blue at z 6 here.
    EXPECT_EQ(AtWorld(*cam, {0.2f, 0, 5.5f}).Dominant(), 'b');
    EXPECT_EQ(AtWorld(*cam, {-0.4f, 0, 5}).Dominant(), 'r');
}

TEST_F(GLFeaturesTest, ParticlesShowAsSoftQuadsWhereTheyAre) {
    Camera* cam = MakeCamera();
    SceneObject* o = SceneObject::Create("fx");
    o->GetTransform().SetPosition({1, 0, 6});
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();
    // With no steady emission the three particles of Emit are the only ones, which the exact count
    // below needs. No speed and no shape keep them on the object, and ten seconds of life outlast
    // the frame.
    ps->Emission.RateOverTime = 0.0f;
    ps->Main.StartSpeed = 0.0f;
    ps->Main.StartSize = 1.5f;
    ps->Main.StartColor = Color::Green();
    ps->Main.StartLifetime = 10.0f;
    ps->Shape.Enabled = false;
    ps->Emit(3);
    Draw();
    EXPECT_EQ(AtWorld(*cam, {1, 0, 6}).Dominant(), 'g');
    EXPECT_EQ(AtWorld(*cam, {-1, 0, 6}).Dominant(), 0);
    EXPECT_EQ(render->Stats().Particles, 3);
}

TEST_F(GLFeaturesTest, LinesAndTrailsDrawTheirRibbons) {
    Camera* cam = MakeCamera();
    LineRenderer* line = SceneObject::Create("route")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -1, 5}, {0, 1, 5}, {3, -1, 5}});
    line->Style.StartWidth = line->Style.EndWidth = 0.3f;
    line->Style.StartColor = line->Style.EndColor = Color::Red();
    Draw();
    EXPECT_EQ(AtWorld(*cam, {0, 1, 5}).Dominant(), 'r');
    // Halfway along the first stretch: from (-3, -1) to (0, 1) the middle is (-1.5, 0).
    EXPECT_EQ(AtWorld(*cam, {-1.5f, 0, 5}).Dominant(), 'r');
    // Straight between the two ends: red here would mean that the ribbon skipped its middle point
    // or was closed into a loop.
    EXPECT_EQ(AtWorld(*cam, {0, -1, 5}).Dominant(), 0);
}

TEST_F(GLFeaturesTest, TextIsDrawnInTheWorld) {
    if (!Font::Default()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    Camera* cam = MakeCamera();
    SceneObject* o = SceneObject::Create("label");
    o->GetTransform().SetPosition({0, 0, 5});
    TextMesh* text = o->AddComponent<TextMesh>();
    // Upright strokes leave clear gaps between them, and two equal lines make a block that is even
    // about its centre.
    text->Text = "III\nIII";
    text->Anchor = TextAnchor::MiddleCenter;
    text->Alignment = TextAlignment::Center;
    text->CharacterSize = 2.0f;
    text->TextColor = Color::Green();
    Draw();
    Bounds b = text->GetBounds();
    EXPECT_NEAR(b.center.x, 0.0f, 0.05f);
    EXPECT_NEAR(b.center.y, 0.0f, 0.05f);
    // Some pixels of the block are ink, some are gaps between strokes.
    int ink = 0, total = 0;
    // The corners of the bounds, turned into pixels, frame the area to count. The total goes up in
    // the inner loop's step, so it counts a pixel whether it is ink or not.
    Vector3 lo = cam->WorldToScreenPoint(b.Min()), hi = cam->WorldToScreenPoint(b.Max());
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x, ++total)
            ink += At(x, y).Dominant() == 'g';
    // Text that isn't drawn fails the lower limit and a solid rectangle fails the upper one.
    // Bounds that cover no pixel fail as well, since 0 is not greater than 0.
    EXPECT_GT(ink, total / 10);
    EXPECT_LT(ink, total * 9 / 10);
}

TEST_F(GLFeaturesTest, BonesCarryTheVerticesOfASkinnedMesh) {
    Camera* cam = MakeCamera();
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    mesh->SetBoneWeights(std::vector<BoneWeight>(4));  // all on bone 0
    // An identity bind pose makes mesh space the bone's space, so the bone's transform alone
    // decides where the quad lands.
    mesh->SetBindPoses({Matrix4x4(1.0f)});
    SceneObject* bone = SceneObject::Create("hand");
    bone->GetTransform().SetPosition({2, 0, 5});
    SceneObject* body = SceneObject::Create("body");
    body->GetTransform().SetPosition({0, 0, 5});
    SkinnedMeshRenderer* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->Bones = {&bone->GetTransform()};
    auto m = Material::Create("Unlit/Color");
    m->SetColor(Color::Blue());
    skin->SetSharedMaterial(m);
    Draw();
    EXPECT_EQ(AtWorld(*cam, {2, 0, 5}).Dominant(), 'b');
    // The body stands here, 2 units from its bone. Blue at this place would mean the mesh followed
    // its own object.
    EXPECT_EQ(AtWorld(*cam, {0, 0, 5}).Dominant(), 0);
    // Moving the bone after a frame has been drawn shows that the vertices are worked out again
    // and not kept from the first picture.
    bone->GetTransform().SetPosition({-2, 0, 5});
    Draw();
    EXPECT_EQ(AtWorld(*cam, {-2, 0, 5}).Dominant(), 'b');
}

// Passes the camera's picture through a material. The time it hands over grows by 0.5 a call, so
// it depends on the number of frames and not on the clock. The material must be set before the
// first Draw.
struct MaterialEffect : ImageEffect {
    MaterialPtr material;
    float timeX = 0.0f;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        timeX += 0.5f;
        material->SetFloat("_TimeX", timeX);
        material->SetVector("_ScreenResolution", {static_cast<float>(source.Width()),
                                                  static_cast<float>(source.Height()), 0, 0});
        Graphics::Blit(source, destination, material.get());
    }
};

TEST_F(GLFeaturesTest, ImageEffectsProcessTheCameraPicture) {
    Camera* cam = MakeCamera(Color::White());
    auto* effect = cam->GetSceneObject().AddComponent<MaterialEffect>();
    effect->material = Material::Create("PostEffect/Underwater");
    effect->material->SetColor(Color::Blue());
    Draw();
    EXPECT_EQ(At(Width / 2, Height / 2).Dominant(), 'b');

    // Cross-hatching: mid grey becomes ink strokes over paper.
    cam->BackgroundColor = {0.5f, 0.5f, 0.5f, 1};
    // The same component goes on with another material, so the effect must read it afresh each
    // frame.
    effect->material = Material::Create("PostEffect/Drawing_Crosshatch");
    effect->material->SetFloat("_Distortion", 2.0f);
    Draw();
    int dark = 0, light = 0;
    for (int x = 0; x < Width; ++x) {
        // Grey of 0.5 is about 128, neither below 60 nor above 150: an untouched picture would
        // count nothing on either side.
        int v = At(x, Height / 2).r;
        dark += v < 60;
        light += v > 150;
    }
    EXPECT_GT(dark, 10);
    EXPECT_GT(light, 10);
}

TEST_F(GLFeaturesTest, AThrowingImageEffectIsLoggedAndTheFrameGoesOn) {
    struct Broken : ImageEffect {
        void OnRenderImage(RenderTexture&, RenderTexture&) override {
            throw std::runtime_error("effect broke");
        }
    };
    Camera* cam = MakeCamera();
    cam->GetSceneObject().AddComponent<Broken>();
    Draw(2);
    // One entry for each of the two frames: the exception stays inside the frame, and the effect
    // is called again after it has failed.
    EXPECT_EQ(log.Count(LogLevel::Exception, "effect broke"), 2);
}

TEST_F(GLFeaturesTest, ScreenshotsComeAfterTheOverlaysAtTheirSizeFactor) {
    MakeCamera(Color::Green());
    // An overlay that paints the top left corner, as the interface would.
    Callback<> overlay([] {
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom, so the top ten start at Height - 10. The scissor box
        // limits glClear to that corner, and it is switched off again so that later clears reach
        // the whole target.
        glScissor(0, Height - 10, 10, 10);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    render->OverlayPass.Add(overlay);
    // The process id keeps test programs that run side by side from writing the same file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("overcity-gl-shot-" + std::to_string(::getpid()) + ".png"))
                           .string();
    ScreenCapture::CaptureScreenshot(path, 2);
    world->RunFrames(1);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the step between pixels at 4 bytes, whatever the file holds.
    stbi_uc* img = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, Width * 2);
    EXPECT_EQ(h, Height * 2);
    // The loaded rows start at the top. Pixel (5, 5) lies inside the painted 10 by 10 corner, and
    // would also do so in one enlarged to 20 by 20.
    EXPECT_GT(img[(5 * w + 5) * 4], 200);                  // top left: the overlay
    EXPECT_GT(img[((h - 5) * w + (w - 5)) * 4 + 1], 200);  // bottom right: the camera
    EXPECT_LT(img[((h - 5) * w + (w - 5)) * 4], 50);
    stbi_image_free(img);
    std::filesystem::remove(path);
}

TEST_F(GLFeaturesTest, TexturesHaveNativeNamesForTheInterface) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    auto target = std::make_shared<RenderTexture>(16, 16);
    // GL uses 0 for no texture. Nothing has been drawn yet, so the names must be there on asking.
    EXPECT_NE(tex->NativeHandle(), 0u);
    EXPECT_NE(target->NativeHandle(), 0u);
    EXPECT_NE(tex->NativeHandle(), target->NativeHandle());
}

}  // namespace
