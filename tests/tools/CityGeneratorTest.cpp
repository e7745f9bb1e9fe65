#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "content/city/CityLayout.h"
#include "support/CaseNames.h"
#include "tools/citygen/CityGenerator.h"

namespace {
using namespace Content::City;
using CityGen::GeneratorSettings;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

GeneratorSettings Small(uint64_t seed, const std::string& folder) {
    GeneratorSettings s;
    s.seed = seed;
    s.size = 600.0f;
    s.navVoxel = 1.0f;
    s.outFolder = ::testing::TempDir() + "/" + folder;
    std::filesystem::remove_all(s.outFolder);
    return s;
}

TEST(CityGeneratorTest, ASmallCityOfOneSeedComesOutTheSameByteForByteAndAnotherSeedDiffers) {
    std::string error;
    ASSERT_TRUE(CityGen::WriteCityFiles(Small(5, "city_a"), &error)) << error;
    ASSERT_TRUE(CityGen::WriteCityFiles(Small(5, "city_b"), &error)) << error;
    ASSERT_TRUE(CityGen::WriteCityFiles(Small(6, "city_c"), &error)) << error;
    const std::string dir = ::testing::TempDir();
    const std::string a = Bytes(dir + "/city_a/city.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, Bytes(dir + "/city_b/city.json"));
    EXPECT_EQ(Bytes(dir + "/city_a/city_navmesh.bin"), Bytes(dir + "/city_b/city_navmesh.bin"));
    EXPECT_NE(a, Bytes(dir + "/city_c/city.json"));
    // What was written is what the game reads.
    EXPECT_NO_THROW(LoadCity(dir + "/city_a/city.json"));
    std::string why;
    EXPECT_TRUE(Engine::NavMeshData::Load(dir + "/city_a/city_navmesh.bin", &why)) << why;
}

TEST(CityGeneratorTest, TheCheckedInCityIsWhatTheGeneratorMakesOfItsDefaults) {
    const std::string checkedIn = Bytes(Content::DataFile(CityFile));
    ASSERT_FALSE(checkedIn.empty()) << Content::DataFile(CityFile);
    EXPECT_TRUE(checkedIn == WriteCity(CityGen::GenerateCity(GeneratorSettings{})))
        << "run overcity-citygen again and check its output in";
}

// The default city has what the game and a player look for, and its pieces keep out of each
// other's way.
class GeneratedCityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        city = new CityData(CityGen::GenerateCity(GeneratorSettings{}));
    }
    static void TearDownTestSuite() { delete city; }
    static CityData* city;
};
CityData* GeneratedCityTest::city = nullptr;

TEST_F(GeneratedCityTest, ItHasTheLandmarksQuestPointsBridgesAndLightsAndTheHeroStartsAtThePort) {
    for (PlaceKind kind : {PlaceKind::Hospital, PlaceKind::PoliceStation, PlaceKind::Garage,
                           PlaceKind::MetroEntrance, PlaceKind::Port, PlaceKind::Yard})
        EXPECT_TRUE(std::any_of(city->places.begin(), city->places.end(), [&](const Place& p) {
            return p.kind == kind;
        })) << PlaceKindName(kind);
    EXPECT_GE(city->quests.size(), 6u);
    EXPECT_TRUE(std::any_of(city->streets.begin(), city->streets.end(),
                            [](const Street& s) { return s.bridge; }));
    EXPECT_TRUE(std::any_of(city->junctions.begin(), city->junctions.end(),
                            [](const Junction& j) { return j.lights; }));
    EXPECT_FALSE(city->parks.empty());
    const Place* port = nullptr;
    for (const Place& p : city->places)
        if (p.kind == PlaceKind::Port) port = &p;
    ASSERT_TRUE(port);
    const Engine::Vector3 hero = city->HeroStart().at;
    EXPECT_LE(std::fabs(hero.z - port->at.y), 0.5f * port->size.z);
    EXPECT_GT(city->land.Size().x, 1999.0f);
}

TEST_F(GeneratedCityTest, BuildingsRangeFromLowHousesToTowersOfFortyFloors) {
    int low = 0, towers = 0, highest = 0;
    for (const Building& b : city->buildings) {
        low += b.floors <= 3;
        towers += b.floors >= 30;
        highest = std::max(highest, b.floors);
    }
    EXPECT_GT(low, 50);
    EXPECT_GT(towers, 10);
    EXPECT_EQ(highest, 40);
}

TEST_F(GeneratedCityTest, EveryBuildingStandsInsideABlockClearOfTheStreetsTheRiverAndTheYard) {
    Area yard;
    for (const Place& p : city->places)
        if (p.kind == PlaceKind::Yard)
            yard = {p.at - 0.5f * Engine::Vector2{p.size.x, p.size.z},
                    p.at + 0.5f * Engine::Vector2{p.size.x, p.size.z}};
    for (size_t i = 0; i < city->buildings.size(); ++i) {
        const Building& b = city->buildings[i];
        const Area foot{b.at - 0.5f * b.size, b.at + 0.5f * b.size};
        const bool onABlock =
            std::any_of(city->blocks.begin(), city->blocks.end(), [&](const Block& k) {
                return k.area.Contains(foot.min + 0.01f) && k.area.Contains(foot.max - 0.01f);
            });
        ASSERT_TRUE(onABlock) << "building " << i;
        ASSERT_FALSE(foot.max.y > city->river.min.y && foot.min.y < city->river.max.y)
            << "building " << i << " in the river";
        ASSERT_FALSE(foot.max.x > yard.min.x && foot.min.x < yard.max.x &&
                     foot.max.y > yard.min.y && foot.min.y < yard.max.y)
            << "building " << i << " in the yard";
    }
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class CityGeneratorArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CityGeneratorArgumentsTest, ABadArgumentIsRefusedWithAMessage) {
    const CityGen::ParsedArguments parsed = CityGen::ParseArguments(GetParam().args);
    EXPECT_FALSE(parsed.settings);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, CityGeneratorArgumentsTest,
    ::testing::Values(
        ArgumentCase{"unknown", {"--colour", "red"}, "unknown argument '--colour'"},
        ArgumentCase{"seed without value", {"--seed"}, "--seed needs a value"},
        ArgumentCase{"negative seed", {"--seed", "-3"}, "--seed must be a whole number"},
        ArgumentCase{"seed with letters", {"--seed", "12ab"}, "--seed must be a whole number"},
        ArgumentCase{"size too small", {"--size", "100"}, "--size must be"},
        ArgumentCase{"size too large", {"--size", "1e6"}, "--size must be"},
        ArgumentCase{"size not a number", {"--size", "nan"}, "--size must be"},
        ArgumentCase{"voxel too fine", {"--nav-voxel", "0.01"}, "--nav-voxel must be"},
        ArgumentCase{"empty folder", {"--out", ""}, "--out must name a folder"}),
    [](const auto& info) { return Testing::CaseName(info.param.name); });

TEST(CityGeneratorArgumentsTest, GoodArgumentsSetTheirSettings) {
    const CityGen::ParsedArguments parsed =
        CityGen::ParseArguments({"--seed", "99", "--size", "800", "--out", "x", "--no-navmesh"});
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->seed, 99u);
    EXPECT_EQ(parsed.settings->size, 800.0f);
    EXPECT_EQ(parsed.settings->outFolder, "x");
    EXPECT_FALSE(parsed.settings->bakeNavMesh);
}

}  // namespace
