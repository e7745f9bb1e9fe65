/*
 * Checks where RectTransform and Canvas put rectangles, by reading their world corners back as a
 * lower left corner and a size, with y up. The first tests cover anchors, pivots and changes of
 * parent, the later ones which elements are laid out again and how the canvas scales to the
 * screen. A rectangle can be read straight after a change or after a frame's layout pass, and both
 * ways have to agree, so whether a test calls Frames before reading is part of what it checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class LayoutTest : public Testing::UITest {};

// A child of a 400 x 200 panel whose lower left corner sits at (100, 50) on the screen.
struct LayoutCase {
    const char* name;
    // Anchors are fractions of the parent's size. The size is the parent's span between the
    // anchors plus sizeDelta, and anchoredPosition leads from the anchor point to the pivot. For
    // the top right case the anchor is (500, 250), the pivot lands on (490, 245), and taking off
    // the full 50 x 30 gives (440, 215).
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected: lower left corner and size on the screen
};

class RectLayoutTest : public Testing::UITest, public ::testing::WithParamInterface<LayoutCase> {};

// Corner 0 is the lower left and corner 2 the upper right, so their difference is the size. This
// holds only for rectangles that are not rotated.
Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Expectations rather than assertions, so all four values are reported when several are off.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_P(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const LayoutCase& c = GetParam();
    auto* panel = Element("Panel", *canvas, 100, 50, 400, 200);
    auto* child = Element("Child", *panel, 0, 0, 10, 10);
    RectTransform& rt = child->GetRectTransform();
    // One property at a time, as a script changes them, and all at once, as a layout gives them.
    rt.SetAnchorMin(c.anchorMin);
    // The new minimum can stand above the old maximum until this call, so only the state after the
    // last setter is compared.
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(ScreenRect(rt), c.screen);
    auto* placed = Element("Placed", *panel, 0, 0, 10, 10);
    // Place has to give the same rectangle in one call as the five setters did one after another.
    placed->GetRectTransform().Place(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                                     c.sizeDelta);
    ExpectRect(ScreenRect(placed->GetRectTransform()), c.screen);
    // The setters in between must not have rewritten the anchored position.
    EXPECT_NEAR(rt.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

// In StretchedWithInsets the span is the whole 400 x 200 panel, so a sizeDelta of (-20, -40)
// leaves 380 x 160. With the pivot in the middle the loss is shared by both sides: 100 + 10 = 110
// and 50 + 20 = 70.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest,
                         ::testing::Values(LayoutCase{"CentredPoint",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {40, 20},
                                                      {280, 140, 40, 20}},
                                           LayoutCase{"TopRightCornerWithItsOwnPivot",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -5},
                                                      {50, 30},
                                                      {440, 215, 50, 30}},
                                           LayoutCase{"StretchedWithInsets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      {110, 70, 380, 160}},
                                           LayoutCase{"StretchedAcrossTheBottom",
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 10},
                                                      {0, 30},
                                                      {100, 60, 400, 30}},
                                           LayoutCase{"OffsetFromTheLeftMiddle",
                                                      {0, 0.5f},
                                                      {0, 0.5f},
                                                      {0, 0.5f},
                                                      {25, 0},
                                                      {60, 60},
                                                      {125, 120, 60, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ChildrenFollowWhenTheParentResizes) {
    auto* panel = Element("Panel", *canvas, 0, 0, 400, 200);
    auto* stretched = Element("Stretched", *panel, 0, 0, 0, 0);
    auto* corner = Element("Corner", *panel, 0, 0, 20, 20);
    RectTransform& s = stretched->GetRectTransform();
    s.SetPivot({0.5f, 0.5f});
    s.SetAnchorMin({0, 0});
    s.SetAnchorMax({1, 1});
    // Ten less than the parent each way, centred, is a margin of 5 on each side.
    s.SetSizeDelta({-10, -10});
    RectTransform& k = corner->GetRectTransform();
    k.SetAnchorMin({1, 1});
    k.SetAnchorMax({1, 1});
    k.SetPivot({1, 1});
    k.SetAnchoredPosition({0, 0});

    // No frame runs after this, so the children must be up to date on the first read. The
    // stretched one becomes 800 - 10 = 790 wide and 100 - 10 = 90 high, and the corner one starts
    // at 800 - 20 = 780 and 100 - 20 = 80.
    panel->GetRectTransform().SetSizeDelta({800, 100});
    ExpectRect(ScreenRect(s), {5, 5, 790, 90});
    ExpectRect(ScreenRect(k), {780, 80, 20, 20});
    EXPECT_EQ(k.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(LayoutTest, ChangingThePivotKeepsTheAnchoredPosition) {
    auto* e = Element("E", *canvas, 100, 100, 50, 50);
    RectTransform& rt = e->GetRectTransform();
    // The anchored position places the pivot, so the pivot point stays at (100, 100) and the
    // rectangle shifts by its own size, to 100 - 50 = 50.
    rt.SetPivot({1, 1});
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(100, 100));
    ExpectRect(ScreenRect(rt), {50, 50, 50, 50});
}

TEST_F(LayoutTest, AMovedElementKeepsItsPlaceInANewParent) {
    auto* a = Element("A", *canvas, 100, 100, 200, 200);
    auto* b = Element("B", *canvas, 500, 300, 200, 200);
    auto* e = Element("E", *a, 10, 10, 20, 20);
    // Keeping the world placement or the local one, the new parent adopts it as it is.
    e->GetTransform().SetParent(&b->GetTransform(), true);
    // Keeping the world placement leaves it at 100 + 10 = 110, and the anchored position is worked
    // out anew from B's corner: 110 - 500 = -390 and 110 - 300 = -190.
    ExpectRect(ScreenRect(e->GetRectTransform()), {110, 110, 20, 20});
    EXPECT_EQ(e->GetRectTransform().AnchoredPosition(), Vector2(-390, -190));
    // With false the local placement is kept instead, so the same (-390, -190) now counts from A's
    // corner at (100, 100).
    e->GetTransform().SetParent(&a->GetTransform(), false);
    ExpectRect(ScreenRect(e->GetRectTransform()), {-290, -90, 20, 20});
    // A later resize of the new parent moves it as one of its own.
    a->GetRectTransform().SetPivot({1, 1});
    // The new pivot moves A's lower left corner from (100, 100) to (-100, -100), and the child
    // goes with it by 200 each way.
    ExpectRect(ScreenRect(e->GetRectTransform()), {-490, -290, 20, 20});
}

// Stretches an element over its parent's whole rectangle, less an inset all round.
void Stretch(RectTransform& rt, float inset) {
    // The inset is taken off on both sides, hence twice. In a 400 x 200 parent an inset of 10
    // gives 380 x 180 at (10, 10).
    rt.Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

TEST_F(LayoutTest, OnlyWhatChangedIsLaidOutAgain) {
    auto* a = Element("A", *canvas, 0, 0, 400, 200);
    auto* b = Element("B", *canvas, 500, 0, 400, 200);
    RectTransform* inner[4];
    for (int i = 0; i < 4; ++i) {
        inner[i] = &Element("Inner", i < 2 ? *a : *b, 0, 0, 10, 10)->GetRectTransform();
        // Insets of 10 and 20 inside A, 30 and 40 inside B, so each rectangle can be told apart.
        Stretch(*inner[i], 10.0f * static_cast<float>(i + 1));
    }
    Frames(2);
    // The counter belongs to the class, not to one element, so only differences from this settled
    // value mean anything.
    const uint64_t settled = RectTransform::LayoutCount();
    Frames(5);
    EXPECT_EQ(RectTransform::LayoutCount(), settled) << "nothing changed, nothing laid out";

    a->GetRectTransform().SetSizeDelta({600, 300});
    Frames(2);
    EXPECT_EQ(RectTransform::LayoutCount() - settled, 2u) << "A's two children, not B's";
    // Inset 20 in the resized A: 600 - 40 = 560 by 300 - 40 = 260. The next one, inset 30 in the
    // untouched B, keeps 400 - 60 = 340 by 200 - 60 = 140.
    ExpectRect(ScreenRect(*inner[1]), {20, 20, 560, 260});
    ExpectRect(ScreenRect(*inner[2]), {530, 30, 340, 140});
}

TEST_F(LayoutTest, AMovedTreeFollowsItsNewParentFromTheFirstRead) {
    auto* a = Element("A", *canvas, 0, 0, 400, 200);
    auto* b = Element("B", *canvas, 500, 300, 200, 100);
    auto* panel = Element("Panel", *a, 0, 0, 10, 10);
    Stretch(panel->GetRectTransform(), 10.0f);
    auto* label = Element("Label", *panel, 0, 0, 10, 10);
    Stretch(label->GetRectTransform(), 5.0f);
    Frames(1);
    // Kept where it stood, the stretched panel takes the size of its new parent, and its label
    // with it, whether read at once or after the frame's pass.
    panel->GetTransform().SetParent(&b->GetTransform(), false);
    // Read before any frame has run: B's 200 x 100 less 10 all round is 180 x 80 for the panel,
    // and less another 5 is 170 x 70 for the label.
    EXPECT_EQ(label->GetRectTransform().Size(), Vector2(170, 70));
    Frames(1);
    b->GetRectTransform().SetSizeDelta({300, 200});
    // The panel's centre kept its local (200, 100) from A, which is (100, 50) off B's centre. That
    // offset stays through the resize, so the label lies at 500 + 15 + 100 = 615 and 300 + 15 + 50
    // = 365.
    ExpectRect(ScreenRect(label->GetRectTransform()), {615, 365, 270, 170});
    // Moved back without being read in between, then laid out by the frame alone.
    panel->GetTransform().SetParent(&a->GetTransform(), false);
    Frames(1);
    a->GetRectTransform().SetSizeDelta({200, 100});
    // The panel came back with its centre at (250, 150), now (50, 50) off A's centre. In the
    // smaller A that centre is at (150, 100), and half of 170 x 70 taken off gives (65, 65).
    ExpectRect(ScreenRect(label->GetRectTransform()), {65, 65, 170, 70});
}

TEST_F(LayoutTest, AnElementFollowsAParentThatBecameARectangle) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->GetTransform().SetParent(&canvas->GetTransform(), false);
    auto* e = Element("E", holder->GetTransform(), 0, 0, 10, 10);
    // Anchored to the top right corner while the holder is still a plain transform with no
    // rectangle of its own.
    e->GetRectTransform().Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    Frames(1);
    auto* rect = holder->AddComponent<RectTransform>();
    rect->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Frames(1);
    // Taken where it stood, then moved with the new rectangle's corner.
    rect->SetSizeDelta({300, 100});
    // The rectangle grew by 100 to the right only, so the element anchored to its right edge moves
    // by 100 in x and keeps its y.
    ExpectRect(ScreenRect(e->GetRectTransform()), {330, 130, 20, 20});
}

// A match of 0 follows the screen's width, 1 its height, and values between blend the two.
struct ScaleCase {
    const char* name;
    int width, height;
    float match;
    float scale;
};

class CanvasScaleTest : public Testing::UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, TheReferenceLayoutFitsTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    canvas->ReferenceResolution = {1920, 1080};
    canvas->MatchWidthOrHeight = c.match;
    // A 192 x 108 button pinned to the top right corner of the reference layout.
    auto* e = Element("E", *canvas, 0, 0, 192, 108);
    RectTransform& rt = e->GetRectTransform();
    rt.SetAnchorMin({1, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 1});
    rt.SetAnchoredPosition({0, 0});
    // The canvas takes up the new screen size, reference and match in this frame; the scale is
    // read only after it.
    Frames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    // For TallerByWidth the button shrinks to 192 * 0.5625 = 108 by 60.75 pixels, so its lower
    // left corner is expected at (972, 1019.25).
    ExpectRect(ScreenRect(rt),
               {c.width - 192 * c.scale, c.height - 108 * c.scale, 192 * c.scale, 108 * c.scale});
}

// The width ratio 1080 / 1920 is 0.5625 and the height ratio 1. Halfway gives 0.75, their
// geometric mean (the square root of 0.5625); a plain average would be 0.78125.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"SameShapeSmaller", 1280, 720, 0.0f,
                                                     2.0f / 3.0f},
                                           ScaleCase{"Reference", 1920, 1080, 0.5f, 1.0f},
                                           ScaleCase{"TallerByWidth", 1080, 1080, 0.0f, 0.5625f},
                                           ScaleCase{"TallerByHeight", 1080, 1080, 1.0f, 1.0f},
                                           ScaleCase{"TallerHalfway", 1080, 1080, 0.5f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
