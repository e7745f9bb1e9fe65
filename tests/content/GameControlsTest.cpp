// The game scene's on-screen controls as a player meets them: hidden on a desktop until a finger
// touches the screen or the switch asks for them, two thumbs walking and looking through the
// input hub while the keys still work, the panel of each vehicle kind, and a picture of each
// panel kind drawn for real with no display.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/GameControls.h"
#include "engine/device/Window.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/log/DangerIndicator.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "game/controls/touch/Wheel.h"
#include "tests/content/PictureFixture.h"

namespace {

using Engine::InputScript;
using Engine::Vector2;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;
using Game::Vehicle::VehicleType;

const std::string Root = "UI/Canvas/Game/Controls/";

class GameControlsTest : public Testing::FlowTest {
public:
    // The switch is class-wide: every test gets it back as it found it.
    struct SwitchGuard {
        bool saved = TouchControlsVisibility::ShowOnDesktop;
        ~SwitchGuard() { TouchControlsVisibility::ShowOnDesktop = saved; }
    } guard;

protected:
    void SetUp() override {
        FlowTest::SetUp();
        SettledDevice();
    }
    void StartGame(bool showControls) {
        TouchControlsVisibility::ShowOnDesktop = showControls;
        Start("Game");
        WaitUntilPlayable();
    }
    void Play(const InputScript& s) { Engine::InputSystem::Current()->Play(s); }
    static Engine::CanvasGroup& Group() {
        return *Find("UI/Canvas/Game/Controls")->GetComponent<Engine::CanvasGroup>();
    }
    static Vector2 Centre(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? CentreOf(*o) : Vector2(0.0f);
    }
    static bool MouseButtonsBound() {
        for (const Engine::InputAxis& a : Engine::InputSystem::Current()->Axes())
            for (Engine::KeyCode k : {a.PositiveButton, a.AltPositiveButton})
                if (k == Engine::KeyCode::Mouse0 || k == Engine::KeyCode::Mouse1) return true;
        return false;
    }
};

TEST_F(GameControlsTest, OnADesktopTheyWaitForAFinger) {
    StartGame(false);
    EXPECT_EQ(ControlsPanelManager::Instance(),
              Find("UI/Canvas/Game/Controls")->GetComponent<ControlsPanelManager>());
    EXPECT_EQ(Group().Alpha, 0.0f);
    EXPECT_FALSE(Group().BlocksRaycasts);
    EXPECT_FALSE(TouchControlsVisibility::Shown());
    // The mouse standing in for a finger is no touch of the screen.
    Engine::Input::SetSimulateTouchWithMouse(true);
    Play(InputScript().MouseMove({200, 200}).MouseDown(0).AtFrame(1).MouseUp(0));
    Frames(3);
    EXPECT_FALSE(TouchControlsVisibility::Shown());
    EXPECT_TRUE(MouseButtonsBound());

    Tap(Vector2{640, 500});
    EXPECT_TRUE(TouchControlsVisibility::Shown());
    EXPECT_EQ(Group().Alpha, 1.0f);
    EXPECT_TRUE(Group().BlocksRaycasts);
    EXPECT_FALSE(MouseButtonsBound()) << "a click on the stick would also fire";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, ""), 0);
}

TEST_F(GameControlsTest, TheSwitchShowsThemFromTheStart) {
    StartGame(true);
    EXPECT_TRUE(TouchControlsVisibility::Shown());
    EXPECT_EQ(Group().Alpha, 1.0f);
    EXPECT_TRUE(Shown(Root + Content::Scenes::HeroPanel + "/Walk"));
    EXPECT_FALSE(Shown(Root + Content::Scenes::HeroPanel + "/Fly"));
    // The arrows and Enter stay the hero's: no button under the thumbs takes the focus.
    Press(Engine::KeyCode::RightArrow);
    Press(Engine::KeyCode::Return);
    EXPECT_EQ(Engine::UISystem::Current()->Focused(), nullptr);
    EXPECT_FALSE(Engine::VirtualInput::GetButton("Jump"));
}

