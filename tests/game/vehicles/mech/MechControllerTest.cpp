// The walking mech's animation driver and rides: one turn per press of a side button or pull of
// the stick, the shooting pose only at rest, the spider's plain walk, standing up and sitting
// down with the ride, the footsteps' pitch, and the big mech's turn sounds that play through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/input/InputManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechController.h"
#include "tests/game/character/BodyFixture.h"

namespace {

using namespace Engine;
using Game::Mech::DrivableMech;
using Game::Mech::MechAnimationController;
using Game::Mech::MechInputs;
using QuelmGames::Mech::MechBigfootController;
using QuelmGames::Mech::MechController;
using Testing::BodyLayers;

// The key under which SetUp registers the big mech's ride. Mech and Ride both look it up.
constexpr const char* MechRide = "TestMechRide";

// A mono clip at 48000 samples a second, so the default 4800 samples last 0.1 s and 24000 last
// half a second. The tests tell clips apart by name.
AudioClipPtr Clip(const char* name, int samples = 4800) {
    return AudioClip::Create(name, samples, 1, 48000);
}

// The walker's parameters, on states that only pass time.
std::shared_ptr<const AnimatorController> Parameters() {
    // The parameter names have to match those the walker writes, since the tests read them back
    // and count writes by the hash of the name.
    auto c = std::make_shared<AnimatorController>();
    for (const char* f : {"Forward", "Turn"})
        c->AddParameter(f, AnimatorControllerParameterType::Float);
    for (const char* t : {"Up", "Down", "Right90", "Left90", "Turn180"})
        c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    c->AddParameter("MakeShoot", AnimatorControllerParameterType::Bool);
    AnimatorControllerLayer layer;
    // A single state without transitions, so the animator stays in it whichever triggers fire and
    // the tests see just the parameter writes.
    layer.stateMachine.states.push_back(AnimatorState{});
    layer.stateMachine.states.back().name = "Stand";
    c->layers.push_back(std::move(layer));
    return c;
}

class MechTest : public Testing::BodyTest {
protected:
    Engine::InputSystem& input = world.AddSystem<Engine::InputSystem>(true);
    // The turn-sound test depends on clips starting and ending in time, so the world needs an
    // audio system as well as input.
    Engine::AudioSystem& audio = world.AddSystem<Engine::AudioSystem>(true);

    void SetUp() override {
        BodyTest::SetUp();
        Template::Register(MechRide, [](SceneObject& root) {
            auto* ride = root.AddComponent<MechBigfootController>();
            ride->EngineAudioSource = root.AddComponent<AudioSource>();
            // The names Steps, Idle, Side and Back are what the sound tests compare with the clip
            // on the source.
            ride->FootStepsClip = Clip("Steps");
            ride->IdleClip = Clip("Idle");
            // Half a second each.
            ride->toSideRotation = Clip("Side", 24000);
            ride->toBackRotation = Clip("Back", 24000);
        });
        Ground(100.0f);
    }
    void TearDown() override {
        // Button state is static and would outlive the fixture. Releasing here also covers a test
        // that stops at a failed ASSERT with a button still down.
        for (const char* button : {"Fire", "TurnRight", "TurnLeft"})
            VirtualInput::SetButtonUp(button);
        BodyTest::TearDown();
    }

