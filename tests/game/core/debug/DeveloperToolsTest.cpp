/*
 * Drives the developer tools as a scene would: each test builds the objects a tool needs, sets its
 * fields, then calls it directly or runs frames, and checks the effect on the scene or the text in
 * the log. Several tools are worked through bool fields that act as switches, so a test sets the
 * field and runs a frame before looking. Others are first used with nothing assigned, to pin the
 * message they log, and then with their targets in place. The time scale and the debug build flag
 * are shared static state, so tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DebugDraw.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/character/damage/HitEntity.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/debug/ClearPrefsButton.h"
#include "game/core/debug/ColliderValueGizmo.h"
#include "game/core/debug/DebugController.h"
#include "game/core/debug/PrefabsSetuper.h"
#include "game/core/debug/TestUI.h"
#include "game/core/debug/TestsHelper.h"
#include "game/core/debug/TransformTweaker.h"
#include "game/core/debug/WhatEnableYou.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/stash/ObjectRespawner.h"
#include "game/economy/HelpfullAdsManager.h"
#include "tests/game/core/profile/ProfileFixture.h"
#include "tests/support/Restore.h"

using namespace Engine;
using Game::Character::CharacterController::HitEntity;
using Game::GlobalComponent::HelpfulAds::HelpfullAdsManager;

namespace {

class DeveloperToolsTest : public Testing::ProfileWorldTest {
protected:
    // The time scale is static and the frame counter test stops it, so it is put back here even if
    // a test ends early; otherwise the next one could start with time standing still.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // Frames of a steady length, in real time.
    DebugController* Counter() {
        // It starts as a release build's, switched off, so that its first frame counts in
        // neither kind of build.
        auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
        Debug::SetDebugBuild(false);
        auto* counter = SceneObject::Create("Debug")->AddComponent<DebugController>();
        Frames(1);
        // Switched on by hand after the first frame, so the count starts from zero with the next
        // frame the test runs.
        counter->DebugMode = true;
        return counter;
    }
};

// The count gathers real frame time until more than a second is in, then gives frames over
// time and starts again; a paused game is counted the same.
TEST_F(DeveloperToolsTest, TheFrameCounterAveragesOverMoreThanASecondOfRealTime) {
    // Each case names the frame on which the total first passes one second. With 0.021 s, 47
    // frames make 0.987 s and the 48th makes 1.008 s, which gives 48 / 1.008 = 47.6 frames per
    // second.
    struct Case {
        float frameTime;
        int frames;
        float fps;
    };
    // The frames before the last one stay clearly within the second.
    for (Case c : {Case{0.021f, 48, 48.0f / 1.008f}, Case{0.011f, 91, 91.0f / 1.001f},
                   Case{0.3f, 4, 4.0f / 1.2f}}) {
        SCOPED_TRACE(c.frameTime);
        DebugController* counter = Counter();
        // With scaled time at a standstill, a counter that added up scaled frame times would never
        // reach its second, and the rate would stay at 0.
        Time::SetTimeScale(0.0f);
        Frames(c.frames - 1, c.frameTime);
        EXPECT_EQ(counter->Fps(), 0.0f) << "not yet more than a second";
        Frames(1, c.frameTime);
        EXPECT_NEAR(counter->Fps(), c.fps, 0.02f);
        // The label shows the rate rounded to the nearest whole number: 47.6 reads 48, 90.9 reads
        // 91 and 3.33 reads 3.
        EXPECT_EQ(counter->Label(), std::to_string(static_cast<int>(std::lround(c.fps))));
        Time::SetTimeScale(1.0f);
        DestroyImmediate(&counter->GetSceneObject());
    }

    // Off, it counts nothing.
    auto* off = SceneObject::Create("Debug")->AddComponent<DebugController>();
    // The first frame runs before the mode is cleared, so whatever the component sets for itself
    // on starting can't switch it on again afterwards.
    Frames(1);
    off->DebugMode = false;
    // Two seconds of frames, twice what a running counter needs to give a rate.
    Frames(100, 0.02f);
    EXPECT_EQ(off->Fps(), 0.0f);
}

TEST_F(DeveloperToolsTest, TheAdvancedViewAddsTheMoveAxesAndTheScreen) {
    // The label contains the screen's size and density, so both are fixed here to make the whole
    // text predictable. The rate reads 0 because no full second has been counted, and the axes
    // read 0.00 with nothing moving them.
    Screen::SetSize(1280, 720);
    Screen::SetDpi(96);
    DebugController* counter = Counter();
    counter->AdvancedMode = true;
    EXPECT_EQ(counter->Label(), "0 fps \n XInput: 0.00 \n YInput: 0.00 \nScreen: 1280x720 DPI: 96");
}

// Wiping every saved value asks first; only yes wipes, unprefixed entries included.
TEST_F(DeveloperToolsTest, ClearingTheSavedDataAsksAndOnlyYesDeletesEveryEntry) {
    // One entry goes in through the profile and one straight into the prefs, so a wipe that
    // covered just the profile's own keys would leave the second behind.
    BaseProfile::StoreValue(7, "Money");
    Prefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    auto stored = [] {
        return Prefs::HasKey("PrivacyPolicyAcceptedKey") && BaseProfile::HasKey("Money");
    };
    auto* button = SceneObject::Create("ClearPrefs")->AddComponent<ClearPrefsButton>();
    button->Click();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no yes/no dialog"), 1);
    EXPECT_TRUE(stored()) << "nothing asked, nothing deleted";

    SceneObject* dialog = SceneObject::Create("YesNo");
    // The object is off while the panel gets its fields, so the panel wakes with its content and
    // message text already set.
    dialog->SetActive(false);
    auto* panel = dialog->AddComponent<UniversalYesNoPanel>();
    panel->Content = SceneObject::Create("Content");
    panel->MessageText = SceneObject::Create("Message")->AddComponent<Text>();
    dialog->SetActive(true);
    button->Click();
    EXPECT_EQ(panel->MessageText->GetText(), "Delete every saved value?");
    panel->NoClick();
    EXPECT_TRUE(stored());
    // The refusal ended the first question, so the button is clicked again to ask anew before yes
    // is answered.
    button->Click();
    panel->YesClick();
    EXPECT_FALSE(BaseProfile::HasKey("Money"));
    // Opens the saved values afresh, so a deletion made in memory but not written out would show
    // up as the key coming back.
    prefs.Reopen();
    EXPECT_FALSE(Prefs::HasKey("PrivacyPolicyAcceptedKey")) << "the deletion is on disk";
}

TEST_F(DeveloperToolsTest, TheTestsHelperHurtsItsTargetOrSaysWhyNot) {
    auto* helper = SceneObject::Create("Tests")->AddComponent<TestsHelper>();
    // With no target set, both calls must log their own error and return without touching an
    // entity.
    helper->SetDamage();
    helper->ChangeOnRagdoll();
    EXPECT_EQ(log.Count(LogLevel::Error, "Don't have hit entity for set damage"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Don't have hit entity for change on ragdoll"), 1);

    SceneObject* crate = SceneObject::Create("Crate");
    auto* entity = crate->AddComponent<HitEntity>();
    entity->Health.Setup(250.0f, 250.0f);
    helper->CurrentHitEntity = entity;
    helper->dmg = 100.0f;
    helper->damage = true;
    // Two frames for one setting of the switch: 250 - 100 = 150 shows that the first frame cleared
    // it, as a second hit would leave 50.
    Frames(2);
    EXPECT_FLOAT_EQ(entity->Health.Current, 150.0f) << "one hit for one switch";
    helper->ChangeOnRagdoll();
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't change on ragdoll"), 1);

    helper->adsReset = true;
    Frames(1);  // no offer service in the scene: nothing to do, nothing said
    auto* ads = SceneObject::Create("Ads")->AddComponent<HelpfullAdsManager>();
    helper->adsReset = true;
    Frames(1);
    EXPECT_FLOAT_EQ(ads->HelpTimerLength, 0.0f) << "offers may come one after another";
}

// The copy goes down through children of the same names while its count of expansions,
// shared by every branch, stays within the depth.
TEST_F(DeveloperToolsTest, TheTweakerCopiesPlacementsDownTheSameNamedChildren) {
    // Builds a root with two children whose placements are all made from one number, so a value of
    // 2 found later came from the target tree and a 5 is still the changeable tree's own.
    auto make = [](const char* root, float at) {
        SceneObject* r = SceneObject::Create(root);
        r->GetTransform().SetLocalPosition({at, 0, 0});
        for (const char* name : {"Arm", "Leg"}) {
            SceneObject* c = SceneObject::Create(name);
            c->GetTransform().SetParent(&r->GetTransform(), false);
            c->GetTransform().SetLocalPosition({at, at, 0});
            c->GetTransform().SetLocalScale({at, at, at});
        }
        return &r->GetTransform();
    };
    Transform* target = make("Target", 2);
    Transform* changeable = make("Changeable", 5);
    auto* tweaker = SceneObject::Create("Tweaker")->AddComponent<TransformTweaker>();
    tweaker->Tweak();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Not set target transform or changable transform"), 1);
    tweaker->TargetTransform = target;
    tweaker->ChangeableTransform = changeable;
    tweaker->copyPosition = tweaker->copyRotation = tweaker->copyScale = false;
    tweaker->Tweak();
    EXPECT_EQ(log.Count(LogLevel::Warning, "At least one option should be selected"), 1);

    tweaker->copyPosition = tweaker->copyScale = true;
    tweaker->recursive = true;
    // The root is copied and Arm, the first child, takes the one expansion allowed, so Leg keeps
    // its 5. A depth counted separately for each branch would have let both children through. With
    // a depth of 1 there is room for Leg as well, and it becomes 2.
    tweaker->howDeep = 0;
    tweaker->tweak = true;
    Frames(1);
    EXPECT_FLOAT_EQ(changeable->LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(changeable->Find("Arm")->LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(changeable->Find("Leg")->LocalPosition().y, 5.0f) << "one expansion at depth 0";
    EXPECT_FLOAT_EQ(changeable->Find("Arm")->LocalScale().x, 2.0f);
    tweaker->howDeep = 1;
    tweaker->Tweak();
    EXPECT_FLOAT_EQ(changeable->Find("Leg")->LocalPosition().y, 2.0f);
}

// A spawn point shows a copy of its own template, another holder the tool's; the copies go
// again at once.
TEST_F(DeveloperToolsTest, ThePreviewsShowEachHoldersTemplateUntilCleared) {
    Template::Register("Car", [](SceneObject&) {});
    Template::Register("Bench", [](SceneObject&) {});
    SceneObject* point = SceneObject::Create("SpawnPoint");
    // Never switched on in this test, so the respawner doesn't wake and the tool has to read its
    // template from a sleeping object.
    point->SetActive(false);
    point->AddComponent<ObjectRespawner>()->ObjectPrefab = Template::Get("Car");
    point->GetTransform().SetPosition({3, 0, 4});
    SceneObject* plain = SceneObject::Create("Holder");
    auto* setuper = SceneObject::Create("Previews")->AddComponent<PrefabsSetuper>();
    setuper->Prefab = Template::Get("Bench");
    setuper->Holders = {&point->GetTransform(), &plain->GetTransform()};
    setuper->SetUp = true;
    Frames(1);
    // An assert and not an expect, because the lines below index both copies.
    ASSERT_EQ(setuper->LastCreated().size(), 2u);
    EXPECT_EQ(setuper->LastCreated()[0]->Name(), "Car(Clone)");
    EXPECT_EQ(setuper->LastCreated()[0]->GetTransform().Parent(), &point->GetTransform());
    EXPECT_FLOAT_EQ(setuper->LastCreated()[0]->GetTransform().Position().z, 4.0f);
    EXPECT_EQ(setuper->LastCreated()[1]->Name(), "Bench(Clone)");
    // Keeps a handle that can tell whether the object still lives, since the tool's list is
    // emptied by the deletion. No frame runs in between, so the copy has to be gone as soon as the
    // call returns.
    Ref<SceneObject> preview = setuper->LastCreated()[0];
    setuper->DeleteLastCreated();
    EXPECT_FALSE(preview.IsAlive());
    EXPECT_TRUE(setuper->LastCreated().empty());
}

// A gems message every second while working, and the two objects turned each frame.
TEST_F(DeveloperToolsTest, TheHudCheckPostsGemsEverySecondAndTurnsItsObjects) {
    SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
    Template::Register("LogLine", [](SceneObject& root) { root.AddComponent<Text>(); });
    auto* messages = SceneObject::Create("Log")->AddComponent<InGameLogManager>();
    messages->TextSample = Template::Get("LogLine")->GetComponent<Text>();
    messages->StartedShowTime = 0.0f;
    // Far longer than the 3.5 seconds the test runs, so messages don't expire and the totals below
    // count all that were posted.
    messages->MessageLifeTime = 100.0f;
    auto* check = SceneObject::Create("TestUI")->AddComponent<TestUI>();
    SceneObject* icon = SceneObject::Create("Icon");
    check->UIObject = &icon->GetTransform();
    check->Work();
    check->Rotate();
    Frames(6, 0.25f);  // posts, counts the second down over four frames, posts again
    // Shown and waiting messages are added together, so the total doesn't depend on how fast the
    // log moves them from one list to the other.
    const size_t shown = messages->ShownMessages().size() + messages->WaitingMessages().size();
    EXPECT_EQ(shown, 2u);
    // Six frames of 0.25 s are 1.5 s, so 90 degrees means 60 a second, or 15 a frame.
    EXPECT_NEAR(icon->GetTransform().LocalRotation().z, Quat::Euler(0, 0, 90.0f).z, 1e-4f);
    // A second call stops the work: two more seconds pass and the total must not grow.
    check->Work();
    Frames(8, 0.25f);
    EXPECT_EQ(messages->ShownMessages().size() + messages->WaitingMessages().size(), shown);
}

TEST_F(DeveloperToolsTest, WhatEnableYouTellsEverySwitch) {
    SceneObject* o = SceneObject::Create("Watched");
    o->AddComponent<WhatEnableYou>();
    o->SetActive(false);
    o->SetActive(true);
    // Adding the component to an active object counts as the first enable, and switching the
    // object back on as the second.
    EXPECT_EQ(log.Count(LogLevel::Info, "Enable"), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Disable"), 1);
}

// The outline of a unit cube sits on a 2 x 4 x 6 box turned a quarter round: every corner lands
// on the box's own corners, and nothing is drawn unless selected in a debug build.
TEST_F(DeveloperToolsTest, TheColliderGizmoOutlinesTheBoxItIsGivenWhenSelected) {
    auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
    Debug::SetDebugBuild(true);
    SceneObject* body = SceneObject::Create("Crate");
    // Moved and turned so that an outline drawn without the body's position or rotation would miss
    // the corners; after the quarter turn the box's 6 units of depth lie along the world's x axis.
    body->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    body->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({2.0f, 4.0f, 6.0f});
    auto* gizmo = body->AddComponent<ColliderValueGizmo>();
    gizmo->mesh = Mesh::Primitive(PrimitiveType::Cube);
    gizmo->collider = box;
    Frames(2);
    EXPECT_TRUE(DebugDraw::Lines().empty()) << "not selected";

    gizmo->Selected = true;
    Frames(1);
    const auto& lines = DebugDraw::Lines();
    // Three edges are drawn for each triangle, and an edge shared by two triangles is drawn twice:
    // 12 triangles would give 36 lines.
    ASSERT_EQ(lines.size(), static_cast<size_t>(gizmo->mesh->TriangleCount()) * 3);
    const Quaternion back = Quat::Inverse(body->GetTransform().Rotation());
    for (const DebugDraw::Line& l : lines) {
        for (const Vector3& p : {l.from, l.to}) {
            // Takes off the body's position, then its rotation, which leaves the point in the
            // box's own axes. A corner of the unit cube at 0.5 times the size (2, 4, 6) gives 1, 2
            // and 3, with signs that depend on the corner, hence the absolute values.
            const Vector3 local = back * (p - Vector3{10.0f, 1.0f, 0.0f});
            EXPECT_NEAR(std::fabs(local.x), 1.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(local.y), 2.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(local.z), 3.0f, 1e-4f);
        }
        EXPECT_EQ(l.color, Color::White());
    }

    // The gizmo stays selected, so the build flag alone must silence it; the list being empty also
    // shows that the lines of the frame before are not kept.
    Debug::SetDebugBuild(false);
    Frames(1);
    EXPECT_TRUE(DebugDraw::Lines().empty()) << "other builds draw nothing";
}

}  // namespace
