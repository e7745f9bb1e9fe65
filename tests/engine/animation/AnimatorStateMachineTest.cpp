/*
 * Builds small animator controllers in code, plays them, steps time by hand and checks which state
 * the Animator is in, how far along it is and what its parameters hold. The usual path is states
 * with their transitions, then a controller with its parameters, then Play, which gives the
 * Animator. After that, parameter writes alternate with Frames. A parameter reads back at once,
 * but states change while frames run, so a write needs at least one frame before the state is
 * checked. Frames without a step counts as 1/60 s, and the frame counts are chosen to land just
 * before or just after a moment of interest.
 */
#include <gtest/gtest.h>

#include "engine/animation/CompiledController.h"
#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

class AnimatorStateMachineTest : public Testing::AnimTest {};

// One row of the condition table. The start value must leave the transition unfired, or the test
// stops before it reaches the value under test.
struct ConditionCase {
    const char* name;
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float start;  // a value that does not fire
    float value;  // written as the parameter's type
    bool fires;
};

class ConditionTest : public Testing::AnimTest,
                      public ::testing::WithParamInterface<ConditionCase> {};

// The parameter is written twice with frames in between. The first write must leave the machine in
// Idle, so a later move to Other can only come from the second. For IntLess, 2 < 2 keeps Idle and
// then 1 < 2 fires.
TEST_P(ConditionTest, TransitionFiresOnlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    AnimatorState idle = State("Idle", Clip("idle", 1, true));
    idle.transitions.push_back(To("Other", {{c.mode, "P", c.threshold}}));
    Animator* a =
        Play(Controller({idle, State("Other", Clip("other", 1, true))}, {Param("P", c.type)}));
    // Lets one float column of the table serve the four parameter types: an Int gets the value cut
    // to a whole number, and a Bool is true for anything but 0.
    auto write = [&](float v) {
        switch (c.type) {
            case Type::Float:
                a->SetFloat("P", v);
                break;
            case Type::Int:
                a->SetInteger("P", static_cast<int>(v));
                break;
            case Type::Bool:
                a->SetBool("P", v != 0);
                break;
            case Type::Trigger:
                // A trigger can only be set, so 0 means no write at all. That is how TriggerUnset
                // covers a trigger that was never pulled.
                if (v != 0) a->SetTrigger("P");
                break;
        }
    };
    write(c.start);
    Frames(2);
    // An ASSERT and not an EXPECT: once Idle is left too early, the final check would say nothing
    // about the second value.
    ASSERT_TRUE(In(*a, "Idle"));
    write(c.value);
    Frames(2);
    EXPECT_EQ(In(*a, "Other"), c.fires);
}

