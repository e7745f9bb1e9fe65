// The panel manager and the controls facade over a small panel tree like the game scene's: the
// hero's panel with its walking and flying sub-panels, and one panel per vehicle kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Image.h"
#include "game/controls/panels/BikeControlPanel.h"
#include "game/controls/panels/CarControlPanel.h"
#include "game/controls/panels/CharacterControlPanel.h"
#include "game/controls/panels/Controls.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/HelicopterControlPanel.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/controls/panels/SubCharacterPanel.h"
#include "game/controls/panels/SubPanelsController.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/controls/touch/ControlButtonManager.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/util/GameException.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;
using Game::Vehicle::VehicleType;

namespace {

// A car panel that counts how often it is opened and closed.
class CountingCarPanel : public CarControlPanel {
public:
    int opens = 0, closes = 0;
    // Counts first and then runs the base, which has to stay: the test of the widgets uses this
    // same panel and expects its stick to be switched.
    void OnOpen() override {
        ++opens;
        CarControlPanel::OnOpen();
    }
    void OnClose() override {
        ++closes;
        CarControlPanel::OnClose();
    }
};

// The hero's three widgets on a (sub-)panel.
struct HeroWidgets {
    // Plain pointers into the scene, which owns the widgets; null until Widgets() has made them.
    JoyPad* aim = nullptr;
    TouchPad* look = nullptr;
    Joystick* move = nullptr;
};

// Builds the whole panel tree under one root, with one direct child per kind of controls, and
// wakes it in a single step. Tests then switch through the static Controls calls and read the
// result from the manager, the panels and the widgets. Only the hero's panel is shown at the
// start.
class PanelsTest : public Testing::UITest {
protected:
    void SetUp() override {
        root = SceneObject::Create("Controls");
        root->AddComponent<RectTransform>()->SetParent(&canvas->GetTransform(), false);
        // Nothing under an inactive root wakes, so panels, widgets and the switcher's first panel
        // can be wired in any order until SetUp makes the root active again.
        root->SetActive(false);
        menu = root->AddComponent<MenuPanelManager>();

        auto* hero = Panel<SubPanelsController>("Character", ControlsType::Character, true);
        walk = SubPanel("Walk", *hero, true, walking);
        fly = SubPanel("Fly", *hero, false, flying);
        // The order is the index that SetControlsSubPanel takes: 0 is walking, 1 is flying.
        hero->ControlPanels = {&walk->GetSceneObject(), &fly->GetSceneObject()};
        // The switcher knows panels by their Animator, and the manager finds its starting panel
        // through this reference.
        menu->FirstOpen = hero->GetComponent<Animator>();

        car = Panel<CountingCarPanel>("Car", ControlsType::Car, false);
        carStick = Child(*car, "Stick")->AddComponent<Joystick>();
        // Made inactive on purpose: the car's panel has to reach sticks on inactive objects too.
        carStick->GetSceneObject().SetActive(false);
        // The order matters to the tests: bikes[0] is the "Moto" panel and bikes[1] the "Bike"
        // one.
        for (auto [name, type] :
             {std::pair{"Moto", ControlsType::Moto}, {"Bike", ControlsType::Bike}})
            bikes.push_back(Bike(Panel<BikeControlPanel>(name, type, false)));
        tank = Panel<TankControlPanel>("Tank", ControlsType::Tank, false);
        // The tank's panel is a BikeControlPanel as well, so it gets the same stick, pedals,
        // get-out button and one-second get-in.
        Bike(tank);
        copter = Panel<HelicopterControlPanel>("Copter", ControlsType::Copter, false);
        HeroWidgets copterWidgets = Widgets(*copter);
        copter->AimJoystick = copterWidgets.aim;
        copter->RotatePad = copterWidgets.look;
        copter->MoveJoystick = copterWidgets.move;
        copter->ClimbJoystick = Child(*copter, "ClimbZone")->AddComponent<Joystick>();
        copter->GetOutButton = Child(*copter, "GetOutButton");
        // Hidden from the start, since the panel itself shows the button once the get-in time is
        // over.
        copter->GetOutButton->SetActive(false);
        mech = Panel<MechControlPanel>("Mech", ControlsType::Mech, false);
        HeroWidgets mechWidgets = Widgets(*mech);
        mech->AimJoystick = mechWidgets.aim;
        mech->RotatePad = mechWidgets.look;
        mech->MoveJoystick = mechWidgets.move;
        mech->GetOutButton = Child(*mech, "GetOutButton");
        mech->RotateLeft = Child(*mech, "RotateLeft");
        mech->RotateRight = Child(*mech, "RotateRight");
        for (SceneObject* o :
             {mech->GetOutButton.Get(), mech->RotateLeft.Get(), mech->RotateRight.Get()})
            o->SetActive(false);

        // Added when the tree is complete, because the manager searches for its starting panel as
        // it wakes.
        manager = root->AddComponent<ControlsPanelManager>();
        root->SetActive(true);
        Frames(1);
    }

