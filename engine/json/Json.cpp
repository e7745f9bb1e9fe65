#include "engine/json/Json.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace Engine::Json {

namespace {

// Where the parser is, as the field names of JsonReader's messages ("levels[0].renderScale"),
// followed through the parser's events so that an error can name the field it stopped in.
class FieldTracker {
public:
    bool OnEvent(JsonValue::parse_event_t event, const JsonValue& parsed) {
        using Event = JsonValue::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                StartElement(true);
                frames.push_back({event == Event::array_start});
                break;
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                if (!frames.empty()) frames.back().open = false;
                break;
            case Event::key:
                frames.back().key = parsed.get<std::string>();
                break;
            case Event::value:
                StartElement(false);
                break;
        }
        return true;
    }

    std::string Field() const {
        std::string path;
        for (const Frame& f : frames) {
            if (f.array) {
                path += "[" + std::to_string(f.open ? f.started - 1 : f.started) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty()) path += ".";
                path += f.key;
            }
        }
        return path;
    }

private:
    struct Frame {
        bool array = false;
        std::string key;
        size_t started = 0;  // elements of an array begun so far
        bool open = false;   // the last one begun is a container still being read
    };

    void StartElement(bool container) {
        if (frames.empty() || !frames.back().array) return;
        ++frames.back().started;
        frames.back().open = container;
    }

    std::vector<Frame> frames;
};

// The library's message without its "[json.exception.kind.N] " tag.
std::string Reason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0) {
        const size_t end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    return what;
}

}  // namespace

JsonValue Parse(std::string_view text, std::string_view sourceName) {
    FieldTracker tracker;
    try {
        return JsonValue::parse(text.begin(), text.end(),
                                [&](int, JsonValue::parse_event_t event, JsonValue& parsed) {
                                    return tracker.OnEvent(event, parsed);
                                });
    } catch (const nlohmann::json::exception& e) {
        // Every error of the library, a number too large for a double as much as a syntax
        // error, is the file's fault.
        const std::string field = tracker.Field();
        const char* why = e.id >= 400 && e.id < 500 ? "is out of range: " : "is not valid JSON: ";
        throw DataError(std::string(sourceName) + ": field '" +
                        (field.empty() ? std::string("(root)") : field) + "' " + why + Reason(e));
    }
}

std::string ReadTextFile(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw DataError(path + ": is a folder, not a file");
    auto tooLarge = [&](const std::string& size) {
        return DataError(path + ": is " + size + " bytes, more than the limit of " +
                         std::to_string(maxBytes) + " for this file");
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": can't be opened");
    // The size told by the disk is checked first; reading stops at the limit as well, for a
    // file that grows or a pipe that tells no size.
    const auto told = std::filesystem::file_size(path, ec);
    if (!ec && told > maxBytes) throw tooLarge(std::to_string(told));
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount());
        if (text.size() + n > maxBytes) throw tooLarge("over " + std::to_string(maxBytes));
        text.append(buffer, n);
    }
    if (in.bad()) throw DataError(path + ": can't be read");
    return text;
}

JsonValue LoadFile(const std::string& path, size_t maxBytes) {
    return Parse(ReadTextFile(path, maxBytes), path);
}

std::string Dump(const JsonValue& value, int indent) {
    return value.dump(indent);
}

}  // namespace Engine::Json
