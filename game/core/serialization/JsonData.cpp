/*
 * Turns a text into a JsonData tree by recursive descent in a single forward pass. ParseValue
 * picks a branch by the next character, and the object and array branches call it again one level
 * deeper. All steps share one read position, and any failure throws JsonParseError with that
 * offset, so a caller gets a whole tree or none. Beyond plain JSON it accepts the escapes \a and
 * \0, the non-finite number words, and lone surrogates that stand for raw bytes.
 */
#include "game/core/serialization/JsonData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace Game::GlobalComponent {

namespace {

// Encodes one code point in one to four bytes: the lead byte holds the length and the top bits,
// each following byte six more bits. 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Holds only a view, so the parsed text must outlive the parser; the resulting values own copies
// of their strings. pos is the next unread character and never passes the end of the text.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text(text) {}

    JsonData ParseDocument() {
        SkipSpace();
        if (pos == text.size()) Fail("empty text");
        JsonData value = ParseValue(0);
        SkipSpace();
        if (pos != text.size()) Fail("unexpected text after the value");
        return value;
    }

private:
    std::string_view text;
    size_t pos = 0;

    [[noreturn]] void Fail(const char* why) const {
        throw JsonParseError(std::string("Not JSON at offset ") + std::to_string(pos) + ": " + why);
    }

    void SkipSpace() {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
    }

    // Matches a prefix, not a whole word: for "nullx" it takes "null", and the caller then fails
    // on the x. Near the end substr returns a shorter piece, which simply does not match.
    bool Consume(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    void Expect(char c) {
        SkipSpace();
        if (pos >= text.size() || text[pos] != c) Fail("unexpected character");
        ++pos;
    }

    JsonData ParseValue(int depth) {
        // Bounds the recursion and with it the call stack. The outermost value has depth 0, so a
        // value inside 256 containers is still read and one inside 257 is refused.
        if (depth > JsonData::MaxDepth) Fail("nested too deeply");
        SkipSpace();
        if (pos >= text.size()) Fail("unexpected end");
        JsonData v;
        char c = text[pos];
        if (c == '{') {
            ParseObject(v, depth);
        } else if (c == '[') {
            ParseArray(v, depth);
        } else if (c == '"') {
            v.type = JsonData::Type::String;
            v.text = ParseString();
        } else if (Consume("true")) {
            v.type = JsonData::Type::Boolean;
            v.boolean = true;
        } else if (Consume("false")) {
            // boolean keeps its default false here, just as the null branch below leaves the value
            // in its default Null state.
            v.type = JsonData::Type::Boolean;
        } else if (Consume("null")) {
        } else {
            // Anything unrecognised also ends here; ParseNumber reports it when it finds no digit.
            ParseNumber(v);
        }
        return v;
    }

    void ParseObject(JsonData& v, int depth) {
        v.type = JsonData::Type::Object;
        ++pos;
        SkipSpace();
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            return;
        }
        for (;;) {
            SkipSpace();
            if (pos >= text.size() || text[pos] != '"') Fail("expected a member name");
            std::string name = ParseString();
            Expect(':');
            JsonData value = ParseValue(depth + 1);
            v.members.emplace_back(std::move(name), std::move(value));
            SkipSpace();
            if (pos >= text.size()) Fail("unexpected end");
            // After a comma the loop demands another name, so {"a":1,} is refused.
            if (text[pos] == ',') {
                ++pos;
            } else if (text[pos] == '}') {
                ++pos;
                break;
            } else {
                Fail("expected ',' or '}'");
            }
        }
        // A repeated member would leave it open which one counts ("$type" above all).
        const auto& ms = v.members;
        // Up to 16 members are compared pairwise, at most 120 comparisons and no allocation;
        // larger objects use a hash set to avoid quadratic time. The set holds views into the
        // member names, which is valid because members no longer grows at this point.
        if (ms.size() <= 16) {
            for (size_t i = 1; i < ms.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (ms[i].first == ms[j].first) Fail("repeated member name");
        } else {
            std::unordered_set<std::string_view> seen;
            for (const auto& m : ms)
                if (!seen.insert(m.first).second) Fail("repeated member name");
        }
    }

    void ParseArray(JsonData& v, int depth) {
        v.type = JsonData::Type::Array;
        ++pos;
        SkipSpace();
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            return;
        }
        for (;;) {
            v.items.push_back(ParseValue(depth + 1));
            SkipSpace();
            if (pos >= text.size()) Fail("unexpected end");
            // A comma must be followed by another value: in [1,] ParseValue meets the bracket and
            // fails.
            if (text[pos] == ',') {
                ++pos;
            } else if (text[pos] == ']') {
                ++pos;
                break;
            } else {
                Fail("expected ',' or ']'");
            }
        }
    }

