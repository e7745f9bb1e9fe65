#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/core/flow/AsyncSceneLoader.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/flow/MApplication.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Counts the frames it sees, so a test can tell that the game went on while a load waited.
struct FrameCounter : Component {
    int frames = 0;
    void Update() override { ++frames; }
};

class SceneLoadingTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Game", "PerformanceDetecting", "Start"})
            SceneManager::RegisterScene(name, [](Scene&) { SceneObject::Create("content"); });
        MApplication::SetMenuState(Constants::MenuState::None);
        SceneManager::LoadScene("Start");
        Frames(1);
        counter = SceneObject::Create("counter")->AddComponent<FrameCounter>();
    }
    void TearDown() override { MApplication::SetMenuState(Constants::MenuState::None); }
    LoadSceneController* Controller(Constants::Scenes scene, Constants::MenuState state,
                                    float delay) {
        auto* c = SceneObject::Create("loader")->AddComponent<LoadSceneController>();
        c->SceneToLoad = scene;
        c->MenuState = state;
        c->Delay = delay;
        return c;
    }
    static std::string Active() { return SceneManager::GetActiveScene().Name(); }
    FrameCounter* counter = nullptr;
};

// Without a loader the load waits half a second of real time in a routine: frames go on
// meanwhile (the game thread is never blocked), then the scene loads with the menu state.
TEST_F(SceneLoadingTest, TheDirectLoadWaitsHalfASecondWhileTheFramesGoOn) {
    LoadSceneController* c =
        Controller(Constants::Scenes::Menu, Constants::MenuState::Levels, 0.2f);
    c->Load();
    Frames(6);  // 0.1 s: the delay runs
    EXPECT_EQ(Active(), "Start");
    Time::SetTimeScale(0.0f);  // the wait is in real time, a pause does not stretch it
    world.RunSeconds(0.55f);
    EXPECT_EQ(Active(), "Start") << "0.2 s of game time come first";
    Time::SetTimeScale(1.0f);
    world.RunSeconds(0.12f);  // DelayLoad runs: the wait starts
    const int framesBefore = counter->frames;
    world.RunSeconds(0.4f);
    EXPECT_EQ(Active(), "Start");
    EXPECT_GE(counter->frames - framesBefore, 23) << "the frames went on during the wait";
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None) << "applied with the load";
    world.RunSeconds(0.15f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
}

TEST_F(SceneLoadingTest, DelayLoadReturnsAtOnceAndTheMenuStateNoneIsNotApplied) {
    MApplication::SetMenuState(Constants::MenuState::Levels);
    LoadSceneController* c = Controller(Constants::Scenes::Game, Constants::MenuState::None, 0.0f);
    c->DelayLoad();
    EXPECT_EQ(Active(), "Start");
    world.RunSeconds(0.6f);
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::Levels);
}

// An atlas of known colours, so the cut textures can be checked pixel by pixel.
struct Atlas {
    SpritePtr spinner, back, bar;
};
Atlas MakeAtlas() {
    auto t = std::make_shared<Texture2D>(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            t->SetPixel(x, y, {x / 15.0f, y / 7.0f, x < 8 ? 1.0f : 0.0f, 1.0f});
    t->Apply();
    return {Sprite::Create(t, Rect(0, 0, 8, 8)), Sprite::Create(t, Rect(8, 0, 8, 2)),
            Sprite::Create(t, Rect(8, 4, 6, 3))};
}

TEST_F(SceneLoadingTest, TheLoaderCutsItsPicturesTurnsItsSpinnerAndLoadsInTheBackground) {
    world.AddSystem<UISystem>(true);  // draws the progress display in its GUI frame
    Atlas atlas = MakeAtlas();
    auto* loader = SceneObject::Create("async")->AddComponent<AsyncSceneLoader>();
    loader->Spinner = atlas.spinner;
    loader->Back = atlas.back;
    loader->Bar = atlas.bar;
    LoadSceneController* c =
        Controller(Constants::Scenes::PerformanceDetecting, Constants::MenuState::Levels, 0.0f);
    c->Loader = loader;
    const float asked = Time::GetTime();
    c->Load();
    Frames(1);
    ASSERT_TRUE(loader->loading);
    struct Cut {
        const Texture2DPtr& texture;
        const SpritePtr& sprite;
    };
    for (Cut cut : {Cut{loader->SpinnerTexture(), atlas.spinner},
                    Cut{loader->BackTexture(), atlas.back}, Cut{loader->BarTexture(), atlas.bar}}) {
        ASSERT_TRUE(cut.texture);
        const Rect r = cut.sprite->GetRect();
        ASSERT_EQ(cut.texture->Width(), static_cast<int>(r.width));
        ASSERT_EQ(cut.texture->Height(), static_cast<int>(r.height));
        auto* source = static_cast<const Texture2D*>(cut.sprite->GetTexture().get());
        for (int y = 0; y < cut.texture->Height(); ++y)
            for (int x = 0; x < cut.texture->Width(); ++x)
                ASSERT_EQ(cut.texture->GetPixel(x, y),
                          source->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
    }
    // The loader goes with the old scene, so it is only read while it lives.
    Ref<AsyncSceneLoader> alive = loader;
    EXPECT_FLOAT_EQ(loader->angle, 0.0f);
    world.RunSeconds(0.4f, 0.01f);
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(alive->angle, 0.0f) << "the spinner starts after half a second";
    EXPECT_EQ(Active(), "Start");
    while (alive && alive->angle == 0.0f && Time::GetTime() - asked < 1.0f)
        world.RunFrames(1, 0.01f);
    ASSERT_TRUE(alive) << "the scene changed before the spinner turned";
    EXPECT_FLOAT_EQ(alive->angle, -5.0f);
    EXPECT_GE(Time::GetTime() - asked, 0.5f - 1e-4f);
    EXPECT_EQ(Active(), "Start") << "the spinner turns over the old scene";
    world.RunSeconds(0.1f, 0.01f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Active(), "PerformanceDetecting");
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None)
        << "the loader's path does not hand the menu state on";
}

// The pictures are ready before the loading screen shows, so its first frame only draws them;
// a picture changed in between is cut again when the load starts.
TEST_F(SceneLoadingTest, TheLoaderPreparesItsPicturesWhenItStarts) {
    Atlas atlas = MakeAtlas();
    auto* loader = SceneObject::Create("async")->AddComponent<AsyncSceneLoader>();
    loader->Spinner = atlas.spinner;
    loader->Back = atlas.back;
    loader->Bar = atlas.bar;
    Frames(1);
    ASSERT_TRUE(loader->SpinnerTexture() && loader->BackTexture() && loader->BarTexture());
    EXPECT_FALSE(loader->loading);
    EXPECT_FALSE(loader->SpinnerTexture()->MipChain()) << "drawn at about its own size";

    auto* source =
        const_cast<Texture2D*>(static_cast<const Texture2D*>(atlas.spinner->GetTexture().get()));
    source->SetPixel(2, 3, Color::Black());
    source->Apply();
    loader->LoadScene("PerformanceDetecting");
    EXPECT_EQ(loader->SpinnerTexture()->GetPixel(2, 3), Color::Black());
    EXPECT_EQ(loader->BarTexture()->GetPixel(0, 0), source->GetPixel(8, 4));
}

}  // namespace
