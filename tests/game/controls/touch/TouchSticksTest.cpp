// The floating stick and pad, the look pad and the curve stick, worked by scripted fingers: dead
// zone, swipe and look output, the trailing base, two fingers at once, and nothing left held when
// the finger goes or the window loses focus.
#include <gtest/gtest.h>

#include <cmath>

#include "game/controls/touch/JoyPad.h"
#include "game/controls/touch/Joystick.h"
#include "game/controls/touch/TouchPad.h"
#include "game/core/flow/GameManager.h"
#include "tests/game/controls/touch/TouchFixture.h"

using namespace Engine;

namespace {

class JoyPadTest : public Testing::TouchTest {
protected:
    // A pad over the whole screen with its thumb and base resting at (1000, 200).
    JoyPad* MakePad(float deadZone, bool useJoy, bool usePad,
                    ControlStyle style = ControlStyle::Swipe) {
        thumb = Marker("Thumb", 1000, 200, 60);
        base = Marker("Base", 1000, 200, 200);
        return Widget<JoyPad>("Pad", 0, 0, 1280, 720, [&](JoyPad& p) {
            p.Thumb = thumb;
            p.Base = base;
            p.JoySensitivityLimit = deadZone;
            p.UseJoy = useJoy;
            p.UsePad = usePad;
            p.PadControlStyle = style;
        });
    }
    RectTransform* thumb = nullptr;
    RectTransform* base = nullptr;
};

// Range 100 with a dead zone of 0.2: 20 px or less gives 0, then linear up to 1 at 100 px.
struct DeadZoneCase {
    float offset;
    float value;
};

class JoyPadDeadZone : public JoyPadTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(JoyPadDeadZone, GivesTheStickValueOfTheThumbOffset) {
    MakePad(0.2f, true, false);
    const DeadZoneCase& c = GetParam();
    // Along each axis on its own, the other one resting.
    Run(InputScript().PointerDown(0, {640, 360}).AtFrame(1).PointerMove(0, {640 + c.offset, 360}),
        2);
    EXPECT_NEAR(Axis("Horizontal"), c.value, 1e-5f) << c.offset;
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    Run(InputScript()
            .PointerUp(0)
            .AtFrame(1)
            .PointerDown(0, {640, 360})
            .AtFrame(2)
            .PointerMove(0, {640, 360 - c.offset}),
        3);
    EXPECT_NEAR(Axis("Vertical"), -c.value, 1e-5f) << c.offset;
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, JoyPadDeadZone,
                         ::testing::Values(DeadZoneCase{0, 0}, DeadZoneCase{10, 0},
                                           DeadZoneCase{20, 0}, DeadZoneCase{40, 0.25f},
                                           DeadZoneCase{60, 0.5f}, DeadZoneCase{100, 1},
                                           DeadZoneCase{250, 1}, DeadZoneCase{-60, -0.5f},
                                           DeadZoneCase{-100, -1}));

TEST(JoyPadClamp, RefusesLimitsOutsideTheRangeAndIsLinearPastTheDeadZone) {
    EXPECT_EQ(JoyPad::ClampTwoSided(80, 100, 1.0f), 0.0f);
    EXPECT_EQ(JoyPad::ClampTwoSided(80, 100, -0.1f), 0.0f);
    EXPECT_EQ(JoyPad::ClampTwoSided(80, 0, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(80, 100, 0.0f), 80.0f);
    EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(-80, 100, 0.2f), -75.0f);
}

TEST_F(JoyPadTest, TheStickShowsUpUnderTheFingerAndGoesBackWhenItLifts) {
    MakePad(0.0f, true, false);
    Run(InputScript().PointerDown(0, {300, 500}), 1);
    EXPECT_EQ(At(thumb), Vector2(300, 500));
    EXPECT_EQ(At(base), Vector2(300, 500));
    Run(InputScript().PointerMove(0, {350, 540}), 1);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.5f, 0.4f));
    EXPECT_EQ(At(thumb), Vector2(350, 540));
    Run(InputScript().PointerUp(0), 1);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
    EXPECT_EQ(At(thumb), Vector2(1000, 200));
    EXPECT_EQ(At(base), Vector2(1000, 200));
}

// Dragged 300 px away from where the touch began, the base trails the finger at the range.
TEST_F(JoyPadTest, TheBaseTrailsTheFingerAtTheRange) {
    MakePad(0.0f, true, true);
    Run(InputScript().Drag(0, {300, 300}, {600, 300}, 30), 29);
    EXPECT_EQ(At(thumb), Vector2(580, 300));
    EXPECT_NEAR(At(thumb).x - At(base).x, 100.0f, 1e-3f);
    EXPECT_NEAR(At(base).y, 300.0f, 1e-3f);
    // Resting there, the stick is at full deflection.
    Run(InputScript(), 1);
    EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-5f);
}

