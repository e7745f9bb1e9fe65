// The camera rig: its start, the hooks of a switch, the blend between two views and the frame
// order of input and mode.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/ThirdPersonInput.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Game::Character;
using Type = Modes::Type;

namespace {

// A mode that notes its hooks and, once it places the camera, puts it at its pose, moving at a
// set speed.
class RecordingMode : public Modes::CameraMode {
public:
    // Set by the fixture before the object wakes, because the rig finds modes by the value Type()
    // returns.
    Modes::Type kind = Modes::Type::ThirdPersonBig;
    // Shared: the world outlives the fixture's own members and still disables the modes.
    std::shared_ptr<std::vector<std::string>> notes;
    // This pose advances only inside PostUpdate, so it stands still on a frame where the mode is
    // not asked to place the camera.
    Vector3 at{0.0f};
    Vector3 velocity{0.0f};
    Vector3 lookAt{0, 0, 100};
    float fov = 60.0f;
    int postUpdates = 0;
    // Overwritten on each GameUpdate, so it tells how the input stood on the latest frame, not
    // whether it was ever valid.
    bool sawValidInput = false;

    // Inside the class this method hides the Type alias declared above, so the enum has to be
    // spelt Modes::Type here.
    Modes::Type Type() const override { return kind; }
    // The base runs first and the note comes after, so Target is already set when the hook shows
    // up in the list; the tests read both.
    void SetCameraTarget(Transform* t) override {
        CameraMode::SetCameraTarget(t);
        Note("SetCameraTarget");
    }
    void Init() override {
        CameraMode::Init();
        Note("Init");
    }
    // Noted when the scene object is switched on or off, apart from OnActivate and OnDeactivate.
    // The two pairs make it visible whether the rig changes the object before or after it calls
    // the mode.
    void OnEnable() override { Note("active"); }
    void OnDisable() override { Note("inactive"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void Reset() override { Note("Reset"); }
    // Reads the hub here, ahead of PostUpdate, so a hub refreshed too late in the frame would
    // leave the flag false. A missing hub also gives false.
    void GameUpdate() override {
        auto* hub = InputManager.Get();
        sawValidInput = hub && hub->IsValid && hub->GetInput(Input::InputType::Move).Valid;
    }
    // Moves the pose first and then writes it, so after this call the camera stands exactly at the
    // stored position. At 30 units a second and 60 frames a second that is half a unit per frame.
    // ViewCamera must have been handed over by the rig before this runs.
    void PostUpdate() override {
        ++postUpdates;
        at += velocity * Time::DeltaTime();
        Camera& camera = *ViewCamera;
        camera.GetTransform().SetPosition(at);
        camera.GetTransform().LookAt(lookAt);
        camera.FieldOfView = fov;
    }

private:
    // Puts the object's name before the hook, so that one shared list keeps the order across
    // several modes. Modes which a test adds by itself have no list and note nothing.
    void Note(const char* hook) {
        if (notes) notes->push_back(GetSceneObject().Name() + "." + hook);
    }
};

class CameraManagerTest : public Testing::WorldTest {
protected:
    // Builds the hub and three modes under one root but no rig: each test calls Rig() for that,
    // once the modes it should find exist. The order Walk, Fly, Dead comes back in the notes of
    // the registration.
    void SetUp() override {
        root = SceneObject::Create("GameCamera");
        SceneObject* input = Child("CameraInput");
        input->AddComponent<Input::ThirdPersonInput>();
        hub = input->AddComponent<Input::InputManager>();
        walk = Mode("Walk", Type::ThirdPersonBig);
        fly = Mode("Fly", Type::Fly);
        dead = Mode("Dead", Type::Dead);
        // Fly differs from Walk in place and field of view, so a switch between them has something
        // to blend; Dead keeps the default field of view and differs in place.
        fly->at = {0, 20, -40};
        fly->fov = 80.0f;
        dead->at = {60, 5, 0};
    }

    SceneObject* Child(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&root->GetTransform(), false);
        return o;
    }
    // The object is inactive while the component is added, so no enable hook runs before the kind
    // and the list are set. Waking it then adds an "active" note, which Rig() clears.
    RecordingMode* Mode(const char* name, Type kind) {
        SceneObject* o = Child(name);
        o->SetActive(false);
        auto* m = o->AddComponent<RecordingMode>();
        m->kind = kind;
        m->notes = notes;
        o->SetActive(true);
        return m;
    }
    // The rig wakes last, with the start mode and a target unless told otherwise.
    CameraManager& Rig(Modes::CameraMode* start, bool withTarget = true) {
        // Held inactive until the start mode and target are set, because waking the rig is what
        // registers the modes and enters the first one; no frame is needed for that.
        SceneObject* o = Child("Camera");
        o->SetActive(false);
        camera = o->AddComponent<Camera>();
        rig = o->AddComponent<CameraManager>();
        rig->ActivateModeOnStart = start;
        if (withTarget) rig->CameraTarget = &SceneObject::Create("Hero")->GetTransform();
        // Drops the notes from building the modes, so the list starts with what the rig itself
        // does.
        notes->clear();
        o->SetActive(true);
        return *rig;
    }
    // Frames until the blend ends; -1 when it runs past the limit.
    int FramesToBlendEnd(int limit = 200) {
        // Counts from 1, so a result of 1 means that the blend was over after a single frame.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (!rig->InTransition()) return i;
        }
        return -1;
    }

