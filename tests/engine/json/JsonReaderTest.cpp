// Data files are read into plain settings; a value the field cannot hold is refused with a
// message naming the file and the field, never wrapped round into another number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "engine/json/JsonReader.h"

using namespace Engine;

namespace {

TEST(JsonReaderTest, IntegersOutOfTheFieldsRangeAreRefused) {
    const JsonValue json = JsonValue::parse(
        R"({"big": 3000000000, "minus": -1, "byte": 300, "ok": 255, "low": -2147483648})");
    const JsonReader r(json, "tuning.json");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* field;
    };
    const Case refused[] = {
        {"3000000000 as int", [&] { r.Get<int>("big"); }, "big"},
        {"-1 as unsigned", [&] { r.Get<unsigned>("minus"); }, "minus"},
        {"300 as a byte", [&] { r.Get<uint8_t>("byte"); }, "byte"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("tuning.json: field '") + c.field +
                                                 "' is out of range"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(r.Get<uint8_t>("ok"), 255);
    EXPECT_EQ(r.Get<int>("low"), INT32_MIN);
    EXPECT_EQ(r.Get<int64_t>("big"), 3000000000LL);
}

// An error of the JSON library while parsing names the field the parser stopped in, in the
// readers' own spelling of fields, so a content author finds the spot.
TEST(JsonParseTest, EveryParseErrorNamesTheFieldItStoppedIn) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": [1, {"b": 1e999}]})", "tuning.json: field 'a[1].b' is out of range: number"},
        {R"([[1], [2, -1e400]])", "tuning.json: field '[1][1]' is out of range"},
        {R"({"a": {"b": [1]}, "c": tru})", "tuning.json: field 'c' is not valid JSON: parse error"},
        {R"({"a": [{"b": 1}, {"c": 2}, 3,)", "tuning.json: field 'a[3]' is not valid JSON"},
        {"", "tuning.json: field '(root)' is not valid JSON"},
        {R"({"a": 1} x)", "tuning.json: field '(root)' is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Json::Parse(c.text, "tuning.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << e.what();
        }
    }
    EXPECT_EQ(Json::Parse(R"({"a": [1e300]})", "tuning.json")["a"][0].get<double>(), 1e300);
}

}  // namespace

namespace {

// The limits every reader sets: a list longer than its limit, an object of too many members and
// a number outside its bounds are refused with a message naming the field and the limit; what
// lies within them reads.
TEST(JsonReaderTest, ListsObjectsAndNumbersBeyondTheirLimitsAreRefused) {
    const JsonValue json = JsonValue::parse(
        R"({"list": [1, 2, 3], "map": {"a": 1, "b": 2}, "height": 1e30, "speed": -0.5,
            "count": 11, "ok": 2.5})");
    const JsonReader r(json, "tuning.json");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* message;
    };
    const Case refused[] = {
        {"a list of 3 with a limit of 2", [&] { r.Child("list").Size(2); },
         "tuning.json: field 'list' has 3 entries, more than the limit of 2"},
        {"an object of 2 members with a limit of 1", [&] { r.Child("map").MemberCount(1); },
         "tuning.json: field 'map' has 2 entries, more than the limit of 1"},
        {"a huge height", [&] { r.GetInRange<float>("height", 0.0f, 20.0f); },
         "tuning.json: field 'height' must be 0 to 20"},
        {"a speed below its bound", [&] { r.GetInRange<float>("speed", 1.0f, 0.0f, 500.0f); },
         "tuning.json: field 'speed' must be 0 to 500"},
        {"a count above its bound", [&] { r.GetInRange<int>("count", 0, 10); },
         "tuning.json: field 'count' must be 0 to 10"},
        {"a list element out of bounds", [&] { r.Child("list").At(2).AsInRange(0, 2); },
         "tuning.json: field 'list[2]' must be 0 to 2"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(r.Child("list").Size(3), 3u);
    EXPECT_EQ(r.Child("map").MemberCount(2), 2u);
    EXPECT_FLOAT_EQ(r.GetInRange<float>("ok", 0.0f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(r.GetInRange<float>("absent", 1.5f, 0.0f, 2.0f), 1.5f);
}

// A file larger than its reader's limit is refused before it is read, naming the file and the
// limit; one at the limit reads.
TEST(JsonReaderTest, AFileLargerThanItsLimitIsRefusedNamingTheFileAndTheLimit) {
    const std::string path = ::testing::TempDir() + "limit.json";
    const std::string text = R"({"list": [)" + std::string(1000, ' ') + "]}";
    { std::ofstream(path, std::ios::binary) << text; }
    try {
        Json::LoadFile(path, text.size() - 1);
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": is " + std::to_string(text.size()) +
                                             " bytes, more than the limit of " +
                                             std::to_string(text.size() - 1) + " for this file");
    }
    EXPECT_TRUE(Json::LoadFile(path, text.size()).contains("list"));
    std::remove(path.c_str());
}

}  // namespace
