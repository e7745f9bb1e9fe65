// Screenshots: scaling, the PNG written, and runs that draw nothing.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Per process: another run of the same tests may be going on.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(ScreenCaptureTest, ScalingKeepsCornersAndMultipliesTheSize) {
    // Red, green / blue, white.
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    for (int factor : {1, 2, 3}) {
        std::vector<uint8_t> out = ScreenCapture::Scale(px, 2, 2, factor);
        int w = 2 * factor;
        // The source is square, so one side is enough: factor 3 gives 6 x 6 pixels of 4 bytes, 144
        // in all.
        ASSERT_EQ(out.size(), static_cast<size_t>(w * w * 4));
        // The corners are held to a threshold, not an exact value, so a filter that blends
        // neighbours passes as long as each corner stays close to its colour. For the last pixel
        // at factor 2 the index is (4 * 4 - 1) * 4 + 1 = 61, its green byte, which is 0 in the red
        // and blue source pixels.
        EXPECT_GT(out[0], 200);                                         // top left stays red
        EXPECT_GT(out[(static_cast<size_t>(w) * w - 1) * 4 + 1], 200);  // bottom right white
    }
}

TEST(ScreenCaptureTest, APendingShotIsWrittenAtItsSizeFactorWithOpaquePixels) {
    std::string path = TempPath("overcity-capture-test.png");
    std::filesystem::remove(path);
    std::vector<uint8_t> frame(4 * 3 * 4, 0);  // 4 x 3, transparent black
    // Sets the red byte of each pixel and leaves alpha at 0, so the opaque alpha read back below
    // can't have come from the frame.
    for (size_t i = 0; i < frame.size(); i += 4) frame[i] = 200;
    bool written = false;
    // The path must come back exactly as it was asked for, not only the success flag.
    Callback<const std::string&, bool> cb(
        [&](const std::string& p, bool ok) { written = ok && p == path; });
    ScreenCapture::Written().Add(cb);
    ScreenCapture::CaptureScreenshot(path, 2);
    // The request only waits here. CompletePending does the writing, and the test calls it
    // directly with pixels of its own.
    EXPECT_EQ(ScreenCapture::PendingCount(), 1);
    ScreenCapture::CompletePending(frame.data(), 4, 3);
    ScreenCapture::Written().Remove(cb);
    EXPECT_TRUE(written);
    EXPECT_EQ(ScreenCapture::PendingCount(), 0);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, so img[3] also
    // reads 255 for a file stored without alpha.
    stbi_uc* img = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(img[0], 200);
    EXPECT_EQ(img[3], 255);
    stbi_image_free(img);
    std::filesystem::remove(path);
}

TEST(ScreenCaptureTest, SizeFactorsOutOfRangeAreBroughtIn) {
    LogCapture log;
    std::string path = TempPath("overcity-capture-factor.png");
    const uint8_t px[4] = {1, 2, 3, 4};
    struct Case {
        int asked, side;
    };
    // The frame is 1 x 1, so the side of the picture is the factor really used: 0 and -2 become 1,
    // and 9 becomes 8.
    for (Case c : {Case{0, 1}, Case{-2, 1}, Case{9, 8}}) {
        ScreenCapture::CaptureScreenshot(path, c.asked);
        ScreenCapture::CompletePending(px, 1, 1);
        int w = 0, h = 0, n = 0;
        ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &n));
        EXPECT_EQ(w, c.side) << c.asked;
    }
    // Only the 9 is warned about in these words; the factors below 1 are raised without this
    // message.
    EXPECT_EQ(log.Count(LogLevel::Warning, "more than 8"), 1);
    std::filesystem::remove(path);
}

TEST(ScreenCaptureTest, FailuresAreReportedNotClaimed) {
    LogCapture log;
    bool ok = true;
    Callback<const std::string&, bool> cb([&](const std::string&, bool result) { ok = result; });
    ScreenCapture::Written().Add(cb);
    const uint8_t px[4] = {1, 2, 3, 4};
    // A folder that is not there, and a full disk: the file opens but its bytes never land.
    for (const char* path : {"/nonexistent-folder/shot.png", "/dev/full"}) {
        // Set again for each path, or the failure of the first would stand in for a missing report
        // on the second.
        ok = true;
        ScreenCapture::CaptureScreenshot(path);
        ScreenCapture::CompletePending(px, 1, 1);
        EXPECT_FALSE(ok) << path;
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("Can't write the screenshot ") + path), 1)
            << path;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // written in place, not replaced
    ok = true;
    ScreenCapture::CaptureScreenshot(TempPath("never.png"));
    // A null frame still settles the request: the listener hears false, and the log gets a
    // warning, where a failed write gets an error.
    ScreenCapture::CompletePending(nullptr, 0, 0);  // nothing drawn
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.Count(LogLevel::Warning, "nothing is drawn"), 1);
    // The callback writes to a local variable, so it has to come off the list before the test
    // returns.
    ScreenCapture::Written().Remove(cb);
}

}  // namespace
