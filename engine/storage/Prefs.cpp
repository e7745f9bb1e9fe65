#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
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
        const int primary = lastCode & 0xff;
        if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)
            throw std::runtime_error("Can't open the preference store " + path + ": " + lastError);
        MoveAside(path);
        if (!TryOpen(path))
            throw std::runtime_error("Can't open the preference store " + path + ": " + lastError);
    }

    void Close() {
        if (!db) return;
        for (sqlite3_stmt* s : {upsert, remove}) sqlite3_finalize(s);
        upsert = remove = nullptr;
        sqlite3_close(db);
        db = nullptr;
        entries.clear();
        dirty.clear();
        clearAll = false;
        saveError.clear();
        warnedErrors.clear();
    }

    bool IsOpen() const { return db != nullptr; }

    void EnsureOpen() {
        if (!db) Open(Prefs::DefaultFilePath());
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
            sqlite3_busy_timeout(db, lockWaitMilliseconds);
            WriteChanges();
        } catch (const std::exception& e) {
            saveError = e.what();
            if (warnedErrors.insert(saveError).second)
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
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string lastError;
    int lastCode = SQLITE_OK;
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

    bool TryOpen(const std::string& path) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            lastError = db ? sqlite3_errmsg(db) : "out of memory";
            lastCode = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
            if (db) sqlite3_close(db);
            db = nullptr;
            return false;
        }
        // Opening is done once, at start-up: another program's write can be waited for longer.
        sqlite3_busy_timeout(db, 2000);
        try {
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=NORMAL");
            Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID");
            Prepare(
                "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                &upsert);
            Prepare("DELETE FROM kv WHERE key = ?1", &remove);
            LoadAll();
        } catch (const std::exception& e) {
            lastError = e.what();
            lastCode = sqlite3_extended_errcode(db);
            for (sqlite3_stmt* s : {upsert, remove}) sqlite3_finalize(s);
            upsert = remove = nullptr;
            sqlite3_close(db);
            db = nullptr;
            entries.clear();
            return false;
        }
        return true;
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