    // Builds a mech without a ride. Tests of the walker alone call Move themselves, and the others
    // add a ride with Ride. The object is inactive while its parts are added, and Init follows
    // once it is active.
    DrivableMech& Mech(bool spider = false) {
        SceneObject* o = SceneObject::Create("Mech");
        o->SetActive(false);
        o->SetLayer(BodyLayers::BigDynamic);
        o->GetTransform().SetPosition({0.0f, 0.05f, 0.0f});
        o->AddComponent<Rigidbody>()->SetMass(5000.0f);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({2.0f, 4.0f, 2.0f});
        // Centred at half its height of 4, the box has its base at the object's origin, so the
        // mech's position is where its feet are.
        box->SetCenter({0.0f, 2.0f, 0.0f});
        SceneObject* status = SceneObject::Create("Status");
        status->GetTransform().SetParent(&o->GetTransform(), false);
        status->AddComponent<Game::Vehicle::VehicleStatus>();
        o->AddComponent<Animator>()->SetController(Parameters());
        // The spider flag is set while the object is still inactive, before the walker can run a
        // frame as the wrong kind.
        o->AddComponent<MechAnimationController>()->isSpider = spider;
        auto* mech = o->AddComponent<DrivableMech>();
        mech->VehicleControllerPrefab = Template::Get(MechRide);
        o->SetActive(true);
        mech->Init();
        Steps(2);
        return *mech;
    }
    // Puts a pooled ride on the mech: parent it, make it the controller, then Init. It can be
    // called again on the same mech after DeInit, as the standing-up test does.
    MechBigfootController& Ride(DrivableMech& mech) {
        auto* ride = pool->GetFromPool<MechBigfootController>(*Template::Get(MechRide));
        ride->GetTransform().SetParent(&mech.GetTransform(), false);
        mech.controller = ride;
        ride->Init(mech);
        return *ride;
    }
    // The stick of the input hub, as the camera rig's frame leaves it.
    static void Stick(const Vector2& move) {
        // Taken by reference, so the writes land in the hub's own slot. Both the value and the
        // valid flag are set.
        auto& slot = Game::Character::Input::InputManager::Instance()->GetInput(
            Game::Character::Input::InputType::Move);
        slot.Value = move;
        slot.Valid = true;
    }

