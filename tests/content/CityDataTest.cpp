/*
 * Takes one small hand-built city through the text format and back, breaks its JSON one field at a
 * time, and measures the solids laid out from it. The refusal cases edit the text written from
 * that same city, so they depend on its lists having a first entry and on its values being valid
 * to begin with. Refusals are expected as Engine::DataError, with a message that names the file
 * and, for a bad field, the field's path. The size check is the one test here that goes through a
 * real file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/city/CityData.h"
#include "content/city/CityLayout.h"
#include "engine/json/Json.h"
#include "support/CaseNames.h"

namespace {
using namespace Content::City;
using Engine::JsonValue;

// A city of one of each, as small as the format allows.
CityData SmallCity() {
    CityData c;
    c.seed = 7;
    c.land = {{-100.0f, -50.0f}, {100.0f, 150.0f}};
    c.seaFront = -50.0f;
    c.river = {{-100.0f, 60.0f}, {100.0f, 80.0f}};
    c.sectors = {{0.0f, 0.0f, 50.0f}, 100.0f, 3};
    // Runs along z from 0 to 120 at x = 0, so it crosses the river's band from z = 60 to 80; the
    // layout test expects its one bridge there.
    c.streets = {{{0.0f, 0.0f}, {0.0f, 120.0f}, 4, 16.0f, true}};
    c.junctions = {{{0.0f, 0.0f}, 16.0f, true}};
    c.blocks = {{{{10.0f, 10.0f}, {50.0f, 50.0f}}}};
    c.buildings = {{{30.0f, 30.0f}, {12.5f, 8.0f}, 33.2f, 10, 2}};
    c.parks = {{{{-50.0f, 10.0f}, {-10.0f, 50.0f}}}};
    c.trees = {{{-30.0f, 30.0f}, 7.5f}};
    c.lamps = {{{9.0f, 12.0f}, -90.0f}};
    c.props = {{PropKind::Crane, {40.0f, -40.0f}, 0.0f}};
    c.places = {{"Hospital", PlaceKind::Hospital, {30.0f, 100.0f}, {30.0f, 24.0f, 20.0f}, 0.0f}};
    // Over the building's centre, at its height of 33.2 plus the 0.15 at which the pedestrian
    // spawn also stands.
    c.quests = {{"Tower Roof", {30.0f, 33.35f, 30.0f}}};
    c.spawns = {{SpawnKind::Hero, {-34.0f, 0.0f, -36.0f}, 90.0f},
                {SpawnKind::Pedestrian, {30.0f, 0.15f, 12.0f}, 90.0f}};
    return c;
}

TEST(CityDataTest, AWrittenCityReadsBackAsItWasAndWritesTheSameBytesAgain) {
    const CityData city = SmallCity();
    const std::string text = WriteCity(city);
    const CityData back = ReadCity(Engine::Json::Parse(text, "city.json"), "city.json");
    // Comparing the two texts covers every field the writer puts out. A field it left out would go
    // unnoticed, so the checks below compare some values with the city's own.
    EXPECT_EQ(WriteCity(back), text);
    ASSERT_EQ(back.buildings.size(), 1u);
    EXPECT_FLOAT_EQ(back.buildings[0].height, 33.2f);
    EXPECT_EQ(back.buildings[0].floors, 10);
    EXPECT_EQ(back.props[0].kind, PropKind::Crane);
    EXPECT_EQ(back.places[0].kind, PlaceKind::Hospital);
    EXPECT_TRUE(back.streets[0].bridge);
    EXPECT_EQ(back.HeroStart().at, Engine::Vector3(-34.0f, 0.0f, -36.0f));
    EXPECT_EQ(back.sectors.lines, 3);
}

// One way to break a valid city: spoil edits the parsed JSON in place, and field is the text the
// refusal's message must contain.
struct BadCase {
    const char* name;
    std::function<void(JsonValue&)> spoil;
    const char* field;
};

class CityDataRefusalTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CityDataRefusalTest, ABadFieldIsRefusedWithTheFileAndTheFieldNamed) {
    // Parsed afresh for each case, so one case's damage never reaches the next.
    JsonValue json = JsonValue::parse(WriteCity(SmallCity()));
    GetParam().spoil(json);
    try {
        ReadCity(json, "city.json");
        FAIL() << "read a bad city";
    } catch (const Engine::DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("city.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CityDataRefusalTest,
    ::testing::Values(
        BadCase{"another format", [](JsonValue& j) { j["format"] = "scene"; }, "format"},
        BadCase{"another version", [](JsonValue& j) { j["version"] = 9; }, "version"},
        BadCase{"three lanes", [](JsonValue& j) { j["streets"][0]["lanes"] = 3; },
                "streets[0].lanes"},
        BadCase{"a slanted street",
                [](JsonValue& j) {
                    // The street starts at x = 0, so ending at x = 5 makes it change along both
                    // axes.
                    j["streets"][0]["to"] = {5.0, 120.0};
                },
                "streets[0].to"},
        BadCase{"a tower too tall", [](JsonValue& j) { j["buildings"][0]["height"] = 900.0; },
                "buildings[0].height"},
        BadCase{"too many floors", [](JsonValue& j) { j["buildings"][0]["floors"] = 61; },
                "buildings[0].floors"},
        BadCase{"no such style", [](JsonValue& j) { j["buildings"][0]["style"] = 6; },
                "buildings[0].style"},
        BadCase{"a far coordinate", [](JsonValue& j) { j["trees"][0]["at"][1] = 1e7; },
                "trees[0].at[1]"},
        BadCase{"an area turned inside out",
                [](JsonValue& j) {
                    // The park's min is (-50, 10): a max x of -60 falls below it while z stays in
                    // order, so one axis turned round has to be enough.
                    j["parks"][0]["max"] = {-60.0, 50.0};
                },
                "parks[0].max"},
        BadCase{"no such prop", [](JsonValue& j) { j["props"][0]["kind"] = "fountain"; },
                "props[0].kind"},
        BadCase{"a nameless place", [](JsonValue& j) { j["places"][0]["name"] = ""; },
                "places[0].name"},
        BadCase{"too many sectors", [](JsonValue& j) { j["sectors"]["lines"] = 65; },
                "sectors.lines"},
        BadCase{"a list too long",
                [](JsonValue& j) {
                    j["trees"] = JsonValue::array();
                    // Counting up to and including MaxListLength gives one entry too many.
                    for (size_t i = 0; i <= MaxListLength; ++i)
                        j["trees"].push_back({{"at", {0.0, 0.0}}, {"height", 5.0}});
                },
                "trees"},
        BadCase{"a missing grid", [](JsonValue& j) { j.erase("sectors"); }, "sectors"}),
    [](const auto& info) { return Testing::CaseName(info.param.name); });

TEST(CityDataTest, AFileTooLargeIsRefusedBeforeItIsRead) {
    const std::string path = ::testing::TempDir() + "/big_city.json";
    {
        // The inner block closes the stream, so the whole file is on disk before LoadCity opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out << std::string(MaxFileBytes + 1, ' ');
    }
    try {
        LoadCity(path);
        FAIL() << "read an oversized file";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        // Blanks alone are not valid JSON either, so this wording tells a refusal for size from a
        // failed parse.
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
}

TEST(CityLayoutTest, TheRiverCutsTheLandAndABridgeSpansItFromBankToBank) {
    const CityData city = SmallCity();
    float landTopAtRiver = -1e9f;
    int bridges = 0;
    for (const Solid& s : Solids(city)) {
        const float minZ = s.centre.z - 0.5f * s.size.z, maxZ = s.centre.z + 0.5f * s.size.z;
        const float top = s.centre.y + 0.5f * s.size.y;
        // z = 70 is the middle of the river, so banks that stop at 60 or start at 80 are not
        // counted, only land lying under the water.
        if (s.kind == SolidKind::Land && minZ < 70.0f && maxZ > 70.0f)
            landTopAtRiver = std::max(landTopAtRiver, top);
        if (s.kind == SolidKind::Bridge) {
            ++bridges;
            // The bridge covers just the river's width, not the street's whole 120, and its top
            // lies level with y = 0.
            EXPECT_FLOAT_EQ(minZ, 60.0f);
            EXPECT_FLOAT_EQ(maxZ, 80.0f);
            EXPECT_FLOAT_EQ(top, 0.0f);
        }
    }
    EXPECT_EQ(bridges, 1);
    EXPECT_LT(landTopAtRiver, WaterSurface) << "the river's bed lies below its water";
}

}  // namespace
