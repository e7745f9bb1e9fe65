// The fire button that becomes a look stick, the press and release adapters of on-screen buttons,
// the pedal axis and the key that clicks a button of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/ButtonHandler.h"
#include "engine/ui/Button.h"
#include "game/controls/touch/ButtonOnDown.h"
#include "game/controls/touch/ButtonOnUp.h"
#include "game/controls/touch/ControlButtonManager.h"
#include "game/controls/touch/InputButton.h"
#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/LookControlsSwitcher.h"
#include "game/controls/touch/TouchPad.h"
#include "tests/game/controls/touch/TouchFixture.h"

using namespace Engine;

namespace {

class FireButtonTest : public Testing::TouchTest {
public:
    void SetUp() override {
        look = Widget<TouchPad>("LookZone", 640, 0, 640, 720, [](TouchPad& p) {
            p.HorizontalAxisName = "Horizontal_R";
            p.VerticalAxisName = "Vertical_R";
        });
        thumb = Marker("AimThumb", 1100, 200, 60);
        base = Marker("AimBase", 1100, 200, 160);
        // The partners go on the button's object before the switcher, as a scene authors them.
        SceneObject& button = Element("Fire", *canvas, 1020, 120, 160, 160)->GetSceneObject();
        button.SetActive(false);
        aim = button.AddComponent<JoyPad>();
        aim->Thumb = thumb;
        aim->Base = base;
        aim->PadControlStyle = ControlStyle::Look;
        aim->UseJoy = false;
        aim->HorizontalAxisName = "Horizontal_R";
        aim->VerticalAxisName = "Vertical_R";
        aim->SetEnabled(false);
        button.AddComponent<ButtonHandler>();
        switcher = button.AddComponent<LookControlsSwitcher>();
        button.SetActive(true);
        Frames(1);
    }
    static bool Held(const char* name) { return VirtualInput::GetButton(name); }

