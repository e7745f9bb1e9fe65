// The same game view drawn for real at the Low and the Ultra preset: Low cuts the avenue off at
// 50 m and draws no fog, Ultra draws it to the horizon and fades it into the haze. The pictures
// stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/quality/QualityManager.h"
#include "tests/content/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;

struct View {
    QualityLvls preset;
    const char* file;
    int level;
    float farClip;
    bool fog;
    // Whether the avenue is drawn 190 m and 580 m away.
    bool farDrawn;
};

void PrintTo(const View& v, std::ostream* os) {
    *os << v.file;
}

class QualityViewTest : public Testing::FlowTest, public ::testing::WithParamInterface<View> {
protected:
    void TearDown() override {
        FlowTest::TearDown();
        Engine::QualitySettings::SetQualityLevel(9);
    }
};

// How far a pixel's colour is from another, summed over the channels.
int Distance(const stbi_uc* p, const Engine::Color& c) {
    return std::abs(p[0] - static_cast<int>(c.r * 255.0f + 0.5f)) +
           std::abs(p[1] - static_cast<int>(c.g * 255.0f + 0.5f)) +
           std::abs(p[2] - static_cast<int>(c.b * 255.0f + 0.5f));
}

TEST_P(QualityViewTest, ThePresetReachesTheRendererAndShowsAlongTheAvenue) {
    const View& v = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
    const fs::path dir =
        keep && *keep
            ? fs::path(keep)
            : fs::temp_directory_path() / ("overcity-quality-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / v.file).string();
    fs::remove(path);

    SettledDevice();
    QualityManager::ChangeQuality(v.preset, false);
    Start("Game", false);
    Engine::Window* window = world->GetSystem<Engine::Window>();
    ASSERT_TRUE(window && window->IsOpen()) << (window ? window->Error() : "no window");
    Frames(30);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The view down the avenue from above the plaza, the rig that follows the hero standing aside
    // and the crosshair off the middle of the picture, where the road is read.
    CameraManager::Instance()->SetEnabled(false);
    Find("PlayerHUD")->SetActive(false);
    camera->GetTransform().SetPosition({0.0f, 14.0f, -22.0f});
    camera->GetTransform().LookAt(Engine::Vector3{0.0f, 9.0f, 120.0f});
    Frames(2);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), v.level);
    EXPECT_EQ(camera->FarClipPlane, v.farClip);
    EXPECT_EQ(Engine::RenderSettings::Fog(), v.fog);

    Engine::ScreenCapture::CaptureScreenshot(path);
    Frames(2);
    int w = 0, h = 0, n = 0;
    stbi_uc* image = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(image, nullptr) << path;
    auto road = [&](float z) {
        const Engine::Vector3 s = camera->WorldToScreenPoint({0.0f, 0.0f, z});
        const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
        return image + (static_cast<size_t>(y) * w + x) * 4;
    };
    const Engine::Color haze = camera->BackgroundColor;

    EXPECT_GT(Distance(road(25.0f), haze), 150) << "the near road is drawn";
    if (v.farDrawn) {
        EXPECT_GT(Distance(road(190.0f), haze), 100) << "drawn, hardly fogged yet";
        const int far = Distance(road(580.0f), haze);
        EXPECT_GT(far, 2) << "still drawn";
        EXPECT_LT(far, 90) << "mostly fog";
    } else {
        EXPECT_LT(Distance(road(190.0f), haze), 6) << "beyond the far clip: the sky";
        EXPECT_LT(Distance(road(580.0f), haze), 6);
    }
    stbi_image_free(image);
    if (!keep) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, QualityViewTest,
    ::testing::Values(View{QualityLvls::Low, "game_low.png", 6, 50.0f, false, false},
                      View{QualityLvls::Ultra, "game_ultra.png", 9, 650.0f, true, true}),
    [](const auto& info) {
        return std::string(info.param.preset == QualityLvls::Low ? "Low" : "Ultra");
    });

}  // namespace
