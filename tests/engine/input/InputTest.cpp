/*
 * Drives the input layer with scripted events and checks what game code reads from it frame by
 * frame. A test hands an InputScript to Play, or calls VirtualInput or the input system directly,
 * then runs the world with Frames and reads the static Input and VirtualInput calls, either from
 * the test body or from a component inside the frame. Script frames count from 0 at the first
 * frame run after Play, so a script must be handed over before the Frames call that should see it.
 * Most behaviour is kept in tables of cases, with the traced numbers as expectations. The parser
 * suite needs no world and works on the script's text form alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ButtonHandler.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class InputTest : public Testing::WorldTest {
protected:
    // Initialised after the WorldTest base, so `world` already exists when the system is added.
    // The reference lets a test send events past the script, as the gamepad test does, or change
    // the bindings.
    InputSystem& input = world.AddSystem<InputSystem>(true);

    void Play(const InputScript& s) { input.Play(s); }
};

// Virtual buttons: what readers see frame by frame after presses and releases made by widgets
// (any time in a frame, here between frames).
struct EdgeStep {
    const char* actions;  // "d" press, "u" release, in order, before the frame runs
    // These are three separate answers, not one state: a tap within a frame reads held false with
    // down and up both true.
    bool held, down, up;  // what a reader sees during the next frame
};
struct EdgeCase {
    const char* name;
    // The steps act on one button in order, so a row's expectation depends on what the rows before
    // it left held.
    std::vector<EdgeStep> steps;
};

class VirtualButtonTest : public InputTest, public ::testing::WithParamInterface<EdgeCase> {};

// Reads the button inside a frame, as game code does.
struct ButtonReader : Component {
    bool held = false, down = false, up = false;
    // Copies the answers while the frame is running, so that the test can compare them after
    // Frames has returned.
    void Update() override {
        held = VirtualInput::GetButton("Jump");
        down = VirtualInput::GetButtonDown("Jump");
        up = VirtualInput::GetButtonUp("Jump");
    }
};

// Plays the steps of one case on a single button: the actions go to the handler between frames,
// the next frame runs, and the reader's copies are compared with the row.
TEST_P(VirtualButtonTest, EachEdgeIsSeenForExactlyOneFrame) {
    auto* reader = SceneObject::Create("Reader")->AddComponent<ButtonReader>();
    auto* handler = SceneObject::Create("Button")->AddComponent<ButtonHandler>();
    // Reader and handler share nothing but this name; with another name here the reader would not
    // see the presses.
    handler->Name = "Jump";
    // One idle frame goes first, so step 0 starts from an untouched button and is not the first
    // frame of the two components.
    Frames(1);
    int frame = 0;
    for (const EdgeStep& step : GetParam().steps) {
        // Several letters act before one single frame: "ud" releases and presses again, and the
        // reader has to see both edges together.
        for (const char* a = step.actions; *a; ++a)
            *a == 'd' ? handler->SetDownState() : handler->SetUpState();
        Frames(1);
        // Counts steps from 0, without the idle frame above, so a failure names the row of the
        // table.
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(reader->held, step.held);
        EXPECT_EQ(reader->down, step.down);
        EXPECT_EQ(reader->up, step.up);
    }
}

// QuickRepress traced: "d" gives held and down; "ud" then gives held, down and up in one frame,
// because both edges happened although the button ends as it began; in the last frame both edges
// are gone and held remains. A second "d" on a held button, or a "u" on a free one, changes
// nothing and so makes no edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualButtonTest,
    ::testing::Values(
        EdgeCase{"PressHoldRelease",
                 {{"d", true, true, false},
                  {"", true, false, false},
                  {"u", false, false, true},
                  {"", false, false, false}}},
        EdgeCase{"TapWithinOneFrame", {{"du", false, true, true}, {"", false, false, false}}},
        EdgeCase{"SecondPressWhileHeldIsNoEdge",
                 {{"d", true, true, false}, {"d", true, false, false}, {"u", false, false, true}}},
        EdgeCase{"ReleaseWithoutPressIsNoEdge", {{"u", false, false, false}}},
        EdgeCase{"QuickRepress",
                 {{"d", true, true, false}, {"ud", true, true, true}, {"", true, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An edge made late in a frame is not lost for readers that ran earlier in it.
struct LatePresser : Component {
    int pressAt = 3;
    // LateUpdate comes after the Update calls of a frame, so ButtonReader has already sampled when
    // the press happens. The equality check makes it press in a single frame.
    void LateUpdate() override {
        if (Time::FrameCount() == pressAt) VirtualInput::SetButtonDown("Jump");
    }
};

TEST_F(InputTest, AnEdgeMadeAfterTheReadersIsSeenNextFrame) {
    auto* reader = SceneObject::Create("Reader")->AddComponent<ButtonReader>();
    SceneObject::Create("Presser")->AddComponent<LatePresser>();
    int seen = 0;
    // Counts the frames in which the reader saw the down edge: 0 would mean the late press was
    // lost, 2 that the edge outlived its frame. The button is never released here, so held could
    // not tell the two apart.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen += reader->down ? 1 : 0;
    }
    EXPECT_EQ(seen, 1);
}

// Virtual axes: creation by widgets, shared names, removal and the platform fallback.
struct AxisCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; the axis name
    // is written out in each of them.
    void (*act)();
    // The key is pressed by a script and stays down to the end, which makes the platform axis of
    // the same name read 1.
    bool keyRightHeld;
    // Speaks of the virtual axis alone: NoAxisReadsThePlatformAxis expects false here and still
    // reads 1.
    bool exists;
    float value;
};

class VirtualAxisTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

// Lets the case create, set or remove the virtual axis once, then reads it after the keys have had
// time to act, so one read shows whether the widget or the platform won.
TEST_P(VirtualAxisTest, ReadsTheWidgetValueOrFallsBack) {
    const AxisCase& c = GetParam();
    if (c.keyRightHeld) Play(InputScript().KeyDown(KeyCode::RightArrow));
    c.act();
    // At 0.05 a frame a held key needs 20 frames to reach 1, so 60 leave a wide margin and the
    // expected value can be exact.
    Frames(60);  // long enough for the key axis to reach full value
    EXPECT_EQ(VirtualInput::AxisExists("Horizontal"), c.exists);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), c.value, 1e-6f);
}

// The rows with a held key are built so that the wrong source shows: in WidgetValueWins a read
// that went to the keys would give 1 instead of -0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualAxisTest,
    ::testing::Values(AxisCase{"NoAxisNoKeyReadsZero", [] {}, false, false, 0.0f},
                      AxisCase{"NoAxisReadsThePlatformAxis", [] {}, true, false, 1.0f},
                      AxisCase{"WidgetValueWins",
                               [] {
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", -0.25f);
                               },
                               true, true, -0.25f},
                      AxisCase{"UnmirroredIdleAxisHidesTheKeys",
                               [] { VirtualInput::CreateAxis("Horizontal", false); }, true, true,
                               0.0f},
                      AxisCase{"MirroredIdleAxisReadsTheKeys",
                               [] { VirtualInput::CreateAxis("Horizontal", true); }, true, true,
                               1.0f},
                      AxisCase{"MirroredBusyAxisReadsItself",
                               [] {
                                   // An idle mirrored axis lets the held key through and reads 1,
                                   // as in the row before; once it has a value of its own, here
                                   // 0.5, the key no longer counts.
                                   VirtualInput::CreateAxis("Horizontal", true);
                                   VirtualInput::SetAxis("Horizontal", 0.5f);
                               },
                               true, true, 0.5f},
                      AxisCase{"LastWriterWins",
                               [] {
                                   VirtualInput::CreateAxis("Horizontal");
                                   // Creating the name twice stands for two widgets sharing one
                                   // axis. They share one value as well, so the second write
                                   // replaces the first and nothing is added up: -0.7, not -0.4.
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", 0.3f);
                                   VirtualInput::SetAxis("Horizontal", -0.7f);
                               },
                               false, true, -0.7f},
                      AxisCase{"AxisStaysWhileAnotherWidgetHoldsIt",
                               [] {
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", 0.4f);
                                   // Two creations and one removal leave one holder, so the axis
                                   // and its value 0.4 both stay.
                                   VirtualInput::RemoveAxis("Horizontal");
                               },
                               false, true, 0.4f},
                      AxisCase{"RemovedAxisFallsBackAndForgetsItsValue",
                               [] {
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", 0.4f);
                                   // The one holder lets go, so the axis disappears. No key is
                                   // held in this case, so the fallback reads 0, and neither 0.4
                                   // nor the later 0.9 may show.
                                   VirtualInput::RemoveAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", 0.9f);  // ignored: gone
                               },
                               false, false, 0.0f},
                      AxisCase{"RecreatedAxisStartsAtZero",
                               [] {
                                   VirtualInput::CreateAxis("Horizontal");
                                   VirtualInput::SetAxis("Horizontal", 0.4f);
                                   VirtualInput::RemoveAxis("Horizontal");
                                   // The name is the same but the axis is new: the 0.4 written
                                   // before the removal must not come back.
                                   VirtualInput::CreateAxis("Horizontal");
                               },
                               false, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads a virtual button that no widget has made, so the answers come from the platform binding
// called "Jump", which the Space key drives.
TEST_F(InputTest, VirtualButtonsFallBackToTheBindingsOfTheirName) {
    Play(InputScript().AtFrame(1).KeyDown(KeyCode::Space).AtFrame(3).KeyUp(KeyCode::Space));
    std::vector<std::string> seen;
    // Pass i runs script frame i, so the entries of `seen` line up with the frames named in the
    // script.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // One letter per answer: h for held, d for the down edge, u for the up edge, and a dash
        // for false.
        seen.push_back(std::string(VirtualInput::GetButton("Jump") ? "h" : "-") +
                       (VirtualInput::GetButtonDown("Jump") ? "d" : "-") +
                       (VirtualInput::GetButtonUp("Jump") ? "u" : "-"));
    }
    // Platform edges show in the frame of the key event itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "hd-", "h--", "--u", "---"}));
    EXPECT_FALSE(VirtualInput::GetButton("Fire"));  // neither virtual nor bound: no error
    // Asking Input for an unbound button does log an error, as the test of replaced bindings
    // shows; the virtual call must stay silent.
    EXPECT_EQ(log.Count(LogLevel::Error, "Fire"), 0);
}

// Platform axes of the default bindings.
struct PlatformAxisCase {
    const char* name;
    std::vector<std::pair<int, KeyCode>> downs;  // frame, key
    std::vector<std::pair<int, KeyCode>> ups;
    // Running n frames plays script frames 0 to n - 1, so a key pressed in frame 0 has acted n
    // times by the time of the read.
    int frames;
    const char* axis;
    // `value` is the smoothed reading, `raw` the target the keys ask for at that moment; they
    // differ while the axis is still on its way.
    float value, raw;
};

class PlatformAxisTest : public InputTest,
                         public ::testing::WithParamInterface<PlatformAxisCase> {};

// Builds one script from the two key lists, runs it, and compares the smoothed and the raw reading
// of the same axis at the end.
TEST_P(PlatformAxisTest, KeysGlideTowardsTheirTarget) {
    const PlatformAxisCase& c = GetParam();
    InputScript s;
    for (auto [f, k] : c.downs) s.AtFrame(f).KeyDown(k);
    for (auto [f, k] : c.ups) s.AtFrame(f).KeyUp(k);
    Play(s);
    Frames(c.frames);
    // The looser tolerance allows for rounding that adds up over many small steps; the raw value
    // is not built up that way.
    EXPECT_NEAR(Input::GetAxis(c.axis), c.value, 1e-4f);
    EXPECT_NEAR(Input::GetAxisRaw(c.axis), c.raw, 1e-6f);
}

// Worked numbers: 10 frames of D give 10 x 0.05 = 0.5. In GravityBringsItBack D is up from frame
// 40, and frames 40 to 44 take off 5 x 0.05, leaving 0.75. In SnapJumpsThroughZero A takes over in
// frame 40; the axis restarts from 0 and two frames give -0.1, where a glide down from 1 would
// still read 0.9. OppositeKeysCancel holds two positive keys against one negative and still gets
// 0, so keys are not summed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformAxisTest,
    ::testing::Values(
        // Sensitivity 3: 0.05 a frame at 60 frames a second.
        PlatformAxisCase{
            "RisesAtItsSensitivity", {{0, KeyCode::D}}, {}, 10, "Horizontal", 0.5f, 1.0f},
        PlatformAxisCase{"StopsAtFull", {{0, KeyCode::W}}, {}, 40, "Vertical", 1.0f, 1.0f},
        PlatformAxisCase{"ArrowsAndLettersShareTheAxis",
                         {{0, KeyCode::LeftArrow}},
                         {},
                         40,
                         "Horizontal",
                         -1.0f,
                         -1.0f},
        PlatformAxisCase{"GravityBringsItBack",
                         {{0, KeyCode::D}},
                         {{40, KeyCode::D}},
                         45,
                         "Horizontal",
                         0.75f,
                         0.0f},
        PlatformAxisCase{"SnapJumpsThroughZero",
                         {{0, KeyCode::D}, {40, KeyCode::A}},
                         {{40, KeyCode::D}},
                         42,
                         "Horizontal",
                         -0.1f,
                         -1.0f},
        PlatformAxisCase{"OppositeKeysCancel",
                         {{0, KeyCode::D}, {0, KeyCode::RightArrow}, {0, KeyCode::A}},
                         {},
                         20,
                         "Horizontal",
                         0.0f,
                         0.0f},
        PlatformAxisCase{"ButtonsAreFullAtOnce", {{0, KeyCode::Space}}, {}, 1, "Jump", 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, MouseAxesReadTheMovementOfTheFrame) {
    // The move in frame 0 fixes the starting point; frame 1 then moves by (30, -20), which the
    // axes report at a tenth, as 3 and -2. The scroll of 2 reads 0.2 in the same way.
    Play(InputScript()
             .AtFrame(0)
             .MouseMove({100, 100})
             .AtFrame(1)
             .MouseMove({130, 80})
             .Scroll({0, 2}));
    Frames(2);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(Input::MousePosition(), Vector3(130, 80, 0));
    // A frame without mouse events reads exactly 0: these axes do not glide back as the key axes
    // do.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.0f));
}

TEST_F(InputTest, GamepadSticksHaveADeadZoneAndUpIsPositive) {
    Frames(1);
    // Sent straight to the system between frames, and read in the next one just like a scripted
    // event.
    input.GamepadAxisEvent(0, 0.1f);  // inside the dead zone
    // Pushed up: sticks count down as positive.
    Play(InputScript().KeyDown(KeyCode::JoystickButton3).GamepadAxis(1, -0.5f));
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Outside the dead zone the value passes through unscaled: -0.5 reads as 0.5, with only the
    // sign turned.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // A reading beyond the range is clamped, so -2 becomes -1.
    input.GamepadAxisEvent(0, -2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, UnknownAxesReadZeroAndAreReportedOnce) {
    Frames(1);
    // Asked twice on purpose: both reads return 0, but the error below may be logged just once for
    // the name.
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    // An unknown button reads false. Its error has a different wording, so it doesn't add to the
    // count of axis errors.
    EXPECT_FALSE(Input::GetButton("Nope"));
    EXPECT_EQ(log.Count(LogLevel::Error, "No input axis named \"Nope\" is bound"), 1);
    EXPECT_FALSE(Input::HasAxis("Nope"));
    EXPECT_TRUE(Input::HasAxis("Mouse X"));
}

// Bindings added later or put in place of all the others are read by their names at once; a
// name bound twice answers for either of its keys, and a name no longer bound is unknown.
TEST_F(InputTest, BindingsAddedOrReplacedAreReadByTheirNames) {
    InputAxis kick;
    kick.Name = "Kick";
    kick.PositiveButton = KeyCode::K;
    input.AddAxis(kick);
    kick.PositiveButton = KeyCode::L;
    // Both bindings carry the same name and L is the one key pressed, so a lookup that stopped at
    // the first binding, on K, would read false.
    input.AddAxis(kick);
    Play(InputScript().AtFrame(1).KeyDown(KeyCode::L));
    Frames(2);
    EXPECT_TRUE(Input::HasAxis("Kick"));
    EXPECT_TRUE(Input::GetButton("Kick")) << "by its second key";
    EXPECT_TRUE(Input::HasAxis("Jump")) << "the defaults stay beside it";

    InputAxis only;
    only.Name = "Only";
    only.PositiveButton = KeyCode::L;
    // Replaces the whole list, defaults included. L is still held from the script, so the new name
    // reads as held without another key event.
    input.SetAxes({only});
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Only"));
    EXPECT_FALSE(Input::HasAxis("Kick"));
    EXPECT_FALSE(Input::GetButton("Kick"));
    EXPECT_EQ(log.Count(LogLevel::Error, "No input button named \"Kick\" is bound"), 1);
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndTheBackKeyIsEscape) {
    Play(InputScript().AtFrame(1).KeyDown(KeyCode::Escape).AtFrame(2).KeyUp(KeyCode::Escape));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        // The fourth letter, c, is the down edge of the "Cancel" button: it must appear in the
        // same frame as the key's own edge, which shows that Escape is bound to it.
        seen.push_back(std::string(Input::GetKey(KeyCode::Escape) ? "h" : "-") +
                       (Input::GetKeyDown(KeyCode::Escape) ? "d" : "-") +
                       (Input::GetKeyUp(KeyCode::Escape) ? "u" : "-") +
                       (Input::GetButtonDown("Cancel") ? "c" : "-"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"----", "hd-c", "--u-", "----"}));
}

// Touches frame by frame: phases, deltas and ids.
TEST_F(InputTest, TouchesGoThroughTheirPhasesWithDeltas) {
    // Finger 0 lands in frame 0, moves in frame 2 and lifts in frame 3; finger 1 lands in frame 1
    // and lifts in frame 5. The two overlap, so the checks also show that one finger's events
    // leave the other's phase alone.
    Play(InputScript()
             .AtFrame(0)
             .PointerDown(0, {10, 10})
             .AtFrame(1)
             .PointerDown(1, {500, 500})
             .AtFrame(2)
             .PointerMove(0, {40, 10})
             .AtFrame(3)
             .PointerUp(0)
             .AtFrame(5)
             .PointerUp(1));
    struct Seen {
        int count;
        TouchPhase first;
        Vector2 delta;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        // The argument is a place in the list, not a finger id: from frame 4 on, place 0 belongs
        // to finger 1.
        Touch t = Input::GetTouch(0);
        frames.push_back({Input::TouchCount(), t.Phase, t.DeltaPosition});
    }
    using P = TouchPhase;
    EXPECT_EQ(frames[0].count, 1);
    EXPECT_EQ(frames[0].first, P::Began);
    EXPECT_EQ(frames[1].count, 2);
    // Finger 0 had no event in this frame, so it turns from Began to Stationary although another
    // finger has just landed.
    EXPECT_EQ(frames[1].first, P::Stationary);
    EXPECT_EQ(frames[2].first, P::Moved);
    // The delta covers this frame's movement: from (10, 10) to (40, 10).
    EXPECT_EQ(frames[2].delta, Vector2(30, 0));
    EXPECT_EQ(frames[3].first, P::Ended);
    EXPECT_EQ(frames[4].count, 1);  // finger 0 is gone, finger 1 stays
    // Finger 1 lifts in this frame and is still counted, because an ended touch stays listed for
    // the frame that shows its end.
    EXPECT_EQ(frames[5].count, 1);
    EXPECT_EQ(frames[6].count, 0);
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, ATapWithinOneFrameShowsItsEndNextFrame) {
    // Press and release fall in the same frame, but a touch has one phase per frame. The end is
    // therefore held back: Began, then Ended, then gone, so code that waits for either phase sees
    // it.
    Play(InputScript().AtFrame(0).PointerDown(0, {5, 5}).PointerUp(0));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheLeftMouseButtonActsAsOneTouch) {
    // A real finger is down first, so the mouse has to take the second place. The pointer moves
    // before the button goes down, which makes the touch begin at (200, 100).
    Play(InputScript()
             .AtFrame(0)
             .PointerDown(0, {1, 1})
             .MouseMove({200, 100})
             .MouseDown(0)
             .AtFrame(1)
             .MouseMove({220, 100})
             .MouseDown(1)  // other buttons make no touch
             .AtFrame(2)
             .MouseUp(0));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);  // the next free id after the real finger
    EXPECT_EQ(Input::GetTouch(1).Position, Vector2(200, 100));
    EXPECT_FALSE(Input::GetTouch(0).FromMouse);
    EXPECT_TRUE(Input::GetTouch(1).FromMouse);
    Frames(1);
    // The second mouse button went down in this frame and the count is still 2.
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).DeltaPosition, Vector2(20, 0));
    Frames(1);
    // The touch ends in the same frame as the button's up edge, while button 1 stays held on its
    // own.
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

struct AppWatcher : Component {
    // Both callbacks write to one list, so the order between focus and pause calls can be checked
    // too.
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndTouchesAndTellsTheGame) {
    auto* watcher = SceneObject::Create("Watcher")->AddComponent<AppWatcher>();
    Play(InputScript()
             .AtFrame(0)
             .KeyDown(KeyCode::W)
             .PointerDown(0, {50, 50})
             .AtFrame(3)
             .Focus(false)
             .Pause(true)
             .Pause(true)  // repeated: no second call
             .AtFrame(5)
             .Pause(false)
             .Focus(true));
    // Plays script frames 0 to 2; the loss of focus waits in frame 3, so W and the touch are still
    // live here.
    Frames(3);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // Exactly 0 at once: after a plain key release the axis would still be gliding back in this
    // frame.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The touch is cut off, not lifted, so it shows Canceled instead of Ended, and it stays listed
    // for this one frame.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    Frames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    // The script pauses twice but the list holds one "pause": a state that doesn't change is not
    // reported again.
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(InputTest, ScriptsRunByFramesAndByTimes) {
    Frames(5);  // a script counts from the frame it starts in, not from the world's start
    // The moments are not given in order: frame 2 comes after 0.5 s in the script yet acts first.
    // Each event waits for its own moment.
    Play(InputScript()
             .AtTime(0.5f)
             .Axis("Lean", 0.75f)
             .AtFrame(2)
             .ButtonDown("Fly")
             .AtTime(1.0f)
             .RemoveAxis("Lean"));
    Frames(3);
    EXPECT_TRUE(VirtualInput::GetButton("Fly"));
    EXPECT_FALSE(VirtualInput::AxisExists("Lean"));
    Frames(28);  // frame 30 of the script: 0.5 s
    // No widget created "Lean"; the script's axis event brings the axis into being by itself.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Lean"), 0.75f);
    // The removal at 1.0 s is still waiting, so the script counts as running.
    EXPECT_TRUE(input.ScriptsRunning());
    // Plays script frames 31 to 60; frame 60 is 1.0 s, where the last event acts and the script
    // ends.
    Frames(30);
    EXPECT_FALSE(VirtualInput::AxisExists("Lean"));
    EXPECT_FALSE(input.ScriptsRunning());
}

TEST_F(InputTest, DragMovesOneStepAFrame) {
    Play(InputScript().AtFrame(1).Drag(3, {0, 0}, {100, 50}, 4));
    std::vector<Vector2> positions;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        // (-1, -1) marks a frame without a touch; the drag itself never goes there.
        positions.push_back(Input::TouchCount() ? Input::GetTouch(0).Position : Vector2(-1));
    }
    // The press shows in frame 1 at the start point, and four moves of (25, 12.5) fill frames 2 to
    // 5. The touch is already gone in frame 6, so the release shares the frame of the last move.
    EXPECT_EQ(positions,
              (std::vector<Vector2>{
                  {-1, -1}, {0, 0}, {25, 12.5f}, {50, 25}, {75, 37.5f}, {100, 50}, {-1, -1}}));
}

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    const char* error;  // part of the message when refused
    // Counts the events in the script after parsing, whether the text was accepted or refused.
    size_t events;
};

class InputScriptParseTest : public ::testing::TestWithParam<ParseCase> {};

// Parses into a script that already holds one event, so the final count tells replaced from
// untouched: an accepted text leaves just its own events, a refused one leaves the single KeyDown.
TEST_P(InputScriptParseTest, TextFormIsReadOrRefusedWithItsLine) {
    InputScript s;
    s.KeyDown(KeyCode::A);  // a refused text leaves this as it was
    std::string error;
    EXPECT_EQ(InputScript::Parse(GetParam().text, s, error), GetParam().ok);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(s.Events().size(), GetParam().events);
}

// EveryKindOfEvent has 14 lines but 17 events: the drag with 2 steps becomes a press, two moves
// and a release, and the other 13 lines make one event each. The misspelled key stands on the
// second line and none of the valid first line is kept, so a text is taken whole or not at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptParseTest,
    ::testing::Values(
        ParseCase{"CommentsAndBlankLines",
                  "# warm up\nframe 10 key down Space\n\nframe 12 key up Space  # done\n", true, "",
                  2},
        ParseCase{"EveryKindOfEvent",
                  "time 1.5 pointer down 0 100 200\ntime 1.6 pointer move 0 150 200\n"
                  "time 1.7 pointer up 0\nframe 3 axis Horizontal 0.5\nframe 20 axis remove "
                  "Horizontal\nframe 3 button down Jump\nframe 4 drag 0 1 2 3 4 2\n"
                  "frame 8 mouse move 1 2\nframe 8 mouse down 0\nframe 9 scroll 0 1\n"
                  "frame 9 focus off\nframe 9 pause on\nframe 5 text hello world\n"
                  "frame 6 gamepad axis 3 -0.5",
                  true, "", 17},
        ParseCase{"AMisspelledKeyOnLine2", "frame 1 key down Space\nframe 2 key down Spaec", false,
                  "line 2", 1},
        ParseCase{"AFractionalFrame", "frame 1.5 key down Space", false, "line 1", 1},
        ParseCase{"ANegativeFrame", "frame -1 key down Space", false, "line 1", 1},
        ParseCase{"APointerWithoutY", "frame 1 pointer down 0 100", false, "line 1", 1},
        ParseCase{"AWordTooMany", "frame 1 key down Space extra", false, "line 1", 1},
        ParseCase{"AnUnknownMoment", "soon key down Space", false, "line 1", 1},
        ParseCase{"AGamepadStickByNumber", "frame 1 gamepad stick 0 1", false, "line 1", 1},
        ParseCase{"AGamepadAxisWithoutAValue", "frame 1 gamepad axis 0", false, "line 1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