// The rows at the threshold pin down that Greater and Less are strict: 0.5 against 0.5 fires
// neither. Start values differ by mode because 0 is not neutral for all of them: NotEqual 7 has to
// start at 7 and IfNot at 1, or they would fire before the value is written.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"GreaterAbove", Type::Float, Mode::Greater, 0.5f, 0.0f, 0.6f, true},
        ConditionCase{"GreaterAtThreshold", Type::Float, Mode::Greater, 0.5f, 0.0f, 0.5f, false},
        ConditionCase{"LessBelow", Type::Float, Mode::Less, 0.5f, 0.6f, 0.4f, true},
        ConditionCase{"LessAtThreshold", Type::Float, Mode::Less, 0.5f, 0.6f, 0.5f, false},
        ConditionCase{"IntGreater", Type::Int, Mode::Greater, 2, 0, 3, true},
        ConditionCase{"IntLessNot", Type::Int, Mode::Less, 2, 2, 2, false},
        ConditionCase{"IntLess", Type::Int, Mode::Less, 2, 2, 1, true},
        ConditionCase{"EqualsSame", Type::Int, Mode::Equals, 7, 0, 7, true},
        ConditionCase{"EqualsOther", Type::Int, Mode::Equals, 7, 0, 6, false},
        ConditionCase{"NotEqualOther", Type::Int, Mode::NotEqual, 7, 7, 6, true},
        ConditionCase{"NotEqualSame", Type::Int, Mode::NotEqual, 7, 7, 7, false},
        ConditionCase{"IfTrue", Type::Bool, Mode::If, 0, 0, 1, true},
        ConditionCase{"IfFalse", Type::Bool, Mode::If, 0, 0, 0, false},
        ConditionCase{"IfNotFalse", Type::Bool, Mode::IfNot, 0, 1, 0, true},
        ConditionCase{"IfNotTrue", Type::Bool, Mode::IfNot, 0, 1, 1, false},
        ConditionCase{"TriggerSet", Type::Trigger, Mode::If, 0, 0, 1, true},
        ConditionCase{"TriggerUnset", Type::Trigger, Mode::If, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorStateMachineTest, ExitTimeWaitsForTheStatesNormalizedTime) {
    // A 1 s clip that hands over at 0.75 of its length.
    AnimatorState start = State("Start", Clip("start", 1, false));
    start.transitions.push_back(AfterExitTime("Next", 0.75f));
    Animator* a = Play(Controller({start, State("Next", Clip("next", 1, true))}));
    // The step is spelled out since the checks hang on it: 42/60 is short of 0.75 and 46/60 is
    // past it, with a margin of one to three frames on either side.
    Frames(42, 1.0f / 60);  // 0.70 s
    EXPECT_TRUE(In(*a, "Start"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.70f, 0.02f);
    Frames(4, 1.0f / 60);  // 0.767 s
    EXPECT_TRUE(In(*a, "Next"));
}

// An exit time on a looping state is a moment that comes round in each loop, not a mark that stays
// passed. With the condition false at 0.5, that chance is gone, and setting Go at 0.6 has to wait
// for 1.5. Go is a Bool, so it is still true by then.
TEST_F(AnimatorStateMachineTest, LoopingExitTimeWithAConditionWaitsForTheNextLoop) {
    AnimatorState loop = State("Loop", Clip("loop", 1, true));
    AnimatorStateTransition t = AfterExitTime("Done", 0.5f);
    t.conditions = {{Mode::If, "Go", 0}};
    loop.transitions.push_back(t);
    Animator* a =
        Play(Controller({loop, State("Done", Clip("done", 1, true))}, {Param("Go", Type::Bool)}));
    Frames(36);  // 0.6 s: this loop's exit time is behind
    a->SetBool("Go", true);
    Frames(48);  // 1.4 s
    EXPECT_TRUE(In(*a, "Loop"));
    Frames(8);  // 1.53 s: passed 1.5
    EXPECT_TRUE(In(*a, "Done"));
}

TEST_F(AnimatorStateMachineTest, TransitionBlendsOverItsDurationThenSwitches) {
    AnimatorState idle = State("Idle", Clip("idle", 1, true));
    // The last argument is the blend time in seconds, so the switch is complete about 30 frames
    // after it starts.
    idle.transitions.push_back(To("Walk", {{Mode::If, "Go", 0}}, 0.5f));
    Animator* a = Play(
        Controller({idle, State("Walk", Clip("walk", 2, true))}, {Param("Go", Type::Trigger)}));
    Frames(1);
    a->SetTrigger("Go");
    // This frame takes the trigger and starts the blend. Until the blend ends, the old state stays
    // the current one and the target is reported as the next.
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(In(*a, "Idle"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Walk"));
    Frames(15);  // 0.25 s in
    EXPECT_TRUE(a->IsInTransition(0));
    // Lists the clips of the current state alone, hence one entry. Its weight is what Idle has
    // left: 1 - 0.25 / 0.5 = 0.5. The tolerance of 0.05 is worth one and a half frames.
    auto clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].weight, 0.5f, 0.05f);
    // Now 31 frames, or 0.517 s, after the blend began, just over its 0.5 s. With no blend
    // running, the next state's hash reads 0.
    Frames(16);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(In(*a, "Walk"));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).fullPathHash, 0);
}

