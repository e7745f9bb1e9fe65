// A body switch in the game scene as a player meets it: the developers' BODY button puts the hero
// in another body, every button of the on-screen controls still reaches that body through the
// input hub, the camera follows it, and HERO brings the hero back with the same buttons. Drawn
// for real, the switched body is kept in the folder named by OVERCITY_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/GamePlayer.h"
#include "engine/core/Template.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "tests/content/PictureFixture.h"
#include "tests/support/Restore.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerManager;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

const std::string Walk = "UI/Canvas/Game/Controls/Character/Walk/";

class PlayerSetupSceneTest : public Testing::PictureTest {
protected:
    // The on-screen controls' switch is class-wide.
    Testing::Restore<bool> showControls{TouchControlsVisibility::ShowOnDesktop};

    void Play(bool headless) {
        TouchControlsVisibility::ShowOnDesktop = true;
        SettledDevice();
        Start("Game", headless);
        WaitUntilPlayable();
        players = PlayerManager::Instance();
        ASSERT_NE(players, nullptr);
        hero = players->Player.Get();
        ASSERT_NE(hero, nullptr);
        Seconds(1.0f);
    }
    // Holds the button down for a few frames: what the hub's slot reads meanwhile.
    bool Holding(const std::string& button, InputType slot) {
        SceneObject* o = Find(Walk + button);
        EXPECT_NE(o, nullptr) << button;
        if (!o || !o->ActiveInHierarchy()) return false;
        InputScript s;
        s.AtFrame(0).PointerDown(3, CentreOf(*o));
        InputSystem::Current()->Play(s);
        Frames(3);
        const bool held = InputManager::Instance()->GetInput(slot, false);
        InputSystem::Current()->Play(InputScript().PointerUp(3));
        Frames(3);
        EXPECT_FALSE(InputManager::Instance()->GetInput(slot, true)) << button << " let go";
        return held;
    }
    // Every button of the walking controls reaches the body through its slot, the jump button
    // lifts the body off the street, and the fly button, last, takes it into flight.
    void EveryButtonWorks(Player& body) {
        const std::pair<const char*, InputType> buttons[] = {
            {"SprintButton", InputType::Sprint},   {"JabButton", InputType::MeleeArm},
            {"CrossButton", InputType::MeleeFoot}, {"CrouchButton", InputType::Crouch},
            {"RopeButton", InputType::ShootRope},  {"ActionButton", InputType::Action},
            {"JumpButton", InputType::Jump}};
        for (auto [button, slot] : buttons) {
            EXPECT_TRUE(Shown(Walk + button)) << button;
            EXPECT_TRUE(Holding(button, slot)) << button;
        }
        Seconds(1.5f);
        const float ground = body.GetTransform().Position().y;
        SceneObject* jump = Find(Walk + "JumpButton");
        ASSERT_NE(jump, nullptr);
        InputSystem::Current()->Play(InputScript().PointerDown(3, CentreOf(*jump)));
        float highest = ground;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            highest = std::max(highest, body.GetTransform().Position().y);
        }
        InputSystem::Current()->Play(InputScript().PointerUp(3));
        Frames(2);
        EXPECT_GT(highest, ground + 0.5f) << body.GetSceneObject().Name() << " jumps";
        // Up: the flying controls take the walking ones' place; then down again with the land
        // button once its cooldown is over.
        Seconds(1.0f);
        EXPECT_TRUE(Shown(Walk + "FlyButton"));
        Holding("FlyButton", InputType::Fly);
        EXPECT_TRUE(body.IsFlying()) << body.GetSceneObject().Name() << " flies";
        Seconds(1.2f);
        SceneObject* land = Find("UI/Canvas/Game/Controls/Character/Fly/FlyButton");
        ASSERT_TRUE(land && land->ActiveInHierarchy());
        InputSystem::Current()->Play(InputScript().PointerDown(3, CentreOf(*land)));
        Seconds(0.2f);
        InputSystem::Current()->Play(InputScript().PointerUp(3));
        Seconds(1.5f);
        EXPECT_FALSE(body.IsFlying()) << body.GetSceneObject().Name() << " lands";
        // The rig follows the body.
        const CameraManager* rig = CameraManager::Instance();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->CameraTarget.Get(), &body.GetTransform());
    }
    void SwitchBody() {
#ifdef NDEBUG
        players->SwitchPlayer(*Template::Get(Content::Scenes::HeroInRedTemplate));
        Frames(2);
#else
        Tap("PlayerHUD/CheatPanel/SwitchBody");
#endif
    }

    PlayerManager* players = nullptr;
    Player* hero = nullptr;
};

TEST_F(PlayerSetupSceneTest, ABodySwitchKeepsEveryButtonWorking) {
    Play(true);
    SwitchBody();
    Player* body = players->Player.Get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body, hero);
    EXPECT_FALSE(hero->GetSceneObject().ActiveSelf());
    auto* driver = body->GetComponent<Game::Character::CharacterController::AnimationController>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->SprintButton.Get(), Find(Walk + "SprintButton")) << "handed on";
    EXPECT_EQ(driver->FlyInputs[0].Get(), Find(Walk + "FlyButton"));
    EveryButtonWorks(*body);

#ifndef NDEBUG
    Tap("PlayerHUD/CheatPanel/ResetBody");
#else
    players->ResetPlayer();
    Frames(2);
#endif
    ASSERT_EQ(players->Player.Get(), hero);
    EveryButtonWorks(*hero);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception, ""), 0);
}

// The switched body on the street, drawn: its red suit in the middle of the view, under the
// on-screen controls.
TEST_F(PlayerSetupSceneTest, TheSwitchedBodyIsSeenInItsRedSuit) {
    Play(false);
    SwitchBody();
    Seconds(1.5f);
    Player* body = players->Player.Get();
    ASSERT_NE(body, nullptr);
    Shoot("body-switch.png");
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 chest =
        camera->WorldToScreenPoint(body->GetTransform().Position() + Vector3(0.0f, 1.3f, 0.0f));
    int red = 0;
    for (int dx = -12; dx <= 12; dx += 4)
        for (int dy = -12; dy <= 12; dy += 4) {
            const Testing::Pixel p = At({chest.x + dx, chest.y + dy});
            red += p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b;
        }
    EXPECT_GT(red, 10) << "the red suit at " << chest.x << "," << chest.y;
    Expect("the jump button's ring", RectPoint(Walk + "JumpButton", 0.5f, 0.98f),
           [](Testing::Pixel p) { return p.r > 140 && p.g > 140 && p.b > 140; });
}

}  // namespace