    // The recorded writes are hashes, one entry per write. Counting them shows a trigger fired
    // twice, which its state in the animator would not.
    static int Count(const std::vector<int>& writes, const char* name) {
        return static_cast<int>(
            std::count(writes.begin(), writes.end(), Animator::StringToHash(name)));
    }
};

// ---------------------------------------------------------------------------------------------
// Turns and the shooting pose

TEST_F(MechTest, EachPressOrPullTurnsTheMechOnce) {
    // One stretch of equal input, fed to Move for the given number of frames.
    struct Step {
        float forward;
        bool right, left;
        int times;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Expected trigger writes. Holding any turn input blocks a new turn until all are let go:
        // TurnLeft followed by both buttons gives one left turn, and a stick pulled back straight
        // after TurnRight gives none. Pressed together, right wins. The stick counts as pulled at
        // -1 but not at -0.89.
        int right90, left90, turn180;
    } cases[] = {
        {"TurnRight held", {{0.0f, true, false, 20}}, 1, 0, 0},
        {"TurnRight pressed twice",
         {{0, true, false, 3}, {0, false, false, 2}, {0, true, false, 3}},
         2,
         0,
         0},
        {"both side buttons held", {{0.0f, true, true, 10}}, 1, 0, 0},
        {"TurnLeft, then TurnRight while it is held",
         {{0, false, true, 3}, {0, true, true, 3}},
         0,
         1,
         0},
        {"the stick held fully back", {{-1.0f, false, false, 20}}, 0, 0, 1},
        {"the stick held just short of -0.9", {{-0.89f, false, false, 20}}, 0, 0, 0},
        {"the stick pulled back twice",
         {{-1, false, false, 3}, {0, false, false, 2}, {-1, false, false, 3}},
         0,
         0,
         2},
        // Let go of the button while the stick is back: nothing until the stick comes up.
        {"TurnRight let go onto a stick held back",
         {{0, true, false, 3}, {-1, false, false, 3}, {0, false, false, 2}, {0, true, false, 2}},
         2,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mech for each case, because the walker remembers whether an input is still held.
        DrivableMech& mech = Mech();
        MechAnimationController& walker = *mech.AnimationController;
        std::vector<int> writes;
        // Recording starts after Mech has run, so writes made while it was set up are not counted.
        walker.animator->RecordParameterWrites(&writes);
        for (const Step& s : c.steps)
            for (int i = 0; i < s.times; ++i) {
                MechInputs in;
                in.move = {0.0f, s.forward};
                in.right90 = s.right;
                in.left90 = s.left;
                // Move is called directly with no world step between, so each call stands for one
                // frame and no ride feeds the walker input of its own.
                walker.Move(in);
            }
        // The vector is local to the loop, so the animator must drop its pointer before the vector
        // goes out of scope.
        walker.animator->RecordParameterWrites(nullptr);
        EXPECT_EQ(Count(writes, "Right90"), c.right90);
        EXPECT_EQ(Count(writes, "Left90"), c.left90);
        EXPECT_EQ(Count(writes, "Turn180"), c.turn180);
        Destroy(&mech.GetSceneObject());
        Steps(1);
    }
}

TEST_F(MechTest, TheMechTakesItsShootingPoseOnlyStandingStill) {
    struct Case {
        const char* name;
        // x turns and y walks. An offset of 0.09 on both still counts as standing, while 0.3 of
        // turn or 0.5 forwards blocks the pose. Walking back at -0.5 does not block it.
        Vector2 move;
        bool fire;
        bool shoots;
    } cases[] = {
        {"standing, firing", {0.0f, 0.0f}, true, true},
        {"stick barely off centre", {0.09f, 0.09f}, true, true},
        {"walking", {0.0f, 0.5f}, true, false},
        {"turning", {0.3f, 0.0f}, true, false},
        {"walking back slowly", {0.0f, -0.5f}, true, true},
        {"standing, not firing", {0.0f, 0.0f}, false, false},
    };
    // One mech serves all cases, so a pose left over from a firing case would show up in the next
    // one.
    DrivableMech& mech = Mech();
    MechAnimationController& walker = *mech.AnimationController;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MechInputs in;
        in.move = c.move;
        in.fire = c.fire;
        walker.Move(in);
        EXPECT_EQ(walker.MakeShoot(), c.shoots);
        EXPECT_EQ(walker.animator->GetBool("MakeShoot"), c.shoots);
        // A single Move has to bring the exact stick value to the animator, so the walker writes
        // it without smoothing.
        EXPECT_FLOAT_EQ(walker.animator->GetFloat("Forward"), c.move.y);
        EXPECT_FLOAT_EQ(walker.animator->GetFloat("Turn"), c.move.x);
    }
}

TEST_F(MechTest, TheSpiderOnlyWalksAndTurnsByTheStick) {
    DrivableMech& mech = Mech(true);
    MechAnimationController& walker = *mech.AnimationController;
    std::vector<int> writes;
    walker.animator->RecordParameterWrites(&writes);
    MechInputs in;
    in.move = {0.4f, -1.0f};
    // On the walker the full pull back or the right button would fire a turn trigger. Here they
    // are given together with fire to show that the spider writes none of it.
    in.right90 = in.fire = true;
    walker.Move(in);
    walker.animator->RecordParameterWrites(nullptr);
    EXPECT_EQ(writes.size(), 2u) << "only Forward and Turn";
    EXPECT_FLOAT_EQ(walker.animator->GetFloat("Forward"), -1.0f);
}

// ---------------------------------------------------------------------------------------------
// Rides

TEST_F(MechTest, TheRideStandsTheMechUpAndSitsItDownAfterwards) {
    DrivableMech& mech = Mech();
    MechAnimationController& walker = *mech.AnimationController;
    // Switched off first, so that finding it enabled below proves the ride turned it on.
    walker.SetEnabled(false);
    // Left leaning, it stands up upright, facing where it faced.
    mech.GetTransform().SetRotation(Quat::Euler(10.0f, 40.0f, 5.0f));
    std::vector<int> writes;
    // Recording starts before the ride is made, because the Up trigger is written during its Init.
    walker.animator->RecordParameterWrites(&writes);
    MechBigfootController& ride = Ride(mech);
    EXPECT_TRUE(walker.Enabled());
    EXPECT_TRUE(walker.animator->Enabled());
    EXPECT_EQ(Count(writes, "Up"), 1);
    // An up component above 0.9999 means less than about 0.8 degrees of tilt left from the 10 and
    // 5 set above. No step has passed, so the mech is set upright at once.
    EXPECT_GT(mech.GetTransform().Up().y, 0.9999f);
    EXPECT_NEAR(Quat::EulerAngles(mech.GetTransform().Rotation()).y, 40.0f, 0.5f);

    // This goes the whole way: from the input hub through the ride to the walker's Forward
    // parameter.
    Stick({0.0f, 1.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(walker.animator->GetFloat("Forward"), 1.0f) << "the stick reaches the walk";
    bool called = false;
    ride.DeInit([&] { called = true; });
    // Checked with no step in between, so the callback runs inside DeInit and does not wait for
    // the mech to sit.
    EXPECT_TRUE(called);
    EXPECT_EQ(Count(writes, "Down"), 1);
    EXPECT_FLOAT_EQ(walker.animator->GetFloat("Forward"), 0.0f) << "it stops as it sits";
    // The animator has to keep running while the mech sits down. It is still on after 2.7 s and
    // off after 2.9 s, so the switch-off falls between the two.
    StepSeconds(2.7f);
    EXPECT_TRUE(walker.animator->Enabled()) << "sitting down";
    StepSeconds(0.2f);
    EXPECT_FALSE(walker.animator->Enabled()) << "sat";
    walker.animator->RecordParameterWrites(nullptr);

    // Back in before it has sat: the new ride keeps it standing.
    Ride(mech).DeInit(nullptr);
    // One second is well short of the 2.7 s or more that sitting takes, so the next ride begins
    // while the switch-off is still pending.
    StepSeconds(1.0f);
    Ride(mech);
    // That makes 3.5 s since DeInit, past the time at which the earlier ride would have switched
    // the animator off.
    StepSeconds(2.5f);
    EXPECT_TRUE(walker.animator->Enabled()) << "the last ride's sitting down is called off";
}

TEST_F(MechTest, FootstepsFollowTheStickAndTheIdleHumPlaysStandingStill) {
    struct Case {
        const char* name;
        Vector2 move;
        const char* clip;
        // The pitch is 0.4 + speed * 0.8 / 1.2. Walking has speed 1 and gives 1.067; turning alone
        // counts as 1.2 and gives 1.2. Both together use the stick's length times 0.7, 1.414 * 0.7
        // = 0.99, which gives 1.06. The idle hum has a fixed 0.8.
        float pitch;
    } cases[] = {
        {"walking", {0.0f, 1.0f}, "Steps", 0.4f + 1.0f * 0.8f / 1.2f},
        {"turning on the spot", {1.0f, 0.0f}, "Steps", 0.4f + 1.2f * 0.8f / 1.2f},
        {"walking and turning", {1.0f, 1.0f}, "Steps", 0.4f + 1.41421f * 0.7f * 0.8f / 1.2f},
        {"standing", {0.0f, 0.0f}, "Idle", 0.8f},
    };
    DrivableMech& mech = Mech();
    // The same ride goes through all cases, so the source has to change from footsteps to the hum
    // when the stick is centred.
    MechBigfootController& ride = Ride(mech);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stick(c.move);
        Steps(2);
        // Stops the test on a null clip, since the next line reads its name.
        ASSERT_NE(ride.EngineAudioSource->Clip(), nullptr);
        EXPECT_EQ(ride.EngineAudioSource->Clip()->Name(), c.clip);
        EXPECT_NEAR(ride.EngineAudioSource->Pitch, c.pitch, 1e-3f);
        EXPECT_TRUE(ride.EngineAudioSource->IsPlaying()) << "playing or waiting its start";
    }
}

TEST_F(MechTest, AnotherTurnSoundWaitsForTheOneThatPlays) {
    DrivableMech& mech = Mech();
    MechBigfootController& ride = Ride(mech);
    AudioSource& engine = *ride.EngineAudioSource;
    VirtualInput::SetButtonDown("TurnRight");
    Steps(2);
    // Released after two steps, so the button does not hold off the turn that the stick asks for
    // next.
    VirtualInput::SetButtonUp("TurnRight");
    ASSERT_NE(engine.Clip(), nullptr);
    EXPECT_EQ(engine.Clip()->Name(), "Side");
    // The timer starts at the clip's length, 24000 / 48000 = 0.5 s. The tolerance leaves room for
    // the two steps, 0.04 s, that may have run off it.
    EXPECT_NEAR(ride.timerForSpecialSound, 0.5f, 0.05f);
    // Pulled back during it: the back-turn sound waits, and so do the footsteps.
    Stick({0.0f, -1.0f});
    // About 0.34 s after the press the 0.5 s side clip is still playing, so the back turn must not
    // have replaced it.
    StepSeconds(0.3f);
    EXPECT_EQ(engine.Clip()->Name(), "Side");
    EXPECT_TRUE(engine.IsPlaying());
    // Now about 0.64 s after the press, past the end of the side clip, so the waiting sound has
    // started.
    StepSeconds(0.3f);
    EXPECT_EQ(engine.Clip()->Name(), "Back") << "its turn now";
    // With the stick centred no footsteps are due. The back clip's 0.5 s end within the 0.6 s that
    // follow, and the idle hum takes over.
    Stick({0.0f, 0.0f});
    StepSeconds(0.6f);
    EXPECT_EQ(engine.Clip()->Name(), "Idle");
}

TEST_F(MechTest, TheSpiderLeansToTheGroundUnderItAndStandsUprightOffIt) {
    // The spider has its own ride type, so its template is registered here. Its ground mask holds
    // the terrain layer alone, which the slope below is put on and the mech is not.
    Template::Register("TestSpiderRide", [](SceneObject& root) {
        root.AddComponent<QuelmGames::Mech::MechSpiderController>()->GroundMask =
            LayerMask::Of(BodyLayers::Terrain);
    });
    // A 20 degree slope rising towards +z, the spider standing on it.
    SceneObject* slope = SceneObject::Create("Slope");
    slope->SetLayer(BodyLayers::Terrain);
    slope->GetTransform().SetPositionAndRotation({0.0f, 4.0f, 40.0f},
                                                 Quat::Euler(-20.0f, 0.0f, 0.0f));
    // The box is 1 m thick, so its upper face lies 0.5 / cos 20 = 0.53 above the centre, at about
    // 4.53. The mech is placed at 4.6, just over it.
    slope->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    DrivableMech& mech = Mech(true);
    // A kinematic body is not moved by gravity or contacts, so any tilt comes from the ride, and
    // the mech stays up when it is later placed in the air.
    mech.MainRigidbody()->SetIsKinematic(true);
    mech.GetTransform().SetPosition({0.0f, 4.6f, 40.0f});
    mech.VehicleControllerPrefab = Template::Get("TestSpiderRide");
    // Ride fetches the big mech's type, so the same steps are written out here for the spider:
    // parent, controller, Init.
    auto* ride =
        pool->GetFromPool<QuelmGames::Mech::MechSpiderController>(*Template::Get("TestSpiderRide"));
    ride->GetTransform().SetParent(&mech.GetTransform(), false);
    mech.controller = ride;
    ride->Init(mech);
    // Two seconds give the spider time to turn to the slope before its tilt is measured.
    StepSeconds(2.0f);
    const Vector3 normal = slope->GetTransform().Up();
    // 0.995 allows about 6 degrees off the normal. A mech that stayed upright would score cos 20 =
    // 0.94 and fail.
    EXPECT_GT(Vec3::Dot(mech.GetTransform().Up(), normal), 0.995f) << "along the slope";

    // Carried off the slope into the air, it stands upright again, facing the same way.
    mech.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    StepSeconds(2.0f);
    EXPECT_GT(mech.GetTransform().Up().y, 0.995f);
    // Facing is checked apart from tilt: 0.99 allows about 8 degrees away from +z.
    EXPECT_GT(mech.GetTransform().Forward().z, 0.99f);
}

}  // namespace