    // Makes a direct child of the root, which ShownPanels() relies on. The shown flag is set
    // before the components are added, so a hidden panel does not wake on creation, even when a
    // test adds one after the root is active. The Animator is what the switcher works with and
    // ControlsType is what the manager looks panels up by.
    template <typename T>
    T* Panel(const char* name, ControlsType type, bool shown) {
        SceneObject* o = Child(*root, name);
        o->SetActive(shown);
        o->AddComponent<Animator>();
        T* panel = o->AddComponent<T>();
        panel->ControlsType = type;
        return panel;
    }
    SceneObject* Child(Component& parent, const char* name) {
        return Child(parent.GetSceneObject(), name);
    }
    // The RectTransform is added before parenting, and false keeps the child's local placement.
    SceneObject* Child(SceneObject& parent, const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>()->SetParent(&parent.GetTransform(), false);
        return o;
    }
    // The aim stick rests until the fire button wakes it, as the panels author it.
    HeroWidgets Widgets(Component& panel) {
        HeroWidgets w;
        w.aim = Child(panel, "Fire")->AddComponent<JoyPad>();
        // The aim stick and the look pad name the same two axes, and of the two only the look pad
        // starts enabled. The move stick keeps the axis names it comes with.
        w.aim->HorizontalAxisName = "Horizontal_R";
        w.aim->VerticalAxisName = "Vertical_R";
        w.aim->SetEnabled(false);
        w.look = Child(panel, "LookZone")->AddComponent<TouchPad>();
        w.look->HorizontalAxisName = "Horizontal_R";
        w.look->VerticalAxisName = "Vertical_R";
        w.move = Child(panel, "MoveZone")->AddComponent<Joystick>();
        return w;
    }
    // Fills widgets for the caller, so the fixture keeps the walking and the flying set apart. A
    // sub-panel gets neither an Animator nor a ControlsType: the hero's controller picks it by its
    // index.
    SubCharacterPanel* SubPanel(const char* name, SubPanelsController& hero, bool shown,
                                HeroWidgets& widgets) {
        SceneObject* o = Child(hero, name);
        o->SetActive(shown);
        auto* panel = o->AddComponent<SubCharacterPanel>();
        widgets = Widgets(*panel);
        panel->AimJoystick = widgets.aim;
        panel->RotatePad = widgets.look;
        panel->MoveJoystick = widgets.move;
        return panel;
    }
    // Completes a motorbike, bicycle or tank panel and returns it, so that the call can wrap
    // Panel().
    BikeControlPanel* Bike(BikeControlPanel* panel) {
        panel->Joysticks = {Child(*panel, "Steer")->AddComponent<Joystick>()};
        panel->ButtonManager = Child(*panel, "Pedals")->AddComponent<ControlButtonManager>();
        panel->GetOutButton = Child(*panel, "GetOutButton");
        panel->GetOutButton->SetActive(false);
        panel->GetInAnimationLength = 1.0f;
        return panel;
    }
    // Gives the object name of the active panel, or "none" when there is none, so a failed
    // comparison prints something readable.
    static std::string Shown(const ControlsPanelManager& m) {
        return m.ActivePanel() ? m.ActivePanel()->GetSceneObject().Name() : "none";
    }
    // Counts the root's direct children by their own active flag. The hero's sub-panels lie one
    // level deeper and do not count, so 1 means that no two panels overlap.
    int ShownPanels() const {
        int n = 0;
        for (Transform* t : root->GetTransform().Children())
            if (t->GetSceneObject().ActiveSelf()) ++n;
        return n;
    }

