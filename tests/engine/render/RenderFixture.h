// Worlds for render tests: a headless one with the null renderer, and one that draws for real
// into a small offscreen window shared by the tests of a suite.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "support/ScreenSize.h"

namespace Testing {

struct Pixel {
    int r, g, b, a;
    // Which channel clearly leads: 'r', 'g', 'b', or 0 for greys.
    char Dominant() const {
        int hi = std::max({r, g, b});
        if (hi < 40) return 0;
        if (r == hi && r > g + 40 && r > b + 40) return 'r';
        if (g == hi && g > r + 40 && g > b + 40) return 'g';
        if (b == hi && b > r + 40 && b > g + 40) return 'b';
        return 0;
    }
};

// Test names from the name field of a table row: blanks and punctuation become '_'.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

inline Engine::SceneObject* MakeShape(const char* name, Engine::PrimitiveType type,
                                      const Engine::Color& color, const Engine::Vector3& position,
                                      const Engine::Vector3& scale = {1, 1, 1},
                                      const char* shader = "Unlit/Color") {
    using namespace Engine;
    SceneObject* o = CreatePrimitive(type);
    o->SetName(name);
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto m = Material::Create(shader);
    m->SetColor(color);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return o;
}

// Camera at the origin looking along +z.
inline Engine::Camera* MakeCamera(const Engine::Color& background = {0, 0, 0, 1}) {
    using namespace Engine;
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    Camera* c = o->AddComponent<Camera>();
    c->ClearFlags = CameraClearFlags::SolidColor;
    c->BackgroundColor = background;
    return c;
}

// A headless world with the null renderer.
class NullRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(320, 180);
        Engine::RenderSettings::Reset();
        Engine::QualitySettings::Reset();
        render = &world.AddSystem<Engine::RenderSystem>(nullptr);
    }
    void TearDown() override {
        Engine::QualitySettings::Reset();
        Engine::RenderSettings::Reset();
    }
    void Frames(int n) { world.RunFrames(n); }

    RestoreScreenSize screenSize;
    Engine::LogCapture log;
    Engine::World world;
    Engine::RenderSystem* render = nullptr;
};

// A world that draws into a 320 x 180 offscreen window.
class GLRenderTest : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    static void SetUpTestSuite() {
        Engine::WindowSettings s;
        s.Title = "render test";
        s.Width = Width;
        s.Height = Height;
        s.Offscreen = true;
        s.Resizable = false;
        window = std::make_unique<Engine::Window>(s);
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        ASSERT_TRUE(window && window->IsOpen()) << (window ? window->Error() : "no window");
        Engine::Screen::SetSize(Width, Height);
        Engine::RenderSettings::Reset();
        Engine::QualitySettings::Reset();
        world = std::make_unique<Engine::World>();
        render = &world->AddSystem<Engine::RenderSystem>(window.get());
        render->SetPresentEnabled(false);
    }
    void TearDown() override {
        world.reset();
        Engine::QualitySettings::Reset();
        Engine::RenderSettings::Reset();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, ""), 0) << "errors were logged";
    }

    // Runs frames and reads the last one back.
    void Draw(int frames = 1) {
        world->RunFrames(frames);
        ASSERT_TRUE(render->ReadFramePixels(pixels, readWidth, readHeight));
        SaveIfAsked();
    }
    // x from the left, y from the bottom, as screen points are.
    Pixel At(int x, int y) const {
        size_t i = (static_cast<size_t>(readHeight - 1 - y) * readWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Pixel AtWorld(const Engine::Camera& cam, const Engine::Vector3& p) const {
        Engine::Vector3 s = cam.WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // With OVERCITY_TEST_SHOTS set to a folder, every drawn test frame is kept there as a PNG.
    void SaveIfAsked() const {
        const char* dir = std::getenv("OVERCITY_TEST_SHOTS");
        if (!dir || !*dir) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string file = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        for (char& c : file)
            if (c == '/') c = '_';
        std::string path = std::string(dir) + "/" + file;
        stbi_write_png(path.c_str(), readWidth, readHeight, 4, pixels.data(), readWidth * 4);
    }

    static inline std::unique_ptr<Engine::Window> window;
    RestoreScreenSize screenSize;
    Engine::LogCapture log;
    std::unique_ptr<Engine::World> world;
    Engine::RenderSystem* render = nullptr;
    std::vector<uint8_t> pixels;
    int readWidth = 0, readHeight = 0;
};

}  // namespace Testing
