// Textures from picture files, sprites cut from them, and the pool of temporary targets.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"

using namespace Engine;

namespace {

std::filesystem::path Temp(const char* name) {
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

TEST(TextureTest, PngFilesLoadWithTheirBottomRowFirst) {
    // 2 x 2, rows from the top: red, green / blue, white.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto path = Temp("texture.png");
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
    std::string error;
    auto tex = Texture2D::LoadFromFile(path.string(), &error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->Width(), 2);
    EXPECT_EQ(tex->Height(), 2);
    EXPECT_EQ(tex->GetPixel(0, 0), Color::Blue());   // bottom left
    EXPECT_EQ(tex->GetPixel(1, 1), Color::Green());  // top right
    std::filesystem::remove(path);
}

TEST(TextureTest, FilesThatAreNotPicturesAreRefusedWithAReason) {
    auto path = Temp("not-a-picture.png");
    std::ofstream(path) << "hello";
    for (const std::string& p : {path.string(), Temp("missing.png").string()}) {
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
    EXPECT_NEAR(alpha.GetPixel(0, 0).a, 0.5f, 0.01f);
    EXPECT_EQ(alpha.Data().size(), 4u);
}

TEST(TextureTest, SpritesCoverTheirRectOfTheTexture) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto s = Sprite::Create(tex, Rect(16, 8, 32, 16), {0.5f, 0.0f}, 16.0f);
    EXPECT_EQ(s->Size(), Vector2(2, 1));
    EXPECT_EQ(s->UvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
}

TEST(TextureTest, TemporaryTargetsOfTheSameSizeAreReused) {
    auto a = RenderTexture::GetTemporary(64, 32);
    RenderTexture* raw = a.get();
    RenderTexture::ReleaseTemporary(a);
    a.reset();
    auto b = RenderTexture::GetTemporary(64, 32);
    EXPECT_EQ(b.get(), raw);
    auto c = RenderTexture::GetTemporary(64, 32);
    EXPECT_NE(c.get(), raw);
    auto d = RenderTexture::GetTemporary(32, 32);
    EXPECT_EQ(d->Width(), 32);
}

}  // namespace