    SceneObject* root = nullptr;
    MenuPanelManager* menu = nullptr;
    ControlsPanelManager* manager = nullptr;
    SubCharacterPanel* walk = nullptr;
    SubCharacterPanel* fly = nullptr;
    HeroWidgets walking, flying;
    CountingCarPanel* car = nullptr;
    Joystick* carStick = nullptr;
    std::vector<BikeControlPanel*> bikes;
    TankControlPanel* tank = nullptr;
    HelicopterControlPanel* copter = nullptr;
    MechControlPanel* mech = nullptr;
};

TEST_F(PanelsTest, TheHeroPanelIsShownFirstWithItsWalkingWidgets) {
    EXPECT_EQ(ControlsPanelManager::Instance(), manager);
    EXPECT_EQ(Shown(*manager), "Character");
    EXPECT_EQ(ShownPanels(), 1);
    // Both sub-panels are checked in the hierarchy: the walking one must really be visible, not
    // just have its own flag set under a hidden parent.
    EXPECT_TRUE(walk->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(fly->GetSceneObject().ActiveInHierarchy());
    // The fixture gives the move stick no axis names, so "Horizontal" comes from its defaults,
    // while "Horizontal_R" is the name set on the aim stick and the look pad.
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal_R"));
}

// The vehicle asked for and the object name of the panel expected after it.
struct VehicleCase {
    VehicleType vehicle;
    const char* panel;
};

// Joins the panel tree with the parameter, so each row runs on a freshly built tree.
class PanelByVehicle : public PanelsTest, public ::testing::WithParamInterface<VehicleCase> {};

// Each drivable kind has its panel; boats, planes and the rest keep the shown one.
TEST_P(PanelByVehicle, ShowsThePanelOfTheKind) {
    // Starting from the tank's panel tells "nothing changed" apart from a return to the hero's
    // panel: a boat must leave "Tank" shown, not "Character".
    Controls::SetControlsByType(ControlsType::Tank);
    Controls::SetControlsByVehicle(GetParam().vehicle);
    EXPECT_EQ(Shown(*manager), GetParam().panel);
    EXPECT_EQ(ShownPanels(), 1);
    EXPECT_TRUE(manager->ActivePanel()->GetSceneObject().ActiveSelf());
}

// Six of the rows expect "Tank", so the index is added to keep the test names unique: the tank is
// "Tank3" and the boat "Tank6". The value 42 lies outside the named kinds and has to be ignored
// like a boat, not fail.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PanelByVehicle,
    ::testing::Values(
        VehicleCase{VehicleType::Car, "Car"}, VehicleCase{VehicleType::Motorbike, "Moto"},
        VehicleCase{VehicleType::Bicycle, "Bike"}, VehicleCase{VehicleType::Tank, "Tank"},
        VehicleCase{VehicleType::Copter, "Copter"}, VehicleCase{VehicleType::Mech, "Mech"},
        VehicleCase{VehicleType::Boat, "Tank"}, VehicleCase{VehicleType::Plane, "Tank"},
        VehicleCase{VehicleType::Any, "Tank"}, VehicleCase{VehicleType::None, "Tank"},
        VehicleCase{static_cast<VehicleType>(42), "Tank"}),
    [](const auto& info) { return std::string(info.param.panel) + std::to_string(info.index); });

// Asking again for the shown kind neither closes nor reopens it: no click, no widget reset.
TEST_F(PanelsTest, TheShownKindIsNotClosedAndReopened) {
    Controls::SetControlsByType(ControlsType::Car);
    ASSERT_EQ(car->opens, 1);
    Controls::SetControlsByType(ControlsType::Car);
    // The same kind asked for by vehicle has to end in the same early way out as by type.
    Controls::SetControlsByVehicle(VehicleType::Car);
    EXPECT_EQ(car->opens, 1);
    EXPECT_EQ(car->closes, 0);
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_EQ(car->closes, 1);
    // The switcher must agree with the manager about the current panel. The walking sub-panel has
    // no Animator of its own, so the search upwards ends at the hero's panel.
    EXPECT_EQ(menu->GetCurrentPanel(), walk->GetComponentInParent<Animator>());
}

TEST_F(PanelsTest, AKindWithoutAPanelChangesNothing) {
    // Neither kind has a panel in this tree, so the manager finds nothing and must not close the
    // shown panel first.
    Controls::SetControlsByType(ControlsType::Boat);
    Controls::SetControlsByType(ControlsType::None);
    EXPECT_EQ(Shown(*manager), "Character");
    EXPECT_EQ(ShownPanels(), 1);
}

// Flying from a car: the hero's panel comes back, then its flying sub-panel.
TEST_F(PanelsTest, ASubPanelOfAnotherPanelShowsThatPanelFirst) {
    Controls::SetControlsByType(ControlsType::Car);
    // One call from the car has to do two steps in order: show the hero's panel, which comes up
    // for walking, and then swap the sub-panel. In the other order, opening the panel could undo
    // the choice.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(Shown(*manager), "Character");
    EXPECT_FALSE(walk->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(fly->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(flying.aim->Enabled());
    EXPECT_TRUE(flying.look->IsActiveAndEnabled());
    EXPECT_TRUE(flying.move->IsActiveAndEnabled());
    // Hiding the sub-panel is not enough: its widgets have to be switched off as well. That is why
    // the enabled flag is read here, and not the combined state as for the flying ones.
    EXPECT_FALSE(walking.move->Enabled());
    // Landing: back to walking; the same index or one past the list changes nothing.
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_TRUE(walk->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(walking.move->IsActiveAndEnabled());
    EXPECT_FALSE(flying.move->Enabled());
    // After landing, 0 is the index already shown, 2 is one past the two-entry list and -1 lies
    // below it. All three have to leave walking as it is.
    for (int index : {0, 2, -1}) {
        Controls::SetControlsSubPanel(ControlsType::Character, index);
        EXPECT_TRUE(walk->GetSceneObject().ActiveSelf()) << index;
        EXPECT_FALSE(fly->GetSceneObject().ActiveSelf()) << index;
    }
}

// The hero's widgets on open: the aim stick rests, the look pad and the move stick work; closed,
// all three rest, and the car's sticks (inactive ones too) work only while the car's panel shows.
TEST_F(PanelsTest, PanelsSwitchTheirWidgetsOnAndOff) {
    Controls::SetControlsByType(ControlsType::Mech);
    // Copied out as plain pointers so that the same three widgets can be checked again after the
    // panel has closed.
    HeroWidgets mechWidgets{mech->AimJoystick.Get(), mech->RotatePad.Get(),
                            mech->MoveJoystick.Get()};
    EXPECT_FALSE(mechWidgets.aim->Enabled());
    EXPECT_TRUE(mechWidgets.look->Enabled());
    EXPECT_TRUE(mechWidgets.move->Enabled());
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(mechWidgets.look->Enabled());
    EXPECT_FALSE(mechWidgets.move->Enabled());
    // The stick's object is still inactive, so only its enabled flag can be asked;
    // IsActiveAndEnabled would be false here.
    EXPECT_TRUE(carStick->Enabled());
    Controls::SetControlsByType(ControlsType::Bike);
    EXPECT_FALSE(carStick->Enabled());
    EXPECT_TRUE(bikes[1]->Joysticks[0]->Enabled());
    EXPECT_TRUE(bikes[1]->ButtonManager->Enabled());
    // From one bike panel to the other: both are of the same class, so this shows that each
    // switches its own stick and pedals and not the other's.
    Controls::SetControlsByType(ControlsType::Moto);
    EXPECT_FALSE(bikes[1]->Joysticks[0]->Enabled());
    EXPECT_FALSE(bikes[1]->ButtonManager->Enabled());
    Controls::SetControlsByType(ControlsType::Copter);
    EXPECT_FALSE(copter->AimJoystick->Enabled());
    EXPECT_TRUE(copter->RotatePad->Enabled());
    EXPECT_TRUE(copter->MoveJoystick->Enabled());
    // The climb stick is the helicopter's fourth widget, beyond the three it has in common with
    // the mech, and has to follow the same switching.
    EXPECT_TRUE(copter->ClimbJoystick->Enabled());
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(copter->RotatePad->Enabled());
    EXPECT_FALSE(copter->MoveJoystick->Enabled());
    EXPECT_FALSE(copter->ClimbJoystick->Enabled());
}

// No getting out before being seated: the get-out button shows after the get-in animation.
TEST_F(PanelsTest, TheGetOutButtonShowsAfterTheGetInAnimation) {
    // The length is a member of unrelated panel classes, so each case brings a function that sets
    // it. The helicopter's is a class constant, and its function does nothing.
    struct Case {
        ControlsType type;
        SceneObject* button;
        std::function<void(float)> setLength;
        float length;
    };
    const Case cases[] = {
        {ControlsType::Bike, bikes[1]->GetOutButton.Get(),
         [this](float s) { bikes[1]->GetInAnimationLength = s; }, 1.0f},
        {ControlsType::Tank, tank->GetOutButton.Get(),
         [this](float s) { tank->GetInAnimationLength = s; }, 1.0f},
        {ControlsType::Mech, mech->GetOutButton.Get(),
         [this](float s) { mech->GetInAnimationLength = s; }, 1.0f},
        // The helicopter's get-in is always its 5 s.
        {ControlsType::Copter, copter->GetOutButton.Get(), [](float) {},
         HelicopterControlPanel::GetInAnimationLength},
    };
    for (const Case& c : cases) {
        // Set before the panel opens, because the wait starts at opening.
        c.setLength(c.length);
        Controls::SetControlsByType(c.type);
        // The two checks sit 0.1 s on either side of the end: for one second the button is still
        // hidden at 0.9 s and shown at 1.1 s; for the helicopter the times are 4.9 s and 5.1 s.
        world.RunSeconds(c.length - 0.1f);
        EXPECT_FALSE(c.button->ActiveSelf()) << static_cast<int>(c.type);
        world.RunSeconds(0.2f);
        EXPECT_TRUE(c.button->ActiveSelf()) << static_cast<int>(c.type);
        // Closed before it is seated: the button stays hidden.
        Controls::SetControlsByType(ControlsType::Character);
        // Closing hides the button at once, so a reopened panel has to wait the full time again.
        EXPECT_FALSE(c.button->ActiveSelf());
        Controls::SetControlsByType(c.type);
        // The panel closes half a second into the get-in, then another second passes. For the
        // one-second panels that is 1.5 s after opening, so a wait that went on after the close
        // would have shown the button by now.
        world.RunSeconds(0.5f);
        Controls::SetControlsByType(ControlsType::Character);
        world.RunSeconds(1.0f);
        EXPECT_FALSE(c.button->ActiveSelf()) << static_cast<int>(c.type);
    }
}

TEST_F(PanelsTest, TheBigMechShowsItsSideTurnsUntilItsPanelCloses) {
    Controls::SetControlsByType(ControlsType::Mech);
    // Opening the panel alone does not bring up the side turns; they need the call below.
    EXPECT_FALSE(mech->RotateLeft->ActiveSelf());
    MechControlPanel::Instance().EnableToSideRotationButtons();
    EXPECT_TRUE(mech->RotateLeft->ActiveSelf());
    EXPECT_TRUE(mech->RotateRight->ActiveSelf());
    // Closing takes the buttons away again, so the next mech starts without them and has to ask
    // for them itself.
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(mech->RotateLeft->ActiveSelf());
    EXPECT_FALSE(mech->RotateRight->ActiveSelf());
}

// The tank's, the mech's and the helicopter's panels are there for their guns once shown.
TEST_F(PanelsTest, TheGunPanelsAreThereOnceTheyHaveWoken) {
    // The instance is wrapped in a function because each panel class has its own static one and
    // the call itself is what may throw.
    struct Case {
        ControlsType type;
        const char* message;
        std::function<Component*()> instance;
    };
    const Case cases[] = {
        {ControlsType::Tank, "TankControlPanel is not initialized",
         [] { return &TankControlPanel::Instance(); }},
        {ControlsType::Mech, "MechControlPanel is not initialized",
         [] { return &MechControlPanel::Instance(); }},
        {ControlsType::Copter, "HelicopterControlPanel is not initialized",
         [] { return &HelicopterControlPanel::Instance(); }},
    };
    // The order inside the loop is the point. The panel was built hidden and has never woken, so
    // the first call has to throw; once the panel is shown, the same call must give the panel the
    // manager holds as active.
    for (const Case& c : cases) {
        try {
            c.instance();
            // Records the failure without leaving the test, so the remaining kinds are still
            // checked.
            ADD_FAILURE() << c.message;
        } catch (const Game::GameException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        Controls::SetControlsByType(c.type);
        EXPECT_EQ(c.instance(), manager->ActivePanel());
    }
}

TEST_F(PanelsTest, ThePlacementOfAPanelIsFoundByItsKind) {
    // The helicopter's panel is hidden at this moment and is found all the same. A kind without a
    // panel gives null, which callers have to check.
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Copter), &copter->GetTransform());
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Plane), nullptr);
}

TEST_F(PanelsTest, TwoPanelsOfOneKindAreASetUpError) {
    // Added after the manager has started and left hidden, so the manager has to notice it at the
    // next lookup.
    Panel<CarControlPanel>("SecondCar", ControlsType::Car, false);
    // The result is not used: the call is made for the message it logs. The 5 in that message is
    // the numeric value of ControlsType::Car, so renumbering the enum breaks this check.
    manager->GetControlPanel(ControlsType::Car);
    EXPECT_TRUE(log.Contains("Two control panels of type 5: \"Car\" and \"SecondCar\""));
    Controls::SetControlsByType(ControlsType::Car);
    // After the report, the panel that comes first under the root is the one used.
    EXPECT_EQ(manager->ActivePanel(), car);
}

// ---------------------------------------------------------------------------------------------
// The starting panel

class StartingPanelTest : public Testing::UITest {
protected:
    // A null parent leaves the object at the top of the scene.
    SceneObject* Object(const char* name, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }
    // The manager wakes on an object whose switcher's first panel is set up by the case.
    ControlsPanelManager* Wake(const std::function<void(SceneObject&, MenuPanelManager&)>& setUp) {
        // Same order as in the larger fixture: the case wires the switcher while the root is
        // inactive, the manager is added after it, and activation runs the search. The manager is
        // returned even if its wake-up failed.
        SceneObject* root = Object("Controls", nullptr);
        root->SetActive(false);
        setUp(*root, *root->AddComponent<MenuPanelManager>());
        auto* manager = root->AddComponent<ControlsPanelManager>();
        root->SetActive(true);
        return manager;
    }
};

TEST_F(StartingPanelTest, IsFoundThroughSwitchersWithinSwitchers) {
    ControlPanel* hero = nullptr;
    // The chain is root switcher, "Group", the switcher on "Group", "Hero". The first object holds
    // no panel, only another switcher, so the search has to go one level further. The captures by
    // reference hold because the function runs inside Wake().
    ControlsPanelManager* manager = Wake([&](SceneObject& root, MenuPanelManager& menu) {
        SceneObject* group = Object("Group", &root);
        menu.FirstOpen = group->AddComponent<Animator>();
        auto* inner = group->AddComponent<MenuPanelManager>();
        SceneObject* panel = Object("Hero", group);
        inner->FirstOpen = panel->AddComponent<Animator>();
        hero = panel->AddComponent<CharacterControlPanel>();
        hero->ControlsType = ControlsType::Character;
    });
    EXPECT_EQ(manager->ActivePanel(), hero);
    EXPECT_EQ(log.Count(LogLevel::Exception, ""), 0);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BadStart {
    const char* name;
    std::function<void(SceneObject&, MenuPanelManager&)> setUp;
};

class StartingPanelMissing : public StartingPanelTest,
                             public ::testing::WithParamInterface<BadStart> {};

// Without a starting panel the manager says what to check and fails its wake-up; a switcher that
// leads back to itself ends the search too.
TEST_P(StartingPanelMissing, FailsTheWakeUpWithItsMessage) {
    // The failed wake-up ends as a logged exception and does not come out of this call, so the log
    // can be read afterwards.
    Wake(GetParam().setUp);
    EXPECT_TRUE(log.Contains(
        "Check this GameObject for having 'ControlPanel' or 'MenuPanelManager' component."));
    EXPECT_EQ(
        log.Count(LogLevel::Exception, "Can't find ControlPanel component or MenuPanelManager"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingPanelMissing,
    ::testing::Values(BadStart{"NoFirstPanel", [](SceneObject&, MenuPanelManager&) {}},
                      BadStart{"FirstPanelWithoutEither",
                               [](SceneObject& root, MenuPanelManager& menu) {
                                   // An object with an Animator but with neither a panel nor a
                                   // switcher: the search arrives and has nowhere to go on.
                                   SceneObject* o = SceneObject::Create("Plain");
                                   o->GetTransform().SetParent(&root.GetTransform(), false);
                                   menu.FirstOpen = o->AddComponent<Animator>();
                               }},
                      BadStart{"SwitcherLeadingToItself",
                               [](SceneObject& root, MenuPanelManager& menu) {
                                   // The root's switcher names the Animator on the root itself.
                                   // Following it leads back to the same switcher, so a search
                                   // that did not remember where it had been would never end.
                                   menu.FirstOpen = root.AddComponent<Animator>();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no manager in the world the Controls calls do nothing, so game code may call them in scenes
// without panels. Instance() gives null here, unlike the gun panels, whose Instance() throws.
TEST(ControlsWithoutPanels, SwitchingChangesNothingAndFailsNothing) {
    World world;
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    Controls::SetControlsByVehicle(VehicleType::Tank);
    EXPECT_EQ(ControlsPanelManager::Instance(), nullptr);
}

}  // namespace
