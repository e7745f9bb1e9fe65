/*
 * Drives a HUD tooltip on a fitted canvas and checks where it lands, what it says and when it goes
 * away. Targets are placed on the canvas, ShowInfo is called with one of them, a text and a time,
 * and the results are read back from the tooltip's world position, its text and its container's
 * active flag. The fixture wires the container and text by hand. The time scale is global, so it
 * is put back after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UIDescriptor.h"
#include "game/core/flow/GameplayUtils.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// A 1280 x 720 screen, a 300 x 100 tooltip and 100 x 60 targets.
class UIDescriptorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        // The canvas gets the same size as the screen, so the coordinates given to Element and the
        // positions read back by Centre compare directly, without a scale factor.
        canvas->FitScreen(1280, 720);
        SceneObject* o = Element("Tooltip", canvas->GetRectTransform(), {0, 0}, {300, 100});
        tooltip = o->AddComponent<UIDescriptor>();
        SceneObject* container = Element("Container", RT(*o), {0, 0}, {300, 100});
        tooltip->Container = container;
        tooltip->DescriptionText = container->AddComponent<Text>();
        // The container starts hidden, so finding it active later shows that ShowInfo turned it
        // on.
        container->SetActive(false);
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // The cast is unchecked: the object must already carry a RectTransform, as those made by
    // Element do, and a canvas has its own accessor instead.
    static RectTransform& RT(SceneObject& o) {
        return static_cast<RectTransform&>(o.GetTransform());
    }
    // An element centred at a point of the screen (the canvas's origin is its bottom left).
    static SceneObject* Element(const char* name, RectTransform& parent, Vector2 centre,
                                Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        auto& rt = *o->AddComponent<RectTransform>();
        rt.SetParent(&parent, false);
        // Both anchors sit at the parent's lower left corner and the pivot in the element's
        // middle, so the position given is the centre measured from that corner.
        rt.Place({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        return o;
    }
    Vector2 Centre() const {
        const Vector3 p = tooltip->GetTransform().Position();
        return {p.x, p.y};
    }

    Canvas* canvas = nullptr;
    UIDescriptor* tooltip = nullptr;
};

// It sits diagonally beside its target, towards the middle of the screen.
TEST_F(UIDescriptorTest, TheTooltipSitsBesideItsTargetTowardsTheMiddleOfTheScreen) {
    struct Case {
        const char* quarter;
        Vector2 target;
        Vector2 expected;
    };
    // Half the tooltip and half the target: 200 across, 80 up or down.
    for (Case c :
         {Case{"lower left", {200, 150}, {400, 230}}, Case{"lower right", {1100, 150}, {900, 230}},
          Case{"upper left", {200, 600}, {400, 520}}, Case{"upper right", {1100, 600}, {900, 520}},
          Case{"the very middle counts as lower left", {640, 360}, {840, 440}}}) {
        SCOPED_TRACE(c.quarter);
        SceneObject* target = Element("Target", canvas->GetRectTransform(), c.target, {100, 60});
        tooltip->ShowInfo(RT(*target), "Doubles the damage", 3.0f);
        EXPECT_TRUE(tooltip->Container->ActiveSelf());
        EXPECT_EQ(tooltip->DescriptionText->GetText(), "Doubles the damage");
        // The offset flips its sign on each axis by the target's half of the screen: 1100 - 200 =
        // 900 and 600 - 80 = 520 for the upper right, while a target at exactly 640, 360 takes the
        // plus signs and gives 840, 440.
        EXPECT_NEAR(Centre().x, c.expected.x, 0.01f);
        EXPECT_NEAR(Centre().y, c.expected.y, 0.01f);
        // The tooltip goes back under the canvas first, because destroying the target would take
        // along a tooltip parented to it, and the next case uses the same tooltip.
        tooltip->GetTransform().SetParent(&canvas->GetRectTransform(), false);
        DestroyImmediate(target);
    }
}

// The time counts in real seconds, so a paused game does not keep it up; showing it again
// starts the time anew.
TEST_F(UIDescriptorTest, ItHidesAfterItsTimeOfRealTimeEvenWhilePaused) {
    SceneObject* target = Element("Target", canvas->GetRectTransform(), {200, 150}, {100, 60});
    GameplayUtils::PauseGame();
    tooltip->ShowInfo(RT(*target), "first", 1.0f);
    // The first timer would end at 1.0 s and the second at 0.6 + 1.0 = 1.6 s. The check at 1.2 s
    // falls between them, and the one at 1.7 s lies past both.
    world.RunSeconds(0.6f);
    tooltip->ShowInfo(RT(*target), "second", 1.0f);
    world.RunSeconds(0.6f);
    EXPECT_TRUE(tooltip->Container->ActiveSelf()) << "the first timer no longer counts";
    world.RunSeconds(0.5f);
    EXPECT_FALSE(tooltip->Container->ActiveSelf());

    tooltip->ShowInfo(RT(*target), "third", 5.0f);
    // Hiding by hand takes effect at once, with most of the 5 seconds still to run.
    tooltip->HideInfo();
    EXPECT_FALSE(tooltip->Container->ActiveSelf());
    tooltip->ShowInfo(RT(*target), "fourth", 5.0f);
    // No frame runs between the two switches, so the hiding has to happen as the target is
    // switched off, and switching it on again must not bring the tooltip back.
    target->SetActive(false);
    target->SetActive(true);
    EXPECT_FALSE(tooltip->Container->ActiveSelf()) << "hidden with its target";
    GameplayUtils::ResumeGame();
}

}  // namespace