TEST_F(AnimatorStateMachineTest, TriggersAreConsumedByTheTransitionTheyFire) {
    AnimatorState a1 = State("A", Clip("a", 1, true));
    a1.transitions.push_back(To("B", {{Mode::If, "Hit", 0}}));
    AnimatorState b = State("B", Clip("b", 1, true));
    b.transitions.push_back(To("C", {{Mode::If, "Hit", 0}}));
    b.transitions.push_back(To("A", {{Mode::If, "Back", 0}}));
    AnimatorState c = State("C", Clip("c", 1, true));
    Animator* a =
        Play(Controller({a1, b, c}, {Param("Hit", Type::Trigger), Param("Back", Type::Trigger)}));
    Frames(1);
    a->SetTrigger("Hit");
    // More frames than one step needs, on purpose: a trigger left set would carry B on to C in the
    // spare ones.
    Frames(3);
    // One trigger moves one step: A to B, not on to C.
    EXPECT_TRUE(In(*a, "B"));
    EXPECT_FALSE(a->GetBool("Hit"));

    // A trigger no transition of the current state tests waits until one does.
    AnimatorState idle = State("Idle", Clip("idle", 1, true));
    idle.transitions.push_back(AfterExitTime("Ready", 0.5f));
    AnimatorState ready = State("Ready", Clip("ready", 1, true));
    ready.transitions.push_back(To("Fire", {{Mode::If, "Shoot", 0}}));
    Animator* w = Play(Controller({idle, ready, State("Fire", Clip("fire", 1, true))},
                                  {Param("Shoot", Type::Trigger)}));
    Frames(1);
    w->SetTrigger("Shoot");
    // 11 frames in all, 0.18 s, well before the exit time at 0.5. Idle has no transition on Shoot,
    // so the trigger must still read as set.
    Frames(10);
    EXPECT_TRUE(In(*w, "Idle"));
    EXPECT_TRUE(w->GetBool("Shoot"));
    // 41 frames in all, 0.68 s. Ready is entered at about 0.5 s and the waiting trigger fires it
    // on to Fire, which also clears it.
    Frames(30);
    EXPECT_TRUE(In(*w, "Fire"));
    EXPECT_FALSE(w->GetBool("Shoot"));

    // Set and reset with no frame in between, so the clearing here is the work of ResetTrigger and
    // not of a transition.
    w->SetTrigger("Shoot");
    w->ResetTrigger("Shoot");
    EXPECT_FALSE(w->GetBool("Shoot"));
}

TEST_F(AnimatorStateMachineTest, AnyStateTransitionsComeFirstAndMayNotRestartTheirState) {
    AnimatorState idle = State("Idle", Clip("idle", 1, true));
    // Tests the same bool as the any-state transition below. Both hold in the same frame, so
    // ending in Die and not in Walk shows which is looked at first.
    idle.transitions.push_back(To("Walk", {{Mode::If, "Dead", 0}}));
    auto c = Controller(
        {idle, State("Walk", Clip("walk", 1, true)), State("Die", Clip("die", 2, false))},
        {Param("Dead", Type::Bool)});
    AnimatorStateTransition die = To("Die", {{Mode::If, "Dead", 0}});
    // Dead stays true, so without this the transition would hold again in Die and start it over,
    // keeping its time near 0.
    die.canTransitionToSelf = false;
    c->layers[0].stateMachine.anyStateTransitions.push_back(die);
    Animator* a = Play(c);
    Frames(1);
    a->SetBool("Dead", true);
    Frames(2);
    EXPECT_TRUE(In(*a, "Die"));
    // Die is entered in the first of the two frames above, at time 0, and has had 31 frames since:
    // 31/60 s of a 2 s clip is about 0.26.
    Frames(30);
    // Still the first pass of the death: the bool that stays true does not restart it.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 31.0f / 60 / 2, 0.02f);
}

