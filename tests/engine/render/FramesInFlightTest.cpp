// Frames submitted as fast as the program can make them, as timed and screenshot runs do, into
// an offscreen window under the software rasteriser: the memory they hold must not grow with
// their number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Resident memory of this process in bytes; 0 when it can't be read.
size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

TEST(FramesInFlightTest, MemoryStaysFlatOverThreeThousandUncappedFrames) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory back in its quarantine, so the process grows whatever
    // the frames do.
    GTEST_SKIP() << "resident memory means nothing under the address sanitizer";
#endif
    WindowSettings s;
    s.Title = "frames in flight";
    s.Width = 320;
    s.Height = 180;
    s.Offscreen = true;
    s.Resizable = false;
    Window window(s);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    Screen::SetSize(s.Width, s.Height);
    RenderSettings::Reset();
    QualitySettings::Reset();
    World world;
    world.AddSystem<InputSystem>(true);
    world.AddSystem<RenderSystem>(&window);
    world.AddSystem<UISystem>(false);
    // See-through layers over the whole view, slow to fill, and lines of text, whose vertices
    // the renderer keeps until their frame is drawn.
    Testing::MakeCamera();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    auto place = [&](Graphic& g, Vector2 at, Vector2 size) {
        RectTransform& rt = g.GetRectTransform();
        rt.SetParent(&canvas->GetTransform(), false);
        rt.Place({0, 0}, {0, 0}, {0, 0}, at, size);
        g.SetColor({0.2f, 0.3f, 0.4f, 0.3f});
    };
    for (int i = 0; i < 2; ++i)
        place(*SceneObject::Create("Layer")->AddComponent<Image>(), {0, 0}, {320, 180});
    for (int i = 0; i < 60; ++i) {
        auto* line = SceneObject::Create("Line")->AddComponent<Text>();
        line->SetText("0123456789 ABCDEF");
        place(*line, {static_cast<float>(i % 6) * 52.0f, static_cast<float>(i / 6) * 18.0f},
              {50, 16});
    }
    world.RunFrames(100, 1.0f / 60.0f);
    const size_t early = ResidentBytes();
    ASSERT_GT(early, 0u) << "no resident memory figure";
    world.RunFrames(2900, 1.0f / 60.0f);
    const size_t late = ResidentBytes();
    EXPECT_LE(static_cast<double>(late), 1.2 * static_cast<double>(early))
        << "after 100 frames " << early / 1048576 << " MiB, after 3000 " << late / 1048576
        << " MiB";
}

}  // namespace
