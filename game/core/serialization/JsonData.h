// A parsed JSON value of the stored format: 64-bit integers apart from doubles, members in text
// order, and the bare words Infinity, -Infinity and NaN that the format writes for such numbers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::GlobalComponent {

// Raised for a text that is empty or not JSON.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonData {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Double, String, Array, Object };
    using Member = std::pair<std::string, JsonData>;

    // Deeper nesting than this is refused: stored texts are outside input.
    static constexpr int MaxDepth = 256;

    JsonData() = default;

    // Whole-text parse, white space allowed around tokens; anything else raises JsonParseError.
    static JsonData Parse(std::string_view text);

    Type GetType() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    bool IsBoolean() const { return type == Type::Boolean; }
    bool IsInteger() const { return type == Type::Integer; }
    bool IsDouble() const { return type == Type::Double; }
    bool IsNumber() const { return type == Type::Integer || type == Type::Double; }
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }

    bool AsBoolean() const { return boolean; }
    int64_t AsInteger() const { return integer; }
    double AsDouble() const { return number; }
    const std::string& AsString() const { return text; }
    const std::vector<JsonData>& AsArray() const { return items; }
    const std::vector<Member>& AsObject() const { return members; }

    // The member of an object with that name, or null (also for non-objects).
    const JsonData* Find(std::string_view name) const;

private:
    friend class JsonParser;
    Type type = Type::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0.0;
    std::string text;
    std::vector<JsonData> items;
    std::vector<Member> members;
};

}  // namespace Game::GlobalComponent
