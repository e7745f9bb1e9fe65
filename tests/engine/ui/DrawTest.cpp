/*
 * Builds canvas elements without a window, runs frames and checks the vertices that end up in Dear
 * ImGui's draw lists. Elements are placed with y up from the lower left corner while the lists
 * hold pixels with y down, so on this 720 pixel high screen a canvas height y is drawn at 720 - y.
 * Canvas graphics are read from the background list and OnGUI drawing from the foreground list,
 * after Frames has run. The later tests go on to which of the two gets a pointer press, and to
 * when an immediate-mode frame runs at all.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

// Headless, the canvases reach the immediate-mode lists only when asked.
class DrawTest : public Testing::UITest {
public:
    // Set in the constructor, so it holds before a test body runs its first frame.
    // HeadlessFrameTest derives from UITest directly and keeps the default.
    DrawTest() { ui.DrawListsWhenHeadless = true; }
};

// The vertices of the last frame's canvas layer (Dear ImGui's background list), top left origin.
std::vector<ImDrawVert> CanvasVertices() {
    // Null until a frame has been rendered; callers then get an empty vector.
    ImDrawData* data = ImGui::GetDrawData();
    std::vector<ImDrawVert> out;
    if (!data) return out;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* l = data->CmdLists[i];
        // The draw data also holds the lists of windows, so the canvas list is picked out by its
        // address. An empty list is not part of the draw data, which leaves the result empty too.
        if (l != ImGui::GetBackgroundDrawList()) continue;
        // Copied, because Dear ImGui refills the same buffer in the next frame.
        out.assign(l->VtxBuffer.begin(), l->VtxBuffer.end());
    }
    return out;
}

struct Box {
    float x0, y0, x1, y1;
};
Box Bounds(const std::vector<ImDrawVert>& v) {
    // Starts inside out, so the first vertex sets all four sides. With no vertices x0 stays
    // greater than x1, which the text test uses to notice that nothing was drawn.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ImDrawVert& p : v) {
        b.x0 = std::min(b.x0, p.pos.x);
        b.y0 = std::min(b.y0, p.pos.y);
        b.x1 = std::max(b.x1, p.pos.x);
        b.y1 = std::max(b.y1, p.pos.y);
    }
    return b;
}

// What origin means depends on the method: for Horizontal 0 is left and 1 right, for Vertical 1 is
// the top, for Radial360 0 is the bottom and 2 the top. Simple images ignore amount.
struct FillCase {
    const char* name;
    ImageType type;
    FillMethod method;
    int origin;
    float amount;
    size_t vertices;
    Box box;  // on screen, y down: the element spans x 100..300, y 520..620
};

class ImageDrawTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageDrawTest, ImagesCoverTheShownPartOfTheirRectangle) {
    const FillCase& c = GetParam();
    // Lower left corner (100, 100) and size 200 x 100 put the top edge at 720 - 200 = 520 and the
    // bottom edge at 720 - 100 = 620.
    Image* img = Element("Image", *canvas, 100, 100, 200, 100);
    img->Type = c.type;
    img->Method = c.method;
    img->FillOrigin = c.origin;
    img->FillAmount = c.amount;
    Frames(1);
    auto v = CanvasVertices();
    ASSERT_EQ(v.size(), c.vertices);
    // Without vertices there are no bounds to compare; the count above has settled the case.
    if (v.empty()) return;
    Box b = Bounds(v);
    EXPECT_NEAR(b.x0, c.box.x0, 1e-3f);
    EXPECT_NEAR(b.y0, c.box.y0, 1e-3f);
    EXPECT_NEAR(b.x1, c.box.x1, 1e-3f);
    EXPECT_NEAR(b.y1, c.box.y1, 1e-3f);
}

// The boxes follow from the amount. A quarter from the right keeps 200 * 0.25 = 50 pixels, x 250
// to 300. Half a turn clockwise from the top covers the right half with five points: the centre,
// the middle of the top edge, both right corners and the middle of the bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDrawTest,
    ::testing::Values(
        FillCase{
            "Simple", ImageType::Simple, FillMethod::Horizontal, 0, 0.3f, 4, {100, 520, 300, 620}},
        FillCase{"HalfFromTheLeft",
                 ImageType::Filled,
                 FillMethod::Horizontal,
                 0,
                 0.5f,
                 4,
                 {100, 520, 200, 620}},
        FillCase{"QuarterFromTheRight",
                 ImageType::Filled,
                 FillMethod::Horizontal,
                 1,
                 0.25f,
                 4,
                 {250, 520, 300, 620}},
        FillCase{"HalfFromTheTop",
                 ImageType::Filled,
                 FillMethod::Vertical,
                 1,
                 0.5f,
                 4,
                 {100, 520, 300, 570}},
        // Clockwise from the bottom: the lower left quarter, centre and three boundary points.
        FillCase{"RadialQuarter",
                 ImageType::Filled,
                 FillMethod::Radial360,
                 0,
                 0.25f,
                 4,
                 {100, 570, 200, 620}},
        FillCase{"RadialHalfFromTheTop",
                 ImageType::Filled,
                 FillMethod::Radial360,
                 2,
                 0.5f,
                 5,
                 {200, 520, 300, 620}},
        FillCase{"EmptyDrawsNothing", ImageType::Filled, FillMethod::Radial360, 0, 0.0f, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, GroupAlphaAndTintReachTheDrawnColour) {
    Image* img = Element("Image", *canvas, 0, 0, 10, 10);
    img->SetColor({1.0f, 0.0f, 0.0f, 0.8f});
    img->SetTint({1.0f, 1.0f, 1.0f, 0.5f});
    // The group sits on the canvas, above the image, and its alpha multiplies with the image's own
    // colour and tint: 0.8 * 0.5 * 0.5 = 0.2.
    canvas->GetSceneObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Frames(1);
    auto v = CanvasVertices();
    ASSERT_EQ(v.size(), 4u);
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(v[0].col);
    EXPECT_NEAR(c.x, 1.0f, 1e-2f);
    EXPECT_NEAR(c.y, 0.0f, 1e-2f);
    // Vertex colours are packed into 8 bits a channel, steps of about 0.004, hence the wide
    // tolerance.
    EXPECT_NEAR(c.w, 0.2f, 1e-2f);
}

TEST_F(DrawTest, SpritesDrawTheirPartOfTheTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    Image* img = Element("Image", *canvas, 0, 0, 10, 10);
    // The right half and lower half of a 64 x 32 texture: u runs from 32 / 64 = 0.5 to 1, v from 0
    // to 16 / 32 = 0.5, counted from the lower edge.
    img->SetSprite(Sprite::Create(texture, Rect(32, 0, 32, 16)));
    Frames(1);
    auto v = CanvasVertices();
    ASSERT_EQ(v.size(), 4u);
    // Lower left corner of the element (screen y 720) takes the sprite's lower left texel.
    auto lowerLeft = std::find_if(v.begin(), v.end(), [](const ImDrawVert& p) {
        // Exact comparison works here because the corners land on whole pixels.
        return p.pos.x == 0.0f && p.pos.y == 720.0f;
    });
    ASSERT_NE(lowerLeft, v.end());
    EXPECT_FLOAT_EQ(lowerLeft->uv.x, 0.5f);
    EXPECT_FLOAT_EQ(lowerLeft->uv.y, 0.0f);
    auto upperRight = std::find_if(v.begin(), v.end(), [](const ImDrawVert& p) {
        return p.pos.x == 10.0f && p.pos.y == 710.0f;
    });
    ASSERT_NE(upperRight, v.end());
    EXPECT_FLOAT_EQ(upperRight->uv.x, 1.0f);
    EXPECT_FLOAT_EQ(upperRight->uv.y, 0.5f);
}

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    float left, top;  // of the glyphs' box, relative to the element's box (0 to 1)
};

class TextDrawTest : public DrawTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextDrawTest, TextSitsWhereItsAlignmentSays) {
    Text* t = Element<Text>("Text", *canvas, 100, 100, 400, 200);
    t->SetText("Start a new game?");
    t->FontSize = 26;
    t->Alignment = GetParam().alignment;
    Frames(1);
    Box b = Bounds(CanvasVertices());
    // Fails when no glyph was drawn, since the bounds are then still inside out.
    ASSERT_LT(b.x0, b.x1);
    // The width is measured rather than assumed, so the expected left edge holds whatever the
    // font's glyph widths are.
    const float w = b.x1 - b.x0, h = b.y1 - b.y0;
    // Element on screen: x 100..500, y 420..620 (y down).
    EXPECT_NEAR(b.x0, 100 + (400 - w) * GetParam().left, 2.0f);
    // The free height is taken from the font size, not the glyphs' box, which need not fill the
    // line; the tolerance covers the difference. Centred text is expected at 420 + 174 * 0.5 =
    // 507.
    EXPECT_NEAR(b.y0, 420 + (200 - 26) * GetParam().top, 6.0f);
    EXPECT_LT(h, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextDrawTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f,
                                                     0.5f},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, LongTextWrapsToTheWidth) {
    Text* t = Element<Text>("Text", *canvas, 0, 0, 120, 400);
    t->SetText("Are you sure you want to quit?");
    t->FontSize = 13;
    Frames(1);
    Box wrapped = Bounds(CanvasVertices());
    EXPECT_LE(wrapped.x1, 120.0f + 0.5f);
    EXPECT_GT(wrapped.y1 - wrapped.y0, 13.0f * 1.5f);  // two lines
    // The same element is drawn again without wrapping; the vertices are those of the last frame,
    // so another frame has to run before they are read.
    t->WrapLines = false;
    Frames(1);
    Box line = Bounds(CanvasVertices());
    EXPECT_GT(line.x1, 120.0f);
    EXPECT_LT(line.y1 - line.y0, 14.0f);
    // With wrapping off, the preferred width is that of the whole single line.
    EXPECT_NEAR(t->PreferredSize().x, line.x1 - line.x0, 2.0f);
}

// Draws a panel and a texture turned a quarter round its centre.
struct GuiUser : Component {
    TexturePtr texture = std::make_shared<Texture2D>(4, 4);
    int frames = 0;
    bool leaveOpen = false;
    void OnGUI() override {
        ++frames;
        // Position and size are fixed each time, so the pointer tests know which pixels the window
        // covers.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({300, 300});
        ImGui::Begin("Debug");
        ImGui::Text("objects: %d", 3);
        if (!leaveOpen) ImGui::End();
        // The rotation changes the GUI matrix, so the old one is put back at the end and later
        // drawing is not turned as well.
        Matrix4x4 saved = GUI::GetMatrix();
        GUIUtility::RotateAroundPivot(90.0f, {600, 300});
        // The centre is (500 + 100, 280 + 20) = (600, 300), the same point as the pivot.
        GUI::DrawTexture(Rect(500, 280, 200, 40), texture);
        GUI::SetMatrix(saved);
    }
};

TEST_F(DrawTest, OnGUIRunsOncePerFrameInsideTheImmediateModeFrame) {
    auto* user = SceneObject::Create("Gui")->AddComponent<GuiUser>();
    Frames(2);
    EXPECT_EQ(user->frames, 2);
    const ImDrawList* fg = ImGui::GetForegroundDrawList();
    // Four vertices after two frames: one quad, from the last frame alone.
    ASSERT_EQ(fg->VtxBuffer.Size, 4);
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ImDrawVert& p : fg->VtxBuffer) {
        b.x0 = std::min(b.x0, p.pos.x);
        b.x1 = std::max(b.x1, p.pos.x);
        b.y0 = std::min(b.y0, p.pos.y);
        b.y1 = std::max(b.y1, p.pos.y);
    }
    // 200 x 40 turned upright around its centre (600, 300).
    EXPECT_NEAR(b.x0, 580, 1e-3f);
    EXPECT_NEAR(b.x1, 620, 1e-3f);
    EXPECT_NEAR(b.y0, 200, 1e-3f);
    EXPECT_NEAR(b.y1, 400, 1e-3f);
    // Outside OnGUI the texture call is refused.
    GUI::DrawTexture(Rect(0, 0, 1, 1), user->texture);
    EXPECT_TRUE(log.Contains("only be called from inside OnGUI"));
}

TEST_F(DrawTest, APanelLeftOpenIsClosedWithAWarning) {
    auto* user = SceneObject::Create("Gui")->AddComponent<GuiUser>();
    user->leaveOpen = true;
    // Several frames, to show that the unclosed window does not keep OnGUI from running in the
    // next ones.
    Frames(3);
    EXPECT_EQ(user->frames, 3);
    EXPECT_TRUE(log.Contains("An OnGUI panel was left open"));
}

TEST_F(DrawTest, APressOnADebugPanelDoesNotReachTheCanvasBelow) {
    SceneObject::Create("Gui")->AddComponent<GuiUser>();
    // The panel covers the top left 300 x 300 pixels: canvas y from 420 up.
    Button* under =
        Element("Under", *canvas, 0, 0, 1280, 720)->GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    under->OnClick += [&] { ++clicks; };
    // The panel's window has to exist before the press, because Dear ImGui finds the window under
    // the pointer from the frame before.
    Frames(1);
    // Canvas y 600 is pixel row 120, inside the panel; y 100 further down is row 620, below it,
    // and reaches the button.
    Tap({100, 600});
    EXPECT_EQ(clicks, 0);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

// Headless without the lists: the immediate-mode frame runs only while a panel is there.
class HeadlessFrameTest : public Testing::UITest {};

TEST_F(HeadlessFrameTest, APanelGetsItsFrameWhileItIsThereAndLeavesThePointerToTheCanvasAfter) {
    Button* under =
        Element("Under", *canvas, 0, 0, 1280, 720)->GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    under->OnClick += [&] { ++clicks; };
    Frames(2);
    // Taken after two frames, so only the change from here on counts, whatever number the counter
    // has reached.
    const int idle = ImGui::GetFrameCount();
    Frames(3);
    EXPECT_EQ(ImGui::GetFrameCount(), idle) << "no panel, no immediate-mode frame";
    Tap({100, 600});
    EXPECT_EQ(clicks, 1) << "the canvas works without it";

    auto* user = SceneObject::Create("Gui")->AddComponent<GuiUser>();
    Frames(1);
    EXPECT_EQ(user->frames, 1) << "a panel runs from the frame it comes";
    Tap({100, 600});
    EXPECT_EQ(clicks, 1) << "the press belongs to the panel";

    // The component goes with its object, so user is not read after this.
    Destroy(&user->GetSceneObject());
    Frames(2);
    Tap({100, 600});
    EXPECT_EQ(clicks, 2) << "the panel's window went with it";
    const int after = ImGui::GetFrameCount();
    Frames(2);
    EXPECT_EQ(ImGui::GetFrameCount(), after);
}

}  // namespace
