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

}  // namespace