    TouchPad* look = nullptr;
    RectTransform* thumb = nullptr;
    RectTransform* base = nullptr;
    JoyPad* aim = nullptr;
    LookControlsSwitcher* switcher = nullptr;
};

// Holding fire aims and fires while the same finger turns the view; the look pad rests meanwhile.
TEST_F(FireButtonTest, HoldingFireAimsFiresAndTurnsTheView) {
    EXPECT_TRUE(look->Enabled());
    Run(InputScript().PointerDown(0, {1100, 200}).AtFrame(1).PointerMove(0, {1228, 200}), 2);
    EXPECT_TRUE(Held("Aim"));
    EXPECT_TRUE(Held("Fire"));
    EXPECT_FALSE(look->Enabled());
    EXPECT_TRUE(aim->Enabled());
    EXPECT_NEAR(Axis("Horizontal_R"), 0.1f, 1e-6f);
    EXPECT_EQ(At(thumb), Vector2(1228, 200)) << "the aim ring follows the finger";

    Run(InputScript().PointerUp(0), 1);
    EXPECT_FALSE(Held("Aim"));
    EXPECT_FALSE(Held("Fire"));
    EXPECT_TRUE(look->Enabled());
    EXPECT_FALSE(aim->Enabled());
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    EXPECT_EQ(At(thumb), Vector2(1100, 200));
}

TEST_F(FireButtonTest, LosingFocusOrTheButtonLetsGo) {
    const std::function<void(FireButtonTest&)> endings[] = {
        [](FireButtonTest& t) { t.Run(InputScript().Focus(false), 1); },
        [](FireButtonTest& t) { t.switcher->GetSceneObject().SetActive(false); },
    };
    for (const auto& end : endings) {
        switcher->GetSceneObject().SetActive(true);
        Run(InputScript().Focus(true).PointerDown(0, {1100, 200}), 1);
        ASSERT_TRUE(Held("Fire"));
        end(*this);
        EXPECT_FALSE(Held("Fire"));
        EXPECT_FALSE(Held("Aim"));
        EXPECT_FALSE(aim->Enabled());
        EXPECT_TRUE(look->Enabled());
        Run(InputScript().PointerUp(0), 1);
    }
}

// A second finger on the fire button neither takes it over nor lets it go when it lifts.
TEST_F(FireButtonTest, TheFirstFingerKeepsTheButton) {
    Run(InputScript().PointerDown(0, {1100, 200}).AtFrame(1).PointerDown(1, {1110, 210}), 2);
    Run(InputScript().PointerUp(1), 1);
    EXPECT_TRUE(Held("Fire"));
    EXPECT_TRUE(aim->IsDragging());
}

struct MissingPartner {
    const char* name;
    const char* message;
};

class SwitcherPartners : public Testing::TouchTest,
                         public ::testing::WithParamInterface<MissingPartner> {};

// Without a partner the switcher says which one and switches itself off.
TEST_P(SwitcherPartners, AMissingPartnerIsLoggedAndTheSwitcherRests) {
    const std::string missing = GetParam().name;
    SceneObject* button = SceneObject::Create("Fire");
    button->GetTransform().SetParent(&canvas->GetTransform(), false);
    button->SetActive(false);
    if (missing != "TouchPad") Widget<TouchPad>("LookZone", 0, 0, 10, 10, [](auto&) {});
    if (missing != "JoyPad") button->AddComponent<JoyPad>();
    if (missing != "ButtonHandler") button->AddComponent<ButtonHandler>();
    auto* switcher = button->AddComponent<LookControlsSwitcher>();
    button->SetActive(true);
    EXPECT_TRUE(log.Contains(GetParam().message));
    EXPECT_FALSE(switcher->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Partners, SwitcherPartners,
                         ::testing::Values(MissingPartner{"TouchPad", "Can't find `TouchPad`"},
                                           MissingPartner{"JoyPad", "Can't find `JoyPad`"},
                                           MissingPartner{"ButtonHandler",
                                                          "Can't find `ButtonHandler`"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Buttons, pedals and keys

class ScreenButtonTest : public Testing::TouchTest {
protected:
    // A button that holds the virtual button of the name while a finger presses it.
    SceneObject& HoldButton(const char* name, float x, float y) {
        auto* image = Element(name, *canvas, x, y, 120, 120);
        SceneObject& o = image->GetSceneObject();
        auto* handler = o.AddComponent<ButtonHandler>();
        handler->Name = name;
        o.AddComponent<ButtonOnDown>()->OnDownEvents.Add(
            Callback<>::Of(handler, &ButtonHandler::SetDownState));
        o.AddComponent<ButtonOnUp>()->OnUpEvents.Add(
            Callback<>::Of(handler, &ButtonHandler::SetUpState));
        return o;
    }
    // The pedal: the axis is `value` while it is pressed.
    SceneObject& Pedal(ControlButtonManager& pedals, float value, float x) {
        auto* image = Element("Pedal", *canvas, x, 100, 120, 200);
        SceneObject& o = image->GetSceneObject();
        o.AddComponent<ButtonOnDown>()->OnDownEvents.Add(
            Callback<>(&pedals, [&pedals, value] { pedals.SetAxis(value); }));
        o.AddComponent<ButtonOnUp>()->OnUpEvents.Add(
            Callback<>(&pedals, [&pedals] { pedals.SetAxis(0.0f); }));
        return o;
    }
};

// The press shows on the finger's down, not on the button's click at release.
TEST_F(ScreenButtonTest, AButtonHoldsItsVirtualButtonWhilePressed) {
    HoldButton("Jump", 100, 100);
    Run(InputScript().PointerDown(0, {160, 160}), 1);
    Frames(1);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    Frames(3);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    Run(InputScript().PointerUp(0), 2);
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

// Hidden under the finger (its panel switched away), the button lets go of what it pressed.
TEST_F(ScreenButtonTest, AButtonHiddenWhileHeldLetsGo) {
    SceneObject& sprint = HoldButton("Sprint", 100, 100);
    Run(InputScript().PointerDown(0, {160, 160}), 1);
    ASSERT_TRUE(VirtualInput::GetButton("Sprint"));
    sprint.SetActive(false);
    EXPECT_FALSE(VirtualInput::GetButton("Sprint"));
    sprint.SetActive(true);
    Run(InputScript().PointerUp(0), 2);
    EXPECT_FALSE(VirtualInput::GetButton("Sprint"));
}

TEST_F(ScreenButtonTest, PedalsWriteTheirAxisWhileHeld) {
    SceneObject* writer = SceneObject::Create("Pedals");
    auto* pedals = writer->AddComponent<ControlButtonManager>();
    Pedal(*pedals, 1.0f, 1000);
    Pedal(*pedals, -1.0f, 800);
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
    Run(InputScript().PointerDown(0, {1060, 200}), 1);
    EXPECT_EQ(Axis("Vertical"), 1.0f);
    Run(InputScript().PointerUp(0).AtFrame(1).PointerDown(1, {860, 200}), 2);
    EXPECT_EQ(Axis("Vertical"), -1.0f);
    Run(InputScript().PointerUp(1), 1);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    pedals->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
}

// A key bound to the virtual button's name clicks the screen's button once per press.
TEST_F(ScreenButtonTest, AKeyClicksTheButtonOfItsName) {
    auto* image = Element("GetOut", *canvas, 100, 100, 120, 120);
    auto* button = image->GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick += [&clicks] { ++clicks; };
    image->GetSceneObject().AddComponent<InputButton>()->InputButtonName = "GetOut";
    Run(InputScript().ButtonDown("GetOut"), 4);
    EXPECT_EQ(clicks, 1);
    Run(InputScript().ButtonUp("GetOut").AtFrame(1).ButtonDown("GetOut"), 4);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
