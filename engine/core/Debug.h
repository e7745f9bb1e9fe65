// The debug log: lines with a level, fanned out to sinks (console, capture for tests).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void LogFormat(std::string_view pattern, const Args&... args) {
        Log(Format(pattern, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view pattern, const Args&... args) {
        LogWarning(Format(pattern, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view pattern, const Args&... args) {
        LogError(Format(pattern, args...));
    }

    // Sinks are identified by the id returned here.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Console output: off silences the default sink (tests keep captures only).
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);

    // Counts since start, by level, for the end-of-run summary.
    static int Count(LogLevel level);

    // Stops in an attached debugger in development builds; nothing without one, nothing in
    // release builds.
    static void Break();

    // Whether this is a debug build (one without NDEBUG): debug drawings and tools show. Tests
    // may play either kind.
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debug);
};

// Records every log line while alive; tests read what the game wrote.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Lines whose message contains the text, at the level (any level when omitted).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    int sinkId = -1;
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

}  // namespace Engine
