// Camera event volumes on the on-foot view: what each kind changes while the player's body is
// inside, who owns the volume, and how it restores on leaving or after its time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/camera/effects/Earthquake.h"
#include "game/camera/events/CameraEvent.h"
#include "game/camera/events/CameraTrigger.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;
using Game::Character::Events::CameraEvent;
using Game::Character::Events::EventType;

namespace {

// Notes the messages it receives by name.
class Listener : public Component {
public:
    // Names in the order they arrived; the argument is dropped, so tests can check which messages
    // came and in what order, but not what they carried.
    std::vector<std::string> heard;
    bool CallOperation(std::string_view name, const OperationArg&) override {
        heard.emplace_back(name);
        return true;
    }
};

// Bodies are teleported between two fixed points, and a volume reacts only once Steps has run
// physics and frames. Tests therefore move a body, step, then read the on-foot store.
class CameraEventTest : public Testing::RigTest {
protected:
    // Both points lie far outside each other's reach: the volume spans z from 28 to 32, while a
    // ball at Away reaches no further than z = -29.6.
    static constexpr Vector3 Away{0.0f, 0.5f, -30.0f};
    static constexpr Vector3 Inside{0.0f, 0.5f, 30.0f};

    void SetUp() override {
        BuildRig();
        Steps(60);
    }
    Config& Store() { return *onFoot->Configuration(); }
    // A volume 4 m wide at Inside, away from the hero's view.
    CameraEvent& Volume(EventType type) {
        // The volume is live before the test has filled in its fields. That works because bodies
        // start at Away, so the fields must be set before the first Enter.
        SceneObject* o = SceneObject::Create("CameraEventVolume");
        o->GetTransform().SetPosition(Inside);
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        o->GetComponent<BoxCollider>()->SetSize(Vector3(4.0f));
        auto* e = o->AddComponent<CameraEvent>();
        e->Type = type;
        return *e;
    }
    // A kinematic ball; the player's carries the CameraTrigger marker.
    Collider& Body(const char* name, bool player = true) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(Away);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(0.4f);
        o->AddComponent<Rigidbody>()->SetIsKinematic(true);
        if (player) o->AddComponent<Events::CameraTrigger>();
        // One step with the body at Away, so that a later move to Inside is a real entry from
        // outside.
        Steps(1);
        return *c;
    }
    void Enter(Collider& body) {
        body.GetTransform().SetPosition(Inside);
        Steps(2);
    }
    void Leave(Collider& body) {
        body.GetTransform().SetPosition(Away);
        Steps(2);
    }
};

// The first player body to enter owns the volume: a second one's leaving restores nothing.
TEST_F(CameraEventTest, OnlyTheFirstMarkedBodyInsideIsHandledAndRestoresOnLeaving) {
    CameraEvent& e = Volume(EventType::ConfigMode);
    e.StringParam0 = "Aim";
    e.RestoreOnExit = true;
    Collider& first = Body("First");
    Collider& second = Body("Second");
    Collider& crate = Body("Crate", false);
    // The crate stays inside for the rest of the test, so the marked bodies are also handled with
    // an unmarked one present.
    Enter(crate);
    EXPECT_EQ(e.Owner(), nullptr) << "unmarked";
    EXPECT_EQ(Store().GetCurrentMode(), "Default");
    Enter(first);
    EXPECT_EQ(e.Owner(), &first);
    EXPECT_EQ(Store().GetCurrentMode(), "Aim");
    // A mode that the event never sets, used as a marker: a second trigger would put "Aim" back,
    // and an early restore would give "Default".
    Store().SetCameraMode("Sprint");
    Enter(second);
    EXPECT_EQ(e.Owner(), &first);
    EXPECT_EQ(Store().GetCurrentMode(), "Sprint") << "the second body sets nothing off";
    Leave(second);
    EXPECT_EQ(Store().GetCurrentMode(), "Sprint") << "nor does its leaving restore";
    Leave(first);
    EXPECT_EQ(e.Owner(), nullptr);
    // The restore goes back to the mode from before the entry, even though "Sprint" was set in the
    // meantime.
    EXPECT_EQ(Store().GetCurrentMode(), "Default");
}

TEST_F(CameraEventTest, ATimeOutRestoresWhileTheBodyStaysAndTheLaterExitRestoresNothingMore) {
    CameraEvent& e = Volume(EventType::ConfigMode);
    e.StringParam0 = "Crouch";
    e.RestoreOnExit = true;
    e.RestoreOnTimeout = true;
    e.RestoreTimeout = 0.5f;
    Collider& player = Body("Player");
    Enter(player);
    EXPECT_EQ(Store().GetCurrentMode(), "Crouch");
    // Enter has already run 2 steps of 0.02 s, so this makes 0.44 s, just short of the time-out;
    // the next 10 steps bring it to 0.64 s.
    Steps(20);
    EXPECT_EQ(Store().GetCurrentMode(), "Crouch");
    Steps(10);
    EXPECT_EQ(Store().GetCurrentMode(), "Default") << "after half a second, still inside";
    EXPECT_EQ(e.Owner(), nullptr);
    // Set by hand after the time-out, so that a second restore on the exit would show up as
    // "Default".
    Store().SetCameraMode("Sprint");
    Leave(player);
    EXPECT_EQ(Store().GetCurrentMode(), "Sprint");
}

