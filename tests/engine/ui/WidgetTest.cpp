/*
 * Drives sliders, toggles and buttons with scripted fingers and direct setters, and checks three
 * things that must agree: the value, the change reports and what is drawn. Widgets are put on
 * plain image elements, and their listeners count or collect reports in locals of the test. Input
 * and tints take effect while frames run, so checks after a script come after enough frames to
 * play it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class WidgetTest : public Testing::UITest {};

// A slider with a 200 px track from x = 100 to 300, a fill and a handle.
struct SliderCase {
    const char* name;
    // The minimum is also the starting value, so a case that ends there expects no change.
    float min, max;
    bool whole;
    SliderDirection direction;
    // Screen positions, not distances along the track: 150 is a quarter of the way from 100 to
    // 300.
    float pressX, dragX;  // dragX < 0: no drag
    float value;
    int changes;
};

class SliderTest : public Testing::UITest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    const SliderCase& c = GetParam();
    auto* back = Element("Slider", *canvas, 100, 100, 200, 20);
    auto* area = Element("Fill Area", *back, 0, 0, 0, 0);
    RectTransform& a = area->GetRectTransform();
    a.SetAnchorMax({1, 1});
    // Fill and its area cover the slider's own image, so they are taken out of the hit test and
    // the press lands on the slider itself.
    area->RaycastTarget = false;
    auto* fill = Element("Fill", *area, 0, 0, 0, 0);
    fill->RaycastTarget = false;
    Slider* s = back->GetSceneObject().AddComponent<Slider>();
    s->FillRect = &fill->GetRectTransform();
    s->Direction = c.direction;
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    s->SetValueWithoutNotify(c.min);
    int changes = 0;
    float last = -1.0f;
    // Subscribed after the range and start value are set, because moving a bound can change the
    // value and report it; the count then covers the finger alone.
    s->OnValueChanged += [&](float v) {
        ++changes;
        last = v;
    };
    InputScript script;
    script.PointerDown(0, {c.pressX, 110});
    // The drag also leaves the 20 px high track upwards, to y = 300; only x may count.
    if (c.dragX >= 0.0f) script.AtFrame(1).PointerMove(0, {c.dragX, 300});
    script.AtFrame(2).PointerUp(0);
    input.Play(script);
    Frames(4);
    EXPECT_NEAR(s->Value(), c.value, 1e-4f);
    EXPECT_EQ(changes, c.changes);
    // Without a change, last still holds its initial -1 and there is nothing to compare.
    if (c.changes) {
        EXPECT_FLOAT_EQ(last, s->Value());
    }
    const float n = s->NormalizedValue();
    const bool reversed = c.direction == SliderDirection::RightToLeft;
    // The fill grows from the end where the value is lowest. Pressed at 150, a right-to-left
    // slider has n = 0.75 and its fill spans 0.25 to 1.
    EXPECT_FLOAT_EQ(fill->GetRectTransform().AnchorMin().x, reversed ? 1 - n : 0);
    EXPECT_FLOAT_EQ(fill->GetRectTransform().AnchorMax().x, reversed ? 1 : n);
}

// WholeNumbersRound: (157 - 100) / 200 * 10 = 2.85, which becomes 3. OwnRange: halfway from 5 to
// 15 is 10. A drag counts as a second change, as from 0.25 to 1 in DragPastTheEndStopsThere.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderTest,
    ::testing::Values(SliderCase{"PressAQuarterAlong", 0, 1, false, SliderDirection::LeftToRight,
                                 150, -1, 0.25f, 1},
                      SliderCase{"DragFollowsOffTheTrack", 0, 1, false,
                                 SliderDirection::LeftToRight, 150, 250, 0.75f, 2},
                      SliderCase{"DragPastTheEndStopsThere", 0, 1, false,
                                 SliderDirection::LeftToRight, 150, 900, 1.0f, 2},
                      SliderCase{"RightToLeftCountsFromTheRight", 0, 1, false,
                                 SliderDirection::RightToLeft, 150, -1, 0.75f, 1},
                      SliderCase{"WholeNumbersRound", 0, 10, true, SliderDirection::LeftToRight,
                                 157, -1, 3.0f, 1},
                      SliderCase{"OwnRange", 5, 15, false, SliderDirection::LeftToRight, 200, -1,
                                 10.0f, 1},
                      SliderCase{"PressAtTheMinimumChangesNothing", 0, 1, false,
                                 SliderDirection::LeftToRight, 100, -1, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, SliderBoundsKeepTheValueInside) {
    Slider* s = Element("S", *canvas, 0, 0, 100, 10)->GetSceneObject().AddComponent<Slider>();
    std::vector<float> seen;
    s->OnValueChanged += [&](float v) { seen.push_back(v); };
    s->SetMaxValue(100);
    s->SetValue(80);
    s->SetValue(80);  // unchanged: no report
    // Lowering the maximum pulls the value from 80 to 50 and reports it, though nobody set the
    // value.
    s->SetMaxValue(50);
    s->SetMinValue(60);  // above the maximum: the minimum wins
    EXPECT_EQ(seen, (std::vector<float>{80, 50, 60}));
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.0f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto* box = Element("Toggle", *canvas, 0, 0, 50, 50);
    auto* check = Element("Check", *box, 5, 5, 40, 40);
    // The checkmark covers the tapped point (25, 25), so it must let the press through to the box.
    check->RaycastTarget = false;
    Toggle* t = box->GetSceneObject().AddComponent<Toggle>();
    t->Checkmark = check;
    t->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    t->OnValueChanged += [&](bool on) { seen.push_back(on); };
    EXPECT_EQ(check->Tint().a, 0.0f);
    Tap({25, 25});
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(check->Tint().a, 1.0f);
    Tap({25, 25});
    t->SetInteractable(false);
    Tap({25, 25});
    // Code can still switch a toggle that refuses taps. Neither the third tap nor this call adds a
    // report.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Shown, and faded as the disabled track is.
    EXPECT_EQ(check->Tint(), t->Colors.DisabledColor);
}

TEST_F(WidgetTest, ButtonsTintTheirGraphicByState) {
    auto* image = Element("Button", *canvas, 0, 0, 100, 100);
    Button* b = image->GetSceneObject().AddComponent<Button>();
    b->Colors.PressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    input.Play(InputScript().PointerDown(0, {50, 50}).AtFrame(2).PointerUp(0));
    Frames(1);
    EXPECT_EQ(image->Tint(), b->Colors.PressedColor);
    // Runs frames 1 and 2, the second of which plays the release.
    Frames(2);
    EXPECT_EQ(image->Tint(), b->Colors.NormalColor);
    b->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(image->Tint(), b->Colors.DisabledColor);
    EXPECT_EQ(image->GetColor(), Color::White());  // the game's own colour stays
}

}  // namespace
