// The player set-up tool: which transformation and vehicle buttons a body's powers show on the
// control panels, and a body switch that hands the new body the default body's HUD and shows
// the buttons of the powers it has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/stats/UpgradeManager.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/panels/BikeControlPanel.h"
#include "game/controls/panels/CarControlPanel.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/controls/panels/MechControlPanel.h"
#include "game/controls/panels/SubPanelsController.h"
#include "game/controls/panels/TankControlPanel.h"
#include "game/controls/setup/PlayerSetuper.h"
#include "game/controls/setup/PlayerSetuperWindow.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/economy/UISetUpHelper.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::PlayerSetuperHelper;
using Game::Tools::PlayerSetuper;

// A stat display that shows nothing.
struct Gauge : Game::Character::Stats::CharacterStatDisplay {
    void UpdateDisplayValue() override {}
    void OnChanged(float) override {}
};

SceneObject* Node(const char* name, SceneObject& parent, bool shown = true) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<RectTransform>()->SetParent(&parent.GetTransform(), false);
    o->SetActive(shown);
    return o;
}

// The controls tree of the game canvas as the tool's paths name it: "UI/Canvas/Game/Controls"
// with the hero's panel (its on-ground sub-panel) and one panel per vehicle kind, each with its
// transformation and get-in or get-out buttons.
class PlayerSetuperTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ui = SceneObject::Create("UI");
        ui->AddComponent<RectTransform>();
        SceneObject* game = Node("Game", *Node("Canvas", *ui));
        controls = Node("Controls", *game, false);
        auto* menu = controls->AddComponent<MenuPanelManager>();
        auto* hero = Panel<SubPanelsController>("Character", ControlsType::Character, true);
        hero->ControlPanels = {Node("OnGroundControls", hero->GetSceneObject())};
        Node("Transformation", *hero->ControlPanels[0].Get(), false);
        Node("Transformation", hero->GetSceneObject(), false);
        Node("GetInButton", hero->GetSceneObject(), false);
        menu->FirstOpen = hero->GetComponent<Animator>();
        Vehicle<BikeControlPanel>("Moto", ControlsType::Moto);
        Vehicle<BikeControlPanel>("Bike", ControlsType::Bike);
        Vehicle<CarControlPanel>("Car", ControlsType::Car);
        Vehicle<CarControlPanel>("Copter", ControlsType::Copter);
        Vehicle<MechControlPanel>("Mech", ControlsType::Mech);
        Vehicle<TankControlPanel>("Tank", ControlsType::Tank);
        controls->AddComponent<ControlsPanelManager>();
        controls->SetActive(true);
        interactions->GetInVehicleButton =
            &ui->GetTransform().Find(C + "Character/GetInButton")->GetSceneObject();
        interactions->GetOutVehicleButton =
            &ui->GetTransform().Find(C + "Car/GetOutButton")->GetSceneObject();
    }
    // The interactions service is told a vehicle is there to get into, or no longer.
    void VehicleNear(bool near) { interactions->SwitchInOutVehicleButtons(near, false, false); }

    template <typename T>
    T* Panel(const char* name, ControlsType type, bool shown) {
        SceneObject* o = Node(name, *controls, shown);
        o->AddComponent<Animator>();
        T* panel = o->AddComponent<T>();
        panel->ControlsType = type;
        return panel;
    }
    template <typename T>
    void Vehicle(const char* name, ControlsType type) {
        SceneObject& o = Panel<T>(name, type, false)->GetSceneObject();
        Node("Transformation", o, false);
        Node("GetOutButton", o, true);
    }
    bool Shown(const std::string& path) const {
        const Transform* t = ui->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t && t->GetSceneObject().ActiveSelf();
    }
    PlayerSetuperHelper& Helper(std::vector<ControlsType> transformOn) {
        auto* helper = SceneObject::Create("Body")->AddComponent<PlayerSetuperHelper>();
        helper->TransformationControlsPanels = std::move(transformOn);
        return *helper;
    }

    static inline const std::string C = "Canvas/Game/Controls/";
    SceneObject* ui = nullptr;
    SceneObject* controls = nullptr;
};

