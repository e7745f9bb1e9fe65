#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Engine {

namespace {

using Value = std::variant<int32_t, std::string>;

class Store {
public:
    ~Store() { Close(); }

    void Open(const std::string& path) {
        Close();
        filePath = path;
        if (TryOpen(path)) return;
        // Only a file that is not a store is moved aside. A store that is busy (another run
        // holds it), on a full disk or behind an I/O error is left as it is: moving it would
        // hide the player's progress behind a fresh store.
        if (IsNotAStore()) {
            MoveAside(path);
            if (TryOpen(path)) return;
        }
        // A store that can't be written (a read-only file, folder or disk, a full disk) is read
        // as it is, and the game goes on with its changes in memory; each save tries to write
        // them again.
        if (CantWrite()) {
            const std::string why = lastError;
            OpenReadOnly(path);
            warnedErrors.insert(why);
            Debug::LogWarning("The preference store " + path + " can't be written (" + why +
                              "); the game goes on and keeps its changes in memory");
            return;
        }
        throw std::runtime_error("Can't open the preference store " + path + ": " + lastError);
    }

    void Close() {
        if (!open) return;
        for (sqlite3_stmt* s : {upsert, remove}) sqlite3_finalize(s);
        upsert = remove = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
        open = readOnly = false;
        entries.clear();
        dirty.clear();
        clearAll = false;
        saveError.clear();
        warnedErrors.clear();
    }

    bool IsOpen() const { return open; }

    void EnsureOpen() {
        if (!open) Open(Prefs::DefaultFilePath());
    }

    std::map<std::string, Value, std::less<>> entries;
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
    std::string filePath;

    // False when the changes could not be written; they stay pending for the next save. A
    // failure is a warning once per cause, not once per save point.
    bool Save(int lockWaitMilliseconds) {
        try {
            EnsureOpen();
            if (dirty.empty() && !clearAll) return true;
            // Another program holding the write lock is waited for only this long: a save
            // point runs on the game thread.
            if (readOnly) ReopenWritable();
            sqlite3_busy_timeout(db, lockWaitMilliseconds);
            WriteChanges();
        } catch (const std::exception& e) {
            saveError = e.what();
            // A store read as unwritable was warned about once at open; its saves fail quietly
            // until one can write.
            if (warnedErrors.insert(saveError).second && !readOnly)
                Debug::LogWarning("Can't save the preference store " + filePath + ": " + saveError +
                                  "; the changes are kept for the next save");
            return false;
        }
        dirty.clear();
        clearAll = false;
        saveError.clear();
        warnedErrors.clear();
        return true;
    }

    // Why the last save failed; empty when it wrote everything.
    std::string saveError;

private:
    // The first open's wait for another run's set-up (two first runs at once).
    static constexpr int OpenWaitMilliseconds = 5000;

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool open = false;
    // Read without write access (db may be null when there was nothing to read): changes stay
    // in memory until a save manages to open the file for writing.
    bool readOnly = false;
    std::string lastError;
    int lastCode = SQLITE_OK;
    // The file is a database, but its table is not the store's (other columns, a view).
    bool wrongShape = false;

    bool IsNotAStore() const {
        const int primary = lastCode & 0xff;
        return wrongShape || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }
    bool CantWrite() const {
        switch (lastCode & 0xff) {
            case SQLITE_READONLY:
            case SQLITE_CANTOPEN:
            case SQLITE_IOERR:
            case SQLITE_FULL:
            case SQLITE_PERM:
                return true;
            default:
                return false;
        }
    }
    // The causes warned about since the last save that wrote everything.
    std::set<std::string> warnedErrors;

