// The game's scenes run headless in a fresh world over their own preference store, driven by
// scripted touches and keys as a player would drive them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/PhoneBridge.h"
#include "engine/device/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/BackButton.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/sound/SoundManager.h"
#include "support/ScreenSize.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace Testing {

// [Units: metres] between two points across the ground, heights left out.
inline float Flat(const Engine::Vector3& a, const Engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random source of a fresh program: what a scene draws, where its walkers and cars
        // come, never depends on the tests run before it in the same process.
        Engine::Random::Source() = Engine::RandomSource();
        Engine::Screen::SetSize(1280, 720);
        Engine::PhoneBridge::ResetForTests();
        Game::Managers::SoundManager::DropInstance();
        BackButton::ChangeBackButtonsStatus(true);
        MApplication::SetMenuState(Constants::MenuState::None);
        MApplication::SetCurrentLevel(1);
        Content::RegisterAll();
    }
    void TearDown() override {
        world.reset();
        Engine::PhoneBridge::ResetForTests();
        Game::Managers::SoundManager::DropInstance();
        BackButton::ChangeBackButtonsStatus(true);
        MApplication::SetMenuState(Constants::MenuState::None);
        MApplication::SetCurrentLevel(1);
        // The scenes set the graphics preset and the fog.
        Engine::QualitySettings::SetQualityLevel(qualityLevel);
        Engine::RenderSettings::Reset();
    }

    // A new start of the program: a fresh world, the same stored data. Drawn (offscreen) when
    // not headless.
    void Start(const std::string& scene, bool headless = true) {
        world.reset();
        Game::Managers::SoundManager::DropInstance();
        world = std::make_unique<Engine::World>();
        Content::InstallSystems(*world, headless);
        Engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // The game scene shows a waiting panel over everything while it applies the graphics
    // settings; a player waits for it, so the tests do too.
    void WaitUntilPlayable() {
        for (int i = 0; i < 240 && Shown("QualityAndRadioHUD/PanelWaiting"); ++i) Frames(1);
        ASSERT_FALSE(Shown("QualityAndRadioHUD/PanelWaiting"));
    }
    // What a device that ran the benchmark and confirmed the menu's consent panel has stored.
    static void SettledDevice() {
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    // The game scene on a settled device, once playable; its hero, or null without one.
    Game::Character::CharacterController::Player* PlayGame(bool headless = true) {
        SettledDevice();
        Start("Game", headless);
        WaitUntilPlayable();
        auto* players = Game::Character::CharacterController::PlayerManager::Instance();
        return players ? players->Player.Get() : nullptr;
    }
    void Frames(int n) { world->RunFrames(n); }
    void Seconds(float s) { world->RunSeconds(s); }
    static std::string Active() { return Engine::SceneManager::GetActiveScene().Name(); }

    // An object by its path from a root object of the loaded scenes ("Canvas/Panels/Main").
    static Engine::SceneObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (Engine::Scene* scene : Engine::World::Current().LoadedScenes()) {
            for (Engine::SceneObject* root : scene->GetRootGameObjects()) {
                if (root->Name() != rootName) continue;
                if (slash == std::string::npos) return root;
                if (Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
                    return &t->GetSceneObject();
            }
        }
        return nullptr;
    }
    static bool Shown(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The centre of an element on the screen.
    static Engine::Vector2 CentreOf(Engine::SceneObject& o) {
        auto& rt = static_cast<Engine::RectTransform&>(o.GetTransform());
        Engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return {0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)};
    }
    // A tap: down in one frame, up in the next, then a frame for what it set off.
    void Tap(const Engine::Vector2& at) {
        Engine::InputScript s;
        s.AtFrame(0).PointerDown(0, at).AtFrame(1).PointerUp(0);
        Engine::InputSystem::Current()->Play(s);
        Frames(4);
    }
    void Tap(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is not on the screen";
        Tap(CentreOf(*o));
    }
    // Frames, 60 a second, until done holds; false when it never did within the seconds.
    bool Until(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Input written to play from the next frame on.
    static void Keys(const std::function<void(Engine::InputScript&)>& write) {
        Engine::InputScript s;
        s.AtFrame(0);
        write(s);
        Engine::InputSystem::Current()->Play(s);
    }
    void Press(Engine::KeyCode key) {
        Engine::InputScript s;
        s.AtFrame(0).KeyDown(key).AtFrame(1).KeyUp(key);
        Engine::InputSystem::Current()->Play(s);
        Frames(4);
    }

    RestoreScreenSize screen;
    const int qualityLevel = Engine::QualitySettings::GetQualityLevel();
    Engine::LogCapture log;
    FreshPrefs prefs;
    std::unique_ptr<Engine::World> world;
};

}  // namespace Testing
