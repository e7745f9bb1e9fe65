/*
 * Checks what an animator writes to the scene: poses of child parts, root motion of its own
 * object, and blends between layers and states. Small boxes with a lid are animated by clips whose
 * values grow linearly or stay constant, so the expected pose follows from the number of frames
 * run. Further tests cover which clock drives playback, when an animator counts as initialized,
 * and what pausing, deactivating or swapping the controller does to its time. The additive tests
 * use a box of their own with a second part, to show that a layer adds to the base pose without
 * piling up from frame to frame. Tests change the animator first and then run at least one frame
 * before reading a pose.
 */
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

class AnimatorMotionTest : public Testing::AnimTest {
protected:
    // A 1 s loop that raises child "lid" from y 0 to 1 and walks 2 m/s forward.
    std::shared_ptr<AnimatorController> LidController() {
        auto clip = Clip("lift", 1.0f, true);
        clip->AddPathTrack("lid", AnimatedProperty::LocalPosition,
                           {{{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}}});
        // Belongs to the object that carries the animator, so the box travels while the track
        // moves the lid within it.
        clip->RootVelocity = {0, 0, 2};
        return Controller({State("Lift", clip)});
    }
    Animator* WithLid(std::shared_ptr<AnimatorController> c) {
        SceneObject* o = SceneObject::Create("box");
        SceneObject* lid = SceneObject::Create("lid");
        // The lid hangs below the box before the controller is set, so the path "lid" leads to a
        // part from the first frame on.
        lid->GetTransform().SetParent(&o->GetTransform(), false);
        auto* a = o->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    // Needs a child named "lid", as WithLid builds; the height is local, so root motion of the box
    // does not enter into it.
    static float Lid(const Animator& a) { return a.GetTransform().Find("lid")->LocalPosition().y; }
};

// Takes the root motion itself, as a character's movement driver does.
struct RootTaker : Component {
    Vector3 total{0.0f};
    int calls = 0;
    // Defining this callback on the object is what hands the root motion over: the animator then
    // leaves the transform alone even with ApplyRootMotion set.
    void OnAnimatorMove() override {
        total += GetComponent<Animator>()->DeltaPosition();
        ++calls;
    }
};

TEST_F(AnimatorMotionTest, ClipsPoseTheirTracksAndRootMotionMovesTheObject) {
    Animator* a = WithLid(LidController());
    a->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    a->ApplyRootMotion = true;
    // Half a second raises the lid to 0.5 and, at 2 m/s, moves the box 1 m. The clip's forward is
    // z, and the quarter turn of the box makes that x in the world.
    Frames(30);
    EXPECT_NEAR(Lid(*a), 0.5f, 0.01f);
    EXPECT_NEAR(a->GetTransform().Position().x, 1.0f, 0.02f);
    EXPECT_NEAR(a->GetTransform().Position().z, 0.0f, 0.02f);
    EXPECT_NEAR(a->Velocity().x, 2.0f, 0.01f);
    EXPECT_NEAR(a->DeltaPosition().x, 2.0f / 60, 1e-4f);
}

TEST_F(AnimatorMotionTest, ComponentWithOnAnimatorMoveTakesTheRootMotionInstead) {
    Animator* a = WithLid(LidController());
    a->ApplyRootMotion = true;
    auto* taker = a->GetSceneObject().AddComponent<RootTaker>();
    Frames(30);
    // One call a frame, the first frame included. Adding up 30 steps of 2/60 m gives 1 m, so no
    // step may be left out or handed over twice.
    EXPECT_EQ(taker->calls, 30);
    EXPECT_NEAR(taker->total.z, 1.0f, 0.02f);
    EXPECT_EQ(a->GetTransform().Position(), Vec3::Zero);
}

TEST_F(AnimatorMotionTest, WithoutApplyRootMotionTheObjectStaysButDeltasAreReported) {
    Animator* a = WithLid(LidController());
    Frames(10);
    EXPECT_EQ(a->GetTransform().Position(), Vec3::Zero);
    EXPECT_NEAR(a->DeltaPosition().z, 2.0f / 60, 1e-4f);
    // Measured from where the object stands, so it stays one frame's step ahead of a box that does
    // not move: 2/60 after ten frames and not 20/60.
    EXPECT_NEAR(a->RootPosition().z, 2.0f / 60, 1e-4f);
    EXPECT_TRUE(a->HasRootMotion());
}

struct ModeCase {
    const char* name;
    AnimatorUpdateMode mode;
    float timeScale;
    float speed;
    float expectedLid;  // after 30 frames of 1/60 s
};

class UpdateModeTest : public AnimatorMotionTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UpdateModeTest, TimeComesFromTheUpdateModeTimesTheSpeed) {
    const ModeCase& c = GetParam();
    Animator* a = WithLid(LidController());
    a->UpdateMode = c.mode;
    a->Speed = c.speed;
    // The time scale is a static setting and not the animator's own, so it is put back as soon as
    // the frames have run.
    Time::SetTimeScale(c.timeScale);
    Frames(30);
    Time::SetTimeScale(1.0f);
    // The tolerance is a little more than the 1/60 that one frame adds, which leaves room for a
    // mode that advances in steps of its own and may lag the frames slightly.
    EXPECT_NEAR(Lid(*a), c.expectedLid, 0.021f);
}

