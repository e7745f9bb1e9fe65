/*
 * Checks which callbacks a component gets, in what order and in which frame, by stepping a world
 * through frames of chosen length. Recorder components write "label.callback" lines through a
 * global pointer into the fixture's list, and Take hands over the lines since the last Take. Tests
 * therefore often call Take just before the step they are about, to drop the lines of the setup.
 * Actor runs a test's own action in the middle of the update pass, which is how changes made
 * during a frame are tried.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Points at the running test's list between SetUp and TearDown and is null otherwise. It is global
// because AddComponent makes the recorders without handing them anything from the fixture.
std::vector<std::string>* journal = nullptr;

// Writes every callback it gets into the journal, prefixed by its label.
class Recorder : public Component {
public:
    // Tests set it after AddComponent returns, so on an active object Awake and OnEnable are still
    // noted as "r".
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        // A callback that comes after TearDown is dropped instead of being written through a null
        // pointer.
        if (journal) journal->push_back(label + "." + what);
    }
};

// Runs a scripted action inside its Update.
class Actor : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so an actor without an action does nothing.
        if (onUpdate) onUpdate();
    }
};

class LifecycleTest : public Testing::WorldTest {
protected:
    std::vector<std::string> calls;
    void SetUp() override { journal = &calls; }
    // The list dies with the fixture, so the pointer must not outlast it.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksComeInPlatformOrder) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    // Both come from inside AddComponent, before any frame has run.
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    // 0.02 s frames: one fixed step each.
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    Frames(1, 0.02f);
    // The object lasts through this frame but no longer takes part in it: no FixedUpdate, Update
    // or LateUpdate comes before the end.
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    SceneObject::Create("o")->AddComponent<Recorder>();
    Frames(1, 0.02f);
    Take();
    Frames(1, 0.05f);  // 0.05 s owes two fixed steps and carries 0.01 s over
    auto c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "r.FixedUpdate"), 2);
    // The 0.01 s carried over and this 0.01 s make one full step of 0.02 s.
    Frames(1, 0.01f);
    c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "r.FixedUpdate"), 1);
    // At scale zero no game time passes, so no fixed step falls due, yet each frame still has its
    // Update.
    Time::SetTimeScale(0.0f);
    Frames(5, 0.02f);
    c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "r.FixedUpdate"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "r.Update"), 5);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject* o = SceneObject::Create("o");
    auto* actor = o->AddComponent<Actor>();
    Recorder* added = nullptr;
    actor->onUpdate = [&] {
        // The action runs in each frame, so without this check a second recorder would be added in
        // the next one.
        if (!added) {
            added = o->AddComponent<Recorder>();
            added->label = "late";
        }
    };
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"})) << "woken at once, no update yet";
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateGetsNoFurtherCalls) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* actor = a->AddComponent<Actor>();
    auto* rb = b->AddComponent<Recorder>();
    rb->label = "b";
    Frames(1, 0.02f);
    Take();
    actor->onUpdate = [&] { Destroy(b); };
    Frames(1, 0.02f);
    // The fixed step comes before the updates, so b had its FixedUpdate before the request. Its
    // Update and LateUpdate are then left out, though the object goes only at the end of the
    // frame.
    EXPECT_EQ(Take(), (Calls{"b.FixedUpdate", "b.OnDisable", "b.OnDestroy"}));
}

// A delayed call asked for while the component is being destroyed is never made.
class InvokesOnDestroy : public Component {
public:
    int* made = nullptr;
    void OnDestroy() override {
        // The pointer is copied out of the component, so a call made after the component is gone
        // would still count in the test's number rather than read freed memory.
        InvokeAfter([m = made] { ++*m; }, 0.0f);
    }
};

TEST_F(LifecycleTest, ADelayedCallAskedForInOnDestroyIsNeverMade) {
    int made = 0;
    // Covers both ways out: at the end of the frame and inside the DestroyImmediate call.
    for (bool immediate : {false, true}) {
        SceneObject* o = SceneObject::Create("dying");
        o->AddComponent<InvokesOnDestroy>()->made = &made;
        if (immediate)
            DestroyImmediate(o);
        else
            Destroy(o);
        // With no delay the call would be due well within three frames.
        Frames(3, 0.02f);
    }
    EXPECT_EQ(made, 0);
}

// A child taken out from under an object that is to be destroyed lives on (a driver thrown out
// of a wrecked car); one put under such an object goes with it.
TEST_F(LifecycleTest, DestructionTakesTheTreeAsItIsAtTheEndOfTheFrame) {
    SceneObject* car = SceneObject::Create("car");
    SceneObject* driver = SceneObject::Create("driver");
    SceneObject* passenger = SceneObject::Create("passenger");
    driver->GetTransform().SetParent(&car->GetTransform());
    auto* rd = driver->AddComponent<Recorder>();
    rd->label = "driver";
    Destroy(car);
    // Both changes of parent come after the request and before the end of the frame, the moment at
    // which the tree counts.
    driver->GetTransform().SetParent(nullptr);
    passenger->GetTransform().SetParent(&car->GetTransform());
    // Drops the driver's Awake and OnEnable, so that what is found below comes from the frames
    // after the request.
    Take();
    Frames(2, 0.02f);
    Ref<SceneObject> alive = driver;
    ASSERT_TRUE(alive);
    EXPECT_FALSE(driver->IsDestroyRequested());
    EXPECT_EQ(SceneObject::Find("driver"), driver);
    EXPECT_EQ(SceneObject::Find("passenger"), nullptr);
    const Calls calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "driver.Update"), calls.end())
        << "the driver still gets its updates";

    // Asked for itself, it goes even when taken out.
    SceneObject* box = SceneObject::Create("box");
    SceneObject* lid = SceneObject::Create("lid");
    lid->GetTransform().SetParent(&box->GetTransform());
    Destroy(box);
    // The lid now has a request of its own, which leaving the box doesn't undo.
    Destroy(lid);
    lid->GetTransform().SetParent(nullptr);
    Frames(1, 0.02f);
    EXPECT_EQ(SceneObject::Find("lid"), nullptr);
    EXPECT_EQ(SceneObject::Find("box"), nullptr);
}

// Switched on again by its own OnDisable, an object ends up fully on: every enabled component
// keeps getting its updates.
class ReactivatesOnDisable : public Component {
public:
    // Runs inside the SetActive(false) call, so the object is switched on while it is still being
    // switched off.
    void OnDisable() override { GetSceneObject().SetActive(true); }
};

TEST_F(LifecycleTest, AnObjectSwitchedOnAgainWhileSwitchingOffStaysWhole) {
    SceneObject* o = SceneObject::Create("stubborn");
    o->AddComponent<ReactivatesOnDisable>();
    o->AddComponent<Recorder>()->label = "second";
    Frames(1, 0.02f);
    Take();
    o->SetActive(false);
    // The nested switch-on came last and wins, so the outer call returns with the object on.
    EXPECT_TRUE(o->ActiveInHierarchy());
    Take();
    Frames(2, 0.02f);
    const Calls calls = Take();
    // One update per frame: the recorder was neither left out nor entered twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second.Update"), 2);
}

TEST_F(LifecycleTest, ActivationTogglesEnableAndDisableThroughTheHierarchy) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child");
    child->GetTransform().SetParent(&parent->GetTransform());
    child->AddComponent<Recorder>()->label = "c";
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    // The child's own flag is untouched; only the state it gets through its parent has changed.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frames(1, 0.02f);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no updates";
    parent->SetActive(true);
    // Awake is not repeated when the object comes back.
    EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    SceneObject* o = SceneObject::Create("o");
    // Must come before AddComponent, which would otherwise wake the recorder at once.
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    // Switched off before its object first becomes active, so waking gives it Awake without
    // OnEnable.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake"}));
    Frames(2, 0.02f);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"r.OnEnable"}));
    Frames(1, 0.02f);
    // Start was held back over the two frames above and comes first in the first frame after
    // enabling.
    EXPECT_EQ(Take().front(), "r.Start");
}

TEST_F(LifecycleTest, DeactivatingInsideUpdateStopsLaterUpdatesThatFrame) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    auto* actor = a->AddComponent<Actor>();
    b->AddComponent<Recorder>()->label = "b";
    Frames(1, 0.02f);
    Take();
    actor->onUpdate = [&] { b->SetActive(false); };
    Frames(1, 0.02f);
    // OnDisable comes at once from within a's update, and neither Update nor LateUpdate follows in
    // that frame.
    EXPECT_EQ(Take(), (Calls{"b.FixedUpdate", "b.OnDisable"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndTheLoopGoesOn) {
    SceneObject* o = SceneObject::Create("o");
    // The action throws in each update, so two frames must log it twice. The recorder on the same
    // object shows that its neighbours still run.
    o->AddComponent<Actor>()->onUpdate = [] { throw std::runtime_error("boom"); };
    o->AddComponent<Recorder>();
    Frames(2, 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 2);
    auto c = Take();
    EXPECT_EQ(std::count(c.begin(), c.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, RefReadsNullOnceTheObjectIsGone) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<SceneObject> ro = o;
    Ref<Recorder> rr = r;
    // A reference to a component type converts to one of its base and must go null together with
    // it.
    Ref<Component> rc = rr;
    EXPECT_TRUE(ro && rr && rc);
    Destroy(o);
    EXPECT_TRUE(rr) << "still there until the end of the frame";
    EXPECT_TRUE(r->IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(rr == nullptr);
    // A new object in the same slot is not the old one.
    Ref<SceneObject> fresh = SceneObject::Create("fresh");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(fresh);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Take();
    Destroy(r);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The one left is not the recorder but the component the object had from its creation.
    EXPECT_EQ(o->ComponentCount(), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    Ref<SceneObject> o = SceneObject::Create("o");
    Destroy(o.Get(), 0.5f);
    // 20 frames are 0.4 s, short of the delay; six more make 0.52 s and pass it.
    Frames(20, 0.02f);
    EXPECT_TRUE(o);
    Frames(6, 0.02f);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, FindsObjectsByNameTagAndType) {
    SceneObject* a = SceneObject::Create("Alpha");
    a->SetTag("Player");
    SceneObject* b = SceneObject::Create("Beta");
    b->GetTransform().SetParent(&a->GetTransform());
    b->AddComponent<Recorder>();
    EXPECT_EQ(SceneObject::Find("Alpha"), a);
    EXPECT_EQ(SceneObject::Find("Alpha/Beta"), b);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), a);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    b->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Beta"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    // Passing true takes in components on inactive objects, which the plain search leaves out.
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, NamedOperationsAndMessages) {
    struct Receiver : Component {
        int hits = 0;
        float last = 0;
        bool CallOperation(std::string_view name, const OperationArg& arg) override {
            // False says that the name isn't handled here. When no component takes it, SendMessage
            // returns false and logs the message checked below.
            if (name != "Hit") return false;
            ++hits;
            // get_if gives null when the argument is of another kind, so such a message counts as
            // a hit but leaves last alone.
            if (auto* f = std::get_if<float>(&arg)) last = *f;
            return true;
        }
    };
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Receiver>();
    EXPECT_TRUE(o->SendMessage("Hit", 2.5f));
    EXPECT_EQ(r->hits, 1);
    EXPECT_FLOAT_EQ(r->last, 2.5f);
    EXPECT_FALSE(o->SendMessage("Missing"));
    EXPECT_TRUE(log.Contains("no receiver for Missing"));
}

}  // namespace