TEST_F(AnimatorStateMachineTest, ExitTransitionReturnsToTheLayersDefaultState) {
    AnimatorState hurt = State("Hurt", Clip("hurt", 0.5f, false));
    // Exit time 1.0 is the end of the clip, 0.5 s or 30 frames in. The 40 frames below run past
    // it.
    AnimatorStateTransition leave = AfterExitTime("", 1.0f);
    leave.isExit = true;
    hurt.transitions.push_back(leave);
    auto c = Controller({State("Idle", Clip("idle", 1, true)), hurt});
    Animator* a = Play(c);
    // No transition leads to Hurt, so it is entered by name.
    a->Play("Hurt");
    Frames(2);
    EXPECT_TRUE(In(*a, "Hurt"));
    Frames(40);
    EXPECT_TRUE(In(*a, "Idle"));
}

TEST_F(AnimatorStateMachineTest, PlayAndCrossFadeTakeEffectAtTheNextUpdate) {
    Animator* a = Play(
        Controller({State("Idle", Clip("idle", 1, true)), State("Run", Clip("run", 0.5f, true)),
                    State("Jump", Clip("jump", 1, false))}));
    Frames(30);
    // The third argument is a normalised start time. The request waits for the next frame, which
    // is why the state still reads Idle on the line after.
    a->Play("Run", 0, 0.25f);
    EXPECT_TRUE(In(*a, "Idle"));
    Frames(1);
    EXPECT_TRUE(In(*a, "Run"));
    // The tolerance is far below one frame of this clip, 1/30 of its length, so the frame that
    // applies Play must not also advance the time.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);

    // Playing the current state without a time keeps its time.
    a->Play("Run");
    // One frame of 1/60 s is 1/30 of the 0.5 s clip, so the time goes on from 0.25 and neither
    // restarts nor jumps.
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 1.0f / 30, 1e-3f);

    // A normalised blend of 0.5 of a 0.5 s state lasts 0.25 s.
    a->CrossFade("Jump", 0.5f);
    // The frame that starts the blend adds nothing to it. After 14 more it stands at 0.233 s and
    // is still running; two more take it to 0.267 s, past 0.25.
    Frames(1);
    EXPECT_TRUE(a->IsInTransition(0));
    Frames(14);
    EXPECT_TRUE(a->IsInTransition(0));
    Frames(2);
    EXPECT_TRUE(In(*a, "Jump"));

    // Here both the blend and the start offset are in seconds. Idle lasts 1 s, so an offset of
    // 0.25 s also reads as 0.25 normalised.
    a->CrossFadeInFixedTime("Idle", 0.5f, 0, 0.25f);
    Frames(1);
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-3f);
    // 29/60 s is 0.483, still inside the 0.5 s blend; the two frames after make it 0.517.
    Frames(29);
    EXPECT_TRUE(a->IsInTransition(0));
    Frames(2);
    EXPECT_TRUE(In(*a, "Idle"));

    // The name is looked up at the call itself: the message is there before another frame runs.
    a->Play("Nowhere");
    EXPECT_TRUE(log.Contains("State could not be found"));
}

TEST_F(AnimatorStateMachineTest, StateInfoNamesTagsLengthAndSpeed) {
    AnimatorState run = State("Run", Clip("run", 2, true));
    run.tag = "Moving";
    run.speed = 2;
    // The parameter multiplies the state's own speed, giving 2 x 0.5 = 1 with the default set
    // below.
    run.speedParameter = "Pace";
    auto c = Controller({run}, {Param("Pace", Type::Float)});
    c->parameters[0].defaultFloat = 0.5f;
    // A full path starts with the layer's name, so after this rename the path with Base Layer must
    // no longer match, while the bare state name still does.
    c->layers[0].name = "Legs";
    Animator* a = Play(c);
    Frames(60);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsName("Legs.Run"));
    EXPECT_FALSE(info.IsName("Base Layer.Run"));
    EXPECT_TRUE(info.IsTag("Moving"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Legs.Run"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
    // 2 s clip at speed 2 x 0.5: one pass takes 2 s, one second in is half way.
    EXPECT_NEAR(info.length, 2.0f, 1e-4f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 0.01f);
    EXPECT_TRUE(info.loop);
    // A negative multiplier plays backwards.
    a->SetFloat("Pace", -0.5f);
    // The rate is now 2 x -0.5 = -1, so half a second takes 0.5 / 2 = 0.25 off the 0.5 reached
    // before.
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 0.01f);
}