// A smoothed range glides along the smooth step to its value in SmoothTimeout, and back.
TEST_F(CameraEventTest, ASmoothedDistanceGlidesInAndBackOverItsTimeout) {
    CameraEvent& e = Volume(EventType::ConfigParam);
    e.StringParam0 = "Distance";
    e.ConfigParamValueType = ConfigValue::Range;
    e.ConfigParamFloat = 5.0f;
    e.SmoothFloatParams = true;
    e.SmoothTimeout = 1.0f;
    e.RestoreOnExit = true;
    Collider& player = Body("Player");
    // Moved by hand instead of through Enter, whose two steps would blur the count of glide steps.
    player.GetTransform().SetPosition(Inside);
    Steps(1);  // entered in the physics step, a first glide step in the frame
    Steps(12);
    // With a SmoothTimeout of 1 s the elapsed time is also the fraction of the glide: t = 0.26
    // gives eased = 0.168, so the distance should be about 2.50 m.
    const float t = 13 * Step, eased = 3 * t * t - 2 * t * t * t;
    EXPECT_NEAR(Store().GetFloat("Default", "Distance"), 2.0f + 3.0f * eased, 1e-3f)
        << "a quarter of the way in time, less than that along the smooth step";
    // 52 steps in all, or 1.04 s, just past the timeout: the value must now be exactly 5 and the
    // finished tween gone.
    Steps(39);
    EXPECT_FLOAT_EQ(Store().GetFloat("Default", "Distance"), 5.0f);
    EXPECT_EQ(e.RunningTweens(), 0u);
    // The stored value is only the goal; the view needs some more frames to move out to it, hence
    // the wide tolerance.
    Steps(20);
    EXPECT_NEAR(onFoot->TargetDistance(), 5.0f, 0.5f) << "the view moved out";
    player.GetTransform().SetPosition(Away);
    Steps(52);
    EXPECT_FLOAT_EQ(Store().GetFloat("Default", "Distance"), 2.0f);
}

TEST_F(CameraEventTest, AVectorParameterIsWrittenAtOnceAndTheOldOneComesBack) {
    CameraEvent& e = Volume(EventType::ConfigParam);
    e.StringParam0 = "TargetOffset";
    e.ConfigParamValueType = ConfigValue::Vector3;
    e.ConfigParamVector3 = {0.5f, 1.5f, 0.0f};
    e.RestoreOnExit = true;
    // A known starting value that differs from the event's, so the restore can be told from a
    // write that never happened.
    Store().SetVector3("Default", "TargetOffset", {0.0f, 1.0f, 0.0f});
    Collider& player = Body("Player");
    Enter(player);
    EXPECT_EQ(Store().GetVector3("Default", "TargetOffset"), Vector3(0.5f, 1.5f, 0.0f));
    // Read without a set name, this is the value in use; an exact match two steps after the entry
    // shows that a vector does not glide.
    EXPECT_EQ(Store().GetVector3("TargetOffset"), Vector3(0.5f, 1.5f, 0.0f)) << "in the view";
    Leave(player);
    EXPECT_EQ(Store().GetVector3("Default", "TargetOffset"), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(CameraEventTest, TheOtherKindsPlayAnEffectSendMessagesAndRenameTheDefaultSet) {
    // The three volumes lie in the same place, so a single entry sets off all of them and a single
    // exit ends them.
    CameraEvent& quake = Volume(EventType::Effect);
    quake.CameraEffect = CameraEffects::Type::Earthquake;
    CameraEvent& message = Volume(EventType::CustomMessage);
    auto* listener = SceneObject::Create("Gate")->AddComponent<Listener>();
    message.CustomObject = &listener->GetSceneObject();
    message.StringParam0 = "Open";
    message.StringParam1 = "Close";
    message.RestoreOnExit = true;
    CameraEvent& look = Volume(EventType::LookAt);
    look.LookAtTo = true;
    look.LookAtToObject = &listener->GetTransform();
    look.RestoreOnExit = true;
    look.RestoreConfiguration = true;
    look.RestoreConfigurationName = "WallClimb";

    Collider& player = Body("Player");
    Enter(player);
    // Create hands back the existing instance of a kind, and a newly made one is not playing, so
    // this holds only if the event started the shared effect.
    EXPECT_TRUE(effects->Create<Effects::Earthquake>()->Playing());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Open"});
    Leave(player);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Open", "Close"}));
    EXPECT_EQ(onFoot->DefaultConfiguration, "WallClimb");
}

TEST_F(CameraEventTest, AnEmptyKeyOrAModeWithoutAStoreChangesNothing) {
    CameraEvent& param = Volume(EventType::ConfigParam);
    // StringParam0 stays unset in both volumes. The 9 differs from the stored 2, so a write under
    // the wrong key or a bad restore would be noticed.
    param.ConfigParamFloat = 9.0f;
    param.RestoreOnExit = true;
    CameraEvent& mode = Volume(EventType::ConfigMode);
    mode.RestoreOnExit = true;
    Collider& player = Body("Player");
    Enter(player);
    Leave(player);
    EXPECT_EQ(Store().GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(Store().GetFloat("Default", "Distance"), 2.0f);

    // Now the key is valid, so only the lack of a running mode can keep the value from being
    // written. Store() still works because it reads from the on-foot mode itself, not through the
    // rig.
    param.StringParam0 = "Distance";
    rig->SetMode(static_cast<Modes::CameraMode*>(nullptr));
    Enter(player);
    Leave(player);
    EXPECT_FLOAT_EQ(Store().GetFloat("Default", "Distance"), 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace
