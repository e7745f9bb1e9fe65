// The device services: screen, system information, links, the phone bridge and the thread pool.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "engine/device/PhoneBridge.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/ThreadPool.h"
#include "engine/device/Window.h"
#include "support/Restore.h"
#include "support/ScreenSize.h"

using namespace Engine;

namespace {

TEST(ScreenTest, SizeChangesAreAnnouncedOnceAndNonsenseIsIgnored) {
    // The screen's settings are shared by the whole process, so each one changed here is put back
    // when the test ends.
    Testing::RestoreScreenSize size;
    auto dpi = Testing::Restoring(Screen::Dpi, Screen::SetDpi);
    auto sleep = Testing::Restoring(Screen::SleepTimeout, Screen::SetSleepTimeout);
    Screen::SetSize(1280, 720);
    int calls = 0, w = 0, h = 0;
    Callback<int, int> cb([&](int nw, int nh) {
        ++calls;
        w = nw;
        h = nh;
    });
    // Added after the first SetSize, so the change to 1280 by 720 is not counted. Of the four
    // calls that follow, only the first counts: the second repeats the size and the last two have
    // a side of zero or less.
    Screen::SizeChanged().Add(cb);
    Screen::SetSize(800, 600);
    Screen::SetSize(800, 600);
    Screen::SetSize(0, 600);
    Screen::SetSize(-5, -5);
    // The callback refers to local counters that are gone by the time the saved screen size is
    // restored, so it must be removed before that.
    Screen::SizeChanged().Remove(cb);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(Screen::Width(), 800);
    // A density of 0 is not kept; 96 is reported instead.
    Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
    Screen::SetDpi(480);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 480.0f);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
}

TEST(SystemInfoTest, RealValuesUnlessATestPlaysAnotherDevice) {
    EXPECT_GT(SystemInfo::SystemMemorySize(), 100);
    EXPECT_GE(SystemInfo::ProcessorCount(), 1);
    {
        // 0: the machine's own values again.
        auto memory = Testing::Restoring([] { return 0; }, SystemInfo::OverrideSystemMemorySize);
        auto processors = Testing::Restoring([] { return 0; }, SystemInfo::OverrideProcessorCount);
        SystemInfo::OverrideSystemMemorySize(512);
        SystemInfo::OverrideProcessorCount(2);
        EXPECT_EQ(SystemInfo::SystemMemorySize(), 512);
        EXPECT_EQ(SystemInfo::ProcessorCount(), 2);
    }
    // Shows that the override ended with the block. It also means that a machine reporting 512 or
    // less fails here.
    EXPECT_GT(SystemInfo::SystemMemorySize(), 512);
    EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
}

// One link and whether it should be handed on. The name becomes the suffix of the test's name.
struct UrlCase {
    const char* name;
    const char* url;
    bool opened;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
protected:
    // The opener set in the test refers to a local vector, so it is cleared before another test
    // can call it.
    void TearDown() override { Device::SetUrlOpener({}); }
};

