// The render system without a renderer: the overlay pass, image effects and screenshots still
// behave, so headless runs run the same game logic.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Steps frames by hand and lets the hooked-in code count its own runs: callbacks on the overlay
// pass, and CountingEffect components on a camera that also note the size of the image they get.
// Each test then compares these counts, the captured log or the screenshot callback with what the
// frames run so far should have caused. The counters are never reset, so the expected numbers add
// up over a test.
class HeadlessRenderTest : public Testing::NullRenderTest {};

// The kind of effect the game puts on its camera: a timer advanced per image.
struct CountingEffect : ImageEffect {
    int images = 0;
    int width = 0, height = 0;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        ++images;
        width = source.Width();
        height = source.Height();
        Graphics::Blit(source, destination);  // a no-op without a renderer
    }
};

TEST_F(HeadlessRenderTest, OverlaysRunEveryFrameWithNothingDrawn) {
    int overlays = 0;
    Callback<> cb([&] { ++overlays; });
    render->OverlayPass.Add(cb);
    EXPECT_FALSE(render->HasRenderer());
    EXPECT_EQ(RenderSystem::Current(), render);
    Frames(3);
    EXPECT_EQ(overlays, 3);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(render->ReadFramePixels(px, w, h));
}

TEST_F(HeadlessRenderTest, ExceptionsInOverlaysAreLoggedAndTheFrameGoesOn) {
    Callback<> bad([] { throw std::runtime_error("overlay broke"); });
    render->OverlayPass.Add(bad);
    Frames(2);
    // Two frames give two entries, so the throw neither ends the run nor takes the callback off
    // the pass.
    EXPECT_EQ(log.Count(LogLevel::Exception, "overlay broke"), 2);
}

TEST_F(HeadlessRenderTest, ImageEffectsOfEnabledCamerasGetTheCameraSizedImage) {
    Camera* cam = Testing::MakeCamera();
    cam->ViewportRect = Rect(0, 0, 0.5f, 1);
    auto* first = cam->GetSceneObject().AddComponent<CountingEffect>();
    auto* second = cam->GetSceneObject().AddComponent<CountingEffect>();
    Frames(2);
    EXPECT_EQ(first->images, 2);
    EXPECT_EQ(second->images, 2);
    // The viewport is half the width and the full height of a 320 x 180 frame, so the effect sees
    // 160 x 180.
    EXPECT_EQ(first->width, 160);
    EXPECT_EQ(first->height, 180);
    second->SetEnabled(false);
    Frames(1);
    // The third frame reaches only the first effect, whose count goes to 3; the fourth, with the
    // camera off, adds nothing to it.
    EXPECT_EQ(second->images, 2);
    cam->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(first->images, 3);
}

TEST_F(HeadlessRenderTest, ScreenshotsOfARunThatDrawsNothingAreRefused) {
    // Starts as true, so a callback that never came would fail the test as well.
    bool ok = true;
    Callback<const std::string&, bool> cb([&](const std::string&, bool result) { ok = result; });
    ScreenCapture::Written().Add(cb);
    ScreenCapture::CaptureScreenshot("headless.png");
    Frames(1);
    ScreenCapture::Written().Remove(cb);
    EXPECT_FALSE(ok);
    // A refused request leaves the queue too, so it is not tried again in a later frame.
    EXPECT_EQ(ScreenCapture::PendingCount(), 0);
}

}  // namespace
