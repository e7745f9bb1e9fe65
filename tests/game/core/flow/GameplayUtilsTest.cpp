/*
 * Checks pausing and screenshots through GameplayUtils. The pause cases drive the global time
 * scale and read the sound mutes after each step. The naming cases use fixed calendar times and a
 * scratch folder, so their results do not depend on the clock. The last case takes real
 * screenshots and reads the size back out of the returned path.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "game/core/flow/GameplayUtils.h"
#include "support/ScreenSize.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;

namespace {

class GameplayUtilsTest : public Testing::SoundWorldTest {};

TEST_F(GameplayUtilsTest, PauseStopsTimeAndMutesGameSoundsAndResumeRestoresTheScaleBefore) {
    struct Case {
        const char* what;
        float before;
        int pauses;
        float resumed;
    };
    const Case cases[] = {
        {"one pause", 1.0f, 1, 1.0f},
        {"two pauses keep the scale from before the first", 0.5f, 2, 0.5f},
        {"slow motion comes back", 0.25f, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.before);
        // The second pause meets a scale that is already 0; if it stored that, the resume would
        // give 0 instead of 0.5.
        for (int i = 0; i < c.pauses; ++i) {
            GameplayUtils::PauseGame();
            EXPECT_TRUE(GameplayUtils::OnPause());
            EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
            EXPECT_TRUE(Sounds().GameSoundMuted());
        }
        EXPECT_FALSE(Sounds().MusicMuted()) << "the pause leaves the music alone";
        // One resume ends the pause however many times it was asked for.
        GameplayUtils::ResumeGame();
        EXPECT_FALSE(GameplayUtils::OnPause());
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.resumed);
        EXPECT_FALSE(Sounds().GameSoundMuted());
    }
}

std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ScreenshotNameTest, SizeAndTwelveHourTimeMakeTheName) {
    struct Case {
        int width, height;
        std::tm time;
        const char* expected;
    };
    // The hour has no morning or afternoon mark: 15:04:05 becomes 030405, while 0:30 and 12:30
    // both become 123000. The year keeps two digits, so 2000 gives 00.
    const Case cases[] = {
        {2560, 1440, At(2025, 3, 9, 15, 4, 5), "screen-2560x1440-250309-030405.png"},
        {1280, 720, At(2031, 12, 31, 0, 30, 0), "screen-1280x720-311231-123000.png"},
        {1280, 720, At(2031, 12, 31, 12, 30, 0), "screen-1280x720-311231-123000.png"},
        {640, 360, At(2000, 1, 2, 23, 59, 59), "screen-640x360-000102-115959.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameplayUtils::ScreenshotName(c.width, c.height, c.time), c.expected);
}

// Half past midnight and half past noon share a name: the later shot gets a number instead of
// replacing the earlier one.
TEST(ScreenshotNameTest, ANameInUseGetsTheNextNumberAndNothingIsOverwritten) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(Application::PersistentDataPath()) / "screenshot-names";
    // Files left by an earlier run would take the names expected below and shift the numbers.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string name = "screen-1280x720-311231-123000.png";
    std::set<std::string> handedOut;
    const std::string expected[] = {name, "screen-1280x720-311231-123000-1.png",
                                    "screen-1280x720-311231-123000-2.png"};
    for (const std::string& e : expected) {
        const std::string path = GameplayUtils::FreeScreenshotPath(dir.string(), name);
        EXPECT_EQ(path, (dir / e).string());
        EXPECT_TRUE(handedOut.insert(path).second);
        // The file must exist before the next request, as it would after a real shot.
        std::ofstream(path) << "shot";
    }
    // A file already there from an earlier run is not replaced either.
    std::ofstream(dir / "screen-1-old.png") << "old";
    // The number goes at the end of the stem, before the extension, even when the stem already
    // holds a number.
    EXPECT_EQ(GameplayUtils::FreeScreenshotPath(dir.string(), "screen-1-old.png"),
              (dir / "screen-1-old-1.png").string());
    // Two shots asked for in one frame, before either file is written, differ too.
    const std::string a = GameplayUtils::FreeScreenshotPath(dir.string(), "same.png");
    // No same.png is on disk yet, so a check of the folder alone would give the same path twice.
    const std::string b = GameplayUtils::FreeScreenshotPath(dir.string(), "same.png");
    EXPECT_NE(a, b);
}

TEST_F(GameplayUtilsTest, AScreenshotGoesToTheDataFolderAtTheSuperSize) {
    Testing::RestoreScreenSize screen;
    Screen::SetSize(1280, 720);
    // Beyond 8 times the capture writes 8 times the screen, and the name says so.
    for (auto [superSize, size] :
         {std::pair{0, "1280x720-"}, std::pair{2, "2560x1440-"}, std::pair{12, "10240x5760-"}}) {
        // Super size 0 counts as 1, and 12 is held to 8: 1280 x 8 = 10240 and 720 x 8 = 5760.
        const std::string path = GameplayUtils::PerformScreenshot(superSize);
        const std::string folder = Application::PersistentDataPath() + "/screen-";
        EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
        // The dash that ends the size stops a longer number from matching. The time after it
        // depends on the clock and is not compared.
        EXPECT_EQ(path.compare(folder.size(), std::string_view(size).size(), size), 0) << path;
        EXPECT_EQ(log.Count("Screenshot saved to location: " + path), 1);
    }
}

}  // namespace
