#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "support/ReadOnlyMount.h"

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

// The value of an integer entry as another program reads it, or -1 when there is none.
int ReadInt(sqlite3* db, const char* key) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
    sqlite3_finalize(q);
    return value;
}

// Another program holding the store's write lock: saves fail with one warning, nothing is lost
// in memory or on disk, and the first save after the lock is gone writes everything.
TEST_F(PrefsTest, ASaveBlockedByAnotherProgramsLockIsKeptForTheNextSave) {
    Prefs::SetInt("progress", 7);
    ASSERT_TRUE(Prefs::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    Prefs::SetInt("progress", 8);
    Prefs::SetString("name", "hero");
    EXPECT_FALSE(Prefs::Save());
    Prefs::SetInt("later", 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save(20));
    EXPECT_EQ(Prefs::LastSaveError(), "database is locked");
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Can't save the preference store " + file + ": database is locked"),
              1)
        << "one warning for the cause, not one per save";
    EXPECT_EQ(Prefs::GetInt("progress"), 8) << "the game goes on with its own changes";
    EXPECT_EQ(ReadInt(other, "progress"), 7) << "the file keeps the last saved value";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::LastSaveError(), "");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("progress"), 8);
    EXPECT_EQ(Prefs::GetString("name"), "hero");
    EXPECT_EQ(Prefs::GetInt("later"), 1);
}

// A store file the game may read but not write (its file mode, a read-only disk): the game goes
// on with what it read, one warning says why saves fail, and the file keeps its data.
TEST_F(PrefsTest, AReadOnlyStoreFileGoesOnWithAWarningAndKeepsItsData) {
    Prefs::SetInt("progress", 7);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readOnly);
    struct Writable {
        std::string file;
        ~Writable() { fs::permissions(file, fs::perms::owner_write, fs::perm_options::add); }
    } writable{file};
    if (::access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user writes read-only files all the same (root ignores file modes)";

    LogCapture log;
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("progress"), 7);
    Prefs::SetInt("progress", 9);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can't save the preference store " + file + ": "), 1);
    EXPECT_NE(Prefs::LastSaveError().find("readonly"), std::string::npos) << Prefs::LastSaveError();
    EXPECT_EQ(Prefs::GetInt("progress"), 9);
    Prefs::Close();
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("progress"), 7);
}

// A file that is a database but whose table "kv" is not the store's: moved aside like any other
// unreadable store, and a fresh store starts.
TEST_F(PrefsTest, AStoreWhoseTableIsNotTheStoresIsMovedAside) {
    const char* shapes[] = {
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra NOT NULL)",
        "CREATE TABLE kv(key TEXT, value)",
        "CREATE TABLE other(a, b); CREATE VIEW kv AS SELECT a AS key, b AS value FROM other",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        Prefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, shape, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        LogCapture log;
        ASSERT_NO_THROW(Prefs::Open(file));
        EXPECT_EQ(log.Count(LogLevel::Warning, "unreadable"), 1);
        EXPECT_EQ(Prefs::Count(), 0u);
        Prefs::SetInt("fresh", 1);
        EXPECT_TRUE(Prefs::Save());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    }
}

// Two first runs started at the same moment on an empty data folder both open the store: the
// one that sets the fresh file up second waits for the first.
TEST_F(PrefsTest, TwoFirstRunsAtOnceBothOpenTheStore) {
    Prefs::Close();
    for (int pair = 0; pair < 10; ++pair) {
        SCOPED_TRACE(pair);
        fs::remove_all(dir);
        fs::create_directories(dir);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t runs[2];
        for (int i = 0; i < 2; ++i) {
            runs[i] = fork();
            ASSERT_GE(runs[i], 0);
            if (runs[i] == 0) {
                close(go[1]);
                char c;
                (void)!read(go[0], &c, 1);  // both start when the pipe closes
                try {
                    Prefs::Open(file);
                    Prefs::SetInt("run" + std::to_string(i), 1);
                    _exit(Prefs::Save() ? 0 : 2);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "run %d: %s\n", i, e.what());
                    _exit(1);
                }
            }
        }
        close(go[0]);
        close(go[1]);
        for (pid_t run : runs) {
            int status = 0;
            waitpid(run, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        Prefs::Open(file);
        EXPECT_EQ(Prefs::GetInt("run0"), 1);
        EXPECT_EQ(Prefs::GetInt("run1"), 1);
        Prefs::Close();
    }
}

// A store on a read-only mount, in a read-only folder or on a full disk: the game reads what it
// holds, goes on with its changes in memory after one warning, and the file keeps its data. The
// mount stops root's writes too.
TEST_F(PrefsTest, AReadOnlyOrFullDiskStoreIsReadAndItsChangesKeptInMemory) {
    Prefs::SetInt("progress", 7);
    Prefs::SetString("name", "hero");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    std::string image;
    {
        std::ifstream in(file, std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(image.empty());
    const std::string folder = dir.string();

    struct Case {
        const char* what;
        Testing::MountKind kind;
        bool withStore;
    };
    const Case cases[] = {
        {"a read-only mount with a store", Testing::MountKind::ReadOnly, true},
        {"a read-only mount with no store yet", Testing::MountKind::ReadOnly, false},
        {"a full disk with a store", Testing::MountKind::FullDisk, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.withStore) fs::remove(file);
        const auto result = Testing::RunOnMount(
            folder, c.kind,
            [&](const auto& report) {
                LogCapture log;
                try {
                    Prefs::Open(file);
                } catch (const std::exception& e) {
                    report(std::string("open failed: ") + e.what());
                    return 1;
                }
                const int expected = c.withStore ? 7 : 0;
                if (Prefs::GetInt("progress") != expected ||
                    Prefs::GetString("name") != (c.withStore ? "hero" : "")) {
                    report("the stored values were not read");
                    return 1;
                }
                Prefs::SetInt("progress", 9);
                const bool saved = Prefs::Save() || Prefs::Save();
                if (saved) {
                    report("a save reported success");
                    return 1;
                }
                if (Prefs::GetInt("progress") != 9) {
                    report("the change in memory was lost");
                    return 1;
                }
                const int warnings = log.Count(LogLevel::Warning, file);
                if (warnings != 1) {
                    report("warnings: " + std::to_string(warnings));
                    return 1;
                }
                Prefs::Close();
                return 0;
            },
            [&](const std::string& on) {
                std::ofstream(on + "/prefs.db", std::ios::binary) << image;
            });
        if (result.skipped) GTEST_SKIP() << "no mount namespace: " << result.message;
        EXPECT_EQ(result.exitCode, 0) << result.message;
        if (c.withStore && c.kind == Testing::MountKind::ReadOnly) {
            Prefs::Open(file);
            EXPECT_EQ(Prefs::GetInt("progress"), 7) << "the file keeps its data";
            Prefs::Close();
        }
    }
}

}  // namespace