TEST_F(AnimatorStateMachineTest, ParametersByNameAndHashWithDampingAndUnknownNames) {
    auto c = Controller(
        {State("Idle", Clip("idle", 1, true))},
        {Param("Speed", Type::Float), Param("Count", Type::Int), Param("On", Type::Bool)});
    Animator* a = Play(c);
    // The standard CRC-32 check value.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
    int speed = Animator::StringToHash("Speed");
    a->SetFloat(speed, 2.5f);
    EXPECT_EQ(a->GetFloat("Speed"), 2.5f);
    a->SetInteger("Count", 3);
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Count")), 3);
    a->SetBool("On", true);
    EXPECT_TRUE(a->GetBool("On"));

    a->SetFloat("Speed", 0.0f);
    // The damped form takes a target, a damping time and a step, and moves the value at each call,
    // with no frames run. Ten steps make 0.2 s, twice the damping time: well on the way, but not
    // there.
    for (int i = 0; i < 10; ++i) a->SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    float after10 = a->GetFloat("Speed");
    EXPECT_GT(after10, 0.5f);
    EXPECT_LT(after10, 1.0f);
    // Another 2 s of steps, twenty damping times, which closes the gap to within 0.001.
    for (int i = 0; i < 100; ++i) a->SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    EXPECT_NEAR(a->GetFloat("Speed"), 1.0f, 1e-3f);

    // Five writes to the same unknown name, one warning: code that writes every frame does not
    // flood the log.
    for (int i = 0; i < 5; ++i) a->SetFloat("Missing", 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), 1);
    // A write through the wrong type is dropped with a warning, and the value checked below is the
    // one from before.
    a->SetBool("Speed", true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "another type"), 1);
    EXPECT_NEAR(a->GetFloat("Speed"), 1.0f, 1e-3f);
}

TEST_F(AnimatorStateMachineTest, EachOfManyParametersKeepsItsOwnValueAndANameGivenTwiceIsItsFirst) {
    std::vector<AnimatorControllerParameter> params;
    for (int i = 0; i < 40; ++i)
        params.push_back(Param(("P" + std::to_string(i)).c_str(), Type::Float));
    // A second P7 of another type. Names resolve to the first one, so the Int is never reached and
    // the Float decides which writes are accepted.
    params.push_back(Param("P7", Type::Int));
    Animator* a = Play(Controller({State("Idle", Clip("idle", 1, true))}, params));
    // Every parameter gets its own index as value, so two that shared a slot would show up in the
    // reads below.
    for (int i = 0; i < 40; ++i) a->SetFloat("P" + std::to_string(i), static_cast<float>(i));
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE("P" + std::to_string(i));
        EXPECT_TRUE(a->HasParameter(Animator::StringToHash("P" + std::to_string(i))));
        EXPECT_EQ(a->GetFloat("P" + std::to_string(i)), static_cast<float>(i));
    }
    // Refused because P7 is the Float declared first, which keeps its 7.
    a->SetInteger("P7", 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "another type"), 1);
    EXPECT_EQ(a->GetFloat("P7"), 7.0f);
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("P40")));
    // Reading an undeclared name gives 0 and a warning, not a failure.
    EXPECT_EQ(a->GetFloat("P40"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), 1);
}