// A body that transforms offers the transformation on the ground and on the listed vehicle
// panels (those the tool knows: motorbike, car, helicopter, mech, tank) instead of getting in
// and out; any other body hides every transformation button and may get in and out.
TEST_F(PlayerSetuperTest, TheTransformationReplacesGettingInAndOutForABodyThatTransforms) {
    const std::string& c = C;
    const char* vehicles[] = {"Moto", "Car", "Copter", "Mech", "Tank"};
    struct Case {
        const char* name;
        std::vector<ControlsType> transformOn;
        std::vector<std::string> transformationShownOn;
    };
    const Case cases[] = {
        {"no transformation", {}, {}},
        {"car and mech", {ControlsType::Car, ControlsType::Mech}, {"Car", "Mech"}},
        {"every kind",
         {ControlsType::Moto, ControlsType::Car, ControlsType::Copter, ControlsType::Mech,
          ControlsType::Tank},
         {"Moto", "Car", "Copter", "Mech", "Tank"}},
        {"a panel the tool does not know", {ControlsType::Bike}, {}},
    };
    // A car stands by, so a body that may get in is offered it.
    VehicleNear(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerSetuperHelper& helper = Helper(k.transformOn);
        PlayerSetuper::SetUpUI(helper, nullptr, ui);
        const bool transforming = !k.transformOn.empty();
        EXPECT_EQ(Shown(PlayerSetuper::OnGroundTransformation), transforming);
        EXPECT_EQ(Shown(c + "Character/Transformation"), transforming);
        EXPECT_EQ(Shown(c + "Character/GetInButton"), !transforming);
        for (const char* v : vehicles) {
            const bool listed =
                std::find(k.transformationShownOn.begin(), k.transformationShownOn.end(), v) !=
                k.transformationShownOn.end();
            EXPECT_EQ(Shown(c + v + "/Transformation"), listed) << v;
            EXPECT_EQ(Shown(c + v + "/GetOutButton"), !transforming) << v;
        }
        EXPECT_TRUE(Shown(c + "Bike/GetOutButton")) << "the bicycle's panel is not the tool's";
        EXPECT_FALSE(Shown(c + "Bike/Transformation"));
    }
}

// Set up live, the tool shows the get-in button only while a vehicle is there to get into, as
// the interactions service shows it; it never lights a button that has nothing to enter.
TEST_F(PlayerSetuperTest, TheGetInButtonWaitsForAVehicleToGetInto) {
    const std::string getIn = C + "Character/GetInButton";
    PlayerSetuperHelper& walker = Helper({});
    for (bool vehicleNear : {false, true, false}) {
        SCOPED_TRACE(vehicleNear);
        VehicleNear(vehicleNear);
        PlayerSetuper::SetUpUI(walker, nullptr, ui);
        EXPECT_EQ(Shown(getIn), vehicleNear);
    }
    VehicleNear(true);
    PlayerSetuper::SetUpUI(Helper({ControlsType::Car}), nullptr, ui);
    EXPECT_FALSE(Shown(getIn)) << "a body that transforms never gets in";
}

