/*
 * Plays scripted finger presses against small canvases and checks which components hear of them,
 * in which order and with what pointer data. Each test builds its elements and listeners first,
 * then queues a script on the input system and runs frames, since events are delivered while
 * frames run. Listeners write strings to the fixture's shared list through Record, or to a list of
 * the test's own. Where a list is compared whole, an extra event fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class RoutingTest : public Testing::UITest {};

// Two buttons overlap at (150, 150): "Below" first, "Above" after it (drawn over it).
struct OverlapCase {
    const char* name;
    // Runs after both buttons and their click handlers exist and before the tap; an empty lambda
    // keeps the plain overlap.
    std::function<void(Testing::UITest&, Button& below, Button& above)> setUp;
    Vector2 tap;
    std::vector<std::string> clicks;
};

class OverlapTest : public Testing::UITest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    // Below covers 100 to 200 on both axes and Above 120 to 220, so (150, 150) lies in both and
    // (105, 105) only in Below. The handlers refer to the local list, so any frame that could
    // click must run before this returns.
    void Run() {
        auto* belowImage = Element("Below", *canvas, 100, 100, 100, 100);
        auto* aboveImage = Element("Above", *canvas, 120, 120, 100, 100);
        Button* below = belowImage->GetSceneObject().AddComponent<Button>();
        Button* above = aboveImage->GetSceneObject().AddComponent<Button>();
        std::vector<std::string> clicks;
        below->OnClick += [&clicks] { clicks.push_back("Below"); };
        above->OnClick += [&clicks] { clicks.push_back("Above"); };
        GetParam().setUp(*this, *below, *above);
        Tap(GetParam().tap);
        EXPECT_EQ(clicks, GetParam().clicks);
    }
};

TEST_P(OverlapTest, TheTopmostElementTakesThePress) {
    Run();
}

// An empty list has two meanings here. In MissingBoth the tap hits nothing; in the cases that turn
// Above's button off, its image still takes the press, and Below stays silent though it is under
// the finger too.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(
        OverlapCase{"LaterSiblingIsOnTop", [](auto&, auto&, auto&) {}, {150, 150}, {"Above"}},
        OverlapCase{"OnlyTheLowerOneThere", [](auto&, auto&, auto&) {}, {105, 105}, {"Below"}},
        OverlapCase{"MissingBoth", [](auto&, auto&, auto&) {}, {500, 500}, {}},
        OverlapCase{"SiblingOrderDecides",
                    [](auto&, Button& below, auto&) { below.GetTransform().SetAsLastSibling(); },
                    {150, 150},
                    {"Below"}},
        OverlapCase{"HigherCanvasOrderIsOnTop",
                    [](Testing::UITest& t, Button& below, auto&) {
                        // Order 5 against the fixture canvas's 0 puts Below on top, although it
                        // was made first.
                        Canvas* top = t.MakeCanvas("Top", 5);
                        below.GetTransform().SetParent(&top->GetTransform(), false);
                    },
                    {150, 150},
                    {"Below"}},
        OverlapCase{
            "NoRaycastTargetLetsThrough",
            [](auto&, auto&, Button& above) { above.GetComponent<Image>()->RaycastTarget = false; },
            {150, 150},
            {"Below"}},
        OverlapCase{"GroupThatDoesNotBlockLetsThrough",
                    [](auto&, auto&, Button& above) {
                        above.GetSceneObject().AddComponent<CanvasGroup>()->BlocksRaycasts = false;
                    },
                    {150, 150},
                    {"Below"}},
        OverlapCase{"NotInteractableStillCoversWhatIsBelow",
                    [](auto&, auto&, Button& above) { above.SetInteractable(false); },
                    {150, 150},
                    {}},
        OverlapCase{"GroupNotInteractableTurnsItsButtonsOff",
                    [](auto&, auto&, Button& above) {
                        above.GetSceneObject().AddComponent<CanvasGroup>()->Interactable = false;
                    },
                    {150, 150},
                    {}},
        OverlapCase{"InactiveElementIsNotThere",
                    [](auto&, auto&, Button& above) { above.GetSceneObject().SetActive(false); },
                    {150, 150},
                    {"Below"}},
        OverlapCase{"DisabledButtonComponentDoesNotClick",
                    [](auto&, auto&, Button& above) { above.SetEnabled(false); },
                    {150, 150},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter and exit are told to the element under the finger and to its parent Panel, while down,
// drag and up go to A alone, the element pressed. From x = 50 to 250 the finger leaves A (0 to
// 100) for B (200 to 300) but stays in Panel (0 to 400), so Panel gets no exit until the finger
// lifts.
TEST_F(RoutingTest, PressReleaseAndClickFollowTheFingerOverTheHierarchy) {
    auto* panel = Element("Panel", *canvas, 0, 0, 400, 400);
    auto* a = Element("A", *panel, 0, 0, 100, 100);
    auto* b = Element("B", *panel, 200, 0, 100, 100);
    Record(*panel);
    Record(*a);
    Record(*b);
    // Press on A, slide to B (a drag of the panel, which takes drags up the hierarchy), lift.
    input.Play(InputScript()
                   .AtFrame(0)
                   .PointerDown(2, {50, 50})
                   .AtFrame(2)
                   .PointerMove(2, {250, 50})
                   .AtFrame(3)
                   .PointerUp(2));
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "enter A 2", "enter Panel 2", "down A 2",  // press on the element
                          "exit A 2", "enter B 2",  // moved: the panel stays entered
                          "begin A 2", "drag A 2",  // A's own drag handler
                          "up A 2", "end A 2",      // lifted over B: no click
                          "exit B 2", "exit Panel 2"}));
}

// The counterpart of the slide above: the finger goes up where it went down, so a click follows
// the up. Exit comes last, because a lifted finger is over nothing.
TEST_F(RoutingTest, AClickNeedsTheReleaseOnThePressedElement) {
    auto* a = Element("A", *canvas, 0, 0, 100, 100);
    Record(*a);
    Tap({50, 50}, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A 4", "down A 4", "up A 4", "click A 4",
                                                "exit A 4"}));
}

// Follows one finger's drag: each event with the pointer id and position it carried.
struct DragTracker : Component,
                     IPointerDownHandler,
                     IBeginDragHandler,
                     IDragHandler,
                     IEndDragHandler {
    std::vector<std::string> seen;
    // Writes "<event> <pointer id> <x> <x delta>", with the floats cut to whole numbers. The y
    // axis is left out, as the drags here are level.
    void Note(const char* what, PointerEventData& e) {
        seen.push_back(std::string(what) + " " + std::to_string(e.PointerId) + " " +
                       std::to_string(static_cast<int>(e.Position.x)) + " " +
                       std::to_string(static_cast<int>(e.Delta.x)));
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// A drag stays with the element pressed, whatever lies under the finger later: finger 1 ends over
// Right and finger 2 over Left, yet neither element sees the other's id.
TEST_F(RoutingTest, DragsKeepTheirPointerAcrossFramesAndElements) {
    auto* left =
        Element("Left", *canvas, 0, 0, 200, 200)->GetSceneObject().AddComponent<DragTracker>();
    auto* right =
        Element("Right", *canvas, 600, 0, 200, 200)->GetSceneObject().AddComponent<DragTracker>();
    // Two fingers at once; each drags far off its element, over the other one.
    input.Play(InputScript()
                   .AtFrame(0)
                   .PointerDown(1, {100, 100})
                   .PointerDown(2, {700, 100})
                   .AtFrame(1)
                   .PointerMove(1, {105, 100})  // under the threshold: no drag yet
                   .PointerMove(2, {650, 100})
                   .AtFrame(2)
                   .PointerMove(1, {700, 100})
                   .PointerMove(2, {100, 100})
                   .AtFrame(4)
                   .PointerUp(1)
                   .PointerUp(2));
    Frames(6);
    // In frame 2 finger 1 gets begin and drag together, with a delta of 700 - 105 = 595 from its
    // last position, not 600 from the press.
    EXPECT_EQ(left->seen, (std::vector<std::string>{"down 1 100 0", "begin 1 700 595",
                                                    "drag 1 700 595", "end 1 700 0"}));
    // Finger 2 moves 50 px in frame 1, enough to begin a frame earlier. Its next move gives 100 -
    // 650 = -550 and no second begin.
    EXPECT_EQ(right->seen,
              (std::vector<std::string>{"down 2 700 0", "begin 2 650 -50", "drag 2 650 -50",
                                        "drag 2 100 -550", "end 2 100 0"}));
}

TEST_F(RoutingTest, PointerDataIsThereWhileTheFingerIsDown) {
    // A bare image without handlers keeps two things apart: the pressed object is null, yet the
    // raycast finds the image and the pointer counts as over it.
    auto* a = Element("A", *canvas, 0, 0, 100, 100);
    input.Play(InputScript().PointerDown(3, {50, 50}).AtFrame(2).PointerUp(3));
    Frames(1);
    ASSERT_NE(EventSystem::GetPointerEventData(3), nullptr);
    EXPECT_EQ(EventSystem::GetPointerEventData(3)->PointerPress, nullptr);  // no handler there
    EXPECT_EQ(EventSystem::GetPointerEventData(3)->PointerCurrentRaycast.Get(),
              &a->GetSceneObject());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    // These are frames 1 and 2. The release in frame 2 drops the finger's data, so the lookup
    // gives null from then on.
    Frames(2);
    EXPECT_EQ(EventSystem::GetPointerEventData(3), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(RoutingTest, AHandlerThatThrowsIsLoggedAndTheOthersRun) {
    struct Thrower : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    auto* a = Element("A", *canvas, 0, 0, 100, 100);
    // Attached before the recorder on the same element, so the recorder is what would miss its
    // events if the exception ended the dispatch.
    a->GetSceneObject().AddComponent<Thrower>();
    Record(*a);
    Tap({10, 10});
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(events.begin(), events.end(), "click A 0"), events.end());
}

TEST_F(RoutingTest, ObjectsDestroyedDuringAPressAreForgotten) {
    auto* a = Element("A", *canvas, 0, 0, 100, 100);
    Record(*a);
    input.Play(InputScript().PointerDown(0, {50, 50}).AtFrame(2).PointerUp(0));
    Frames(1);
    Destroy(&a->GetSceneObject());
    Frames(3);  // the release must not reach the freed element
    // Not even an exit is told to the destroyed element. The list belongs to the fixture, so it
    // outlives the recorder that wrote to it.
    EXPECT_EQ(events, (std::vector<std::string>{"enter A 0", "down A 0"}));
}

// Closes its panel for good the moment it is pressed, or clicked, and opens the next one in its
// place, as a run of dialogs does.
struct Closer : Component, IPointerDownHandler, IPointerClickHandler {
    SceneObject* panel = nullptr;
    // Picks the event that closes: true for the press, false for the click. Both handlers test it,
    // so only one of them can close.
    bool onDown = false;
    std::function<void()> openNext;
    // Once DestroyImmediate returns, no member may be read, openNext included, so the function is
    // copied to the stack first. It must be set, since calling an empty std::function throws.
    void Close() {
        const std::function<void()> next = openNext;  // this component goes with the panel
        DestroyImmediate(panel);
        next();
    }
    void OnPointerDown(PointerEventData&) override {
        if (onDown) Close();
    }
    void OnPointerClick(PointerEventData&) override {
        if (!onDown) Close();
    }
};

struct CloseCase {
    const char* name;
    bool onDown;
    std::vector<std::string> events;
};

class CloseTest : public Testing::UITest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AHandlerMayDestroyItsOwnPanelAtOnce) {
    auto* panel = Element("Panel", *canvas, 0, 0, 400, 400);
    auto* close = Element("Close", *panel, 0, 0, 100, 100);
    auto* closer = close->GetSceneObject().AddComponent<Closer>();
    closer->panel = &panel->GetSceneObject();
    closer->onDown = GetParam().onDown;
    // Captures the fixture, not the closer, so it still works after the closer is destroyed. The
    // new panel takes the same place, which puts NextClose right under the finger, and its
    // recorder would show a stray event.
    closer->openNext = [this] {
        auto* next = Element("Next", *canvas, 0, 0, 400, 400);
        Record(*Element("NextClose", *next, 0, 0, 100, 100));
    };
    // After the closer on the same element: nothing may reach it once the panel is gone.
    Record(*close);
    Ref<SceneObject> gone = &panel->GetSceneObject();
    Tap({50, 50});
    EXPECT_FALSE(gone);
    EXPECT_EQ(events, GetParam().events);
}

// The closer is ahead of the recorder on Close, so the event that closes is itself missing from
// the list: no down in OnPress, no click in OnClick. NextClose adds nothing, not even an enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseTest,
    ::testing::Values(
        // The finger is lifted over the new panel, which it never pressed: no release, no click.
        CloseCase{"OnPress", true, {"enter Close 0"}},
        CloseCase{"OnClick", false, {"enter Close 0", "down Close 0", "up Close 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
