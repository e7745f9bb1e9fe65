// The on-foot camera in the game scene, following a stand-in body along the test area's wall, past
// its glass and out onto the plaza, drawn for real: the wall pulls the camera in front of it, the
// glass fades instead, the plaza's volume stands the view back, and the body stays in sight in
// every picture. The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes/CameraTestArea.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "game/camera/collision/TransparencyManager.h"
#include "game/camera/modes/DeadCameraMode.h"
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"
#include "game/camera/rig/CameraManager.h"
#include "tests/content/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Game::Character::TransparencyManager;
using Game::Character::Modes::ThirdPersonCameraModeBIG;
using Game::Character::Modes::Type;

class CameraSceneTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
        const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
        keepShots = keep && *keep;
        dir = keepShots
                  ? fs::path(keep)
                  : fs::temp_directory_path() / ("overcity-camera-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        FlowTest::TearDown();
        if (!keepShots) fs::remove_all(dir);
    }
    void Play(bool headless, float speed = 2.0f) {
        Start("Game", headless);
        WaitUntilPlayable();
        // The view waits near the path's start, as it would where the hero appears.
        Find("GameCamera/Camera")
            ->GetTransform()
            .SetPosition(Content::Scenes::CameraTestPathStart + Vector3(0.0f, 2.0f, -3.0f));
        runner = Content::Scenes::AddCameraTestRunner(speed);
        rig = CameraManager::Instance();
        ASSERT_NE(rig, nullptr);
        view = &rig->ViewCamera->GetTransform();
    }
    // Runs until the body is at x on its way out.
    void RunTo(float x) {
        for (int i = 0; i < 2000 && runner->GetTransform().Position().x < x; ++i) Frames(1);
    }
    // The share of pixels around the body's middle that show its orange, through glass or not.
    float BodyShown(const std::string& file) {
        const std::string path = (dir / file).string();
        fs::remove(path);
        ScreenCapture::CaptureScreenshot(path);
        Frames(2);
        int w = 0, h = 0, n = 0;
        stbi_uc* image = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!image) {
            ADD_FAILURE() << "no picture at " << path;
            return 0.0f;
        }
        const Vector3 s = rig->ViewCamera->WorldToScreenPoint(runner->GetTransform().Position() +
                                                              Vector3(0.0f, 1.0f, 0.0f));
        int orange = 0, all = 0;
        for (int y = static_cast<int>(s.y) - 6; y <= static_cast<int>(s.y) + 6; ++y)
            for (int x = static_cast<int>(s.x) - 6; x <= static_cast<int>(s.x) + 6; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const stbi_uc* p = image + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
                ++all;
                // Orange, or orange seen through the blue glass.
                orange += p[0] > p[2] + 40 && p[1] > p[2];
            }
        stbi_image_free(image);
        return all ? static_cast<float>(orange) / static_cast<float>(all) : 0.0f;
    }
    float Alpha(const char* path) { return TransparencyManager::GetAlpha(*Find(path)); }

    bool keepShots = false;
    fs::path dir;
    SceneObject* runner = nullptr;
    CameraManager* rig = nullptr;
    Transform* view = nullptr;
};

TEST_F(CameraSceneTest, TheCameraFollowsTheBodyInFrontOfTheWallThroughTheGlassOntoThePlaza) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Play(false, 4.0f);
    ASSERT_NE(dynamic_cast<ThirdPersonCameraModeBIG*>(rig->GetCurrentCameraMode()), nullptr);
    constexpr float PathZ = -60.0f, WallFace = -62.2f;

    RunTo(-12.5f);
    EXPECT_LT(view->Position().z, PathZ - 2.5f) << "its full distance behind the body";
    EXPECT_GT(BodyShown("camera_1_open.png"), 0.8f);

    RunTo(-6.0f);
    EXPECT_GT(view->Position().z, WallFace) << "in front of the wall";
    EXPECT_LT(view->Position().z, PathZ);
    EXPECT_FLOAT_EQ(rig->ViewCamera->NearClipPlane, 0.07f) << "close: the near plane comes in";
    EXPECT_GT(BodyShown("camera_2_wall.png"), 0.8f);

    RunTo(-1.0f);
    Frames(10);
    EXPECT_LT(view->Position().z, WallFace) << "past the wall's end: back out";
    EXPECT_GT(BodyShown("camera_3_wall_end.png"), 0.8f);

    RunTo(4.0f);
    EXPECT_LT(view->Position().z, PathZ - 2.5f) << "the glass does not push the camera on";
    EXPECT_NEAR(Alpha("CameraTestArea/Glass"), 0.5f, 0.02f);
    EXPECT_GT(BodyShown("camera_4_glass.png"), 0.8f) << "seen through the faded glass";

    RunTo(13.5f);
    Seconds(1.0f);
    EXPECT_NEAR(Alpha("CameraTestArea/Glass"), 0.9f, 1e-3f) << "the glass came back";
    EXPECT_LT(view->Position().z, PathZ - 4.0f) << "the plaza stands the view back";
    EXPECT_GT(BodyShown("camera_5_plaza.png"), 0.8f);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// Without a swipe the view stays behind the body; a push of the right stick turns it round the
// body, and after a second left alone it swings back behind.
TEST_F(CameraSceneTest, TheStickTurnsTheViewRoundTheBodyAndItSwingsBackBehind) {
    Play(true);
    Seconds(1.5f);
    auto yaw = [&] {
        const Vector3 f = view->Forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    };
    EXPECT_NEAR(yaw(), 0.0f, 1.0f) << "behind the body, which faces +z";
    InputSystem::Current()->Play(InputScript().GamepadAxis(2, 1.0f));
    Seconds(0.3f);
    InputSystem::Current()->Play(InputScript().GamepadAxis(2, 0.0f));
    Frames(2);
    const float turned = yaw();
    EXPECT_GT(std::fabs(turned), 20.0f);
    const Vector3 toBody =
        runner->GetTransform().Position() + Vector3(0.0f, 1.5f, 0.0f) - view->Position();
    EXPECT_GT(Vec3::Dot(Vec3::Normalize(toBody), view->Forward()), 0.95f) << "still on the body";
    Seconds(3.0f);
    EXPECT_NEAR(yaw(), 0.0f, 0.1f * Mathf::Rad2Deg) << "swung back to within a tenth radian";
}

// When the hero falls the death camera circles the body at its fixed pitch.
TEST_F(CameraSceneTest, TheDeathCameraCirclesTheFallenBody) {
    Play(true);
    Seconds(1.5f);
    rig->SetMode(Type::Dead);
    Seconds(1.5f);
    auto yaw = [&] {
        const Vector3 f = view->Forward();
        return std::atan2(f.x, f.z);
    };
    const float before = yaw();
    Seconds(1.0f);
    EXPECT_NEAR(std::remainder(yaw() - before, 2.0f * Mathf::PI), 0.5f, 0.05f)
        << "half a radian a second";
    EXPECT_NEAR(std::asin(-view->Forward().y) * Mathf::Rad2Deg, 50.0f, 0.5f);
}

}  // namespace