// A switched body takes over the default body's HUD: the ammunition text, the weapon picture,
// the stat displays and the sprint, rope and fly buttons; the rope and fly buttons show as its
// powers say, and the hero's own powers come back with him.
TEST_F(PlayerSetuperTest, ASwitchedBodyTakesTheHudAndShowsTheButtonsOfItsPowers) {
    constexpr const char* Flyer = "TestFlyer";
    Template::Register(Flyer, [](SceneObject& root) {
        BuildHeroBody(root);
        auto* h = root.GetComponent<PlayerSetuperHelper>();
        h->Rope = false;
        h->SuperFly = true;
        root.AddComponent<Game::Character::Superpowers::SuperKick>();
    });
    Ground(100.0f);
    Player& first = Hero({0.0f, 0.0f, 0.0f});
    auto* helper = first.GetComponent<PlayerSetuperHelper>();
    helper->Rope = true;
    helper->SuperFly = false;
    SceneObject& hud = *Node("Hud", *ui);
    auto* ammo = Node("Ammo", hud)->AddComponent<Text>();
    auto* picture = Node("Weapon", hud)->AddComponent<Image>();
    SceneObject* sprint = Node("Sprint", hud);
    SceneObject* rope = Node("Rope", hud);
    SceneObject* flyOn = Node("FlyOn", hud);
    SceneObject* flyOff = Node("FlyOff", hud);
    auto& driver = Stick();
    driver.SprintButton = sprint;
    driver.ShootRopeButtons = {rope};
    driver.FlyInputs = {flyOn, flyOff};
    auto* weapons = first.GetComponent<Game::Weapons::WeaponController>();
    weapons->AmmoText = ammo;
    weapons->WeaponImage = picture;
    auto* health = Node("Health", hud)->AddComponent<Gauge>();
    first.Health.StatDisplay = health;
    SceneObject* kickButton = Node("SuperKick", hud);
    first.GetSceneObject()
        .AddComponent<Game::Character::Superpowers::SuperKick>()
        ->SuperKickButton = kickButton;
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), log.Count(LogLevel::Error, "AmmoText is not set"))
        << "the hero was set up before this HUD was given to him";
    log.Clear();

    players->SwitchPlayer(*Template::Get(Flyer));
    Player* flyer = players->Player.Get();
    ASSERT_NE(flyer, nullptr);
    ASSERT_NE(flyer, &first);
    auto* newDriver =
        flyer->GetComponent<Game::Character::CharacterController::AnimationController>();
    auto* newWeapons = flyer->GetComponent<Game::Weapons::WeaponController>();
    EXPECT_EQ(newWeapons->AmmoText.Get(), ammo);
    EXPECT_EQ(newWeapons->WeaponImage.Get(), picture);
    EXPECT_EQ(flyer->Health.StatDisplay.Get(), health);
    EXPECT_EQ(newDriver->SprintButton.Get(), sprint);
    EXPECT_EQ(flyer->GetComponent<Game::Character::Superpowers::SuperKick>()->SuperKickButton.Get(),
              kickButton);
    ASSERT_EQ(newDriver->ShootRopeButtons.size(), 1u);
    EXPECT_EQ(newDriver->ShootRopeButtons[0].Get(), rope);
    EXPECT_EQ(newDriver->FlyInputs[1].Get(), flyOff);
    EXPECT_FALSE(rope->ActiveSelf()) << "the flyer has no rope";
    EXPECT_TRUE(flyOn->ActiveSelf());
    EXPECT_TRUE(flyOff->ActiveSelf());
    EXPECT_TRUE(sprint->ActiveSelf());

    players->ResetPlayer();
    EXPECT_EQ(players->Player.Get(), &first);
    EXPECT_TRUE(rope->ActiveSelf()) << "the hero's rope is back";
    EXPECT_FALSE(flyOn->ActiveSelf());
    EXPECT_FALSE(flyOff->ActiveSelf());
    EXPECT_EQ(weapons->AmmoText.Get(), ammo) << "the hero keeps his own";

    // The developers' command sets the current body up again from its edited helper.
    helper->SuperFly = true;
    EXPECT_TRUE(Game::Tools::PlayerSetuperWindow::SetUpCurrentBody());
    EXPECT_TRUE(flyOn->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// Without a player manager the command says so and does nothing.
TEST(PlayerSetuperWindowTest, WithoutAPlayerManagerTheCommandSaysSo) {
    Engine::LogCapture log;
    Engine::World world;
    EXPECT_FALSE(Game::Tools::PlayerSetuperWindow::SetUpCurrentBody());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no PlayerManager"), 1);
}

}  // namespace

namespace {

// Wiring a body hands the upgrade service the panels the HUD lists, the game screen's by
// default; a HUD that lists none leaves the service's own.
TEST_F(PlayerSetuperTest, WiringABodyHandsTheUpgradePanelsOfTheHudToTheUpgradeService) {
    Player& body = Hero();
    PlayerSetuperHelper& helper = Helper({});
    helper.PlayerScript = &body;
    auto* upgrades =
        SceneObject::Create("Upgrades")->AddComponent<Game::Character::Stats::UpgradeManager>();
    upgrades->Panels = {{"own", Game::Character::Stats::PanelsList::none, nullptr, nullptr}};
    SceneObject* bare = SceneObject::Create("BareHud");
    Game::Tools::PlayerSetuper::SetUpManagers(helper, bare);
    ASSERT_EQ(upgrades->Panels.size(), 1u);
    EXPECT_EQ(upgrades->Panels[0].name, "own");

    SceneObject* screen = SceneObject::Create("UIGame");
    screen->AddComponent<UIGame>();
    auto* listed = screen->AddComponent<Game::Economy::UISetUpHelper>();
    listed->Panels = {{"health", Game::Character::Stats::PanelsList::none, nullptr, nullptr},
                      {"powers", Game::Character::Stats::PanelsList::none, nullptr, nullptr}};
    Game::Tools::PlayerSetuper::SetUpManagers(helper);
    ASSERT_EQ(upgrades->Panels.size(), 2u);
    EXPECT_EQ(upgrades->Panels[1].name, "powers");
}

}  // namespace
