/*
 * Checks what animation calls back into game code: events placed on clips, and behaviours attached
 * to states and state machines. The event tests put an EventLog beside the animator, run frames of
 * chosen lengths and count the calls, above all around loop seams, blends and switches, where an
 * event could be lost or doubled. The behaviour tests attach factories to a controller, fetch the
 * instances the animator made from them and compare the order and number of their callbacks. Log
 * and trace have to be hooked up before the first frame, since entering a state and events at time
 * zero happen there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/StateMachineBehaviour.h"
#include "tests/engine/animation/AnimFixture.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

class AnimatorEventTest : public Testing::AnimTest {
protected:
    // A looping 1 s clip with events at 0.25 s and at its very start.
    Animator* Looping(std::vector<float> times) {
        auto clip = Clip("loop", 1.0f, true);
        // The time in hundredths travels as the event's integer, 0.25 becoming 25, so the
        // receiver's argument can be checked too.
        for (float t : times) clip->AddEvent(t, "Step", static_cast<int>(t * 100));
        Animator* a = Play(Controller({State("Loop", clip)}));
        a->GetSceneObject().AddComponent<Testing::EventLog>();
        return a;
    }
};

struct LoopCase {
    float frame;
    int frames;
};

class EventLoopTest : public AnimatorEventTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(EventLoopTest, EventsFireOncePerLoopAtTheirTimes) {
    const LoopCase& c = GetParam();
    Animator* a = Looping({0.25f});
    auto* log = a->GetComponent<Testing::EventLog>();
    Frames(c.frames, c.frame);
    float played = c.frames * c.frame;  // seconds of clip
    // The first event is due at 0.25 s and one more follows each second. For 95 frames of 1/30 s,
    // played is 3.167, less 0.25 is 2.917, which floors to 2, plus 1 gives 3. The small addition
    // keeps a time that lands right on an event from being rounded to just below it.
    int expected = static_cast<int>(std::floor(played - 0.25f + 1e-4f)) + 1;
    EXPECT_EQ(log->Count("Step"), expected) << "after " << played << " s";
    for (const auto& call : log->calls) EXPECT_EQ(std::get<int>(call.arg), 25);
    // Each call comes in the frame that passed its time.
    for (size_t i = 0; i < log->calls.size(); ++i) {
        // Compares the world's clock with clip time, which works because both start from zero
        // together.
        float due = 0.25f + static_cast<float>(i);
        EXPECT_GE(log->calls[i].time + 1e-4f, due);
        // With frames of 0.3 s the event due at 1.25 s arrives at 1.5 s, less than one frame late.
        // A whole frame or more would mean it had been held back.
        EXPECT_LT(log->calls[i].time, due + c.frame + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, EventLoopTest,
                         ::testing::Values(LoopCase{1.0f / 60, 190}, LoopCase{1.0f / 30, 95},
                                           LoopCase{0.3f, 10}, LoopCase{0.25f, 12}),
                         [](const auto& info) {
                             // GoogleTest needs distinct names made of letters, digits and
                             // underscores, so the length is rounded to whole milliseconds: 17,
                             // 33, 300 and 250. A new case that rounds to one of these would
                             // clash.
                             return "FramesOf" +
                                    std::to_string(std::lround(info.param.frame * 1000.0f)) + "ms";
                         });

TEST_F(AnimatorEventTest, EventAtTheStartFiresOnEntryAndNonLoopingClipsFireOnce) {
    Animator* a = Looping({0.0f});
    // An event at time zero has no earlier moment from which it could be passed, so entering the
    // state itself has to fire it.
    Frames(1);
    EXPECT_EQ(a->GetComponent<Testing::EventLog>()->Count("Step"), 1);
    Frames(60);  // one loop later, once more
    EXPECT_EQ(a->GetComponent<Testing::EventLog>()->Count("Step"), 2);

    auto once = Clip("once", 0.5f, false);
    once.get()->AddEvent(0.5f, "End");
    Animator* b = Play(Controller({State("Once", once)}));
    auto* log = b->GetSceneObject().AddComponent<Testing::EventLog>();
    // Three seconds on a half-second clip: the state stays at its end for most of them and must
    // not fire the end event again.
    Frames(180);
    EXPECT_EQ(log->Count("End"), 1);
}

TEST_F(AnimatorEventTest, EventWithoutAReceiverIsIgnored) {
    auto clip = Clip("loop", 0.2f, true);
    clip->AddEvent(0.1f, "NobodyListens");
    Animator* a = Play(Controller({State("Loop", clip)}));
    // Half a second of a 0.2 s loop passes the event more than once, so a complaint would have had
    // its chance to appear.
    Frames(30);
    EXPECT_TRUE(a->IsInitialized());
    // This is the world fixture's message log; in the neighbouring tests a local EventLog hides it
    // under the same name.
    EXPECT_EQ(log.Count(LogLevel::Error, "NobodyListens"), 0);
}

TEST_F(AnimatorEventTest, BothStatesOfATransitionFireTheirEvents) {
    auto idle = Clip("idle", 1.0f, true);
    idle->AddEvent(0.5f, "IdleEvent");
    auto walk = Clip("walk", 1.0f, true);
    walk->AddEvent(0.1f, "WalkEvent");
    AnimatorState s = State("Idle", idle);
    AnimatorStateTransition t = AfterExitTime("Walk", 0.4f, 0.5f);
    s.transitions.push_back(t);
    Animator* a = Play(Controller({s, State("Walk", walk)}));
    auto* log = a->GetSceneObject().AddComponent<Testing::EventLog>();
    // Idle reaches its event at 0.5 s, already inside the blend. Walk starts at 0.4 s and so
    // reaches its own at about 0.5 s as well. The blend lasts until 0.9 s, so neither state is
    // playing alone when the counts are taken.
    Frames(42);  // 0.7 s: blending from 0.4 s on
    EXPECT_EQ(log->Count("IdleEvent"), 1);
    EXPECT_EQ(log->Count("WalkEvent"), 1);
}

struct SwitchCase {
    const char* name;
    // Seconds into the clip of the state left (1 s long) or entered (2 s long); -1 for none.
    float eventOnLeft;
    float eventOnEntered;
    bool leftLoops;
    // The way from A to B: at an exit time, or on the trigger "Go" when it is negative.
    float exitTime;
    float blendSeconds;
    // Asked for by code after two frames: the trigger, or Play.
    bool setTrigger;
    bool play;
};

class EventAtSwitchTest : public AnimatorEventTest,
                          public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(EventAtSwitchTest, AnEventNextToASwitchFiresExactlyOnce) {
    const SwitchCase& c = GetParam();
    auto left = Clip("left", 1.0f, c.leftLoops);
    if (c.eventOnLeft >= 0) left->AddEvent(c.eventOnLeft, "Mark");
    // Two seconds long against 1.5 s of frames in the whole test, so an event on this clip cannot
    // come round a second time by looping. Adding frames past that would break the count of one.
    auto entered = Clip("entered", 2.0f, true);
    if (c.eventOnEntered >= 0) entered->AddEvent(c.eventOnEntered, "Mark");
    AnimatorState a = State("A", left);
    // Zero or more selects the exit time; a negative value selects the trigger. In the two cases
    // without an exit time, the first is set off by SetTrigger and the second goes to B by Play,
    // leaving the transition untaken.
    a.transitions.push_back(c.exitTime >= 0 ? AfterExitTime("B", c.exitTime, c.blendSeconds)
                                            : To("B", {{Mode::If, "Go", 0}}, c.blendSeconds));
    Animator* animator = Play(Controller({a, State("B", entered)}, {Param("Go", Type::Trigger)}));
    auto* log = animator->GetSceneObject().AddComponent<Testing::EventLog>();
    Frames(2, 0.1f);
    if (c.setTrigger) animator->SetTrigger("Go");
    if (c.play) animator->Play("B");
    // Steps of 0.1 s are coarse on purpose of the cases: an event and the switch next to it fall
    // into one step.
    Frames(13, 0.1f);
    EXPECT_TRUE(In(*animator, "B"));
    EXPECT_EQ(log->Count("Mark"), 1);
}

// An exit at 0.48 s and an event at 0.45 s both lie in the step from 0.4 to 0.5 s, so the state
// being left must still deliver its event in the frame that leaves it. In the blend case the blend
// runs from 0.2 to 0.5 s, which puts the event at 0.45 s into its last step. In the end case event
// and exit share the time 1.0 s.
INSTANTIATE_TEST_SUITE_P(
    Switches, EventAtSwitchTest,
    ::testing::Values(
        SwitchCase{"TriggerIntoAnEventAtTheStart", -1, 0, true, -1, 0, true, false},
        SwitchCase{"PlayIntoAnEventAtTheStart", -1, 0, true, -1, 0, false, true},
        SwitchCase{"ExitTimeJustAfterAnEventOfALoop", 0.45f, -1, true, 0.48f, 0, false, false},
        SwitchCase{"ExitAtTheEndOnTheLastEvent", 1.0f, -1, false, 1.0f, 0, false, false},
        SwitchCase{"BlendEndingJustAfterAnEvent", 0.45f, -1, true, 0.2f, 0.3f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the callbacks it gets and records the order.
struct Recorder : StateMachineBehaviour {
    // Borrowed from the test, which keeps the vector alive while frames run. While it is null the
    // callbacks are dropped and just the update count is kept.
    std::vector<std::string>* trace = nullptr;
    std::string name;
    int updates = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        Add("enter", info);
    }
    // Counted and left out of the trace, where one line a frame would drown the order of enters
    // and exits.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Add("exit", info); }
    void OnStateMachineEnter(Animator&, int) override { Log(name + ":machine-enter"); }
    void OnStateMachineExit(Animator&, int) override { Log(name + ":machine-exit"); }
    void Add(const char* what, const AnimatorStateInfo& info) {
        // A state that is neither Idle nor Work is written as Rest, so a new state in these tests
        // needs its own branch here.
        Log(name + ":" + what + ":" +
            (info.IsName("Idle")   ? "Idle"
             : info.IsName("Work") ? "Work"
                                   : "Rest"));
    }
    void Log(const std::string& s) {
        if (trace) trace->push_back(s);
    }
};

// Releases its bool late in its state, as a forced-exit reset does.
struct ReleaseLate : StateMachineBehaviour {
    bool released = false;
    void OnStateMachineEnter(Animator&, int) override { released = false; }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int) override {
        // Acts once until the flag is cleared: without it, a Hold set again later in the state
        // would be undone on the next update.
        if (!released && info.normalizedTime > 0.9f) {
            a.SetBool("Hold", false);
            released = true;
        }
    }
};

class AnimatorBehaviourTest : public Testing::AnimTest {};

TEST_F(AnimatorBehaviourTest, StateAndGroupBehavioursSeeEnterUpdateAndExit) {
    auto c = Controller({State("Idle", Clip("idle", 1, true))}, {Param("Go", Type::Bool)});
    auto& machine = c->layers[0].stateMachine;
    // A state inside a nested machine is reached by its path; Work below names its sibling Rest
    // without one.
    machine.states[0].transitions.push_back(To("Shift.Work", {{Mode::If, "Go", 0}}, 0.2f));
    AnimatorStateMachine shift;
    shift.name = "Shift";
    AnimatorState work = State("Work", Clip("work", 1, true));
    work.transitions.push_back(To("Rest", {{Mode::IfNot, "Go", 0}}));
    shift.states = {work, State("Rest", Clip("rest", 1, true))};
    machine.stateMachines.push_back(shift);
    // The behaviours are added to the states inside the controller. The locals were copied in, so
    // changing work or shift at this point would have no effect on what plays.
    machine.states[0].behaviours.push_back(StateMachineBehaviour::Of<Recorder>());
    machine.stateMachines[0].states[0].behaviours.push_back(StateMachineBehaviour::Of<Recorder>());
    machine.stateMachines[0].behaviours.push_back(StateMachineBehaviour::Of<Recorder>());

    Animator* a = Play(c);
    std::vector<std::string> trace;
    auto recorders = a->GetBehaviours<Recorder>();
    ASSERT_EQ(recorders.size(), 3u);
    // Relies on the order in which GetBehaviours lists them: the outer machine's state, then the
    // nested machine's state, then the nested machine itself.
    const char* names[] = {"idle", "work", "shift"};
    // No frame has run since Play, so the first state's enter callback still finds its recorder
    // named and tracing.
    for (size_t i = 0; i < 3; ++i) {
        recorders[i]->trace = &trace;
        recorders[i]->name = names[i];
    }
    Frames(10);
    EXPECT_EQ(recorders[0]->updates, 9);  // not on the frame it entered
    a->SetBool("Go", true);
    Frames(20);  // 0.2 s blend, then Work alone
    EXPECT_TRUE(In(*a, "Work"));
    EXPECT_TRUE(In(*a, "Base Layer.Shift.Work"));
    a->SetBool("Go", false);
    Frames(2);
    EXPECT_TRUE(In(*a, "Rest"));
    // Entering the group comes before entering the state in it, and a state's own behaviour runs
    // before the group's. Work enters ahead of Idle's exit because the blend overlaps them, while
    // the switch to Rest has no blend and exits first. Rest lies in the same machine, so no
    // machine-exit appears, and it has no recorder of its own, so just the group reports it.
    const std::vector<std::string> expected = {
        "idle:enter:Idle", "shift:machine-enter", "work:enter:Work", "shift:enter:Work",
        "idle:exit:Idle",  "work:exit:Work",      "shift:exit:Work", "shift:enter:Rest"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(a->GetBehaviour<ReleaseLate>(), nullptr);
}

TEST_F(AnimatorBehaviourTest, ABehaviourMayWriteParametersWhileItsStateRuns) {
    AnimatorState hold = State("ForcedExit", Clip("exit", 1.0f, false));
    hold.behaviours.push_back(StateMachineBehaviour::Of<ReleaseLate>());
    auto c = Controller({State("Idle", Clip("idle", 1, true)), hold}, {Param("Hold", Type::Bool)});
    Animator* a = Play(c);
    a->SetBool("Hold", true);
    a->Play("ForcedExit");
    // 50 frames reach about 0.83 of the 1 s clip, short of the 0.9 at which the behaviour lets go;
    // the ten after that carry it past.
    Frames(50);
    EXPECT_TRUE(a->GetBool("Hold"));
    Frames(10);
    EXPECT_FALSE(a->GetBool("Hold"));
}

TEST_F(AnimatorBehaviourTest, EachAnimatorHasItsOwnBehaviours) {
    AnimatorState s = State("Idle", Clip("idle", 1, true));
    s.behaviours.push_back(StateMachineBehaviour::Of<Recorder>());
    auto c = Controller({s});
    Animator* a = Play(c);
    // Both animators share one controller, so separate instances must come from the factory and
    // not from the state.
    Animator* b = Play(c);
    Frames(5);
    b->SetEnabled(false);
    Frames(5);
    EXPECT_NE(a->GetBehaviour<Recorder>(), b->GetBehaviour<Recorder>());
    // Ten frames less the one that entered give 9. The other animator was disabled after five,
    // which leaves it 4.
    EXPECT_EQ(a->GetBehaviour<Recorder>()->updates, 9);
    EXPECT_EQ(b->GetBehaviour<Recorder>()->updates, 4);
}

TEST_F(AnimatorBehaviourTest, RegisteredBehavioursAreFoundByName) {
    // What is registered is a factory, and calling it makes an object. An unknown name gives an
    // empty factory that tests as false, so callers have to check before calling it.
    StateMachineBehaviour::Register("ReleaseLate", StateMachineBehaviour::Of<ReleaseLate>());
    auto factory = StateMachineBehaviour::Find("ReleaseLate");
    ASSERT_TRUE(factory);
    EXPECT_NE(dynamic_cast<ReleaseLate*>(factory().get()), nullptr);
    EXPECT_FALSE(StateMachineBehaviour::Find("Unknown"));
}

}  // namespace