// Half a second times the time scale times the speed gives the height, so a speed of 1.5 leads to
// 0.75. A new case should stay clear of 1, where the loop wraps and the lid drops back to 0.
// Unscaled time ignores the halved scale and still reaches 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, UpdateModeTest,
    ::testing::Values(
        ModeCase{"Normal", AnimatorUpdateMode::Normal, 1, 1, 0.5f},
        ModeCase{"NormalHalfTime", AnimatorUpdateMode::Normal, 0.5f, 1, 0.25f},
        ModeCase{"NormalDoubleSpeed", AnimatorUpdateMode::Normal, 1, 1.5f, 0.75f},
        ModeCase{"UnscaledIgnoresTimeScale", AnimatorUpdateMode::UnscaledTime, 0.5f, 1, 0.5f},
        ModeCase{"PhysicsFixedSteps", AnimatorUpdateMode::AnimatePhysics, 1, 1, 0.5f},
        ModeCase{"PhysicsHalfTime", AnimatorUpdateMode::AnimatePhysics, 0.5f, 1, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorMotionTest, DisabledAnimatorPausesAndDeactivatedObjectStartsOver) {
    Animator* a = WithLid(LidController());
    Frames(15);
    a->SetEnabled(false);
    Frames(15);
    EXPECT_NEAR(Lid(*a), 0.25f, 0.01f);
    EXPECT_TRUE(a->IsInitialized());
    a->SetEnabled(true);
    // 45 frames have passed, yet just 30 count, because the disabled ones add no time and the clip
    // goes on from 0.25.
    Frames(15);
    EXPECT_NEAR(Lid(*a), 0.5f, 0.01f);

    a->GetSceneObject().SetActive(false);
    EXPECT_FALSE(a->IsInitialized());
    a->GetSceneObject().SetActive(true);
    EXPECT_TRUE(a->IsInitialized());
    // Six frames from the start are 0.1 of the clip. Had the time survived the deactivation, it
    // would stand at about 0.6.
    Frames(6);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 0.01f);
}

TEST_F(AnimatorMotionTest, InitializedOnlyWithAControllerOnAnActiveObject) {
    SceneObject* panel = SceneObject::Create("panel");
    panel->SetActive(false);
    auto* a = panel->AddComponent<Animator>();
    auto c = Controller(
        {State("Closed", Clip("closed", 1, false)), State("Opened", Clip("opened", 1, false))},
        {Param("Open", Type::Bool)});
    // Added through the controller, since the states were moved into it when it was built.
    c->layers[0].stateMachine.states[0].transitions.push_back(
        To("Opened", {{Mode::If, "Open", 0}}));
    EXPECT_FALSE(a->IsInitialized());
    a->SetController(c);
    EXPECT_FALSE(a->IsInitialized());  // its object is off
    panel->SetActive(true);
    ASSERT_TRUE(a->IsInitialized());
    // Set before the first frame after activation, so a parameter written at once must not be lost
    // when the states start.
    a->SetBool("Open", true);
    Frames(2);
    EXPECT_TRUE(In(*a, "Opened"));

    a->SetController(nullptr);
    EXPECT_FALSE(a->IsInitialized());
    // Without a controller the write has no effect except a message in the log.
    a->SetBool("Open", true);
    EXPECT_TRUE(log.Contains("not playing an AnimatorController"));
}