    void WriteChanges() {
        Exec("BEGIN IMMEDIATE");
        try {
            if (clearAll) Exec("DELETE FROM kv");
            for (const std::string& key : dirty) {
                auto it = entries.find(key);
                if (it == entries.end()) {
                    sqlite3_reset(remove);
                    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()),
                                      SQLITE_STATIC);
                    Step(remove);
                } else {
                    sqlite3_reset(upsert);
                    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()),
                                      SQLITE_STATIC);
                    if (auto* i = std::get_if<int32_t>(&it->second)) {
                        sqlite3_bind_int(upsert, 2, *i);
                    } else {
                        auto& s = std::get<std::string>(it->second);
                        sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()),
                                          SQLITE_STATIC);
                    }
                    Step(upsert);
                }
            }
            Exec("COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Opens the file for reading and writing and reads every entry.
    bool TryOpen(const std::string& path) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (!OpenWritable(path)) return false;
        try {
            LoadAll();
        } catch (const std::exception& e) {
            Fail(e.what());
            entries.clear();
            return false;
        }
        open = true;
        return true;
    }

    // A handle that can write, with the table made and the statements ready; nothing is read.
    // Another run setting up the same fresh file at the same moment is waited for: some of its
    // locks end a wait at once, so the set-up is tried again until the wait is over.
    bool OpenWritable(const std::string& path) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(OpenWaitMilliseconds);
        for (;;) {
            wrongShape = false;
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) != SQLITE_OK) {
                Fail(db ? sqlite3_errmsg(db) : "out of memory");
                return false;
            }
            // Opening is done once, at start-up: another program's write can be waited for
            // longer.
            sqlite3_busy_timeout(db, 2000);
            try {
                Exec("PRAGMA journal_mode=WAL");
                Exec("PRAGMA synchronous=NORMAL");
                if (!CheckShape())
                    Exec(
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
                Prepare(
                    "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    &upsert);
                Prepare("DELETE FROM kv WHERE key = ?1", &remove);
                return true;
            } catch (const std::exception& e) {
                Fail(e.what());
            }
            const int primary = lastCode & 0xff;
            if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
                std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Reads the store without writing to its file or folder: first as a reader of its write-ahead
    // log, then, where even the log's index can't be made (a read-only folder or disk), as a file
    // nobody changes, unless the log holds saves that way of reading would skip. With nothing to
    // read (no file) the store starts empty, in memory.
    void OpenReadOnly(const std::string& path) {
        std::error_code ec;
        // A file in place of the data folder is a mistake of the set-up, not a read-only disk.
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty() && std::filesystem::exists(parent, ec) &&
            !std::filesystem::is_directory(parent, ec))
            throw std::runtime_error("Can't open the preference store " + path + ": " + lastError);
        const bool exists = std::filesystem::exists(path, ec);
        const auto walSize = std::filesystem::file_size(path + "-wal", ec);
        const bool walHoldsSaves = !ec && walSize > 0;
        open = readOnly = true;
        if (!exists) return;
        for (const char* mode : {"mode=ro", "immutable=1"}) {
            if (std::string(mode) == "immutable=1" && walHoldsSaves) break;
            const std::string uri = "file:" + UriPath(path) + "?" + mode;
            if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                nullptr) != SQLITE_OK) {
                Fail(db ? sqlite3_errmsg(db) : "out of memory");
                continue;
            }
            sqlite3_busy_timeout(db, 2000);
            try {
                if (CheckShape()) LoadAll();
                return;
            } catch (const std::exception& e) {
                Fail(e.what());
            }
        }
        open = readOnly = false;
        entries.clear();
        throw std::runtime_error("Can't open the preference store " + path + ": " + lastError);
    }

    // Before a save of a store opened read-only: a handle that can write, if the file can be
    // written now (space freed, the folder made writable); else the reason, as the save's error.
    void ReopenWritable() {
        sqlite3* reader = db;
        db = nullptr;
        if (!OpenWritable(filePath)) {
            db = reader;
            throw std::runtime_error(lastError);
        }
        if (reader) sqlite3_close(reader);
        readOnly = false;
        // What was read is what the file held; a store that was missing is written whole.
    }

    // Whether the store's table is there; a table of another shape, or a view, under its name
    // makes the file no store of this game's.
    bool CheckShape() {
        sqlite3_stmt* q = nullptr;
        Prepare("SELECT type FROM sqlite_master WHERE name = 'kv'", &q);
        std::string type;
        if (sqlite3_step(q) == SQLITE_ROW)
            type = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        if (type.empty()) return false;
        std::string columns;
        if (type == "table") {
            Prepare("SELECT name, pk FROM pragma_table_info('kv')", &q);
            while (sqlite3_step(q) == SQLITE_ROW)
                columns += std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) +
                           ":" + std::to_string(sqlite3_column_int(q, 1)) + " ";
            sqlite3_finalize(q);
        }
        if (columns != "key:1 value:0 ") {
            wrongShape = true;
            throw std::runtime_error("its table 'kv' is not a table of keys and values");
        }
        return true;
    }

    static std::string UriPath(const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* hex = "0123456789abcdef";
                out += '%';
                out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                out += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                out += c;
            }
        }
        return out;
    }

    // Records why an open failed and lets the handle go.
    void Fail(const std::string& why) {
        lastError = why;
        lastCode = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        for (sqlite3_stmt* s : {upsert, remove}) sqlite3_finalize(s);
        upsert = remove = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    void LoadAll() {
        sqlite3_stmt* q = nullptr;
        Prepare("SELECT key, value FROM kv", &q);
        entries.clear();
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(q, 0)));
            if (sqlite3_column_type(q, 1) == SQLITE_INTEGER) {
                entries[key] = static_cast<int32_t>(sqlite3_column_int64(q, 1));
            } else {
                const unsigned char* t = sqlite3_column_text(q, 1);
                entries[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                           static_cast<size_t>(sqlite3_column_bytes(q, 1)));
            }
        }
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    }

    void MoveAside(const std::string& path) {
        namespace fs = std::filesystem;
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = path + ".unreadable-" + std::to_string(stamp);
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec)
            throw std::runtime_error("The preference store " + path + " is unreadable (" +
                                     lastError + ") and could not be moved aside: " + ec.message());
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
        }
        Debug::LogWarning("The preference store " + path + " is unreadable (" + lastError +
                          "); it was kept as " + aside + " and a fresh store was started");
    }

    void Prepare(const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v2(db, sql, -1, out, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }

    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            throw std::runtime_error(msg);
        }
    }

    void Step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void Prefs::Open(const std::string& filePath) {
    TheStore().Open(filePath);
}
void Prefs::Close() {
    TheStore().Close();
}
bool Prefs::IsOpen() {
    return TheStore().IsOpen();
}
std::string Prefs::FilePath() {
    return TheStore().filePath;
}

