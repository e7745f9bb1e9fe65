// The preference store: integer and text entries by key, kept in one SQLite file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Changes are held in memory until Save, which writes them in one transaction: a crash at any
// moment keeps every saved entry whole. Reads see unsaved changes. Game thread only.
class Prefs {
public:
    // Opens (or creates) the store file. A file that is not a readable store (not a database,
    // or its table of another shape) is moved aside with a warning and a fresh store is started.
    // A store that can't be written (a read-only file, folder or disk, a full disk) is read as it
    // is, with one warning: the changes stay in memory and each save tries again. Throws only
    // when the store can't be read at all (another run holds it). Done on first use with the
    // default file "prefs.db" in the persistent data folder.
    static void Open(const std::string& filePath);
    static void Close();
    static bool IsOpen();
    static std::string FilePath();
    static std::string DefaultFilePath();

    static void SetInt(std::string_view key, int32_t value);
    // The stored integer, or the default when the key is missing or holds text.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    // The stored text, or the default when the key is missing or holds an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // How long a save waits for another program's write lock. [Units: milliseconds]
    static constexpr int SaveLockWait = 100;
    // Writes every change since the last save to disk. False when it could not (a read-only
    // or full disk, another program holding the lock): the changes stay pending and the next
    // save tries again, and the first failure of each cause is a warning naming the file.
    // Waits SaveLockWait for a lock, and not at all while saves keep failing, so that a lock
    // held for long stalls one save point, not every one.
    static bool Save();
    // The same, waiting up to the given time for a lock.
    static bool Save(int lockWaitMilliseconds);
    // Why the last save failed, or empty when it wrote everything.
    static std::string LastSaveError();
    // Number of entries, for tools and tests.
    static size_t Count();
};

}  // namespace Engine
