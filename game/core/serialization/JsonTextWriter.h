// Compact JSON text in the stored format: numbers, escapes and member separators exactly as the
// profile keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::GlobalComponent {

class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(std::string_view name);

    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    void Single(float value);
    void Double(double value);
    void String(std::string_view value);

    std::string& Text() { return out; }
    size_t Position() const { return out.size(); }

    // A double: up to 15 significant digits in invariant notation (more only when 15 would not
    // read back as the same number), ".0" appended when the text has no '.', 'e' or 'E';
    // Infinity, -Infinity and NaN as bare words.
    static void AppendDouble(std::string& out, double value);
    // A single: its shortest decimal that reads back as the same single, written as a double;
    // the single's extremes, infinities and NaN are widened as they are.
    static void AppendSingle(std::string& out, float value);
    // Quoted text; code points above 127 as \uXXXX (lower-case hex, UTF-16 units), the quote and
    // backslash escaped, bell, backspace, form feed, line feed, return, tab and NUL as \a \b \f
    // \n \r \t \0. Bytes that are not UTF-8 go as \udc80..\udcff so that they read back as
    // themselves.
    static void AppendString(std::string& out, std::string_view value);
    static void AppendInteger(std::string& out, int64_t value);

private:
    void BeforeValue();

    std::string& out;
    bool needComma = false;
};

}  // namespace Game::GlobalComponent
