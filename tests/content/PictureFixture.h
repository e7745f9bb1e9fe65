// Scenes drawn for real with no display (SDL's offscreen driver over EGL) and read back as
// pictures. The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#pragma once

#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "tests/content/FlowFixture.h"

namespace Testing {

struct Pixel {
    int r, g, b;
};

// The hero amber of buttons, stars and marks.
inline bool Amber(Pixel p) {
    return p.r > 190 && p.g > 130 && p.g < 210 && p.b < 90;
}

// The phone's on-screen controls shown on a desktop for as long as it lives; the class-wide
// switch goes back as it was found.
struct OnScreenControlsShown {
    bool saved = TouchControlsVisibility::ShowOnDesktop;
    OnScreenControlsShown() { TouchControlsVisibility::ShowOnDesktop = true; }
    ~OnScreenControlsShown() { TouchControlsVisibility::ShowOnDesktop = saved; }
    OnScreenControlsShown(const OnScreenControlsShown&) = delete;
    OnScreenControlsShown& operator=(const OnScreenControlsShown&) = delete;
};

class PictureTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
        dir = keep && *keep ? std::filesystem::path(keep)
                            : std::filesystem::temp_directory_path() /
                                  ("overcity-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (image) stbi_image_free(image);
        image = nullptr;
        FlowTest::TearDown();
        if (!std::getenv("OVERCITY_SCREENSHOT_DIR")) std::filesystem::remove_all(dir);
    }
    // The look axis turned, as a mouse turns it, until the camera faces the (moving) point
    // across the ground, so a picture shows what comes from the side; aside (radians) leaves the
    // point right of the centre, where the hero's back would hide it.
    void Face(const std::function<Engine::Vector3()>& point, float aside = 0.0f) {
        const Engine::Camera* camera = ::CameraManager::Instance()->ViewCamera.Get();
        ASSERT_NE(camera, nullptr);
        const bool reached = Until(6.0f, [&] {
            const Engine::Transform& view = camera->GetTransform();
            const Engine::Vector3 f = view.Forward(), to = point() - view.Position();
            // Signed angle from the view to the point about the up axis, positive to the right.
            const float error =
                std::atan2(f.z * to.x - f.x * to.z, f.x * to.x + f.z * to.z) - aside;
            const float turn =
                std::abs(error) < 0.05f ? 0.0f : std::clamp(0.05f * error, -0.03f, 0.03f);
            Keys([turn](Engine::InputScript& s) { s.Axis("Horizontal_R", turn); });
            return turn == 0.0f;
        });
        Keys([](Engine::InputScript& s) { s.RemoveAxis("Horizontal_R"); });
        Frames(2);
        EXPECT_TRUE(reached) << "the view turned to the point";
    }
    // The look axis turned, as a mouse turns it, until the camera's pitch is near the given one
    // (the stick turned the flying camera too little to get there).
    void Look(float pitch) {
        const Engine::Camera* camera = ::CameraManager::Instance()->ViewCamera.Get();
        ASSERT_NE(camera, nullptr);
        const bool reached = Until(6.0f, [&] {
            const float error = pitch - camera->GetTransform().Forward().y;
            // A tenth of the axis turns the view about half its range: a gentle hand.
            const float turn =
                std::abs(error) < 0.04f ? 0.0f : std::clamp(0.1f * error, -0.02f, 0.02f);
            Keys([turn](Engine::InputScript& s) { s.Axis("Vertical_R", turn); });
            return turn == 0.0f;
        });
        Keys([](Engine::InputScript& s) { s.RemoveAxis("Vertical_R"); });
        Frames(2);
        EXPECT_TRUE(reached) << "the look reached " << pitch;
    }
    // Captures the next frame and reads it back.
    void Shoot(const std::string& name) {
        const std::string path = (dir / name).string();
        std::filesystem::remove(path);
        Engine::ScreenCapture::CaptureScreenshot(path);
        Frames(2);
        if (image) stbi_image_free(image);
        int n = 0;
        image = stbi_load(path.c_str(), &width, &height, &n, 4);
        ASSERT_NE(image, nullptr) << "no picture at " << path;
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
    }
    // The picture's colour at a screen point (origin at the bottom left).
    Pixel At(Engine::Vector2 p) const {
        const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
        const stbi_uc* px = image + (static_cast<size_t>(y) * width + x) * 4;
        return {px[0], px[1], px[2]};
    }
    // A point of an element by fractions of its rectangle from the bottom left (the centre by
    // default; labels sit in the middle of buttons, so their faces are tested nearer an edge).
    static Engine::Vector2 RectPoint(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {0.0f, 0.0f};
        Engine::Vector3 c[4];
        static_cast<Engine::RectTransform&>(o->GetTransform()).GetWorldCorners(c);
        return {c[0].x + fx * (c[3].x - c[0].x), c[0].y + fy * (c[1].y - c[0].y)};
    }
    void Expect(const char* what, Engine::Vector2 at, bool (*test)(Pixel)) const {
        const Pixel p = At(at);
        EXPECT_TRUE(test(p)) << what << " at " << at.x << "," << at.y << " is " << p.r << " " << p.g
                             << " " << p.b;
    }

    std::filesystem::path dir;
    stbi_uc* image = nullptr;
    int width = 0, height = 0;
};

}  // namespace Testing