    uint32_t ParseHex4() {
        if (pos + 4 > text.size()) Fail("short \\u escape");
        uint32_t value = 0;
        auto res = std::from_chars(text.data() + pos, text.data() + pos + 4, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end
        // pointer is checked too: "12G4" would otherwise pass as 0x12.
        if (res.ec != std::errc() || res.ptr != text.data() + pos + 4) Fail("bad \\u escape");
        pos += 4;
        return value;
    }

    std::string ParseString() {
        ++pos;  // opening quote
        std::string out;
        for (;;) {
            if (pos >= text.size()) Fail("unterminated text");
            char c = text[pos++];
            if (c == '"') return out;
            if (c != '\\') {
                // Unescaped bytes are copied as they are, including line breaks and UTF-8
                // sequences, with no check of their validity.
                out += c;
                continue;
            }
            if (pos >= text.size()) Fail("unterminated escape");
            char e = text[pos++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '0':
                    out += '\0';
                    break;
                case 'u':
                    ParseUnicodeEscape(out);
                    break;
                default:
                    Fail("unknown escape");
            }
        }
    }

    void ParseUnicodeEscape(std::string& out) {
        uint32_t unit = ParseHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF && text.substr(pos, 2) == "\\u") {
            size_t save = pos;
            pos += 2;
            uint32_t low = ParseHex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return;
            }
            // The second escape was no low surrogate. Going back to its backslash lets ParseString
            // read it as a character of its own instead of losing it.
            pos = save;
        }
        // The writer carries bytes that are not UTF-8 as lone low surrogates DC80..DCFF.
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += static_cast<char>(unit - 0xDC00);
            return;
        }
        AppendUtf8(out, unit);
    }

    void ParseNumber(JsonData& v) {
        size_t start = pos;
        if (Consume("NaN")) {
            v.type = JsonData::Type::Double;
            v.number = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        // The sign is accepted before Infinity or a digit; "-NaN" fails because NaN is tried only
        // before the sign.
        bool negative = pos < text.size() && text[pos] == '-';
        if (negative) ++pos;
        if (Consume("Infinity")) {
            v.type = JsonData::Type::Double;
            v.number = negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
            return;
        }
        // The spelling decides the type, not the value: 1 is an Integer, while 1.0 and 1e0 are
        // Doubles.
        bool isInteger = true;
        if (pos >= text.size() || !IsDigit(text[pos])) Fail("unexpected character");
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        if (pos < text.size() && text[pos] == '.') {
            isInteger = false;
            ++pos;
            if (pos >= text.size() || !IsDigit(text[pos])) Fail("digits expected after '.'");
            while (pos < text.size() && IsDigit(text[pos])) ++pos;
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            isInteger = false;
            ++pos;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
            if (pos >= text.size() || !IsDigit(text[pos])) Fail("digits expected in exponent");
            while (pos < text.size() && IsDigit(text[pos])) ++pos;
        }
        const char* first = text.data() + start;
        const char* last = text.data() + pos;
        if (isInteger) {
            v.type = JsonData::Type::Integer;
            auto res = std::from_chars(first, last, v.integer);
            // A whole number beyond 64 bits is refused, not turned into a double:
            // 9223372036854775807 is read, 9223372036854775808 fails.
            if (res.ec != std::errc() || res.ptr != last) Fail("integer out of range");
        } else {
            v.type = JsonData::Type::Double;
            auto res = std::from_chars(first, last, v.number);
            if (res.ec != std::errc() || res.ptr != last) Fail("number out of range");
        }
    }
};

JsonData JsonData::Parse(std::string_view text) {
    return JsonParser(text).ParseDocument();
}

// Scans in text order; names are unique, so the first match is the only one. The pointer refers
// into this value and lives no longer than it does.
const JsonData* JsonData::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.first == name) return &m.second;
    return nullptr;
}

}  // namespace Game::GlobalComponent