TEST_F(JoyPadTest, TheBaseStaysItsRangeInsideTheScreen) {
    MakePad(0.0f, true, false);
    Run(InputScript().PointerDown(0, {1270, 710}).AtFrame(1).PointerMove(0, {1275, 715}), 2);
    EXPECT_NEAR(At(base).x, 1180.0f, 1e-3f);
    EXPECT_NEAR(At(base).y, 620.0f, 1e-3f);
}

// While the finger moves the swipe gives the unit vector of the move; resting, the stick's offset.
TEST_F(JoyPadTest, SwipeGivesTheDirectionOfTheMoveThenTheOffsetAtRest) {
    JoyPad* pad = MakePad(0.0f, true, true);
    pad->Multipler = 2.0f;
    Run(InputScript().PointerDown(0, {400, 300}).AtFrame(1).PointerMove(0, {430, 340}), 2);
    EXPECT_NEAR(glm::length(pad->PointerDelta()), 1.0f, 1e-5f);
    EXPECT_NEAR(Axis("Horizontal"), 1.2f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical"), 1.6f, 1e-5f);
    Run(InputScript(), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical"), 0.8f, 1e-5f);
}

TEST_F(JoyPadTest, LookGivesTheMoveOverTheLongerScreenSide) {
    MakePad(0.0f, false, true, ControlStyle::Look);
    Run(InputScript().PointerDown(0, {400, 300}).AtFrame(1).PointerMove(0, {464, 236}), 2);
    EXPECT_NEAR(Axis("Horizontal"), 0.05f, 1e-6f);
    EXPECT_NEAR(Axis("Vertical"), -0.05f, 1e-6f);
    Run(InputScript(), 1);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
}

TEST_F(JoyPadTest, OneAxisPadsMoveTheirThumbAndAxisOnly) {
    JoyPad* pad = MakePad(0.0f, true, false);
    // The axes are made when the pad is enabled: once more with the new choice.
    pad->SetEnabled(false);
    pad->AxesToUse = AxisOption::OnlyHorizontal;
    pad->SetEnabled(true);
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    Run(InputScript().PointerDown(0, {400, 300}).AtFrame(1).PointerMove(0, {450, 380}), 2);
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(At(thumb), Vector2(450, 300));
}

// The axes exist while the pad is enabled, and a second finger on the pad changes nothing.
TEST_F(JoyPadTest, TheFirstFingerKeepsThePadAndTheAxesLiveWithIt) {
    JoyPad* pad = MakePad(0.0f, true, false);
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    Run(InputScript().PointerDown(0, {400, 300}).AtFrame(1).PointerMove(0, {430, 300}), 2);
    Run(InputScript().PointerDown(1, {900, 600}), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0.3f, 1e-5f);
    Run(InputScript().PointerUp(1), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0.3f, 1e-5f);
    pad->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(pad->IsDragging());
}

TEST_F(JoyPadTest, LosingFocusWhileHeldSetsTheAxesToZero) {
    JoyPad* pad = MakePad(0.0f, true, false);
    Run(InputScript().PointerDown(0, {400, 300}).AtFrame(1).PointerMove(0, {470, 350}), 2);
    ASSERT_NE(Axes("Horizontal", "Vertical"), Vector2(0.0f));
    Run(InputScript().Focus(false), 1);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
    EXPECT_FALSE(pad->IsDragging());
    EXPECT_EQ(At(thumb), Vector2(1000, 200));
    Run(InputScript().Focus(true), 3);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
}

// ---------------------------------------------------------------------------------------------
// The curve stick and the look pad, each under its own finger

class SticksTest : public Testing::TouchTest {
protected:
    void SetUp() override {
        moveThumb = Marker("MoveThumb", 250, 250, 80);
        moveBase = Marker("MoveBase", 250, 250, 220);
        move = Widget<Joystick>("MoveZone", 0, 0, 640, 720, [&](Joystick& s) {
            s.Thumb = moveThumb;
            s.Base = moveBase;
        });
        look = Widget<TouchPad>("LookZone", 640, 0, 640, 720, [](TouchPad& p) {
            p.HorizontalAxisName = "Horizontal_R";
            p.VerticalAxisName = "Vertical_R";
        });
    }
    RectTransform* moveThumb = nullptr;
    RectTransform* moveBase = nullptr;
    Joystick* move = nullptr;
    TouchPad* look = nullptr;
};

// One finger walks with the stick while the other turns the view, both in the same frames.
TEST_F(SticksTest, TwoFingersMoveAndLookAtOnce) {
    InputScript s;
    s.AtFrame(0).PointerDown(0, {300, 300}).PointerDown(1, {900, 400});
    s.AtFrame(1).PointerMove(0, {350, 300}).PointerMove(1, {964, 400});
    Run(s, 2);
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_NEAR(Axis("Horizontal_R"), 64.0f / 1280.0f, 1e-6f);
    EXPECT_EQ(At(moveBase), Vector2(300, 300)) << "the stick floats to where the finger landed";

    // The look finger rests: the view stops, the walk goes on; both fingers move on together.
    Run(InputScript(), 1);
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5f);
    Run(InputScript().PointerMove(0, {300, 380}).PointerMove(1, {964, 336}), 1);
    EXPECT_NEAR(Axis("Vertical"), 0.8f, 1e-5f);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_NEAR(Axis("Vertical_R"), -0.05f, 1e-6f);

    // The walking finger lifts: the stick lets go at once and the look finger still turns.
    Run(InputScript().PointerUp(0).PointerMove(1, {900, 336}), 1);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
    EXPECT_EQ(At(moveThumb), Vector2(250, 250));
    EXPECT_NEAR(Axis("Horizontal_R"), -0.05f, 1e-6f);
    Run(InputScript().PointerUp(1), 1);
    EXPECT_EQ(Axes("Horizontal_R", "Vertical_R"), Vector2(0.0f));
    EXPECT_FALSE(look->IsDragging());
}

// Analog in every direction: a full push reads the direction, with each axis clamped on its own.
TEST_F(SticksTest, TheStickIsAnalogInEveryDirection) {
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const float a = degrees * Mathf::Deg2Rad;
        const Vector2 to = Vector2(300, 300) + 150.0f * Vector2(std::cos(a), std::sin(a));
        Run(InputScript().PointerDown(0, {300, 300}).AtFrame(1).PointerMove(0, to), 2);
        EXPECT_NEAR(Axis("Horizontal"), std::cos(a), 1e-4f) << degrees;
        EXPECT_NEAR(Axis("Vertical"), std::sin(a), 1e-4f) << degrees;
        EXPECT_NEAR(glm::length(At(moveThumb) - At(moveBase)), 100.0f, 1e-3f) << degrees;
        Run(InputScript().PointerUp(0), 1);
    }
}