TEST_P(OpenUrlTest, OnlyHttpAndHttpsLinksReachTheBrowser) {
    LogCapture log;
    std::vector<std::string> handed;
    Device::SetUrlOpener([&](const std::string& u) {
        handed.push_back(u);
        return true;
    });
    const UrlCase& c = GetParam();
    EXPECT_EQ(Device::OpenURL(c.url), c.opened);
    EXPECT_EQ(handed.size(), c.opened ? 1u : 0u);
    if (c.opened) {
        // The link is passed on exactly as given; capitals in the scheme and host are accepted but
        // not lowered.
        EXPECT_EQ(handed[0], c.url);
    }
    // A refusal is logged as exactly one error, and an accepted link logs none of these.
    EXPECT_EQ(log.Count(LogLevel::Error, "Refused to open the link"), c.opened ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUrlTest,
    ::testing::Values(UrlCase{"HttpsWithAPath", "https://example.com/privacy", true},
                      UrlCase{"Http", "http://example.com", true},
                      UrlCase{"CapitalsQueryAndFragment", "HTTPS://EXAMPLE.COM/a?b=c#d", true},
                      UrlCase{"AFile", "file:///etc/passwd", false},
                      UrlCase{"Javascript", "javascript:alert(1)", false},
                      UrlCase{"Ftp", "ftp://example.com", false},
                      UrlCase{"NoHost", "https://", false},
                      UrlCase{"NoHostBeforeThePath", "https:///path", false},
                      UrlCase{"ABlank", "https://example.com/a b", false},
                      UrlCase{"ALineBreak", "https://example.com/\n--help", false},
                      UrlCase{"AnOptionFirst", "--help https://example.com", false},
                      UrlCase{"Empty", "", false}, UrlCase{"NoScheme", "example.com", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenUrlHeadlessTest, AHeadlessRunOnlyLogsTheLink) {
    LogCapture log;
    auto headless = Testing::Restoring(Application::IsHeadless, Application::SetHeadless);
    Application::SetHeadless(true);
    // The result is true although nothing opens, so callers in a headless run go the same way as
    // after a successful hand-over.
    EXPECT_TRUE(Device::OpenURL("https://example.com"));
    EXPECT_EQ(log.Count("not opened in a headless run: https://example.com"), 1);
}

// The link reaches the launcher as one argument: shell characters in it stay text.
TEST(OpenUrlLaunchTest, TheLauncherGetsTheLinkAsItsOnlyArgument) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("overcity-url-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string()
               << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    bool handed = false;
    // The semicolon, ampersand, pipe, $(...) and backquotes would each act as syntax if a shell
    // parsed the link. ${IFS} takes the place of a blank, since a link with a real blank is
    // refused before it gets to the launcher.
    const std::string url = "https://example.com/a;touch${IFS}x&b=$(id)|`id`";
    {
        auto path = Testing::Restoring([&] { return oldPath; },
                                       [](const std::string& p) { setenv("PATH", p.c_str(), 1); });
        auto headless = Testing::Restoring(Application::IsHeadless, Application::SetHeadless);
        // The folder goes first so that its xdg-open is the one found. The old path stays behind
        // it because the script still needs mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
        Application::SetHeadless(false);
        handed = Device::OpenURL(url);
    }
    ASSERT_TRUE(handed);
    // The launcher runs as a process of its own and may finish after OpenURL returns, so this
    // waits for its file, for about 2 seconds at most.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(dir / "x"));
    fs::remove_all(dir);
}

// With a launcher that gives up (no browser) or none at all, the link is reported as failed,
// once, to be told on screen.
TEST(OpenUrlLaunchTest, ALauncherThatGivesUpOrIsMissingIsReportedOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("overcity-nobrowser-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "xdg-open");
        script
            << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const bool was = Application::IsHeadless();
    // Runs on every way out of the test, a failed assertion included, so later tests get the old
    // path and mode back and the folder is removed.
    struct Restore {
        std::string path;
        bool headless;
        fs::path dir;
        ~Restore() {
            setenv("PATH", path.c_str(), 1);
            Application::SetHeadless(headless);
            fs::remove_all(dir);
        }
    } restore{oldPath, was, dir};
    Application::SetHeadless(false);
    // Taking the list empties it, so links left by earlier tests are not counted here.
    Device::TakeFailedLinks();
    LogCapture log;

    // This folder is the whole path, so no real launcher can be found. The script manages with
    // what the shell has built in.
    setenv("PATH", dir.c_str(), 1);
    // True means only that the launcher was started. That it gave up is learned later, which is
    // why the loop below polls for up to about 3 seconds.
    EXPECT_TRUE(Device::OpenURL("https://example.com/gives-up")) << "handed on";
    std::vector<std::string> failed;
    for (int i = 0; i < 300 && failed.empty(); ++i) {
        failed = Device::TakeFailedLinks();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(failed, std::vector<std::string>{"https://example.com/gives-up"});
    EXPECT_EQ(log.Count(LogLevel::Error, "no web browser answered"), 1);
    EXPECT_TRUE(Device::TakeFailedLinks().empty()) << "told once";

    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    // A missing launcher is known at once: the call itself returns false, and the link is on the
    // failed list without any waiting.
    EXPECT_FALSE(Device::OpenURL("https://example.com/none"));
    EXPECT_EQ(Device::TakeFailedLinks(), std::vector<std::string>{"https://example.com/none"});
    EXPECT_EQ(log.Count(LogLevel::Error, "xdg-open is not installed"), 1);
}

// A windowed run shows why it can't go on in a message box (a stand-in here); a headless run
// has no one to show it to.
TEST(ErrorBoxTest, AWindowedRunShowsTheFailureAndAHeadlessOneDoesNot) {
    std::vector<std::string> shown;
    Device::SetErrorBox([&](const std::string& title, const std::string& message) {
        shown.push_back(title + ": " + message);
    });
    const bool was = Application::IsHeadless();
    // Also clears the error box, whose lambda refers to shown. It is declared after that vector
    // and so runs before the vector is destroyed.
    struct Restore {
        bool headless;
        ~Restore() {
            Application::SetHeadless(headless);
            Device::SetErrorBox({});
        }
    } restore{was};
    Application::SetHeadless(false);
    EXPECT_TRUE(Device::ShowErrorBox("Can't open the preference store"));
    Application::SetHeadless(true);
    EXPECT_FALSE(Device::ShowErrorBox("Can't open the preference store"));
    // A single entry proves that the headless call did not reach the box, beyond returning false.
    EXPECT_EQ(shown, std::vector<std::string>{"Overcity: Can't open the preference store"});
}

TEST(PhoneBridgeTest, AnswersAsLevel26UnlessSetAndCountsMovesToTheBack) {
    // The bridge's level and count outlive a test, so they are reset at the start as well as at
    // the end.
    PhoneBridge::ResetForTests();
    EXPECT_EQ(PhoneBridge::ApiLevel(), 26);
    PhoneBridge::SetApiLevel(25);
    EXPECT_EQ(PhoneBridge::ApiLevel(), 25);
    ASSERT_EQ(Window::Main(), nullptr);  // no window: nothing to minimise, still counted
    PhoneBridge::MoveTaskToBack();
    PhoneBridge::MoveTaskToBack();
    EXPECT_EQ(PhoneBridge::MoveTaskToBackCount(), 2);
    PhoneBridge::ResetForTests();
    EXPECT_EQ(PhoneBridge::ApiLevel(), 26);
    EXPECT_EQ(PhoneBridge::MoveTaskToBackCount(), 0);
}

TEST(ThreadPoolTest, RunsEveryTaskOnItsWorkersAndWaitsForAll) {
    ThreadPool pool(3);
    EXPECT_EQ(pool.WorkerCount(), 3);
    std::atomic<int> done{0};
    std::vector<std::future<int>> results;
    for (int i = 0; i < 50; ++i)
        results.push_back(pool.Submit([i, &done] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++done;
            return i * i;
        }));
    // done is declared after the pool and is destroyed before it, so no task may still be running
    // when the test returns.
    pool.WaitAll();
    EXPECT_EQ(done.load(), 50);
    EXPECT_EQ(pool.Pending(), 0u);
    // Each future belongs to its own task, so the squares come back in the order of submission
    // whatever order the workers finished in.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(results[static_cast<size_t>(i)].get(), i * i);
}

// What waits on a result may count on the pool being idle once it has it.
TEST(ThreadPoolTest, ATaskWithItsResultOutIsNoLongerPending) {
    ThreadPool pool(4);
    // The moment between delivering a result and leaving the pending count is very short, so it is
    // tried 4000 times, twice a round, with tasks with and without a value. The assertions stop at
    // the first round that fails.
    for (int i = 0; i < 2000; ++i) {
        pool.Submit([] {}).get();
        ASSERT_EQ(pool.Pending(), 0u) << "round " << i;
        EXPECT_EQ(pool.Submit([i] { return i; }).get(), i);
        ASSERT_EQ(pool.Pending(), 0u) << "round " << i;
    }
}

TEST(ThreadPoolTest, ExceptionsReachTheFutureAndTheWorkerGoesOn) {
    // With a single worker, the second task can only run if the same thread outlives the first
    // one's exception, which get() rethrows here.
    ThreadPool pool(1);
    auto bad = pool.Submit([]() -> int { throw std::runtime_error("task broke"); });
    auto good = pool.Submit([] { return 7; });
    EXPECT_THROW(bad.get(), std::runtime_error);
    EXPECT_EQ(good.get(), 7);
}

TEST(ThreadPoolTest, DroppedFuturesStillRunBeforeThePoolIsGone) {
    // Declared outside the block so that it outlives the pool, whose destructor has to finish the
    // queued tasks. Twenty tasks of at least 500 microseconds on two workers take 5 ms or more, so
    // some are normally still waiting when the block ends.
    std::atomic<int> done{0};
    {
        ThreadPool pool(2);
        for (int i = 0; i < 20; ++i)
            (void)pool.Submit([&done] {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                ++done;
            });
    }
    EXPECT_EQ(done.load(), 20);
}

TEST(WindowTest, AHeadlessWindowOpensNothing) {
    WindowSettings s;
    s.Headless = true;
    Window w(s);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(w.IsHeadless());
    // Being closed is not a failure here: the window reports no error, and it does not become the
    // main window.
    EXPECT_TRUE(w.Error().empty());
    EXPECT_EQ(Window::Main(), nullptr);
    w.Present();  // harmless
}

// Opening the window makes it the main one and passes its size to the screen. It is declared after
// the saved size, so it is destroyed before that size is put back.
TEST(WindowTest, AnOffscreenWindowHasAContextAndSetsTheScreenSize) {
    Testing::RestoreScreenSize size;
    WindowSettings s;
    s.Width = 200;
    s.Height = 150;
    s.Offscreen = true;
    Window w(s);
    ASSERT_TRUE(w.IsOpen()) << w.Error();
    EXPECT_TRUE(w.IsOffscreen());
    EXPECT_EQ(Window::Main(), &w);
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 150);
    EXPECT_EQ(w.DrawableWidth(), 200);
    EXPECT_FALSE(w.VSync());  // nothing to wait for offscreen
}

}  // namespace
