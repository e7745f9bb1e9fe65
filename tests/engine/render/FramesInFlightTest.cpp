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

template <typename T>
T* Element(Transform& parent, float x, float y, float w, float h) {
    SceneObject* o = SceneObject::Create("Element");
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetParent(&parent, false);
    rt->Place({0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    return o->AddComponent<T>();
}

TEST(FramesInFlightTest, MemoryStaysFlatOverThreeThousandUncappedFrames) {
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
    // An interface of lines of text over the view: every frame
    // hands the renderer new vertices to keep until the frame is drawn.
    Testing::MakeCamera();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 6) * 52.0f, y = static_cast<float>(i / 6) * 18.0f;
        Element<Image>(canvas->GetTransform(), x, y, 50, 16)->SetColor({0.1f, 0.1f, 0.1f, 0.5f});
        Element<Text>(canvas->GetTransform(), x, y, 50, 16)->SetText("0123456789 ABCDEF");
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