// The left thumb walks while the right one turns the view, both at once, into the hub's slots;
// let go, nothing stays pushed, and the keys drive the same slots beside the shown controls.
TEST_F(GameControlsTest, TwoThumbsWalkAndLookWhileTheKeysStillWork) {
    StartGame(true);
    InputManager* hub = InputManager::Instance();
    ASSERT_NE(hub, nullptr);
    const Vector2 stick = Centre(Root + "Character/Walk/MoveZone/Base");
    const Vector2 look{650, 450};
    // 40 pixels are 60 canvas units at this screen's height: 0.6 of the stick's range.
    InputScript s;
    s.AtFrame(0).PointerDown(0, stick).PointerDown(1, look);
    s.AtFrame(1).PointerMove(0, stick + Vector2(0, 40));
    for (int i = 1; i <= 12; ++i) s.AtFrame(i).PointerMove(1, look + Vector2(8.0f * i, 0));
    Play(s);
    Frames(12);
    EXPECT_NEAR(Engine::VirtualInput::GetAxis("Vertical"), 0.6f, 1e-3f);
    EXPECT_NEAR(hub->GetInput(InputType::Move, Vector2(-9)).y, 0.6f, 1e-2f);
    EXPECT_NEAR(hub->GetInput(InputType::Rotate, Vector2(-9)).x, 8.0f / 1280.0f, 1e-5f);
    Play(InputScript().PointerUp(0).PointerUp(1));
    Frames(12);
    EXPECT_EQ(hub->GetInput(InputType::Move, Vector2(-9)), Vector2(0.0f));
    EXPECT_EQ(hub->GetInput(InputType::Rotate, Vector2(-9)), Vector2(0.0f));

    Play(InputScript().KeyDown(Engine::KeyCode::W));
    Seconds(0.5f);
    EXPECT_NEAR(hub->GetInput(InputType::Move, Vector2(-9)).y, 1.0f, 1e-3f);
    Play(InputScript().KeyUp(Engine::KeyCode::W));
    Frames(1);
}

// Each drivable kind has its own panel; boats and planes keep the shown one; the two-wheelers
// show their get-out button once the rider sits.
TEST_F(GameControlsTest, ThePanelFollowsTheVehicleKind) {
    StartGame(true);
    using namespace Content::Scenes;
    const std::pair<VehicleType, const char*> kinds[] = {
        {VehicleType::Car, CarPanel},       {VehicleType::Motorbike, MotoPanel},
        {VehicleType::Bicycle, BikePanel},  {VehicleType::Tank, TankPanel},
        {VehicleType::Copter, CopterPanel}, {VehicleType::Mech, MechPanel},
        {VehicleType::Boat, MechPanel},     {VehicleType::Plane, MechPanel}};
    const char* panels[] = {HeroPanel, CarPanel,    MotoPanel, BikePanel,
                            TankPanel, CopterPanel, MechPanel};
    for (auto [kind, panel] : kinds) {
        Controls::SetControlsByVehicle(kind);
        Frames(1);
        for (const char* p : panels)
            EXPECT_EQ(Shown(Root + p), std::string(p) == panel) << p << " for " << panel;
    }
    Controls::SetControlsByVehicle(VehicleType::Motorbike);
    Seconds(1.0f);
    EXPECT_FALSE(Shown(Root + MotoPanel + "/GetOutButton"));
    Seconds(0.4f);
    EXPECT_TRUE(Shown(Root + MotoPanel + "/GetOutButton"));
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    Frames(1);
    EXPECT_TRUE(Shown(Root + HeroPanel + "/Fly"));
    EXPECT_FALSE(Shown(Root + HeroPanel + "/Walk"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, ""), 0);
}