    SceneObject* root = nullptr;
    Input::InputManager* hub = nullptr;
    RecordingMode *walk = nullptr, *fly = nullptr, *dead = nullptr;
    Camera* camera = nullptr;
    CameraManager* rig = nullptr;
    std::shared_ptr<std::vector<std::string>> notes = std::make_shared<std::vector<std::string>>();
};

using Notes = std::vector<std::string>;

TEST_F(CameraManagerTest, TheRigRegistersItsSiblingsAndEntersTheStartModeWithoutABlend) {
    CameraManager& r = Rig(walk);
    EXPECT_EQ(CameraManager::Instance(), &r);
    EXPECT_EQ(r.ViewCamera.Get(), camera);
    EXPECT_EQ(r.GetCurrentCameraMode(), walk);
    EXPECT_EQ(&r.GetCameraModeByType(Type::Fly), fly);
    // Registration first switches off all three siblings. The start mode then gets its target and
    // Init while still inactive, and is activated and reset after that. No OnDeactivate appears,
    // since no mode was active before.
    EXPECT_EQ(*notes,
              (Notes{"Walk.inactive", "Fly.inactive", "Dead.inactive", "Walk.SetCameraTarget",
                     "Walk.Init", "Walk.active", "Walk.OnActivate", "Walk.Reset"}));
    EXPECT_FALSE(r.InTransition());
    EXPECT_TRUE(walk->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(fly->GetSceneObject().ActiveSelf());
    EXPECT_EQ(walk->Target.Get(), r.CameraTarget.Get());
    EXPECT_EQ(walk->InputManager.Get(), hub);
    EXPECT_EQ(walk->ViewCamera.Get(), camera);
    EXPECT_EQ(log.Count("Empty CameraTarget!"), 0);
}

TEST_F(CameraManagerTest, WithoutATargetTheRigWarnsAndFollowsADummy) {
    CameraManager& r = Rig(walk, false);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Empty CameraTarget! Creating dummy one..."), 1);
    ASSERT_TRUE(r.CameraTarget);
    EXPECT_EQ(r.CameraTarget->GetSceneObject().Name(), "DummyTarget");
    EXPECT_EQ(walk->Target.Get(), r.CameraTarget.Get());
}

TEST_F(CameraManagerTest, ASwitchLeavesTheOldModeThenEntersTheNewOneInOrder) {
    CameraManager& r = Rig(walk);
    notes->clear();
    EXPECT_EQ(r.SetMode(Type::Fly, true), fly);
    // The old mode is told while its object is still active, and the new one has target and Init
    // before it is enabled. Both orders matter to modes that use their target in these hooks.
    EXPECT_EQ(*notes, (Notes{"Walk.OnDeactivate", "Walk.inactive", "Fly.SetCameraTarget",
                             "Fly.Init", "Fly.active", "Fly.OnActivate", "Fly.Reset"}));
    EXPECT_TRUE(r.InTransition());
    EXPECT_TRUE(r.FastTranslation);

    // The active mode again: no hook, and the running blend keeps its fast flag.
    notes->clear();
    // Asks for the slow blend on purpose: had the call been carried out as a switch, the fast flag
    // would now be false.
    EXPECT_EQ(r.SetMode(fly, false), fly);
    EXPECT_TRUE(notes->empty());
    EXPECT_TRUE(r.FastTranslation);
    EXPECT_TRUE(r.InTransition());

    // Goes back to the start mode as a normal switch, which also takes the fast flag back to
    // false.
    r.ResetCameraMode();
    EXPECT_EQ(r.GetCurrentCameraMode(), walk);
    EXPECT_FALSE(r.FastTranslation);
}

TEST_F(CameraManagerTest, AMissingModeTypeIsAnErrorAndTheActiveModeStays) {
    CameraManager& r = Rig(walk);
    r.SetMode(Type::Dead);
    notes->clear();
    // Caught by hand because the text of the error is compared, which EXPECT_THROW alone cannot
    // do.
    try {
        r.SetMode(Type::Orbit);
        FAIL() << "no Orbit mode";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'Orbit' mode type.");
    }
    // The lookup fails before the active mode is left: Dead is still current and got no
    // OnDeactivate.
    EXPECT_EQ(r.GetCurrentCameraMode(), dead);
    EXPECT_TRUE(notes->empty());

    fly->GetSceneObject().SetActive(false);
    Destroy(&fly->GetSceneObject());
    // The frame lets the destruction take effect. From here on the fixture's fly pointer must not
    // be used, so the test asks by type.
    Frames(1);
    EXPECT_THROW(r.GetCameraModeByType(Type::Fly), std::out_of_range);
    try {
        r.GetCameraModeByType(Type::Fly);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Camera Manager not contains moode for 'Fly' mode type.");
    }
    // Goes through the same lookup by type, so a kind that is gone throws here too instead of
    // being ignored.
    EXPECT_THROW(r.SetDefaultConfiguration(Type::Fly, "Glide"), std::out_of_range);
    r.SetDefaultConfiguration(Type::Dead, "Ragdoll");
    EXPECT_EQ(dead->DefaultConfiguration, "Ragdoll");
}

TEST_F(CameraManagerTest, TwoModesOfOneKindAreRefused) {
    CameraManager& r = Rig(walk);
    SceneObject* o = SceneObject::Create("SecondWalk");
    // Keeps the default kind, ThirdPersonBig, which Walk already holds; the refusal must leave
    // Walk as the registered one.
    auto* second = o->AddComponent<RecordingMode>();
    EXPECT_THROW(r.RegisterMode(*second), std::invalid_argument);
    EXPECT_EQ(&r.GetCameraModeByType(Type::ThirdPersonBig), walk);
}

TEST_F(CameraManagerTest, ModesNeedNotBeRegisteredAndTheTargetReachesTheActiveOne) {
    CameraManager& r = Rig(walk);
    SceneObject* shop = SceneObject::Create("Shop");
    auto* own = shop->AddComponent<RecordingMode>();
    own->kind = Type::Shop;
    // Passing the mode itself needs no lookup and does not register it either, which is why asking
    // for Shop by type still throws below.
    EXPECT_EQ(r.SetMode(own), own);
    Transform& weapon = SceneObject::Create("Weapon")->GetTransform();
    // Reaches the active mode within the call; no frame runs before the check.
    r.SetCameraTarget(&weapon);
    EXPECT_EQ(own->Target.Get(), &weapon);
    EXPECT_EQ(r.CameraTarget.Get(), &weapon);
    EXPECT_THROW(r.GetCameraModeByType(Type::Shop), std::out_of_range);
}

// At 60 frames a second the slow blend lasts 60 frames and the fast one 30, so they end on frames
// 61 and 31.
struct BlendCase {
    bool fast;
    int lastFrame;  // the first frame after the blend's length
};

class BlendEndTest : public CameraManagerTest, public ::testing::WithParamInterface<BlendCase> {};

// The new view keeps moving, so the blend cannot catch it before its smoothing time runs out.
TEST_P(BlendEndTest, TheBlendEndsOnTheFirstFrameAfterItsLength) {
    CameraManager& r = Rig(walk);
    int finished = 0;
    r.RegisterTransitionCallback(CameraManager::OnTransitionFinished([&] { ++finished; }));
    // Lets Walk place the camera first, so that the blend starts from Walk's view.
    Frames(2);
    fly->velocity = {30, 0, 0};
    r.SetMode(Type::Fly, GetParam().fast);
    EXPECT_EQ(FramesToBlendEnd(), GetParam().lastFrame);
    EXPECT_EQ(finished, 1);
    // On the ending frame the camera is exactly on the new mode's moving pose, with no remainder
    // left to jump over later.
    EXPECT_NEAR(Vec3::Distance(camera->GetTransform().Position(), fly->at), 0.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView, 80.0f, 1e-3f);
    // More frames after the end show that the callback is not repeated.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlendEndTest,
                         ::testing::Values(BlendCase{false, 61}, BlendCase{true, 31}),
                         [](const auto& info) { return info.param.fast ? "Fast" : "Slow"; });

TEST_F(CameraManagerTest, ABlendThatArrivesEarlyEndsAtOnceAndCallsBackOnce) {
    CameraManager& r = Rig(walk);
    int finished = 0;
    // Kept in a variable because unregistering takes the same callback object again.
    const CameraManager::OnTransitionFinished callback([&] { ++finished; });
    r.RegisterTransitionCallback(callback);
    Frames(2);
    // With place, look-at point and field of view equal there is no way to cover, so the blend
    // ends on frame 1 instead of 61.
    fly->at = walk->at;
    fly->fov = walk->fov;
    r.SetMode(Type::Fly);
    EXPECT_EQ(FramesToBlendEnd(), 1);
    EXPECT_EQ(finished, 1);

    r.UnregisterTransitionCallback(callback);
    r.SetMode(Type::ThirdPersonBig);
    EXPECT_EQ(FramesToBlendEnd(), 1);
    // The second blend ended as well, yet the count stays at 1 because the callback was removed.
    EXPECT_EQ(finished, 1);
}

// The mode places nothing at frame time 0, yet the blend step and its end still run.
TEST_F(CameraManagerTest, AFrameOfTimeZeroSkipsThePlacementButNotTheBlend) {
    CameraManager& r = Rig(walk);
    int finished = 0;
    r.RegisterTransitionCallback(CameraManager::OnTransitionFinished([&] { ++finished; }));
    Frames(2);
    // Both modes share the default field of view, so equal positions are enough for the blend to
    // arrive at once.
    dead->at = walk->at;
    r.SetMode(Type::Dead);
    Frames(1, 0.0f);
    EXPECT_EQ(dead->postUpdates, 0);
    EXPECT_FALSE(r.InTransition());
    EXPECT_EQ(finished, 1);
    Frames(1);
    EXPECT_EQ(dead->postUpdates, 1);
}

TEST_F(CameraManagerTest, ASecondSwitchRestartsTheBlendFromThePoseOfThatMoment) {
    CameraManager& r = Rig(walk);
    Frames(2);
    // Moves along x alone, so the camera's x shows directly how far the blend has come.
    fly->at = {100, 0, 0};
    r.SetMode(Type::Fly);
    Frames(40);
    const Vector3 between = camera->GetTransform().Position();
    // Makes sure the camera is truly between the views; at either end the restart could not be
    // told from a blend that kept its old start.
    ASSERT_GT(between.x, 20.0f);
    ASSERT_LT(between.x, 99.0f);
    dead->at = {100, 0, 0};
    r.SetMode(Type::Dead);
    Frames(1);
    EXPECT_GT(camera->GetTransform().Position().x, between.x - 1.0f)
        << "not from the first mode's view at 0";
    // Its own second, not the first blend's.
    Frames(40);
    // 41 frames after the second switch but 81 after the first: a blend still on the first one's
    // clock would have ended at about 60.
    EXPECT_TRUE(r.InTransition());
}

TEST_F(CameraManagerTest, InputIsRefreshedBeforeTheModeAndOnlyWhileAModeIsActive) {
    CameraManager& r = Rig(walk);
    Frames(1);
    EXPECT_TRUE(walk->sawValidInput) << "the hub ran before the mode's frame step";
    r.SetMode(static_cast<Modes::CameraMode*>(nullptr));
    EXPECT_EQ(r.GetCurrentCameraMode(), nullptr);
    EXPECT_FALSE(walk->GetSceneObject().ActiveSelf());
    // Cleared by hand, since a refresh would set it again. It staying false for three frames shows
    // that the hub is not run.
    hub->IsValid = false;
    Frames(3);
    EXPECT_FALSE(hub->IsValid) << "nothing refreshes the slots without a mode";
    r.ResetCameraMode();
    Frames(1);
    EXPECT_TRUE(hub->IsValid);
}

TEST_F(CameraManagerTest, APointCountsAsInViewWhileItsSmallBoxTouchesTheFrustum) {
    CameraManager& r = Rig(walk);
    // Placed by hand and checked without running a frame, because Walk would put the camera back
    // at its own pose.
    camera->GetTransform().SetPositionAndRotation(Vector3(0.0f), Quat::Identity);
    camera->FieldOfView = 60.0f;
    // Half the view's height at depth 10: 10 x tan 30° is about 5.77. A point at 5.81 still counts
    // as in view, one at 5.97 does not.
    const float edge = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_TRUE(r.IsInCameraFrustrum({0, 0, 10}));
    EXPECT_TRUE(r.IsInCameraFrustrum({0, edge + 0.04f, 10})) << "just outside, the box touches";
    EXPECT_FALSE(r.IsInCameraFrustrum({0, edge + 0.2f, 10}));
    EXPECT_FALSE(r.IsInCameraFrustrum({0, 0, -10}));
}

TEST_F(CameraManagerTest, HidingTheCameraHidesItsObject) {
    CameraManager& r = Rig(walk);
    // The camera's object also carries the rig, so the second call has to work on a rig whose own
    // object is inactive.
    r.SetCameraStatus(false);
    EXPECT_FALSE(camera->GetSceneObject().ActiveSelf());
    r.SetCameraStatus(true);
    EXPECT_TRUE(camera->GetSceneObject().ActiveSelf());
}

}  // namespace
