/*
 * Checks the text that the JSON writer produces for numbers, strings and nested structures, and
 * that the parser turns it back into the same value. Small helpers call one append function on an
 * empty string, and tables compare the result with exact text. A random run and the string table
 * then send the text through JsonData::Parse, so a change to the number or escape format has to
 * keep both the text and the way back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "game/core/serialization/JsonData.h"
#include "game/core/serialization/JsonTextWriter.h"

using Game::GlobalComponent::JsonData;
using Game::GlobalComponent::JsonTextWriter;

namespace {

std::string DoubleText(double v) {
    std::string s;
    JsonTextWriter::AppendDouble(s, v);
    return s;
}

std::string SingleText(float v) {
    std::string s;
    JsonTextWriter::AppendSingle(s, v);
    return s;
}

std::string StringText(std::string_view v) {
    std::string s;
    JsonTextWriter::AppendString(s, v);
    return s;
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(JsonTextWriterTest, DoublesUseFifteenDigitsInvariantWithPointZero) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Plain notation covers 0.0001 and 123456789012345.0, while 0.00001 and 1e15 switch to an
    // exponent with a sign and at least two digits. Fifteen digits of 0.1 + 0.2 would give 0.3,
    // which is a different double, so that case needs seventeen.
    const DoubleCase cases[] = {
        {1.0, "1.0"},
        {100.0, "100.0"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {1234.5, "1234.5"},
        {static_cast<double>(0.7f), "0.699999988079071"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345.0"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nan(""), "NaN"},
        // Fifteen digits would not read back as the same double: the shortest form that does.
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleText(c.value), c.text) << c.text;
}

struct SingleCase {
    float value;
    const char* text;
};

TEST(JsonTextWriterTest, SinglesUseTheirShortestDecimalWrittenAsADouble) {
    constexpr float max = std::numeric_limits<float>::max();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 0.7f gives 0.7 and not the 0.699999988079071 of its widened value. The largest single is an
    // exception because its shortest form, 3.4028235E+38, is as a double greater than the single
    // itself.
    const SingleCase cases[] = {
        {0.7f, "0.7"},
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {2.5f, "2.5"},
        {-0.5f, "-0.5"},
        {1e-10f, "1E-10"},
        {1e15f, "1E+15"},
        {100000000.0f, "100000000.0"},
        // Seven digits (0.3333333, 16777220) would read back as other singles.
        {1.0f / 3.0f, "0.33333334"},
        {16777215.0f, "16777215.0"},
        // The extremes are widened as they are.
        {max, "3.40282346638529E+38"},
        {-max, "-3.40282346638529E+38"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleText(c.value), c.text) << c.text;
}

// Every number the writer emits must parse back to the very same bits.
TEST(JsonTextWriterTest, WrittenNumbersReadBackExactly) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 200000; ++i) {
        // Raw bits, unlike evenly spread values, reach very large, very small and subnormal
        // numbers. Patterns that are infinity or NaN are skipped below, since NaN payloads have no
        // text form to return from.
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        uint32_t fbits = static_cast<uint32_t>(bits >> 17);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(d)) {
            double back = JsonData::Parse(DoubleText(d)).AsDouble();
            // Compares bytes because == treats 0.0 and -0.0 as equal. ASSERT ends the test at the
            // first mismatch and so avoids a flood of failures.
            ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << DoubleText(d);
        }
        if (std::isfinite(f)) {
            float back = static_cast<float>(JsonData::Parse(SingleText(f)).AsDouble());
            ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << SingleText(f);
        }
    }
}

struct StringCase {
    // A std::string, as one case holds a zero byte in the middle. The expected text can be a C
    // string because that byte is written there as a backslash and a 0.
    std::string value;
    const char* text;
};

TEST(JsonTextWriterTest, TextEscapesAndReadsBackAsTheSameBytes) {
    const StringCase cases[] = {
        {"abc", R"("abc")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {std::string("\a\b\f\n\r\t\0z", 8), R"("\a\b\f\n\r\t\0z")"},
        {"\x01\x1f\x7f", "\"\x01\x1f\x7f\""},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe2\x82\xac", R"("\u20ac")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        // Bytes that are not UTF-8 survive as themselves.
        {"\xff\xc3", R"("\udcff\udcc3")"},
        {"\xed\xa0\x80", R"("\udced\udca0\udc80")"},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringText(c.value), c.text);
        EXPECT_EQ(JsonData::Parse(StringText(c.value)).AsString(), c.value) << c.text;
    }
}

TEST(JsonTextWriterTest, WriterSeparatesMembersAndElements) {
    std::string out;
    JsonTextWriter w(out);
    // The caller gives only structure and values; commas and colons come from the writer. The
    // empty object tests that the comma state is kept per nesting level, and the smallest int64_t
    // that its sign is handled without overflow.
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.Integer(-3);
    w.Boolean(true);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.EndArray();
    w.Key("b");
    w.Integer(std::numeric_limits<int64_t>::min());
    w.EndObject();
    EXPECT_EQ(out, R"({"a":[-3,true,null,{}],"b":-9223372036854775808})");
}

}  // namespace