// The car's wheel under a finger steers, and the pedals drive, through the same axes as the keys.
TEST_F(GameControlsTest, TheCarIsSteeredByTheWheelAndDrivenByThePedals) {
    StartGame(true);
    Controls::SetControlsByVehicle(VehicleType::Car);
    Frames(15);
    Engine::SceneObject* image = Find(Root + "Car/WheelZone/WheelImage");
    ASSERT_NE(image, nullptr);
    const Vector2 wheel = CentreOf(*image);
    // On the rim, so that the wheel stays where it is under the finger.
    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(image->GetTransform()).GetWorldCorners(c);
    const float r = 0.5f * (c[1].y - c[0].y);
    InputScript s;
    s.PointerDown(0, wheel + Vector2(r, 0)).PointerDown(1, Centre(Root + "Car/GasPedal"));
    for (int i = 1; i <= 8; ++i) {
        const float a = -10.0f * i * Engine::Mathf::Deg2Rad;
        s.AtFrame(i).PointerMove(0, wheel + r * Vector2(std::cos(a), std::sin(a)));
    }
    Play(s);
    Frames(9);
    // Turned clockwise, to the right: the car steers right.
    EXPECT_NEAR(Engine::VirtualInput::GetAxis("Horizontal"), 80.0f / 540.0f, 1e-3f);
    EXPECT_EQ(Engine::VirtualInput::GetAxis("Vertical"), 1.0f);
    Play(InputScript().PointerUp(0).PointerUp(1));
    Frames(1);
    EXPECT_EQ(Engine::VirtualInput::GetAxis("Vertical"), 0.0f);
    Seconds(2.0f);
    const float back = Engine::VirtualInput::GetAxis("Horizontal");
    EXPECT_GT(back, 0.0f);
    EXPECT_LT(back, 80.0f / 540.0f * 0.5f) << "gliding back to the centre";
}

// ---------------------------------------------------------------------------------------------
// Pictures of every panel kind

// The pictures run the game's flow as the other tests do, drawn.
class GameControlsPictures : public Testing::PictureTest {
protected:
    GameControlsTest::SwitchGuard guard;

