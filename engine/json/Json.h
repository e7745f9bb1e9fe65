// JSON text in and out. Headers see only the forward declarations; sources that read fields
// include JsonReader.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

using JsonValue = nlohmann::json;

// A data file or text that could not be used, with where and why in the message.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Json {
// The size a data file may have when its reader names none; far above any file of the game.
inline constexpr size_t DefaultMaxFileBytes = size_t{1} << 20;

// Parses text; every error of the JSON library (bad syntax, a number too large for a double)
// becomes a DataError naming the source and the field the parser stopped in.
JsonValue Parse(std::string_view text, std::string_view sourceName = "text");
// Reads and parses a file of at most maxBytes; errors name the file. A folder in its place is
// refused as such, a larger file before it is read.
JsonValue LoadFile(const std::string& path, size_t maxBytes = DefaultMaxFileBytes);
// Compact text, or indented by the given number of spaces.
std::string Dump(const JsonValue& value, int indent = -1);
// The whole file as text; a DataError when it can't be read or holds more than maxBytes.
std::string ReadTextFile(const std::string& path, size_t maxBytes = DefaultMaxFileBytes);
}  // namespace Json

}  // namespace Engine
