#include "engine/json/Json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine::Json {

JsonValue Parse(std::string_view text, std::string_view sourceName) {
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(std::string(sourceName) + ": " + e.what());
    }
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path + ": can't be opened");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw DataError(path + ": can't be read");
    return ss.str();
}

JsonValue LoadFile(const std::string& path) { return Parse(ReadTextFile(path), path); }

std::string Dump(const JsonValue& value, int indent) { return value.dump(indent); }

}  // namespace Engine::Json
