// Text in the world: decoding, where the anchor puts the block, and finding the font.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// Checks text handling from bytes to placed block, with expectations that need no exact glyph
// sizes: the anchor cases compare only on which side of the origin each edge of the bounds lies.
// Those cases need the default font and are skipped without it, while the decoding and folder
// tests bring their own data. The folder test changes an environment variable of the whole
// process, so it puts the old state back for the tests that follow.
TEST(FontTest, Utf8DecodesAndBrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // A broken sequence costs one U+FFFD, and decoding goes on at the first byte that doesn't
    // belong to it: 0xC3 promises a continuation byte, 0x28 is none, so it is read again as a
    // plain "(". The byte 0xFF can't occur in UTF-8 at all.
    const Case cases[] = {
        {"Hi", U"Hi"},
        {"\xd0\x9f\xd1\x80\xd0\xb8", U"\u041f\u0440\u0438"},  // Cyrillic
        {"\xe2\x82\xac", U"\u20ac"},
        {"a\xd0", U"a\ufffd"},     // cut short
        {"\xc3\x28", U"\ufffd("},  // bad continuation
        {"\xff", U"\ufffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(Font::Decode(c.text), c.expected) << c.text;
}

TEST(FontTest, AFontFolderOfOurOwnIsSearchedFirst) {
    const char* old = std::getenv("OVERCITY_FONT_DIR");
    // Copied, because setenv may invalidate the text that getenv points to; after that, old is
    // only tested for null.
    std::string saved = old ? old : "";
    auto dir =
        std::filesystem::temp_directory_path() / ("overcity-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "nested");
    // One folder down, so the search has to descend. The single byte is enough to be found by
    // name, yet Load must refuse it.
    std::ofstream(dir / "nested" / "Ours.ttf") << "x";
    setenv("OVERCITY_FONT_DIR", dir.c_str(), 1);
    EXPECT_EQ(Font::FindSystemFont("Ours.ttf"), (dir / "nested" / "Ours.ttf").string());
    EXPECT_EQ(Font::FindSystemFont("NoSuchFont.ttf"), "");
    std::string error;
    EXPECT_EQ(Font::Load((dir / "nested" / "Ours.ttf").string(), 20, &error), nullptr);
    EXPECT_EQ(error, "not a TrueType font");
    // A variable that was not set before is removed, since an empty value is not the same as none.
    if (old)
        setenv("OVERCITY_FONT_DIR", saved.c_str(), 1);
    else
        unsetenv("OVERCITY_FONT_DIR");
    std::filesystem::remove_all(dir);
}

struct AnchorCase {
    TextAnchor anchor;
    // For UpperLeft, 0, 1, -1, 0 says that the block starts at the origin, runs to the right and
    // hangs below it.
    float minX, maxX, minY, maxY;  // -1: below or left of the origin, 0: at it, 1: beyond
};

class TextAnchorTest : public Testing::NullRenderTest,
                       public ::testing::WithParamInterface<AnchorCase> {};

int Side(float v) {
    // Edges within 0.001 of the origin count as on it, which absorbs float rounding in the layout.
    return std::fabs(v) < 1e-3f ? 0 : (v < 0 ? -1 : 1);
}

TEST_P(TextAnchorTest, TheAnchorPutsTheOriginOnThatPartOfTheBlock) {
    if (!Font::Default()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    TextMesh* t = SceneObject::Create("label")->AddComponent<TextMesh>();
    t->Text = "Gas\nstation";
    t->Anchor = GetParam().anchor;
    Bounds b = t->GetBounds();
    EXPECT_EQ(Side(b.Min().x), GetParam().minX);
    EXPECT_EQ(Side(b.Max().x), GetParam().maxX);
    EXPECT_EQ(Side(b.Min().y), GetParam().minY);
    EXPECT_EQ(Side(b.Max().y), GetParam().maxY);
    // Two lines of the default size: about two world units high.
    EXPECT_NEAR(b.Size().y, 2.0f, 0.25f);
    t->FontSize = 20;
    // Asked again with no frame in between, the bounds must already follow the new size; the
    // tolerance doubles along with the height.
    EXPECT_NEAR(t->GetBounds().Size().y, 4.0f, 0.5f);
}

std::string AnchorName(const ::testing::TestParamInfo<AnchorCase>& info) {
    static const char* const anchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
    // Indexed by the enum's value, so the order here must match TextAnchor. The name depends on
    // the anchor alone, and test names must be unique, so each anchor can appear in only one case.
    return anchors[static_cast<int>(info.param.anchor)];
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 1, -1, 0},
                                           AnchorCase{TextAnchor::MiddleCenter, -1, 1, -1, 1},
                                           AnchorCase{TextAnchor::LowerRight, -1, 0, 0, 1},
                                           AnchorCase{TextAnchor::UpperRight, -1, 0, -1, 0}),
                         AnchorName);

}  // namespace
