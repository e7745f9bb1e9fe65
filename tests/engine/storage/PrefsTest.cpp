#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    fs::path dir;
    std::string file;
    void SetUp() override {
        dir = fs::path(Application::PersistentDataPath()) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.db").string();
        Prefs::Open(file);
    }
    void TearDown() override { Prefs::Close(); }
    void Reopen() {
        Prefs::Close();
        Prefs::Open(file);
    }
};

TEST_F(PrefsTest, EntriesKeepTheirKindAndSurviveAReopenOnlyWhenSaved) {
    Prefs::SetInt("count", -42);
    Prefs::SetString("name", std::string("caf\xc3\xa9\0x", 7));
    EXPECT_EQ(Prefs::GetInt("count"), -42);
    EXPECT_EQ(Prefs::GetString("count", "none"), "none") << "an integer is not a text";
    EXPECT_EQ(Prefs::GetInt("name", 5), 5) << "a text is not an integer";
    Prefs::Save();
    Prefs::SetInt("unsaved", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("count"), -42);
    EXPECT_EQ(Prefs::GetString("name"), std::string("caf\xc3\xa9\0x", 7));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, DeleteAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "three");
    Prefs::Save();
    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Save();
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    Prefs::SetInt("d", 4);  // written after the wipe, so it stays
    Prefs::Save();
    Reopen();
    EXPECT_EQ(Prefs::Count(), 1u);
    EXPECT_EQ(Prefs::GetInt("d"), 4);
}

TEST_F(PrefsTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    Prefs::Close();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919) & 0xff));
    }
    LogCapture log;
    Prefs::Open(file);
    EXPECT_EQ(Prefs::Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unreadable"), 1);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("prefs.db.unreadable-") == 0) ++aside;
    EXPECT_EQ(aside, 1) << "the bad file is kept, not deleted";
    Prefs::SetInt("fresh", 1);
    Prefs::Save();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

// A store that another run holds is readable, only busy: opening it fails with a clear error
// and leaves the file, and its saved entries, where they are.
TEST_F(PrefsTest, ABusyStoreIsNeitherMovedAsideNorReplaced) {
    Prefs::SetInt("progress", 7);
    Prefs::Save();
    Prefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    try {
        Prefs::Open(file);
        ADD_FAILURE() << "a busy store opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Can't open the preference store"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning, "unreadable"), 0);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("prefs.db.unreadable-"), std::string::npos);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("progress"), 7);
}

// A child process saves numbered entries as fast as it can and is killed at a random moment.
// Every entry it reported as saved must be there, whole. The counter's key sorts before the
// entries' keys, so it is written first within a save: only a save that is one transaction
// never leaves a counter ahead of its entry.
TEST_F(PrefsTest, KilledWriterNeverLosesOrTearsASavedEntry) {
    Prefs::Close();
    std::mt19937 rng(12345);
    int totalChecked = 0;
    for (int round = 0; round < 8; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipefd[0]);
            Prefs::Open(file);
            int start = Prefs::GetInt("a_next", 0);
            for (int i = start;; ++i) {
                std::string value(200 + (i % 50), static_cast<char>('a' + i % 26));
                Prefs::SetString("entry" + std::to_string(i), value);
                Prefs::SetInt("a_next", i + 1);
                Prefs::Save();
                // Only now is it saved: tell the parent.
                if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(pipefd[1]);
        usleep(5000 + rng() % 40000);
        kill(pid, SIGKILL);
        int lastSaved = -1, v;
        while (read(pipefd[0], &v, sizeof v) == sizeof v) lastSaved = v;
        close(pipefd[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Prefs::Open(file);
        int next = Prefs::GetInt("a_next", 0);
        EXPECT_GE(next, lastSaved + 1) << "round " << round;
        for (int i = 0; i < next; ++i) {
            std::string expected(200 + (i % 50), static_cast<char>('a' + i % 26));
            ASSERT_EQ(Prefs::GetString("entry" + std::to_string(i)), expected)
                << "entry " << i << " in round " << round;
            ++totalChecked;
        }
        Prefs::Close();
    }
    EXPECT_GT(totalChecked, 0);
}

}  // namespace
