/*
 * Projects targets in the world onto a canvas through a camera and checks where their marks land,
 * when they hide and what the distance label reads. There is one static mark, whose view is an
 * object of the scene, and a list of dynamic marks, which are made from a template and styled by
 * the name of their kind. A test moves, hides or destroys a target, runs a frame so that the
 * manager updates its marks, and only then reads the views. The fixture fills in the manager while
 * its object is inactive and wakes it last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/controls/marks/UIMarkView.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// A camera at the origin looking along +z on a 1280 x 720 screen, with no player: distances
// count from the point half a metre in front of the camera.
class UIMarkManagerTest : public Testing::WorldTest {
protected:
    // The canvas is fitted to the same size as the screen, so positions of marks read as pixels
    // and a target straight ahead lands at (640, 360).
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Template::Register("TestMark", [](SceneObject& root) {
            root.AddComponent<RectTransform>()->SetSizeDelta({64, 64});
            root.AddComponent<Image>();
            root.AddComponent<CanvasGroup>();
            root.AddComponent<UIMarkViewBase>();
        });
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->FitScreen(1280, 720);

        auto list = std::make_shared<MarkListBase>();
        // "Kill" sits two metres above its target and hides closer than 3 m; "Pickup" is drawn at
        // double size, has no offset and, with a distance of 0, does not hide for being near.
        // Tests pick the kind for these differences.
        list->m_Details.push_back({"Kill", nullptr, Color::Red(), {1, 1, 1}, {0, 2}, 3.0f});
        list->m_Details.push_back({"Pickup", nullptr, Color::Green(), {2, 2, 1}, {0, 0}, 0.0f});

        SceneObject* o = SceneObject::Create("Marks");
        // Kept inactive until every reference is set, because the manager looks things up when it
        // starts.
        o->SetActive(false);
        manager = o->AddComponent<UIMarkManager>();
        manager->m_Camera = camera;
        manager->m_MarksData = list;
        manager->m_MarkParent = &canvas->GetRectTransform();
        manager->m_UIMarkSimplePrefab = Template::Get("TestMark");
        dialog = SceneObject::Create("Dialog");
        dialog->SetActive(false);
        manager->m_DialogWindow = dialog;

        SceneObject* icon = SceneObject::Create("StaticMark");
        icon->AddComponent<RectTransform>()->SetParent(&canvas->GetRectTransform(), false);
        icon->AddComponent<Image>();
        icon->AddComponent<CanvasGroup>();
        staticView = icon->AddComponent<UIMarkView>();
        staticView->m_DistanceLabel = SceneObject::Create("Label")->AddComponent<Text>();
        MarkDetails quest{"Quest", nullptr, Color::Yellow(), {1, 1, 1}, {0, 0}, 3.0f};
        // The container starts with a null target; a test gives it one through
        // SetTargetStaticMark.
        manager->m_StaticMark = std::make_shared<MarkContainer>(staticView, nullptr, quest);
        o->SetActive(true);
        Frames(1);
    }
    // The time scale is static state and the blink test stops it. Putting it back here also works
    // when a failed assertion ended that test early.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    static SceneObject* TargetAt(const Vector3& at) {
        SceneObject* t = SceneObject::Create("Target");
        t->GetTransform().SetPosition(at);
        return t;
    }
    static Vector3 Where(UIMarkViewBase& view) { return view.GetTransform().Position(); }

    Camera* camera = nullptr;
    UIMarkManager* manager = nullptr;
    UIMarkView* staticView = nullptr;
    SceneObject* dialog = nullptr;
};

TEST_F(UIMarkManagerTest, TheStaticMarkHidesInsideItsDistanceAndShowsItInWholeMetres) {
    struct Case {
        float metres, hideDistance;
        bool shown;
        const char* label;
    };
    // Targets stand at 0.5 + metres because distances count from z = 0.5. The rows fix two edges:
    // at exactly the hide distance (3.0 against 3.0) the mark shows, and metres are cut off, not
    // rounded, so 12.99 reads "12 M".
    for (Case c : {Case{2.5f, 3.0f, false, ""}, Case{3.0f, 3.0f, true, "3 M"},
                   Case{0.2f, 0.0f, true, "0 M"}, Case{12.0f, 3.0f, true, "12 M"},
                   Case{12.99f, 3.0f, true, "12 M"}, Case{13.0f, 3.0f, true, "13 M"}}) {
        SCOPED_TRACE(c.metres);
        SceneObject* target = TargetAt({0, 0, 0.5f + c.metres});
        manager->SetTargetStaticMark(&target->GetTransform());
        manager->m_StaticMark->MinDistanceView = c.hideDistance;
        Frames(1);
        EXPECT_EQ(!staticView->Hidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(staticView->m_DistanceLabel->GetText(), c.label);
            EXPECT_NEAR(Where(*staticView).x, 640.0f, 0.5f);
            EXPECT_NEAR(Where(*staticView).y, 360.0f, 0.5f);
        }
        // The static mark is left with a destroyed target here, and the next round gives it a new
        // one before another frame runs.
        DestroyImmediate(target);
    }
    // The label is made only when the whole metres change.
    SceneObject* target = TargetAt({0, 0, 0.5f + 12.2f});
    manager->SetTargetStaticMark(&target->GetTransform());
    Frames(1);
    // A text the view would never write itself: going from 12.2 to 12.8 m keeps the whole metres
    // at 12, so it survives only if the label is not set again.
    staticView->m_DistanceLabel->SetText("untouched");
    target->GetTransform().SetPosition({0, 0, 0.5f + 12.8f});
    Frames(1);
    EXPECT_EQ(staticView->m_DistanceLabel->GetText(), "untouched");
}

TEST_F(UIMarkManagerTest, AnOpenDialogHidesEveryMarkUntilItCloses) {
    // At 19.5 m the static mark is well past its 3 m and "Pickup" ignores distance, so only the
    // dialog can hide the two marks.
    SceneObject* target = TargetAt({0, 0, 20});
    manager->SetTargetStaticMark(&target->GetTransform());
    UIMarkManager::Mark mark = manager->AddDinamicMark(&target->GetTransform(), "Pickup");
    ASSERT_NE(mark, nullptr);
    Frames(1);
    EXPECT_FALSE(staticView->Hidden());
    EXPECT_FALSE(mark->mark->Hidden());
    dialog->SetActive(true);
    Frames(1);
    EXPECT_FALSE(manager->IsCanViewMark());
    EXPECT_TRUE(staticView->Hidden());
    EXPECT_TRUE(mark->mark->Hidden());
    dialog->SetActive(false);
    Frames(1);
    EXPECT_FALSE(staticView->Hidden());
    EXPECT_FALSE(mark->mark->Hidden());
}

// Dynamic marks take their kind's look and offset, hide inside their distance and while their
// target is gone, and leave the list once removed; a second removal does nothing.
TEST_F(UIMarkManagerTest, DynamicMarksFollowTheirKindAndTheirTargetsLife) {
    // The far target is 39.5 m away and the near one 2 m, inside the 3 m of "Kill".
    SceneObject* far = TargetAt({0, 0, 40});
    SceneObject* near = TargetAt({0, 0, 2.5f});
    UIMarkManager::Mark a = manager->AddDinamicMark(&far->GetTransform(), "Kill");
    UIMarkManager::Mark b = manager->AddDinamicMark(&near->GetTransform(), "Kill");
    // A null target is accepted: the mark is made and stays hidden until SetTarget gives it
    // something to follow.
    UIMarkManager::Mark c = manager->AddDinamicMark(nullptr, "Pickup");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->mark->IconColor(), Color::Red());
    EXPECT_FLOAT_EQ(c->mark->GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(a->MinDistanceView, 3.0f);
    Frames(1);
    EXPECT_FALSE(a->mark->Hidden());
    EXPECT_GT(Where(*a->mark).y, 360.0f) << "two metres above its target";
    EXPECT_TRUE(b->mark->Hidden()) << "inside its hide distance";
    EXPECT_TRUE(c->mark->Hidden()) << "no target yet";
    c->SetTarget(&near->GetTransform());
    Frames(1);
    EXPECT_FALSE(c->mark->Hidden()) << "a hide distance of 0 never hides";

    far->SetActive(false);
    Frames(1);
    EXPECT_TRUE(a->mark->Hidden());
    // The target is made active again and destroyed before a frame runs, so the next update meets
    // a dead target, not merely an inactive one. The mark has to stay hidden and the update must
    // not fail.
    far->SetActive(true);
    DestroyImmediate(far);
    Frames(1);
    EXPECT_TRUE(a->mark->Hidden());

    // The Ref tells whether the icon object still lives after the mark has let go of it. Removal
    // clears the target at once; the list and the icon are looked at after the next frame.
    Ref<SceneObject> icon = &b->mark->GetSceneObject();
    manager->RemoveDinamicMarks(b);
    manager->RemoveDinamicMarks(b);
    manager->RemoveDinamicMarks(nullptr);
    EXPECT_EQ(b->Target(), nullptr);
    Frames(1);
    // Only the removed mark has left. The one whose target was destroyed stays in the list,
    // hidden, until somebody removes it.
    EXPECT_EQ(manager->DinamicMarks().size(), 2u);
    EXPECT_FALSE(icon.IsAlive());

    // An unknown kind gives null and one logged error, and adds nothing to the list, so callers
    // have to check the result.
    EXPECT_EQ(manager->AddDinamicMark(&near->GetTransform(), "Use"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no mark of type 'Use'"), 1);
    EXPECT_EQ(manager->DinamicMarks().size(), 2u);
}

// A target behind the camera lands far off the screen on its own side, never mirrored into the
// view; one in front but outside the view keeps its projected point.
TEST_F(UIMarkManagerTest, TargetsOutsideTheViewAreNotPinnedToTheScreen) {
    // Dividing by a negative depth flips the side: -10 / -20 gives +0.5, which would put a target
    // on the left into the right half of the view. The checks want it more than ten screen widths
    // out on the left instead.
    SceneObject* behindLeft = TargetAt({-10, 0, -20});
    SceneObject* behindRight = TargetAt({10, 0, -20});
    SceneObject* rightOfView = TargetAt({60, 0, 10});
    auto l = manager->AddDinamicMark(&behindLeft->GetTransform(), "Pickup");
    auto r = manager->AddDinamicMark(&behindRight->GetTransform(), "Pickup");
    auto s = manager->AddDinamicMark(&rightOfView->GetTransform(), "Pickup");
    Frames(1);
    EXPECT_LT(Where(*l->mark).x, -1280.0f * 10);
    EXPECT_GT(Where(*r->mark).x, 1280.0f * 10);
    EXPECT_GT(Where(*s->mark).x, 1280.0f);
    EXPECT_LT(Where(*s->mark).x, 1280.0f * 10);
    EXPECT_FALSE(l->mark->Hidden()) << "off the screen, not hidden";
}

// With the interactions service in the scene the metres count from the hero's body.
TEST_F(UIMarkManagerTest, DistancesCountFromTheHeroWhenThePlayerServiceIsThere) {
    using namespace Game::Character;
    SceneObject* hero = SceneObject::Create("Hero");
    hero->GetTransform().SetPosition({0, 0, 30});
    auto* body = hero->AddComponent<CharacterController::Player>();
    SceneObject::Create("PlayerManager")
        ->AddComponent<CharacterController::PlayerManager>()
        ->Player = body;
    SceneObject* service = SceneObject::Create("Interactions");
    service->AddComponent<PlayerInteractionsManager>();
    // The service is looked up when the marks start.
    SceneObject* o = &manager->GetSceneObject();
    // The manager is replaced while its object is inactive, so the new one starts with the service
    // already in the scene. Only the camera and the static mark are set again, as no dynamic mark
    // is added here.
    o->SetActive(false);
    DestroyImmediate(manager);
    manager = o->AddComponent<UIMarkManager>();
    manager->m_Camera = camera;
    manager->m_StaticMark = std::make_shared<MarkContainer>(
        staticView, nullptr, MarkDetails{"Quest", nullptr, Color::Yellow(), {1, 1, 1}, {0, 0}, 3});
    o->SetActive(true);
    // The hero stands at z = 30, so the target is 12.5 m from him and reads "12 M". Counted from
    // the camera it would read "42 M".
    SceneObject* target = TargetAt({0, 0, 42.5f});
    manager->SetTargetStaticMark(&target->GetTransform());
    Frames(2);
    EXPECT_EQ(staticView->m_DistanceLabel->GetText(), "12 M");
}

// The static mark blinks in real time, so it goes on blinking while the game is paused.
TEST_F(UIMarkManagerTest, TheStaticMarkBlinksInRealTime) {
    staticView->m_ColorA = Color::Black();
    staticView->m_ColorB = Color::White();
    // Going from black to white makes the red channel follow the curve between 0 and 1. With the
    // time scale at 0, only real time can move it during the 90 frames.
    staticView->m_Curve = AnimationCurve({{0, 0}, {1, 1}}, WrapMode::PingPong);
    Time::SetTimeScale(0.0f);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        lowest = std::min(lowest, staticView->IconColor().r);
        highest = std::max(highest, staticView->IconColor().r);
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
}

}  // namespace
