// Data files are read into plain settings; a value the field cannot hold is refused with a
// message naming the file and the field, never wrapped round into another number.
#include <gtest/gtest.h>

#include <cstdint>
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
