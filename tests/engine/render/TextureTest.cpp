// Textures from picture files, sprites cut from them, and the pool of temporary targets.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"

using namespace Engine;

namespace {

// Checks pixel contents through GetPixel, where (0, 0) is the bottom left, although picture files
// store their top row first. Files are made by the tests themselves in the temporary folder, under
// names that begin with the process id, so parallel runs don't disturb each other. Changes to a
// texture are followed through Version(), which has to move whenever pixels are edited or copied
// in. The last test works on the shared pool of render targets, where a released target is handed
// out again.
std::filesystem::path Temp(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

TEST(TextureTest, PngFilesLoadWithTheirBottomRowFirst) {
    // 2 x 2, rows from the top: red, green / blue, white.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto path = Temp("texture.png");
    // The final 8 is the length of a row in bytes, 2 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
    std::string error;
    auto tex = Texture2D::LoadFromFile(path.string(), &error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->Width(), 2);
    EXPECT_EQ(tex->Height(), 2);
    // Without the flip these two corners would read red and white, so both checks would notice it.
    EXPECT_EQ(tex->GetPixel(0, 0), Color::Blue());   // bottom left
    EXPECT_EQ(tex->GetPixel(1, 1), Color::Green());  // top right
    std::filesystem::remove(path);
}

TEST(TextureTest, FilesThatAreNotPicturesAreRefusedWithAReason) {
    auto path = Temp("not-a-picture.png");
    std::ofstream(path) << "hello";
    for (const std::string& p : {path.string(), Temp("missing.png").string()}) {
        // A fresh string each round, so the reason given for the first file can't pass for the
        // second.
        std::string error;
        EXPECT_EQ(Texture2D::LoadFromFile(p, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove(path);
}

TEST(TextureTest, EditsChangeTheVersionTheRendererUploadsBy) {
    Texture2D t(4, 4);
    uint64_t v = t.Version();
    t.SetPixel(1, 1, Color::Red());
    EXPECT_GT(t.Version(), v);
    EXPECT_EQ(t.GetPixel(1, 1), Color::Red());
    t.SetPixel(9, 9, Color::Red());  // outside: ignored
    Texture2D alpha(2, 2, TextureFormat::Alpha8);
    alpha.SetPixel(0, 0, {0, 0, 0, 0.5f});
    // A byte can't hold 0.5 exactly: 127 gives 0.498 and 128 gives 0.502, both within the
    // tolerance.
    EXPECT_NEAR(alpha.GetPixel(0, 0).a, 0.5f, 0.01f);
    // One byte per pixel: 2 x 2 takes 4 bytes, where RGBA would take 16.
    EXPECT_EQ(alpha.Data().size(), 4u);
}

TEST(TextureTest, SpritesCoverTheirRectOfTheTexture) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto s = Sprite::Create(tex, Rect(16, 8, 32, 16), {0.5f, 0.0f}, 16.0f);
    // The rect is 32 x 16 pixels at 16 pixels per unit, hence 2 x 1 units.
    EXPECT_EQ(s->Size(), Vector2(2, 1));
    // The last two values are the far corner, not a size: (16 + 32) / 64 and (8 + 16) / 32 are
    // both 0.75.
    EXPECT_EQ(s->UvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
}

// A block of a source, as sprites are cut from an atlas: wherever it lies and whatever the
// formats, every pixel is the source's pixel at the same place (edges repeat outside).
struct CopyCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    TextureFormat from;
    int x, y;
};

class TextureCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(TextureCopyTest, ABlockCopiesTheSourcesPixels) {
    const CopyCase& c = GetParam();
    Texture2D atlas(8, 6, c.from);
    // Every pixel gets a colour of its own, so a block copied from the wrong place shows. The
    // largest values, 210, 200 and 245, fit a byte, and alpha stays between 110 and 255. Since y
    // is below 20, alpha alone also differs from pixel to pixel, which the alpha-only case relies
    // on.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            atlas.SetPixel(x, y, Color::FromBytes(30 * x, 40 * y, 7 * x * y, 255 - 20 * x - y));
    Texture2D cut(3, 2);
    const uint64_t before = cut.Version();
    cut.CopyPixels(atlas, c.x, c.y);
    EXPECT_NE(cut.Version(), before) << "the renderer uploads the new pixels";
    // The expected value is read with the same coordinates, even outside the atlas. From (6, 5)
    // the block reaches column 8 and row 6, while the atlas ends at column 7 and row 5, so the
    // copy and GetPixel must treat the edge alike.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(cut.GetPixel(x, y), atlas.GetPixel(c.x + x, c.y + y)) << x << "," << y;
}

// The block is 3 x 2, so from (5, 4) it ends exactly on the last pixel, (7, 5).
INSTANTIATE_TEST_SUITE_P(Cases, TextureCopyTest,
                         ::testing::Values(CopyCase{"Inside", TextureFormat::RGBA32, 4, 3},
                                           CopyCase{"AtTheTopRightCorner", TextureFormat::RGBA32, 5,
                                                    4},
                                           CopyCase{"PastTheEdge", TextureFormat::RGBA32, 6, 5},
                                           CopyCase{"FromAlphaOnly", TextureFormat::Alpha8, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureTest, TemporaryTargetsOfTheSameSizeAreReused) {
    auto a = RenderTexture::GetTemporary(64, 32);
    // Kept only to compare addresses; it is never followed.
    RenderTexture* raw = a.get();
    RenderTexture::ReleaseTemporary(a);
    a.reset();
    auto b = RenderTexture::GetTemporary(64, 32);
    EXPECT_EQ(b.get(), raw);
    // b is still in use, so the pool must supply another target although the size matches.
    auto c = RenderTexture::GetTemporary(64, 32);
    EXPECT_NE(c.get(), raw);
    auto d = RenderTexture::GetTemporary(32, 32);
    EXPECT_EQ(d->Width(), 32);
}

}  // namespace