std::string Prefs::DefaultFilePath() {
    return (std::filesystem::path(Application::PersistentDataPath()) / "prefs.db").string();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Store& s = TheStore();
    s.EnsureOpen();
    s.entries.insert_or_assign(std::string(key), Value(value));
    s.dirty.emplace(key);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    Store& s = TheStore();
    s.EnsureOpen();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return defaultValue;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    s.EnsureOpen();
    s.entries.insert_or_assign(std::string(key), Value(std::string(value)));
    s.dirty.emplace(key);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = TheStore();
    s.EnsureOpen();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return std::string(defaultValue);
    if (auto* t = std::get_if<std::string>(&it->second)) return *t;
    return std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    s.EnsureOpen();
    return s.entries.find(key) != s.entries.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    s.EnsureOpen();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return;
    s.entries.erase(it);
    s.dirty.emplace(key);
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    s.EnsureOpen();
    s.entries.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool Prefs::Save() {
    Store& s = TheStore();
    return s.Save(s.saveError.empty() ? SaveLockWait : 0);
}

bool Prefs::Save(int lockWaitMilliseconds) {
    return TheStore().Save(lockWaitMilliseconds);
}

std::string Prefs::LastSaveError() {
    return TheStore().saveError;
}

size_t Prefs::Count() {
    Store& s = TheStore();
    s.EnsureOpen();
    return s.entries.size();
}

}  // namespace Engine
