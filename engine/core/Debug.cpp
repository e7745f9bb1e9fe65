/*
 * Formats indexed messages and delivers log lines. A line goes through Debug::Write, which counts
 * it, prints it to stderr if the console settings let it, then calls the sinks in the order they
 * were added. LogCapture registers such a sink and keeps its own list and lock. The sinks and
 * console settings are shared by the whole program behind one mutex, while the counts are atomics
 * outside it.
 */
#include "engine/core/Debug.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Engine {

// Scans left to right, testing doubled braces before placeholders. For "{{{0}}}" and the argument
// a, the first two braces give {, then {0} gives a, and the last two give }, so the result is {a}.
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = pattern.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto res = std::from_chars(inner.data(), inner.data() + inner.size(), index);
                // The whole text between the braces must be a number. {0:x}, {} and an index past
                // the arguments fail here; the brace is then copied as ordinary text and the scan
                // goes on behind it.
                if (res.ec == std::errc() && res.ptr == inner.data() + inner.size() &&
                    !inner.empty() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
    // One slot for each LogLevel, indexed by its value; a new level needs a wider array.
    std::array<std::atomic<int>, 4> counts{};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Exception:
            return "exception: ";
    }
    return "";
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    s.counts[static_cast<int>(level)]++;
    LogEntry entry{level, std::string(message)};
    // The sinks are copied under the lock and called after it is released. The mutex is not
    // recursive, so a sink that itself logs or adds a sink would otherwise lock up.
    std::vector<Sink> sinks;
    bool console;
    LogLevel consoleLevel;
    {
        std::lock_guard lock(s.mutex);
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        console = s.consoleEnabled;
        consoleLevel = s.consoleLevel;
    }
    if (console && static_cast<int>(level) >= static_cast<int>(consoleLevel)) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& sink : sinks) sink(entry);
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogLevel::Exception, message);
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Debug::SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = minimum;
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Debug::Count(LogLevel level) {
    return State().counts[static_cast<int>(level)].load();
}

namespace {
// A trap with no debugger to catch it would end the program.
[[maybe_unused]] bool DebuggerAttached() {
    // The line sought holds TracerPid: and a process id, 0 when nothing traces. That label is 10
    // characters long, hence the offset. If the file can't be opened, the answer is no.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
    return false;
}
#ifdef NDEBUG
bool debugBuild = false;
#else
bool debugBuild = true;
#endif
}  // namespace

void Debug::Break() {
#ifndef NDEBUG
    if (DebuggerAttached()) std::raise(SIGTRAP);
#endif
}

bool Debug::IsDebugBuild() {
    return debugBuild;
}
// Changes what IsDebugBuild reports; Break does not follow it, being compiled in or out by NDEBUG.
void Debug::SetDebugBuild(bool debug) {
    debugBuild = debug;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the destructor has to remove it.
    sinkId = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

// Counts lines, not occurrences: a line with the text twice adds 1, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace Engine
