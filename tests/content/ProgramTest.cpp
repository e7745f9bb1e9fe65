// The built program run as a user runs it: a screenshot of the engine showcase drawn with no
// display at all, checked against where the scene's camera puts its objects; and headless runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "support/ReadOnlyMount.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the program (the built one, or another copy of it) with the given arguments; the
// environment is ours without any display, plus the extra entries.
RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                     const fs::path& dir, std::string binary = OVERCITY_BINARY) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    argv.push_back(binary.data());
    std::vector<std::string> owned = args;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    fs::path out = dir / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    RunResult r;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        r.output = std::string("can't start the program: ") + std::strerror(rc);
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("overcity-program-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Colour tests of a picture's pixel.
bool Reddish(const stbi_uc* p) {
    return p[0] > 120 && p[1] < 80 && p[2] < 80;
}
bool Greenish(const stbi_uc* p) {
    return p[1] > 100 && p[0] < 80 && p[2] < 80;
}
bool Bluish(const stbi_uc* p) {
    return p[2] > 120 && p[0] < 80 && p[1] < 110;
}
bool Yellowish(const stbi_uc* p) {
    return p[0] > 150 && p[1] > 130 && p[2] < 80;
}
bool Magenta(const stbi_uc* p) {
    return p[0] > 120 && p[2] > 120 && p[1] < 90;
}

// An object of the scene (a path of names from a root) and the colour it must show.
struct Probe {
    const char* path;
    bool (*matches)(const stbi_uc* px);
};

struct Environment {
    const char* name;
    std::vector<std::string> entries;
    friend void PrintTo(const Environment& e, std::ostream* os) { *os << e.name; }
};

// Runs the program to take a screenshot of the scene after the given frames, builds the same
// scene here headless for as many frames, and checks that each probed object shows its colour
// where the scene's camera puts it; sky above, ground below.
void ExpectObjectsOnScreen(const fs::path& dir, const std::string& scene, int frames,
                           const std::vector<Probe>& probes, const std::vector<std::string>& env) {
    fs::path shot = dir / "shot.png";
    RunResult run =
        RunProgram({"--scene", scene, "--frames", std::to_string(frames), "--screenshot",
                    shot.string(), "--data-dir", (dir / "data").string()},
                   env, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot written"), std::string::npos) << run.output;
    int w = 0, h = 0, n = 0;
    stbi_uc* img = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr) << "no picture at " << shot;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    // Headless runs step the same fixed frames, so moving objects stand where they stood.
    Engine::Screen::SetSize(1280, 720);
    Content::RegisterAll();
    Engine::World world;
    Content::InstallSystems(world, true);
    Engine::SceneManager::LoadScene(scene);
    world.RunFrames(frames);
    Engine::Camera* cam = Engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.path);
        Engine::SceneObject* o = Engine::SceneObject::Find(probe.path);
        ASSERT_NE(o, nullptr);
        Engine::Vector3 s = cam->WorldToScreenPoint(o->GetTransform().Position());
        int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);  // rows from the top
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        const stbi_uc* p = img + (static_cast<size_t>(y) * w + x) * 4;
        EXPECT_TRUE(probe.matches(p)) << "pixel " << x << "," << y << " is " << int(p[0]) << " "
                                      << int(p[1]) << " " << int(p[2]);
    }
    const stbi_uc* sky = img + (static_cast<size_t>(8) * w + 40) * 4;
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_GT(sky[2], 150);
    const stbi_uc* ground = img + (static_cast<size_t>(h - 30) * w + w / 2) * 4;
    EXPECT_GT(ground[1], ground[2]);
    stbi_image_free(img);
}

class ShowcaseScreenshot : public ProgramTest, public ::testing::WithParamInterface<Environment> {};

TEST_P(ShowcaseScreenshot, ShowsTheLitBoxesAndTheCapsuleWithNoDisplay) {
    ExpectObjectsOnScreen(dir, "EngineShowcase", 60,
                          {{"RedBox", Reddish},
                           {"GreenBox", Greenish},
                           {"BlueBox", Bluish},
                           {"YellowBox", Yellowish},
                           {"Capsule", Magenta}},
                          GetParam().entries);
}