// The record a driver's order of writes is checked by: every kind of write, in the order made,
// unknown names too; nothing once the record is taken away.
TEST_F(AnimatorStateMachineTest, ParameterWritesAreRecordedInTheirOrderWhileAsked) {
    auto c = Controller({State("Idle", Clip("idle", 1, true))},
                        {Param("Speed", Type::Float), Param("Count", Type::Int),
                         Param("On", Type::Bool), Param("Go", Type::Trigger)});
    Animator* a = Play(c);
    std::vector<int> writes;
    // The Animator writes into the caller's vector, so it must live until recording is turned off
    // with null.
    a->RecordParameterWrites(&writes);
    a->SetBool("On", true);
    a->SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    a->SetTrigger("Go");
    a->SetInteger("Count", 2);
    a->ResetTrigger("Go");
    a->SetFloat("Speed", 3.0f);
    a->SetFloat("Missing", 1.0f);
    // The record holds name hashes without values. Go is there twice, once for the set and once
    // for the reset, and the damped write of Speed counts like a plain one.
    const std::vector<int> expected = {
        Animator::StringToHash("On"),     Animator::StringToHash("Speed"),
        Animator::StringToHash("Go"),     Animator::StringToHash("Count"),
        Animator::StringToHash("Go"),     Animator::StringToHash("Speed"),
        Animator::StringToHash("Missing")};
    EXPECT_EQ(writes, expected);
    a->RecordParameterWrites(nullptr);
    a->SetBool("On", false);
    EXPECT_EQ(writes.size(), expected.size());
}

TEST_F(AnimatorStateMachineTest, LayerWeightsAndNames) {
    auto c = Controller({State("Idle", Clip("idle", 1, true))});
    AnimatorControllerLayer upper;
    upper.name = "Upper";
    upper.defaultWeight = 0.3f;
    // The layer is given no default state here and still starts in Aim, its only state.
    upper.stateMachine.states = {State("Aim", Clip("aim", 1, true))};
    c->layers.push_back(upper);
    Animator* a = Play(c);
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.3f);
    // Weights are held to at most 1, so 2 is stored as 1.
    a->SetLayerWeight(1, 2.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
    a->SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
    Frames(1);
    EXPECT_TRUE(In(*a, "Aim", 1));
}

// Each case breaks one thing in a controller that is otherwise valid. Compiling must give null
// with a reason that names the fault, and playing it must still return an Animator, but one that
// is not initialised.
TEST_F(AnimatorStateMachineTest, ControllersThatNameUnknownThingsAreRefused) {
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"state",
         [](auto& c) {
             c.layers[0].stateMachine.states[0].transitions.push_back(
                 To("Nope", {{Mode::If, "On", 0}}));
         },
         "unknown state 'Nope'"},
        {"parameter",
         [](auto& c) {
             c.layers[0].stateMachine.states[0].transitions.push_back(
                 To("Idle", {{Mode::If, "Off", 0}}));
         },
         "unknown parameter 'Off'"},
        {"mode",
         [](auto& c) {
             // On exists, but it is a Bool, and Greater needs a number to compare.
             c.layers[0].stateMachine.states[0].transitions.push_back(
                 To("Idle", {{Mode::Greater, "On", 0}}));
         },
         "mode its type lacks"},
        {"default", [](auto& c) { c.layers[0].stateMachine.defaultState = "Gone"; },
         "unknown default state"},
        {"empty", [](auto& c) { c.layers[0].stateMachine.states.clear(); }, "has no states"},
    };
    for (const Case& k : cases) {
        // Built anew for each case, since the damage is done in place and would otherwise pile up.
        auto c = Controller({State("Idle", Clip("idle", 1, true))}, {Param("On", Type::Bool)});
        k.damage(*c);
        std::string error;
        EXPECT_EQ(c->Compiled(&error), nullptr) << k.name;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.name << ": " << error;
        // Without this, the message logged for an earlier case would satisfy the check for this
        // one.
        log.Clear();
        Animator* a = Play(c);
        EXPECT_FALSE(a->IsInitialized()) << k.name;
        EXPECT_TRUE(log.Contains("can't play its controller")) << k.name;
    }
}

}  // namespace
