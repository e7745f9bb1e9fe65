// The game canvas's on-screen controls. Sizes are canvas units of the 1920 x 1080 reference,
// scaled by the screen's height: the left thumb steers from the lower left, the right thumb
// works the buttons fanned round the lower right corner, each at least 120 units across.
//
// Sections: the look of the controls; sticks, pads, buttons and pedals; the panels; the root.
#include "content/scenes/GameControls.h"

#include <string>
#include <vector>

#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ButtonHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/log/DangerIndicator.h"
#include "game/controls/panels/BikeControlPanel.h"
#include "game/controls/panels/CarControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/HelicopterControlPanel.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/controls/panels/SubCharacterPanel.h"
#include "game/controls/panels/SubPanelsController.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/controls/touch/ButtonOnDown.h"
#include "game/controls/touch/ButtonOnUp.h"
#include "game/controls/touch/ControlButtonManager.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/LookControlsSwitcher.h"
#include "game/controls/touch/TouchControlsVisibility.h"
#include "game/controls/touch/TouchPad.h"
#include "game/controls/touch/Wheel.h"
#include "game/core/menu/MenuPanelManager.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector2;

// ---------------------------------------------------------------------------------------------
// The look of the controls: dark glass faces with light rings, over any part of the city

namespace Look {
constexpr Color Face{0.04f, 0.06f, 0.11f, 0.42f};
constexpr Color Ring{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color Thumb{1.0f, 1.0f, 1.0f, 0.82f};
constexpr Color Text{1.0f, 1.0f, 1.0f, 0.94f};
constexpr Color Fire{0.961f, 0.698f, 0.090f, 0.9f};
constexpr Color FireFace{0.35f, 0.22f, 0.02f, 0.45f};
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float RingWidth = 5.0f;
constexpr int LabelSize = 30;
// Get-in animations of the kinds, seconds: no getting out before the rider sits.
constexpr float BikeGetIn = 1.2f;
constexpr float TankGetIn = 2.0f;
constexpr float MechGetIn = 2.5f;
}  // namespace Look

// Where the buttons of the lower right corner sit: their centres from that corner.
Place Corner(float x, float y, float size) {
    return Place::At({1.0f, 0.0f}, {x, y}, {size, size});
}

Disc* Round(const std::string& name, Transform& parent, const Place& place, const Color& fill,
            const Color& ring, bool takesFingers) {
    auto* disc = Node(name, parent, place)->AddComponent<Disc>();
    disc->SetColor(fill);
    disc->Outline = ring;
    disc->OutlineWidth = Look::RingWidth;
    disc->RaycastTarget = takesFingers;
    return disc;
}

void Caption(Transform& face, const std::string& text, int size = Look::LabelSize) {
    Label("Label", face, Place::Fill(), text, size, Look::Text);
}

// A part of the screen that takes fingers and draws nothing.
SceneObject* Zone(const std::string& name, Transform& parent, const Place& place) {
    SceneObject* zone = Node(name, parent, place);
    zone->AddComponent<Engine::Image>()->SetColor(Look::Clear);
    return zone;
}

// Components added while the object is off wake once their fields are set.
template <typename T, typename F>
T* Add(SceneObject& o, F&& setUp) {
    const bool active = o.ActiveSelf();
    o.SetActive(false);
    T* c = o.AddComponent<T>();
    setUp(*c);
    o.SetActive(active);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Sticks, pads, buttons and pedals

struct StickAxes {
    AxisOption use = AxisOption::Both;
    const char* horizontal = "Horizontal";
    const char* vertical = "Vertical";
};

// A floating stick over a zone: it rests at `rest` (from the zone's lower left corner, or lower
// right with `fromRight`) and jumps to wherever the thumb lands in the zone.
Joystick* Stick(const std::string& name, Transform& panel, const Place& zonePlace, Vector2 rest,
                StickAxes axes, bool fromRight = false) {
    SceneObject* zone = Zone(name, panel, zonePlace);
    const Vector2 corner{fromRight ? 1.0f : 0.0f, 0.0f};
    Disc* base = Round("Base", zone->GetTransform(), Place::At(corner, rest, {260.0f, 260.0f}),
                       Look::Face, Look::Ring, false);
    Disc* thumb = Round("Thumb", zone->GetTransform(), Place::At(corner, rest, {120.0f, 120.0f}),
                        Look::Thumb, Look::Clear, false);
    return Add<Joystick>(*zone, [&](Joystick& s) {
        s.Base = &base->GetRectTransform();
        s.Thumb = &thumb->GetRectTransform();
        s.axesToUse = axes.use;
        s.horizontalAxisName = axes.horizontal;
        s.verticalAxisName = axes.vertical;
    });
}

// The look pad: the camera turns with the finger's drag anywhere in its zone.
TouchPad* LookPad(Transform& panel, const Place& zonePlace) {
    return Add<TouchPad>(*Zone("LookZone", panel, zonePlace), [](TouchPad& p) {
        p.HorizontalAxisName = "Horizontal_R";
        p.VerticalAxisName = "Vertical_R";
    });
}

// A round button that holds the named virtual button while a finger presses it.
SceneObject* HoldButton(const std::string& name, Transform& panel, const Place& place,
                        const std::string& caption, const char* virtualButton,
                        const Color& ring = Look::Ring) {
    Disc* face = Round(name, panel, place, Look::Face, ring, true);
    SceneObject& o = face->GetSceneObject();
    PressTints(*o.AddComponent<Engine::Button>());
    auto* handler = o.AddComponent<Engine::ButtonHandler>();
    handler->Name = virtualButton;
    o.AddComponent<ButtonOnDown>()->OnDownEvents.Add(
        Engine::Callback<>::Of(handler, &Engine::ButtonHandler::SetDownState));
    o.AddComponent<ButtonOnUp>()->OnUpEvents.Add(
        Engine::Callback<>::Of(handler, &Engine::ButtonHandler::SetUpState));
    Caption(face->GetTransform(), caption);
    return &o;
}

// A round button for a click bound by the services that own it (getting in and out).
SceneObject* ClickButton(const std::string& name, Transform& panel, const Place& place,
                         const std::string& caption) {
    Disc* face = Round(name, panel, place, Look::Face, Look::Ring, true);
    PressTints(*face->GetSceneObject().AddComponent<Engine::Button>());
    Caption(face->GetTransform(), caption);
    return &face->GetSceneObject();
}

SceneObject* GetOutButton(Transform& panel, bool shown) {
    SceneObject* o = ClickButton("GetOutButton", panel,
                                 Place::At({1.0f, 1.0f}, {-100.0f, -270.0f}, {140, 140}), "EXIT");
    o->SetActive(shown);
    return o;
}

// The ring round a gun's button that the gun fills as it reloads.
Engine::Image* ReloadRing(Transform& panel, const Place& buttonPlace) {
    Place ring = buttonPlace;
    ring.Size += Vector2(44.0f);
    auto* image = Node("ReloadIndicator", panel, ring)->AddComponent<Engine::Image>();
    image->SetSprite(RingSprite());
    image->SetColor(Look::Fire);
    image->Type = Engine::ImageType::Filled;
    image->Method = Engine::FillMethod::Radial360;
    image->FillOrigin = 2;
    image->FillAmount = 1.0f;
    image->RaycastTarget = false;
    return image;
}

// The fire button: held, it aims and fires, and the same finger turns the view through the aim
// stick it switches on (its ring shows under the finger) while the look pad rests.
JoyPad* FireButton(Transform& panel, const Place& place) {
    Disc* face = Round("FireButton", panel, place, Look::FireFace, Look::Fire, true);
    SceneObject& o = face->GetSceneObject();
    Label("Label", face->GetTransform(), Place::Fill({0, 0, 0, 130}), "FIRE", 26, Look::Text);
    Disc* base =
        Round("AimBase", panel,
              {place.AnchorMin, place.AnchorMax, place.Pivot, place.Position, {90.0f, 90.0f}},
              Look::Clear, Look::Fire, false);
    Disc* thumb =
        Round("AimThumb", panel,
              {place.AnchorMin, place.AnchorMax, place.Pivot, place.Position, {36.0f, 36.0f}},
              Look::Clear, Look::Thumb, false);
    o.SetActive(false);
    auto* aim = o.AddComponent<JoyPad>();
    aim->Base = &base->GetRectTransform();
    aim->Thumb = &thumb->GetRectTransform();
    aim->PadControlStyle = ControlStyle::Look;
    aim->UseJoy = false;
    aim->HorizontalAxisName = "Horizontal_R";
    aim->VerticalAxisName = "Vertical_R";
    aim->SetEnabled(false);
    o.AddComponent<Engine::ButtonHandler>();
    o.AddComponent<LookControlsSwitcher>();
    o.SetActive(true);
    return aim;
}

// Gas and brake: the pedal axis is 1 while the gas is held and -1 while the brake is.
ControlButtonManager* AddPedals(Transform& panel) {
    auto* writer = Node("Pedals", panel, Place::Fill())->AddComponent<ControlButtonManager>();
    struct Pedal {
        const char* name;
        const char* caption;
        Place place;
        float value;
    };
    const Pedal pedals[] = {
        {"GasPedal", "GAS", Place::At({1.0f, 0.0f}, {-180.0f, 250.0f}, {180.0f, 320.0f}), 1.0f},
        {"BrakePedal", "BRAKE", Place::At({1.0f, 0.0f}, {-420.0f, 200.0f}, {180.0f, 220.0f}),
         -1.0f},
    };
    for (const Pedal& p : pedals) {
        RoundedBox* face = Box(p.name, panel, p.place, Look::Face, 30.0f);
        face->Outline = Look::Ring;
        face->OutlineWidth = Look::RingWidth;
        SceneObject& o = face->GetSceneObject();
        PressTints(*o.AddComponent<Engine::Button>());
        const float value = p.value;
        o.AddComponent<ButtonOnDown>()->OnDownEvents.Add(
            Engine::Callback<>(writer, [writer, value] { writer->SetAxis(value); }));
        o.AddComponent<ButtonOnUp>()->OnUpEvents.Add(
            Engine::Callback<>(writer, [writer] { writer->SetAxis(0.0f); }));
        Caption(face->GetTransform(), p.caption);
    }
    return writer;
}

// ---------------------------------------------------------------------------------------------
// The panels

const Place LeftZone{{0.0f, 0.0f}, {0.38f, 0.8f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
const Place RightZone{{0.38f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
const Vector2 LeftRest{330.0f, 300.0f};

struct HeroWidgets {
    JoyPad* aim;
    TouchPad* look;
    Joystick* move;
};

// The hero's three widgets: the look pad behind everything, the move stick, the fire button.
HeroWidgets AddHeroWidgets(Transform& panel, const Place& fire) {
    HeroWidgets w{};
    w.look = LookPad(panel, RightZone);
    w.move = Stick("MoveZone", panel, LeftZone, LeftRest, {});
    w.aim = FireButton(panel, fire);
    return w;
}

SubCharacterPanel* HeroSubPanel(const char* name, Transform& hero, bool flying) {
    SceneObject* o = Node(name, hero, Place::Fill());
    o->SetActive(!flying);
    Transform& p = o->GetTransform();
    const HeroWidgets w = AddHeroWidgets(p, Corner(-470.0f, 170.0f, 190.0f));
    if (flying) {
        HoldButton("SprintButton", p, Corner(-200.0f, 200.0f, 210.0f), "BOOST", "Sprint");
        HoldButton("FlyButton", p, Corner(-200.0f, 450.0f, 150.0f), "LAND", "Fly");
        HoldButton("JabButton", p, Corner(-450.0f, 410.0f, 130.0f), "PUNCH", "Jab");
    } else {
        HoldButton("JumpButton", p, Corner(-200.0f, 200.0f, 210.0f), "JUMP", "Jump");
        HoldButton("SprintButton", p, Corner(-200.0f, 450.0f, 150.0f), "RUN", "Sprint");
        HoldButton("JabButton", p, Corner(-450.0f, 410.0f, 130.0f), "PUNCH", "Jab");
        HoldButton("CrossButton", p, Corner(-650.0f, 320.0f, 130.0f), "KICK", "Cross");
        HoldButton("CrouchButton", p, Corner(-690.0f, 120.0f, 120.0f), "DUCK", "Crouch");
        HoldButton("RopeButton", p, Corner(-200.0f, 660.0f, 130.0f), "ROPE", "ShootRope");
        HoldButton("FlyButton", p, Corner(-390.0f, 610.0f, 130.0f), "FLY", "Fly");
        HoldButton("ActionButton", p, Corner(-590.0f, 540.0f, 120.0f), "USE", "Action");
        // The powers show them while they can act.
        HoldButton("TelekinesisButton", p, Corner(-780.0f, 760.0f, 120.0f), "LIFT", "Telekinesis")
            ->SetActive(false);
        HoldButton("SuperKickButton", p, Corner(-590.0f, 760.0f, 130.0f), "SMASH", "SuperKick")
            ->SetActive(false);
        HoldButton("LaserEyesButton", p, Corner(-780.0f, 560.0f, 120.0f), "EYES", "LaserEyes");
    }
    return Add<SubCharacterPanel>(*o, [&](SubCharacterPanel& panel) {
        panel.ControlsType = ControlsType::Character;
        panel.AimJoystick = w.aim;
        panel.RotatePad = w.look;
        panel.MoveJoystick = w.move;
    });
}

// A full-screen panel opened by the panel switcher's "Open" flag, fading in when shown. Not a
// focus scope: the keys and the gamepad drive the hero, not the buttons under the thumbs.
Engine::Animator* ControlsPanel(const std::string& name, Transform& controls) {
    SceneObject* o = Node(name, controls, Place::Fill());
    o->AddComponent<Engine::CanvasGroup>();
    o->AddComponent<PanelFade>();
    auto* animator = o->AddComponent<Engine::Animator>();
    animator->SetController(PanelController());
    o->SetActive(false);
    return animator;
}

template <typename T>
T* PanelOf(const char* name, Transform& controls, ControlsType type) {
    SceneObject& o = ControlsPanel(name, controls)->GetSceneObject();
    return Add<T>(o, [type](T& panel) { panel.ControlsType = type; });
}

// The hero: walking (0) and flying (1), and the get-in button the vehicles near it show.
Engine::Animator* AddHeroPanel(Transform& controls) {
    Engine::Animator* animator = ControlsPanel(HeroPanel, controls);
    SceneObject& o = animator->GetSceneObject();
    Transform& p = o.GetTransform();
    SubCharacterPanel* walk = HeroSubPanel("Walk", p, false);
    SubCharacterPanel* fly = HeroSubPanel("Fly", p, true);
    ClickButton("GetInButton", p, Corner(-390.0f, 830.0f, 140.0f), "ENTER")->SetActive(false);
    Add<SubPanelsController>(o, [&](SubPanelsController& c) {
        c.ControlsType = ControlsType::Character;
        c.ControlPanels = {&walk->GetSceneObject(), &fly->GetSceneObject()};
    });
    o.SetActive(true);
    return animator;
}

// The car: the wheel under the left thumb, pedals under the right one, the radio's two buttons.
void AddCarPanel(Transform& controls) {
    auto* panel = PanelOf<CarControlPanel>(CarPanel, controls, ControlsType::Car);
    Transform& p = panel->GetTransform();
    SceneObject* zone =
        Zone("WheelZone", p, {{0.0f, 0.0f}, {0.45f, 0.85f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* face = Node("WheelImage", zone->GetTransform(),
                      Place::At({0.0f, 0.0f}, {360.0f, 340.0f}, {460.0f, 460.0f}))
                     ->AddComponent<WheelFace>();
    face->SetColor({0.1f, 0.12f, 0.16f, 0.78f});
    face->Mark = Look::Fire;
    face->RaycastTarget = false;
    Add<Wheel>(*zone, [face](Wheel& w) { w.WheelImage = &face->GetRectTransform(); });
    AddPedals(p);

    auto* radio = Node("RadioButtons", p, Place::Fill())->AddComponent<ControlButtonManager>();
    radio->AxisName = "Radio";
    const std::pair<const char*, float> stations[] = {{"<", -1.0f}, {">", 1.0f}};
    for (int i = 0; i < 2; ++i) {
        const float value = stations[i].second;
        Disc* button = Round(i == 0 ? "PrevStation" : "NextStation", p,
                             Place::At({0.0f, 1.0f}, {120.0f + 140.0f * i, -270.0f}, {110, 110}),
                             Look::Face, Look::Ring, true);
        SceneObject& o = button->GetSceneObject();
        PressTints(*o.AddComponent<Engine::Button>());
        o.AddComponent<ButtonOnDown>()->OnDownEvents.Add(
            Engine::Callback<>(radio, [radio, value] { radio->SetAxis(value); }));
        o.AddComponent<ButtonOnUp>()->OnUpEvents.Add(
            Engine::Callback<>(radio, [radio] { radio->SetAxis(0.0f); }));
        Caption(button->GetTransform(), stations[i].first, 44);
    }
    GetOutButton(p, true);
}

// Two-wheelers: one stick steers (left and right) and leans (up and down), pedals on the right;
// the bicycle jumps.
void AddTwoWheelerPanel(Transform& controls, const char* name, ControlsType type, bool jumps) {
    auto* panel = PanelOf<BikeControlPanel>(name, controls, type);
    Transform& p = panel->GetTransform();
    Joystick* steer =
        Stick("SteerZone", p, LeftZone, LeftRest, {AxisOption::Both, "Horizontal", "Lean"});
    ControlButtonManager* pedals = AddPedals(p);
    if (jumps) HoldButton("JumpButton", p, Corner(-420.0f, 480.0f, 150.0f), "JUMP", "Jump");
    panel->Joysticks = {steer};
    panel->ButtonManager = pedals;
    panel->GetOutButton = GetOutButton(p, false);
    panel->GetInAnimationLength = Look::BikeGetIn;
}

void AddTankPanel(Transform& controls) {
    auto* panel = PanelOf<TankControlPanel>(TankPanel, controls, ControlsType::Tank);
    Transform& p = panel->GetTransform();
    LookPad(p, RightZone);
    Joystick* drive = Stick("MoveZone", p, LeftZone, LeftRest, {});
    const Place fire = Corner(-230.0f, 230.0f, 210.0f);
    panel->ReloadIndicator = ReloadRing(p, fire);
    HoldButton("FireButton", p, fire, "FIRE", "Fire", Look::Fire);
    panel->Joysticks = {drive};
    panel->GetOutButton = GetOutButton(p, false);
    panel->GetInAnimationLength = Look::TankGetIn;
}

// The helicopter: the left stick flies forwards and sideways, the right one climbs and sinks;
// beside it the minigun's button and the rockets' button with the launcher's reload ring.
void AddCopterPanel(Transform& controls) {
    auto* panel = PanelOf<HelicopterControlPanel>(CopterPanel, controls, ControlsType::Copter);
    Transform& p = panel->GetTransform();
    panel->RotatePad = LookPad(p, {{0.45f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel->MoveJoystick = Stick("MoveZone", p, LeftZone, LeftRest, {});
    panel->ClimbJoystick =
        Stick("ClimbZone", p, {{0.72f, 0.0f}, {1.0f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
              {-250.0f, 300.0f}, {AxisOption::OnlyVertical, "Horizontal", "Vertical_Heli"}, true);
    HoldButton("FireButton", p, Corner(-640.0f, 190.0f, 170.0f), "GUN", "Fire", Look::Fire);
    const Place rockets = Corner(-640.0f, 420.0f, 150.0f);
    panel->ReloadIndicator = ReloadRing(p, rockets);
    HoldButton("RocketButton", p, rockets, "ROCKET", "Fire2", Look::Fire);
    panel->GetOutButton = GetOutButton(p, false);
}

// The walking mech: the hero's widgets, its gun's reload ring, and the big mech's side turns.
void AddMechPanel(Transform& controls) {
    auto* panel = PanelOf<MechControlPanel>(MechPanel, controls, ControlsType::Mech);
    Transform& p = panel->GetTransform();
    const Place fire = Corner(-230.0f, 230.0f, 210.0f);
    panel->ReloadIndicator = ReloadRing(p, fire);
    const HeroWidgets w = AddHeroWidgets(p, fire);
    panel->AimJoystick = w.aim;
    panel->RotatePad = w.look;
    panel->MoveJoystick = w.move;
    // Above the HUD's weapon button, which stays in the corner during a ride.
    panel->RotateLeft =
        HoldButton("RotateLeft", p, Corner(-420.0f, 380.0f, 130.0f), "TURN L", "TurnLeft");
    panel->RotateRight =
        HoldButton("RotateRight", p, Corner(-230.0f, 500.0f, 130.0f), "TURN R", "TurnRight");
    panel->RotateLeft->SetActive(false);
    panel->RotateRight->SetActive(false);
    panel->GetOutButton = GetOutButton(p, false);
    panel->GetInAnimationLength = Look::MechGetIn;
}

// ---------------------------------------------------------------------------------------------
// The root

void AddDangerIndicator(Transform& game) {
    SceneObject* panel =
        Node("DangerPanel", game, Place::At({0.5f, 1.0f}, {0.0f, -380.0f}, {1000.0f, 100.0f}));
    auto* image = panel->AddComponent<Engine::Image>();
    image->SetColor({0.78f, 0.08f, 0.06f, 0.85f});
    image->RaycastTarget = false;
    Engine::Text* text = Label("Text", panel->GetTransform(), Place::Fill(), "",
                               Metrics::HeaderSize - 10, Look::Text);
    SceneObject* o = Node("DangerIndicator", game, Place::Fill());
    Add<DangerIndicator>(*o, [&](DangerIndicator& d) {
        d.Panel = panel;
        d.Text = text;
    });
}
}  // namespace

void AddGameControls() {
    SceneObject* ui = SceneObject::Create("UI");
    Engine::Canvas* canvas = CreateCanvas("Canvas", 5);
    canvas->GetTransform().SetParent(&ui->GetTransform(), false);
    SceneObject* game = Node("Game", canvas->GetTransform(), Place::Fill());
    SceneObject* controls = Node("Controls", game->GetTransform(), Place::Fill());
    controls->SetActive(false);
    Transform& c = controls->GetTransform();
    Engine::Animator* hero = AddHeroPanel(c);
    AddCarPanel(c);
    AddTwoWheelerPanel(c, MotoPanel, ControlsType::Moto, false);
    AddTwoWheelerPanel(c, BikePanel, ControlsType::Bike, true);
    AddTankPanel(c);
    AddCopterPanel(c);
    AddMechPanel(c);
    controls->AddComponent<MenuPanelManager>()->FirstOpen = hero;
    controls->AddComponent<TouchControlsVisibility>();
    controls->AddComponent<ControlsPanelManager>();
    controls->SetActive(true);
    AddDangerIndicator(game->GetTransform());
}

}  // namespace Content::Scenes