// The first pixels count: the stick has no drag threshold, and a half push reads a half.
TEST_F(SticksTest, TheStickAnswersAtOnce) {
    Run(InputScript().PointerDown(0, {300, 300}).AtFrame(1).PointerMove(0, {303, 296}), 2);
    EXPECT_NEAR(Axis("Horizontal"), 0.03f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical"), -0.04f, 1e-5f);
}

TEST_F(SticksTest, TheResponseCurveShapesEachAxisAndKeepsItsSign) {
    move->InputModefaer.Keys = {{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}};
    Run(InputScript().PointerDown(0, {300, 300}).AtFrame(1).PointerMove(0, {250, 375}), 2);
    EXPECT_NEAR(Axis("Horizontal"), -0.2f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical"), 0.6f, 1e-5f);
}

// A stick that stays in place reads the touch at once; with its debug flag and the game's debug
// switch on, each move is written to the log.
TEST_F(SticksTest, AStaticStickReadsTheTouchAtOnceAndLogsWhenAsked) {
    struct DebugSwitch {
        bool saved = Game::Managers::GameManager::ShowDebugs;
        ~DebugSwitch() { Game::Managers::GameManager::ShowDebugs = saved; }
    } restore;
    Game::Managers::GameManager::ShowDebugs = true;
    move->StaticPosition = true;
    move->DebugLog = true;
    Run(InputScript().PointerDown(0, {300, 250}), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(At(moveBase), Vector2(250, 250));
    EXPECT_TRUE(log.Contains("(50.000, 0.000) -> (50.000, 0.000) -> (0.500, 0.000)"));
    Game::Managers::GameManager::ShowDebugs = false;
    Run(InputScript().PointerMove(0, {400, 250}), 1);
    EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-5f);
    EXPECT_FALSE(log.Contains("(150.000, 0.000)"));
}

// A finger landing on the stick while another holds it neither moves nor frees it.
TEST_F(SticksTest, ASecondFingerOnTheStickIsIgnored) {
    Run(InputScript().PointerDown(0, {300, 300}).AtFrame(1).PointerMove(0, {340, 300}), 2);
    Run(InputScript().PointerDown(2, {100, 600}).AtFrame(1).PointerMove(2, {150, 600}), 2);
    EXPECT_EQ(At(moveBase), Vector2(300, 300));
    EXPECT_NEAR(Axis("Horizontal"), 0.4f, 1e-5f);
    Run(InputScript().PointerUp(2), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0.4f, 1e-5f);
}

TEST_F(SticksTest, LosingFocusLetsGoOfBoth) {
    Run(InputScript()
            .PointerDown(0, {300, 300})
            .PointerDown(1, {900, 400})
            .AtFrame(1)
            .PointerMove(0, {380, 300})
            .PointerMove(1, {950, 400})
            .Focus(false),
        2);
    EXPECT_EQ(Axes("Horizontal", "Vertical"), Vector2(0.0f));
    EXPECT_EQ(Axes("Horizontal_R", "Vertical_R"), Vector2(0.0f));
    EXPECT_EQ(At(moveThumb), Vector2(250, 250));
}

// Hidden with their panel, the widgets' axes go away; the keys of the same names read again.
TEST_F(SticksTest, AxesLiveWhileTheirWidgetsAreEnabled) {
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical_R"));
    move->GetSceneObject().SetActive(false);
    look->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical_R"));
}

}  // namespace
