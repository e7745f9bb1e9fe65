/*
 * Builds compact JSON text by appending to one string. Each value first goes through BeforeValue,
 * where needComma records whether a separator is due; Begin, End and Key set that flag for what
 * follows. The writer does not check nesting, so callers must pair Begin with End and put a Key
 * before each object value. The static Append functions format numbers and strings without
 * touching the comma state. Numbers are reduced to digits and an exponent, then laid out by
 * AppendGeneral.
 */
#include "game/core/serialization/JsonTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Game::GlobalComponent {

namespace {

// Significant digits without trailing zeros and the decimal exponent of the first one.
struct Decimal {
    // Ample room: the formatters below yield at most 17 significant digits.
    char digits[32];
    int count = 0;
    int exponent = 0;
};

// Reads "d.ddde±x" as printed by printf("%e") or to_chars(scientific).
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    // The sign is dropped here; callers hand it to AppendGeneral separately.
    if (*p == '-') ++p;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    if (*p) d.exponent = std::atoi(p + 1);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 1 && d.digits[0] == '0') d.exponent = 0;
    return d;
}

Decimal Digits15(double value, bool& readsBack) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    double back = 0.0;
    std::from_chars(buf, buf + std::strlen(buf), back);
    readsBack = back == value;
    return FromScientific(buf);
}

template <typename F>
Decimal ShortestDigits(F value) {
    char buf[40];
    // to_chars writes no terminator, so one byte is kept free for the one that FromScientific
    // needs.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific);
    *res.ptr = '\0';
    return FromScientific(buf);
}

// The general format: fixed notation for decimal exponents -5 < e < 15, else d.dddE+xx.
void AppendGeneral(std::string& out, bool negative, const Decimal& d) {
    if (negative) out += '-';
    // 1e15 is written as 1E+15 and 0.000015 as 1.5E-05, with at least two exponent digits; 0.0001,
    // with exponent -4, stays in fixed notation.
    if (d.exponent <= -5 || d.exponent >= 15) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.count - 1);
        }
        int e = d.exponent;
        out += 'E';
        out += e < 0 ? '-' : '+';
        if (e < 0) e = -e;
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        // The point goes after exponent + 1 digits. 1500 has digits 15 and exponent 3, so two
        // zeros are added; 12.5 has digits 125 and exponent 1, so it is split after two.
        int intDigits = d.exponent + 1;
        if (d.count <= intDigits) {
            out.append(d.digits, d.count);
            out.append(intDigits - d.count, '0');
        } else {
            out.append(d.digits, intDigits);
            out += '.';
            out.append(d.digits + intDigits, d.count - intDigits);
        }
    } else {
        out += "0.";
        // 0.0015 has digits 15 and exponent -3, which puts two zeros after the point.
        out.append(-d.exponent - 1, '0');
        out.append(d.digits, d.count);
    }
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Keeps a whole-valued number a Double when read back: 3 becomes 3.0, while 1E+15 is already
// recognisable. The search begins at start because earlier output may contain a point or an e.
void EnsurePoint(std::string& out, size_t start) {
    if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
}

void AppendUnit(std::string& out, uint32_t unit) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when not valid.
int DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int len;
    uint32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80, for example,
    // decodes to 0, below the three-byte minimum of 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

// For {"a":1,"b":2}: the brace clears needComma, Key "a" clears it again after its colon, and the
// value 1 sets it, so Key "b" writes the comma.
void JsonTextWriter::BeforeValue() {
    if (needComma) out += ',';
    needComma = true;
}

void JsonTextWriter::BeginObject() {
    BeforeValue();
    out += '{';
    needComma = false;
}

void JsonTextWriter::EndObject() {
    out += '}';
    // The closed container is itself a finished value of its parent, so whatever follows needs a
    // comma.
    needComma = true;
}

void JsonTextWriter::BeginArray() {
    BeforeValue();
    out += '[';
    needComma = false;
}

void JsonTextWriter::EndArray() {
    out += ']';
    needComma = true;
}

void JsonTextWriter::Key(std::string_view name) {
    if (needComma) out += ',';
    AppendString(out, name);
    out += ':';
    needComma = false;
}

void JsonTextWriter::Null() {
    BeforeValue();
    out += "null";
}

void JsonTextWriter::Boolean(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void JsonTextWriter::Integer(int64_t value) {
    BeforeValue();
    AppendInteger(out, value);
}

void JsonTextWriter::Single(float value) {
    BeforeValue();
    AppendSingle(out, value);
}

void JsonTextWriter::Double(double value) {
    BeforeValue();
    AppendDouble(out, value);
}

void JsonTextWriter::String(std::string_view value) {
    BeforeValue();
    AppendString(out, value);
}

void JsonTextWriter::AppendInteger(std::string& out, int64_t value) {
    // The longest 64-bit integer, with its sign, takes 20 characters.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void JsonTextWriter::AppendDouble(std::string& out, double value) {
    // Must return before EnsurePoint, which would turn Infinity into Infinity.0.
    if (AppendNonFinite(out, value)) return;
    size_t start = out.size();
    bool readsBack = false;
    Decimal d = Digits15(value, readsBack);
    if (!readsBack) d = ShortestDigits(value);
    // signbit, unlike a comparison with zero, keeps the sign of negative zero, written as -0.0.
    AppendGeneral(out, std::signbit(value), d);
    EnsurePoint(out, start);
}

// Digits are chosen for the float itself: 0.1f gives 0.1, where widening it to double first would
// give 0.100000001490116.
void JsonTextWriter::AppendSingle(std::string& out, float value) {
    constexpr float max = std::numeric_limits<float>::max();
    if (AppendNonFinite(out, value)) return;
    size_t start = out.size();
    bool readsBack = false;
    // The extremes are widened unrounded; 15 digits of them read back as the same single.
    Decimal d = value == max || value == -max ? Digits15(static_cast<double>(value), readsBack)
                                              : ShortestDigits(value);
    AppendGeneral(out, std::signbit(value), d);
    EnsurePoint(out, start);
}

void JsonTextWriter::AppendString(std::string& out, std::string_view value) {
    out += '"';
    for (size_t i = 0; i < value.size();) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\a':
                    out += "\\a";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\0':
                    out += "\\0";
                    break;
                default:
                    // Control characters without a case above are written raw, and JsonParser
                    // reads them back the same way.
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        uint32_t cp = 0;
        int len = DecodeUtf8(value, i, cp);
        if (len == 0) {
            AppendUnit(out, 0xDC00 + c);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
        i += static_cast<size_t>(len);
    }
    out += '"';
}

}  // namespace Game::GlobalComponent