TEST_F(AnimatorMotionTest, SwappingTheControllerStartsFromItsDefaultState) {
    Animator* a = WithLid(LidController());
    Frames(20);
    auto other = Controller({State("Still", Clip("still", 1, true))});
    a->SetController(other);
    // Asked before a frame has run: the swap takes effect inside SetController, and the time is
    // exactly 0.
    EXPECT_TRUE(In(*a, "Still"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Frames(1);
    EXPECT_TRUE(In(*a, "Still"));
    // Rebind starts the layers over as well.
    a->SetController(LidController());
    Frames(20);
    a->Rebind();
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorMotionTest, OverrideLayerBlendsOverTheBaseByItsWeight) {
    auto low = Clip("low", 1.0f, true);
    // A single key holds its value for the whole clip, so the result depends on the layer weight
    // alone.
    low->AddPathTrack("lid", AnimatedProperty::LocalPosition, {{{0.0f, {0, 0, 0}}}});
    auto high = Clip("high", 1.0f, true);
    high->AddPathTrack("lid", AnimatedProperty::LocalPosition, {{{0.0f, {0, 2, 0}}}});
    auto c = Controller({State("Low", low)});
    AnimatorControllerLayer top;
    top.name = "Top";
    top.defaultWeight = 0.25f;
    top.stateMachine.states = {State("High", high)};
    c->layers.push_back(top);
    Animator* a = WithLid(c);
    Frames(1);
    // The base puts the lid at 0 and the upper layer at 2, so a weight of 0.25 gives 0.5. At
    // weight 1 the upper layer hides the base, and at 0 it adds nothing.
    EXPECT_NEAR(Lid(*a), 0.5f, 1e-4f);
    a->SetLayerWeight(1, 1.0f);
    Frames(1);
    EXPECT_NEAR(Lid(*a), 2.0f, 1e-4f);
    a->SetLayerWeight(1, 0.0f);
    Frames(1);
    EXPECT_NEAR(Lid(*a), 0.0f, 1e-4f);
}

// A box with a turned lid and a flap; the base layer turns the lid and, in a state not
// played, the flap; an additive layer nods the lid and lifts the flap, or rests.
class AdditiveLayerTest : public Testing::AnimTest {
protected:
    // Both pointers are filled by Build and refer to the box built last; a test that builds again
    // loses sight of the earlier parts.
    Transform* lid = nullptr;
    Transform* flap = nullptr;
    // The base layer holds the lid open, or turns it from 0 to 90 degrees about up each second.
    Animator* Build(bool turning = false) {
        SceneObject* o = SceneObject::Create("box");
        lid = &SceneObject::Create("lid")->GetTransform();
        flap = &SceneObject::Create("flap")->GetTransform();
        lid->SetParent(&o->GetTransform(), false);
        flap->SetParent(&o->GetTransform(), false);
        // The bind pose is set before the controller, and its values are neither zero nor shared
        // with the clips. A part left at its bind value can thus be told from one that was reset.
        lid->SetLocalRotation(Quat::Euler(0, 40, 0));
        flap->SetLocalRotation(Quat::Euler(10, 0, 0));
        flap->SetLocalPosition({0, 1, 0});

        auto open = Clip("open", 1.0f, true);
        if (turning)
            open->AddPathTrack("lid", AnimatedProperty::LocalRotation,
                               {{{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}});
        else
            open->AddPathTrack("lid", AnimatedProperty::LocalRotation, {{{0.0f, {0, 70, 0}}}});
        auto shut = Clip("shut", 1.0f, true);
        // Shut is not played, but its track makes the flap's rotation one of the controller's
        // channels. The base layer therefore has to hold it at the bind value of 10 degrees.
        shut->AddPathTrack("flap", AnimatedProperty::LocalRotation, {{{0.0f, {0, 0, 0}}}});
        auto nod = Clip("nod", 1.0f, true);
        // A relative track is an offset on the pose below it: the nod turns the lid by 30 degrees
        // from where the base put it, and the lift takes the flap from 1 to 1.5.
        nod->AddPathTrack("lid", AnimatedProperty::LocalRotation, {{{0.0f, {30, 0, 0}}}}).relative =
            true;
        nod->AddPathTrack("flap", AnimatedProperty::LocalPosition, {{{0.0f, {0, 0.5f, 0}}}})
            .relative = true;
        auto c = Controller({State("Open", open), State("Shut", shut)});
        AnimatorControllerLayer actions;
        actions.name = "Actions";
        actions.blendingMode = AnimatorLayerBlendingMode::Additive;
        // Empty comes first and has no clip, so the layer rests until Nod is asked for.
        actions.stateMachine.states = {State("Empty", nullptr), State("Nod", nod)};
        c->layers.push_back(actions);
        auto* a = o->AddComponent<Animator>();
        a->SetController(c);
        return a;
    }
};

TEST_F(AdditiveLayerTest, AddsItsStatesTurnByItsWeightAndNothingWhileItRests) {
    struct Case {
        const char* state;
        float weight;
        float nod;  // degrees
        float flapHeight;
    };
    // The layer's offset scales with its weight: at 0.5 the nod is 15 degrees and the flap rises
    // by 0.25 to 1.25. One animator runs through all the rows, alternating rest and nod, so an
    // offset left over from the row before would show.
    const Case cases[] = {
        {"Empty", 1.0f, 0.0f, 1.0f}, {"Nod", 1.0f, 30.0f, 1.5f},   {"Nod", 0.5f, 15.0f, 1.25f},
        {"Empty", 0.5f, 0.0f, 1.0f}, {"Empty", 0.25f, 0.0f, 1.0f}, {"Nod", 0.25f, 7.5f, 1.125f},
    };
    Animator* a = Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " at " + std::to_string(k.weight));
        a->Play(k.state, 1);
        a->SetLayerWeight(1, k.weight);
        Frames(2);
        // The order of the product matters: the nod stands on the right, so it turns the lid about
        // its own axis after the base has turned it by 70 degrees.
        EXPECT_LT(
            Quat::Angle(lid->LocalRotation(), Quat::Euler(0, 70, 0) * Quat::Euler(k.nod, 0, 0)),
            0.01f);
        // The base layer's state leaves the flap's turn at its bind value.
        EXPECT_LT(Quat::Angle(flap->LocalRotation(), Quat::Euler(10, 0, 0)), 0.01f);
        EXPECT_NEAR(flap->LocalPosition().y, k.flapHeight, 1e-4f);
    }
}

TEST_F(AdditiveLayerTest, ABoneTheBaseLayerTurnsFollowsItEveryFrameWhetherTheLayerRestsOrPlays) {
    struct Case {
        const char* state;
        float weight;
        float nod;  // degrees
    };
    const Case cases[] = {
        {"Empty", 1.0f, 0.0f}, {"Nod", 1.0f, 30.0f}, {"Empty", 0.5f, 0.0f}, {"Nod", 0.5f, 15.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " at " + std::to_string(k.weight));
        // A new box for each row, so every run starts the base turn from zero and inherits nothing
        // from the row before.
        Animator* a = Build(true);
        a->Play(k.state, 1);
        a->SetLayerWeight(1, k.weight);
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            // Taken from the animator's own time, so no rounding from counting frames gets in. At
            // a normalized time of 0.25 the lid should stand at 22.5 degrees.
            const float turn =
                90.0f * Mathf::Repeat(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
            EXPECT_LT(Quat::Angle(lid->LocalRotation(),
                                  Quat::Euler(0, turn, 0) * Quat::Euler(k.nod, 0, 0)),
                      0.01f)
                << "frame " << frame;
        }
    }
}

TEST_F(AdditiveLayerTest, APartTurnedBetweenFramesIsPosedAgainThoughItsClipHoldsStill) {
    Build();
    // Not animated itself; its world position shows whether a child follows when its parent is
    // posed again.
    Transform& knob = SceneObject::Create("knob")->GetTransform();
    knob.SetParent(lid, false);
    knob.SetLocalPosition({0, 0, 1});
    Frames(3);
    const Vector3 posed = knob.Position();
    // As a limb target or a script turns a bone after the pose is written.
    lid->SetLocalRotation(Quat::Identity);
    flap->SetLocalPosition({0, 3, 0});
    // Undoing a 70 degree turn moves a point 1 m away by 2 sin 35°, about 1.15 m. The check makes
    // sure the pose was really disturbed before it is restored.
    EXPECT_GT(Vec3::Distance(knob.Position(), posed), 0.5f);
    // The clips give the same values as in the last frame. An animator that compared them with
    // what it wrote before, and not with the parts as they stand, would skip the write and leave
    // the parts displaced.
    Frames(1);
    EXPECT_LT(Quat::Angle(lid->LocalRotation(), Quat::Euler(0, 70, 0)), 0.01f);
    EXPECT_LT(Vec3::Distance(knob.Position(), posed), 1e-5f);
    EXPECT_NEAR(flap->LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorMotionTest, StatesThatDoNotAnimateAChannelHoldItAtItsBindValue) {
    auto up = Clip("up", 1.0f, true);
    up->AddPathTrack("lid", AnimatedProperty::LocalPosition, {{{0.0f, {0, 1, 0}}}});
    AnimatorState raised = State("Raised", up);
    raised.transitions.push_back(To("Plain", {{Mode::If, "Drop", 0}}, 0.5f));
    // Plain has no tracks at all, so the lid's height during and after the blend comes from its
    // bind value, which is 0.
    Animator* a = WithLid(Controller({raised, State("Plain", Clip("plain", 1, true))},
                                     {Param("Drop", Type::Trigger)}));
    Frames(2);
    EXPECT_NEAR(Lid(*a), 1.0f, 1e-4f);
    a->SetTrigger("Drop");
    Frames(16);  // a quarter second into the half-second blend
    // Halfway from 1 to the bind value of 0. Were the channel simply left alone by Plain, the lid
    // would stay at 1.
    EXPECT_NEAR(Lid(*a), 0.5f, 0.05f);
    // 46 frames since the trigger outlast the 30 of the blend, so Plain now plays alone and the
    // bind value must be reached in full.
    Frames(30);
    EXPECT_NEAR(Lid(*a), 0.0f, 1e-4f);
}

}  // namespace