// With the offscreen driver asked for, and with no video setting at all.
INSTANTIATE_TEST_SUITE_P(Environments, ShowcaseScreenshot,
                         ::testing::Values(Environment{"OffscreenDriver",
                                                       {"SDL_VIDEODRIVER=offscreen"}},
                                           Environment{"NoVideoSetting", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ragdoll has fallen off the crates, the walker has walked round the wall to its mark, and
// the wheeled box stands on its wheels.
TEST_F(ProgramTest, PhysicsShowcaseShowsTheRagdollTheWheeledBoxAndTheWalker) {
    ExpectObjectsOnScreen(dir, "PhysicsShowcase", 200,
                          {{"Ragdoll/metarig/hips/spine/chest", Reddish},
                           {"WheeledBox/Chassis", Yellowish},
                           {"Walker/metarig/hips/spine/chest", Bluish}},
                          {"SDL_VIDEODRIVER=offscreen"});
}

struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    friend void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }
};

class BadCommandLines : public ProgramTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLines, AreRefusedWithAMessageAndExitCode2) {
    RunResult run = RunProgram(GetParam().args, {}, dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--fly"}, "unknown option '--fly'"},
        BadCommandLine{"MissingValue", {"--frames"}, "--frames needs a value"},
        BadCommandLine{"ZeroFrames", {"--frames", "0"}, "whole number above 0"},
        BadCommandLine{"WordForSeconds", {"--seconds", "soon"}, "not 'soon'"},
        BadCommandLine{"SecondsBeyondAnyRun", {"--seconds", "1e10"}, "too large"},
        BadCommandLine{"FramesBeyondAnyCount",
                       {"--frames", "99999999999"},
                       "--frames 99999999999 is too large"},
        BadCommandLine{"SeedBeyondAnyNumber", {"--seed=99999999999999999999999"}, "too large"},
        BadCommandLine{
            "ScreenshotNotAPng", {"--screenshot", "shot.jpg"}, "must end in .png, not 'shot.jpg'"},
        BadCommandLine{"ValueForAFlag", {"--headless=yes"}, "--headless takes no value"},
        BadCommandLine{"UnknownOptionWithAValue", {"--fly=high"}, "unknown option '--fly=high'"},
        BadCommandLine{"EmptyContentFolder", {"--content-dir="}, "--content-dir needs a folder"},
        BadCommandLine{"SecondsBelowAFrame", {"--seconds", "1e-9"}, "not '1e-9'"},
        BadCommandLine{"NegativeSeed", {"--seed", "-3"}, "not '-3'"},
        BadCommandLine{
            "UnknownScene", {"--headless", "--scene", "Moon"}, "there is no scene named 'Moon'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, HeadlessRunsStepFixedFramesAndDrawNothing) {
    fs::path shot = dir / "never.png";
    RunResult run =
        RunProgram({"--headless", "--scene", "EngineShowcase", "--frames", "30", "--screenshot",
                    shot.string(), "--data-dir", (dir / "data").string()},
                   {}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("overcity: 30 frames, 0.50 s of game time, scene \"EngineShowcase\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--screenshot is ignored"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

// Another run holding the saved data: this one stops with a clear message and leaves the data
// as it is, never starting over on a fresh store.
TEST_F(ProgramTest, ABusyStoreStopsTheRunAndKeepsTheSavedData) {
    const fs::path data = dir / "busy";
    fs::create_directories(data);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=WAL; PRAGMA locking_mode=EXCLUSIVE; "
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID; "
                           "INSERT INTO kv VALUES('kept', 1); BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    RunResult run =
        RunProgram({"--headless", "--frames", "5", "--data-dir", data.string()}, {}, dir);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Can't open the preference store"), std::string::npos) << run.output;
    for (auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos) << e.path();
}

TEST_F(ProgramTest, AnOptionsValueMayFollowAnEqualsSign) {
    RunResult run = RunProgram({"--headless", "--scene=EngineShowcase", "--frames=12", "--seed=7",
                                "--data-dir=" + (dir / "data").string()},
                               {}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("overcity: 12 frames, 0.20 s of game time, scene \"EngineShowcase\""),
              std::string::npos)
        << run.output;
}

// The program reads its content from beside itself, installed (bin/ and share/overcity/) or
// as built (share/overcity/ in its own folder), or from --content-dir; without any it stops
// with a message that says where it looked.
class ContentFolderTest : public ProgramTest {
protected:
    // A copy of the program at the path, with the shipped data files at the content folder
    // (none for an empty path).
    std::string Place(const fs::path& program, const fs::path& content) {
        fs::create_directories(program.parent_path());
        std::error_code ec;
        fs::create_hard_link(OVERCITY_BINARY, program, ec);
        if (ec) fs::copy_file(OVERCITY_BINARY, program);
        if (!content.empty()) {
            fs::create_directories(content);
            fs::copy(Content::DataDir(), content / "data", fs::copy_options::recursive);
        }
        return program.string();
    }
    RunResult Run(const std::string& program, std::vector<std::string> args = {}) {
        args.insert(args.begin(), {"--headless", "--scene", "Menu", "--frames", "20", "--data-dir",
                                   (dir / "data").string()});
        return RunProgram(args, {}, dir, program);
    }
    static bool Clean(const RunResult& r) {
        return r.exitCode == 0 && r.output.find("0 warnings, 0 errors") != std::string::npos;
    }
};

TEST_F(ContentFolderTest, AnInstalledOrMovedProgramFindsTheContentBesideIt) {
    const std::string installed =
        Place(dir / "prefix" / "bin" / "overcity", dir / "prefix" / "share" / "overcity");
    RunResult run = Run(installed);
    EXPECT_TRUE(Clean(run)) << run.output;
    const std::string built = Place(dir / "copy" / "overcity", dir / "copy" / "share" / "overcity");
    run = Run(built);
    EXPECT_TRUE(Clean(run)) << run.output;
}

TEST_F(ContentFolderTest, ContentDirPointsElsewhereAndAMissingFolderStopsTheRun) {
    const std::string lone = Place(dir / "lone" / "overcity", {});
    RunResult run = Run(lone);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("can't find the game's content"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((dir / "lone" / "share" / "overcity").string()), std::string::npos)
        << "says where it looked: " << run.output;
    EXPECT_NE(run.output.find("--content-dir"), std::string::npos) << run.output;

    // A modded copy is read: its broken menu settings are reported.
    const fs::path mod = dir / "mod";
    Place(dir / "unused" / "overcity", mod);
    std::ofstream(mod / "data" / "menu.json") << "{ \"links\": 3 }";
    run = Run(lone, {"--content-dir", mod.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("menu.json"), std::string::npos) << run.output;

    run = Run(lone, {"--content-dir", (dir / "nowhere").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("holds no game content"), std::string::npos) << run.output;
}

// A windowed run whose saved data can't be opened stops with exit code 1 and says why (in a
// message box too, when there is a display to show it on).
TEST_F(ProgramTest, AWindowedRunThatCantOpenItsSavedDataStopsWithTheReason) {
    const fs::path file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    RunResult run = RunProgram({"--frames", "5", "--data-dir", file.string()},
                               {"SDL_VIDEODRIVER=offscreen"}, dir);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("overcity: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("overcity: 5 frames"), std::string::npos) << "it did not run";
}

// Every entry of the store file as another program reads it, "key=value" each.
std::vector<std::string> StoredEntries(sqlite3* db) {
    std::vector<std::string> rows;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    sqlite3_finalize(q);
    return rows;
}

// Another program holds the store's write lock for the whole run: the game plays on, warns
// once, reports at exit that its last changes could not be saved and ends with exit code 1, and
// the file keeps every value saved before.
TEST_F(ProgramTest, ALockedStoreEndsTheRunWithExitCode1AndKeepsEveryEarlierValue) {
    const fs::path data = dir / "locked";
    const std::string file = (data / "prefs.db").string();
    RunResult first = RunProgram(
        {"--headless", "--scene", "Game", "--frames", "30", "--data-dir", data.string()}, {}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE kv SET value = '{\"$content\":1234,\"$type\":\"System.Int32\"}' "
                           "WHERE key = 'v1_3_MoneyPlayerInfo'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::vector<std::string> before = StoredEntries(other);
    ASSERT_GT(before.size(), 5u);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    RunResult run = RunProgram(
        {"--headless", "--scene", "Game", "--frames", "120", "--data-dir", data.string()}, {}, dir);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("overcity: 120 frames"), std::string::npos) << run.output;
    const std::string warning = "Can't save the preference store " + file + ": database is locked";
    const size_t at = run.output.find(warning);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(warning, at + 1), std::string::npos) << "warned once: " << run.output;
    EXPECT_NE(run.output.find("the saved data could not be written to " + file), std::string::npos)
        << run.output;
    EXPECT_EQ(StoredEntries(other), before);
    sqlite3_close(other);
}

// The saved data on a read-only mount (which stops root's writes too): the game starts, plays
// with the values it read, warns once, and ends with exit code 1 only because its last save
// can't be written; the store keeps every value.
TEST_F(ProgramTest, AGameOnAReadOnlyMountPlaysWithItsSavedValuesAndKeepsThem) {
    const fs::path data = dir / "readonly";
    const std::string file = (data / "prefs.db").string();
    RunResult first = RunProgram(
        {"--headless", "--scene", "Game", "--frames", "30", "--data-dir", data.string()}, {}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    const std::vector<std::string> before = StoredEntries(other);
    sqlite3_close(other);
    ASSERT_GT(before.size(), 5u);

    RunResult run;
    const auto child =
        Testing::RunOnMount(data.string(), Testing::MountKind::ReadOnly, [&](const auto& report) {
            run = RunProgram(
                {"--headless", "--scene", "Game", "--frames", "120", "--data-dir", data.string()},
                {}, dir);
            report(run.output);
            return run.exitCode;
        });
    if (child.skipped) GTEST_SKIP() << "no mount namespace: " << child.message;
    const std::string& output = child.message;
    EXPECT_NE(output.find("overcity: 120 frames"), std::string::npos) << output;
    const std::string warning = "The preference store " + file + " can't be written";
    const size_t at = output.find(warning);
    EXPECT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(warning, at + 1), std::string::npos) << "warned once: " << output;
    EXPECT_EQ(output.find("Can't save the preference store"), std::string::npos) << output;
    if (child.exitCode != 0) {
        EXPECT_EQ(child.exitCode, 1) << output;
        EXPECT_NE(output.find("the saved data could not be written to " + file), std::string::npos)
            << output;
    }
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(StoredEntries(other), before);
    sqlite3_close(other);
}

}  // namespace
