// The dithered blend behind the menus: dark blends change by a few steps of 8-bit colour over
// the whole screen, and drawn plainly they show as bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"

namespace {

using Content::UI::Gradient;

// The mean of a channel over the 8 x 8 cells of the pattern from a row on (8 columns).
float CellMean(const Engine::Texture2D& t, int row, int channel) {
    float sum = 0.0f;
    for (int y = row; y < row + 8; ++y)
        for (int x = 0; x < 8; ++x) sum += t.Data()[(static_cast<size_t>(y) * 8 + x) * 4 + channel];
    return sum / 64.0f;
}

TEST(GradientTest, ADarkBlendIsDitheredSoItsCellsFollowTheBlendWithoutSteps) {
    const Engine::Color from = Content::UI::Palette::Ink, to = Content::UI::Palette::Dusk;
    const int length = 720;
    Engine::Texture2DPtr t = Gradient::DitheredBlend(from, to, length, false);
    ASSERT_EQ(t->Width(), 8);
    ASSERT_EQ(t->Height(), length);
    EXPECT_EQ(t->Filter, Engine::FilterMode::Point) << "one texel a pixel, unblurred";
    EXPECT_EQ(t->Wrap, Engine::TextureWrapMode::Repeat);
    float worst = 0.0f;
    for (int row = 0; row + 8 <= length; row += 8) {
        // Rows are stored from the bottom, and the blend runs from the top.
        float expected = 0.0f;
        for (int y = row; y < row + 8; ++y) {
            const float f = (static_cast<float>(length - 1 - y) + 0.5f) / length;
            expected += (from.b + (to.b - from.b) * f) * 255.0f / 8.0f;
        }
        worst = std::max(worst, std::fabs(CellMean(*t, row, 2) - expected));
        EXPECT_EQ(t->Data()[(static_cast<size_t>(row) * 8) * 4 + 3], 255) << "opaque stays so";
    }
    // Plain rounding would be up to half a step off, in bands; the dither keeps to the blend.
    EXPECT_LT(worst, 0.15f);
}

TEST(GradientTest, AnAlphaBlendIsDitheredWiderAndKeepsItsEnds) {
    const Engine::Color from{0.03f, 0.05f, 0.10f, 0.92f}, to{0.03f, 0.05f, 0.10f, 0.0f};
    Engine::Texture2DPtr t = Gradient::DitheredBlend(from, to, 733, true);
    ASSERT_EQ(t->Width(), 733);
    ASSERT_EQ(t->Height(), 8);
    auto alpha = [&](int x, int y) {
        return t->Data()[(static_cast<size_t>(y) * 733 + x) * 4 + 3];
    };
    int lo = 255, hi = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 360; x < 368; ++x) {
            lo = std::min<int>(lo, alpha(x, y));
            hi = std::max<int>(hi, alpha(x, y));
        }
    EXPECT_GE(hi - lo, 4) << "wide enough to dither the scene's colour under it";
    EXPECT_LE(hi - lo, 8);
    for (int y = 0; y < 8; ++y) EXPECT_LE(alpha(732, y), 4) << "the clear end stays clear";
}

}  // namespace
