// The game scene's camera rig runs each frame's input: keys, mouse, gamepad and the virtual axes
// and buttons of the on-screen widgets all reach the same slots.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/modes/ThirdPersonCameraModeBIG.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "tests/content/FlowFixture.h"

namespace {

using Engine::InputScript;
using Engine::KeyCode;
using Engine::Vector2;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

class GameCameraTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Start("Game");
        WaitUntilPlayable();
        hub = InputManager::Instance();
        ASSERT_NE(hub, nullptr);
    }
    void Play(const InputScript& s) {
        Engine::InputSystem::Current()->Play(s);
        Frames(1);
    }
    Vector2 Move() { return hub->GetInput(InputType::Move, Vector2(-9.0f)); }
    // Held for half a second: long enough for key axes to glide up and the pad filter to fill.
    Vector2 MoveWhileHeld(const InputScript& press, const InputScript& release) {
        Play(press);
        Seconds(0.5f);
        const Vector2 held = Move();
        Play(release);
        Seconds(0.5f);
        return held;
    }

    InputManager* hub = nullptr;
};

// The rig starts on foot behind the scene's hero, with the camera collision beside it, and
// refreshes the input every frame.
TEST_F(GameCameraTest, TheRigFollowsTheHeroOnFootFromTheStartAndRefreshesTheInput) {
    CameraManager* rig = CameraManager::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(&rig->GetSceneObject(), Find("GameCamera/Camera"));
    EXPECT_EQ(rig->ViewCamera.Get(), Engine::Camera::Main());
    auto* onFoot = Find("GameCamera/ThirdPersonCamera")
                       ->GetComponent<Game::Character::Modes::ThirdPersonCameraModeBIG>();
    EXPECT_EQ(rig->GetCurrentCameraMode(), onFoot);
    EXPECT_EQ(rig->ActivateModeOnStart.Get(), onFoot);
    Engine::SceneObject* hero = Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(rig->CameraTarget.Get(), &hero->GetTransform());
    EXPECT_EQ(
        Game::Character::Collision::CameraCollision::Instance(),
        Find("GameCamera/Camera")->GetComponent<Game::Character::Collision::CameraCollision>());
    EXPECT_EQ(&hub->GetSceneObject(), Find("GameCamera/CameraInput"));
    EXPECT_NE(dynamic_cast<Game::Character::Input::ThirdPersonInput*>(hub->GetInputPresetCurrent()),
              nullptr);
    Seconds(1.5f);
    // The hero starts facing down the street; the view stands behind him whatever way that is.
    const Engine::Transform& body = hero->GetTransform();
    const Engine::Vector3 behind =
        body.Position() - body.Forward() * 3.4f + Engine::Vector3(0, 2, 0);
    EXPECT_LT(Engine::Vec3::Distance(rig->ViewCamera->GetTransform().Position(), behind), 0.5f)
        << "behind and a little above";
    const Engine::Vector3 forward = rig->ViewCamera->GetTransform().Forward();
    EXPECT_GT(Engine::Vec3::Dot(forward, body.Forward()), 0.95f) << "the way he faces";
    EXPECT_LT(forward.y, 0.0f) << "a little down";

    hub->IsValid = false;
    Frames(1);
    EXPECT_TRUE(hub->IsValid);
    EXPECT_EQ(Move(), Vector2(0.0f));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, ""), 0);
}

// One path serves them all: the key, the stick and the widget's virtual axis fill Move alike.
TEST_F(GameCameraTest, AKeyAStickAndAWidgetReachTheSameSlot) {
    const Vector2 key =
        MoveWhileHeld(InputScript().KeyDown(KeyCode::W), InputScript().KeyUp(KeyCode::W));
    const Vector2 stick =
        MoveWhileHeld(InputScript().GamepadAxis(1, -1.0f), InputScript().GamepadAxis(1, 0.0f));
    // The scene's on-screen stick owns the axis: the script writes into it and lets it go to 0.
    const Vector2 widget =
        MoveWhileHeld(InputScript().Axis("Vertical", 1.0f), InputScript().Axis("Vertical", 0.0f));
    for (const Vector2& held : {key, stick, widget}) {
        EXPECT_NEAR(held.y, 1.0f, 1e-3f);
        EXPECT_NEAR(held.x, 0.0f, 1e-6f);
    }
    EXPECT_NEAR(Move().y, 0.0f, 1e-3f) << "all let go";
    const Vector2 left =
        MoveWhileHeld(InputScript().KeyDown(KeyCode::A), InputScript().KeyUp(KeyCode::A));
    EXPECT_NEAR(left.x, -1.0f, 1e-3f);
}

TEST_F(GameCameraTest, EveryDesktopKeyAndItsGamepadButtonHoldTheirSlot) {
    struct Case {
        KeyCode key, pad;
        InputType slot;
    };
    const Case cases[] = {
        {KeyCode::Space, KeyCode::JoystickButton0, InputType::Jump},
        {KeyCode::LeftShift, KeyCode::JoystickButton8, InputType::Sprint},
        {KeyCode::C, KeyCode::JoystickButton1, InputType::Crouch},
        {KeyCode::F, KeyCode::JoystickButton3, InputType::Fly},
        {KeyCode::E, KeyCode::JoystickButton10, InputType::Action},
        {KeyCode::R, KeyCode::JoystickButton6, InputType::Reset},
        {KeyCode::Q, KeyCode::JoystickButton2, InputType::ShootRope},
        {KeyCode::Mouse0, KeyCode::JoystickButton5, InputType::Fire},
        {KeyCode::Mouse1, KeyCode::JoystickButton4, InputType::Aim},
        {KeyCode::LeftControl, KeyCode::JoystickButton9, InputType::Walk},
    };
    for (const Case& c : cases) {
        for (KeyCode k : {c.key, c.pad}) {
            Play(InputScript().KeyDown(k));
            Frames(1);
            EXPECT_TRUE(hub->GetInput(c.slot, false)) << Engine::KeyCodeName(k);
            Play(InputScript().KeyUp(k));
            Frames(1);
            EXPECT_FALSE(hub->GetInput(c.slot, true)) << Engine::KeyCodeName(k);
        }
    }
}

// Debug builds: F9 opens the start mode's parameter window, drawn in the frame's GUI pass.
TEST_F(GameCameraTest, TheLiveWindowOpensWithF9InDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the window is drawn in debug builds only";
#else
    // The start mode is the hero's view on foot.
    auto* start = CameraManager::Instance()->GetCurrentCameraMode();
    ASSERT_NE(start, nullptr);
    Press(KeyCode::F9);
    EXPECT_TRUE(start->EnableLiveGUI);
    EXPECT_TRUE(start->Configuration()->LiveGUIEnabled());
    ImGuiWindow* window = ImGui::FindWindowByName("Live GUI###0");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->WasActive);
    EXPECT_NEAR(window->Pos.x, 1280.0f - 400.0f - 10.0f, 0.5f) << "top right, 10 px in";
    EXPECT_NEAR(window->Pos.y, 10.0f, 0.5f);
    EXPECT_NEAR(window->Size.y, 720.0f, 0.5f) << "no taller than the screen";
    Press(KeyCode::F9);
    EXPECT_FALSE(start->Configuration()->LiveGUIEnabled());
    EXPECT_FALSE(window->WasActive);
#endif
}

}  // namespace
