#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/screen/PostEffectDrawingCrosshatch.h"
#include "game/camera/screen/SkyboxRotate.h"
#include "game/camera/screen/UnderwaterEffect.h"
#include "game/core/quality/QualityManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::GlobalComponent::Quality::QualityManager;

namespace {

// The scene's look is class-wide: every test leaves it as it found it.
class ScreenEffectsTest : public Testing::ProfileWorldTest {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->ClearFlags = CameraClearFlags::Skybox;
        camera->GetTransform().SetPosition({0, 1, 0});
    }
    void TearDown() override {
        RenderSettings::Reset();
        PostEffectDrawingCrosshatch::ChangeWidth = 2.0f;
    }
    UnderwaterEffect* MakeUnderwater() {
        SceneObject* o = SceneObject::Create("Underwater");
        o->SetActive(false);
        auto* effect = o->AddComponent<UnderwaterEffect>();
        effect->gameCamera = camera;
        effect->FogColor = {0, 0.3f, 0.4f, 1};
        effect->FogStartDistance = 20.0f;
        o->SetActive(true);
        return effect;
    }
    Camera* camera = nullptr;
};

// The camera at 1 m: a surface at 1.1 m or higher shows the look; a lower one turns it off and
// is forgotten, so the sensor has to report the water again.
TEST_F(ScreenEffectsTest, TheUnderwaterLookNeedsTheCameraATenthBelowTheReportedSurface) {
    UnderwaterEffect* water = MakeUnderwater();
    EXPECT_EQ(UnderwaterEffect::Instance(), water);
    water->SetDepth(1.1f);
    Frames(1);
    EXPECT_TRUE(water->EffectEnabled());
    Frames(3);
    EXPECT_TRUE(water->EffectEnabled()) << "the report holds until the camera comes up";

    water->SetDepth(1.09f);
    Frames(1);
    EXPECT_FALSE(water->EffectEnabled());
    EXPECT_EQ(water->Depth(), UnderwaterEffect::NoSurface);

    water->SetDepth(3.0f);
    Frames(1);
    camera->GetTransform().SetPosition({0, 5, 0});
    Frames(1);
    camera->GetTransform().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_FALSE(water->EffectEnabled()) << "surfacing forgot the water";
}

// The look takes the fog and the camera's clearing; leaving the water gives back the fog colour
// of the scene when the look woke, whatever changed it since, the preset's fog, and the camera's
// own clearing.
TEST_F(ScreenEffectsTest, LeavingTheWaterRestoresTheScenesFogAndTheCamerasSky) {
    QualityManager::SetQualityLevel(QualityManager::HighQualityLevelIndex);
    QualityManager::SetFarClipPlane(400);
    RenderSettings::SetFogColor({0.7f, 0.7f, 0.8f, 1});
    UnderwaterEffect* water = MakeUnderwater();
    water->SetDepth(4.0f);
    Frames(1);
    EXPECT_EQ(RenderSettings::FogColor(), (Color{0, 0.3f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 20.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 5.0f);
    EXPECT_EQ(camera->ClearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->BackgroundColor, (Color{0, 0.3f, 0.4f, 1}));

    // A preset change while under water.
    RenderSettings::SetFogColor({1, 0, 0, 1});
    water->SetDepth(0.0f);
    Frames(1);
    EXPECT_EQ(RenderSettings::FogColor(), (Color{0.7f, 0.7f, 0.8f, 1}));
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 400.0f);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 100.0f);
    EXPECT_EQ(camera->ClearFlags, CameraClearFlags::Skybox);

    // The lowest preset draws no fog.
    QualityManager::SetQualityLevel(QualityManager::LowQualityLevelIndex);
    water->SetDepth(4.0f);
    Frames(1);
    water->SetDepth(0.0f);
    Frames(1);
    EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(ScreenEffectsTest, TheCrosshatchTimeWrapsAndOneWidthDrivesEveryCamera) {
    auto* first = camera->GetSceneObject().AddComponent<PostEffectDrawingCrosshatch>();
    first->Width = 3.0f;
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<Camera>();
    auto* second = other->AddComponent<PostEffectDrawingCrosshatch>();
    Frames(1);
    // Each one sets the class-wide width when it starts: the last one's holds.
    EXPECT_EQ(first->Width, 2.0f);
    EXPECT_EQ(second->Width, 2.0f);
    PostEffectDrawingCrosshatch::ChangeWidth = 1.5f;
    Frames(1);
    EXPECT_EQ(first->Width, 1.5f);
    EXPECT_EQ(second->Width, 1.5f);

    RenderTexture source(64, 32), destination(64, 32);
    float highest = 0.0f;
    bool wrapped = false;
    for (int i = 0; i < 450; ++i) {
        Frames(1, 0.25f);
        const float before = first->TimeX();
        first->OnRenderImage(source, destination);
        highest = std::max(highest, first->TimeX());
        wrapped = wrapped || first->TimeX() < before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LE(highest, PostEffectDrawingCrosshatch::TimeWrap);
    ASSERT_NE(first->Material(), nullptr);
    EXPECT_EQ(first->Material()->GetFloat("_Distortion"), 1.5f);
    EXPECT_EQ(first->Material()->GetVector("_ScreenResolution"), (Vector4{64, 32, 0, 0}));
    first->SetEnabled(false);
    EXPECT_EQ(first->Material(), nullptr);

    // Without its shader the picture goes through unchanged, with no material made.
    second->ScShader = nullptr;
    second->OnRenderImage(source, destination);
    EXPECT_EQ(second->Material(), nullptr);
}

TEST_F(ScreenEffectsTest, TheSkyTurnsWithTheGamesTime) {
    SceneObject::Create("Sky")->AddComponent<SkyboxRotate>();
    world.RunSeconds(10.0f);
    EXPECT_NEAR(RenderSettings::Skybox()->GetFloat("_Rotation"), 3.5f, 0.05f);
}

}  // namespace