    void StartGame() {
        SettledDevice();
        TouchControlsVisibility::ShowOnDesktop = true;
        Start("Game", false);
        WaitUntilPlayable();
    }
    void Play(const InputScript& s) { Engine::InputSystem::Current()->Play(s); }
    static Vector2 Centre(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? CentreOf(*o) : Vector2(0.0f);
    }
    // A thumb or a lit mark: near white.
    void ExpectLight(const char* what, Vector2 at) const {
        Expect(what, at, [](Testing::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    }
    // The fire buttons' and reload rings' amber.
    void ExpectAmber(const char* what, Vector2 at) const {
        Expect(what, at,
               [](Testing::Pixel p) { return p.r > 180 && p.g > 110 && p.g < 200 && p.b < 90; });
    }
    // A point on the edge of a round element, a little right of straight up from its centre
    // (where a ring filled clockwise from the top begins).
    static Vector2 TopEdge(const std::string& path, float inset) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        Engine::Vector3 c[4];
        static_cast<Engine::RectTransform&>(o->GetTransform()).GetWorldCorners(c);
        return {0.5f * (c[0].x + c[2].x) + 6.0f, c[1].y - inset};
    }
    void Switch(ControlsType type, int frames = 20) {
        Controls::SetControlsSubPanel(type, 0);
        Frames(frames);
    }
};

TEST_F(GameControlsPictures, EveryPanelKindIsDrawn) {
    StartGame();
    Engine::Window* window = world->GetSystem<Engine::Window>();
    ASSERT_TRUE(window && window->IsOpen()) << (window ? window->Error() : "no window");
    Frames(20);

    // Walking: the left thumb holds the stick pushed up and right, the right one aims and fires.
    const Vector2 stick = Centre(Root + "Character/Walk/MoveZone/Base");
    const Vector2 fire = Centre(Root + "Character/Walk/FireButton");
    Play(InputScript()
             .PointerDown(0, stick + Vector2(-60, 20))
             .PointerDown(1, fire)
             .AtFrame(1)
             .PointerMove(0, stick + Vector2(-20, 60))
             .PointerMove(1, fire + Vector2(-30, 50)));
    Frames(4);
    Shoot("walk.png");
    ExpectLight("the stick's thumb", Centre(Root + "Character/Walk/MoveZone/Thumb"));
    ExpectAmber("the fire button's ring", TopEdge(Root + "Character/Walk/FireButton", 2.0f));
    Play(InputScript().PointerUp(0).PointerUp(1));
    Frames(2);

    // Flying too high, over the ceiling above the city's towers, with the hero's warning and a
    // message of the log over it.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    auto* hero = Game::Character::CharacterController::PlayerManager::Instance()->Player.Get();
    hero->rigidbody->SetIsKinematic(true);
    hero->GetTransform().SetPosition({0.0f, 240.0f, 2.0f});
    hero->defMoveState = Game::Character::CharacterController::Player::MoveState::Fly;
    InGameLogManager::Instance().RegisterNewMessage(MessageType::Experience, "120");
    Frames(20);
    Shoot("fly.png");
    EXPECT_TRUE(Shown("UI/Canvas/Game/DangerPanel"));
    EXPECT_EQ(Find("UI/Canvas/Game/DangerPanel/Text")->GetComponent<Engine::Text>()->GetText(),
              "You are too hight. \xD0\xA1ome down!");
    ExpectAmber("the fire button's ring", TopEdge(Root + "Character/Fly/FireButton", 2.0f));
    // Two messages of one moment come one after the other and the first has risen clear of the
    // second.
    InGameLogManager& messages = InGameLogManager::Instance();
    messages.RegisterNewMessage(MessageType::SitInCar, "Cervo");
    messages.RegisterNewMessage(MessageType::Money, "50");
    Frames(60);
    const auto& shown = messages.ShownMessages();
    ASSERT_GE(shown.size(), 2u);
    const auto y = [](const Engine::Text* t) {
        return t->GetSceneObject().GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_GE(y(shown[shown.size() - 2].Get()) - y(shown.back().Get()), 60.0f);
    hero->defMoveState = Game::Character::CharacterController::Player::MoveState::Default;
    hero->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    hero->rigidbody->SetIsKinematic(false);
    // Out of the flight he takes his walking panel back in his next frame; only then the car's.
    Frames(2);
    ASSERT_TRUE(Shown(Root + "Character/Walk"));

    // The car with its wheel turned a quarter to the left under a finger.
    Switch(ControlsType::Car);
    ASSERT_TRUE(Shown(Root + "Car/WheelZone/WheelImage"));
    const Vector2 wheel = Centre(Root + "Car/WheelZone/WheelImage");
    InputScript turn;
    turn.PointerDown(0, wheel + Vector2(0, -140));
    for (int i = 1; i <= 8; ++i) {
        const float a = (-90.0f + 10.0f * i) * Engine::Mathf::Deg2Rad;
        turn.AtFrame(i).PointerMove(0, wheel + 140.0f * Vector2(std::cos(a), std::sin(a)));
    }
    Play(turn);
    Frames(9);
    Shoot("car.png");
    EXPECT_GT(Find(Root + "Car/WheelZone")->GetComponent<Wheel>()->CurrentAngle(), 60.0f)
        << "turned counter-clockwise under the finger";
    EXPECT_LT(Engine::VirtualInput::GetAxis("Horizontal"), -0.1f) << "the car steers left";
    Play(InputScript().PointerUp(0));
    Frames(2);

    struct Kind {
        ControlsType type;
        const char* picture;
    };
    for (const Kind& k :
         {Kind{ControlsType::Moto, "moto.png"}, Kind{ControlsType::Bike, "bike.png"},
          Kind{ControlsType::Copter, "copter.png"}}) {
        Switch(k.type, 100);
        Shoot(k.picture);
    }
    ExpectLight("the climb stick's thumb", Centre(Root + "Copter/ClimbZone/Thumb"));

    Switch(ControlsType::Tank, 140);
    TankControlPanel::Instance().ReloadIndicator->FillAmount = 0.35f;
    Frames(2);
    Shoot("tank.png");
    ExpectAmber("the reload ring", TopEdge(Root + "Tank/ReloadIndicator", 5.0f));

    Switch(ControlsType::Mech, 160);
    MechControlPanel::Instance().EnableToSideRotationButtons();
    MechControlPanel::Instance().ReloadIndicator->FillAmount = 0.7f;
    Frames(2);
    Shoot("mech.png");
    EXPECT_TRUE(Shown(Root + "Mech/RotateLeft"));
    EXPECT_TRUE(Shown(Root + "Mech/GetOutButton"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, ""), 0);
}

}  // namespace
