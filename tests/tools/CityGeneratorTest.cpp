/*
 * Checks the city generator from three sides: the files it writes, the layout and road graphs it
 * makes in memory, and its command line arguments. The first tests compare whole files byte for
 * byte, so they fail on a change in layout, number format or order alike. The fixture's tests
 * share one city made from the default settings and examine its places, graphs and buildings,
 * reading graphs back through the game's own reader. Layout positions are two-dimensional, so
 * their y is compared with the world's z throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "content/city/CityLayout.h"
#include "content/scenes/GameTraffic.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "support/CaseNames.h"
#include "tools/citygen/CityGenerator.h"

namespace {
using namespace Content::City;
using CityGen::GeneratorSettings;

// A file that can't be opened gives an empty string, not an error, so two missing files compare
// equal. Callers that need the file to exist must check for that themselves. Binary mode keeps
// line ends and the navmesh's bytes as they are on disk.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Settings for a run that writes real files, each caller naming a folder of its own so that the
// outputs can stand side by side. Whatever isn't set here keeps the generator's default.
GeneratorSettings Small(uint64_t seed, const std::string& folder) {
    GeneratorSettings s;
    s.seed = seed;
    s.size = 600.0f;
    s.navVoxel = 1.0f;
    s.outFolder = ::testing::TempDir() + "/" + folder;
    s.yardFolder = Content::DataDir();
    // Clears what an earlier run left, since an old file could otherwise pass for fresh output. A
    // folder that isn't there is no error.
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
    // Without this, the comparison below would also pass when neither run wrote a city.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, Bytes(dir + "/city_b/city.json"));
    // This holds for two missing files too; loading city_a's navmesh at the end of the test is
    // what shows that it was written.
    EXPECT_EQ(Bytes(dir + "/city_a/city_navmesh.bin"), Bytes(dir + "/city_b/city_navmesh.bin"));
    for (const char* graph : {"/roads_vehicle.json", "/roads_pedestrian.json"}) {
        const std::string text = Bytes(dir + "/city_a" + graph);
        EXPECT_EQ(text, Bytes(dir + "/city_b" + graph)) << graph;
        EXPECT_TRUE(Game::Traffic::RoadGraphText::Read(text, graph).Ok()) << graph;
    }
    EXPECT_NE(a, Bytes(dir + "/city_c/city.json"));
    // What was written is what the game reads.
    EXPECT_NO_THROW(LoadCity(dir + "/city_a/city.json"));
    std::string why;
    EXPECT_TRUE(Engine::NavMeshData::Load(dir + "/city_a/city_navmesh.bin", &why)) << why;
}

// Ties the data files to the generator's code: a change that alters the default city fails here
// until the files are generated anew. The yard's own graphs are read from the data folder and
// passed in, because the city's graph files contain them as well.
TEST(CityGeneratorTest, TheCheckedInCityIsWhatTheGeneratorMakesOfItsDefaults) {
    const std::string checkedIn = Bytes(Content::DataFile(CityFile));
    ASSERT_FALSE(checkedIn.empty()) << Content::DataFile(CityFile);
    const CityData city = CityGen::GenerateCity(GeneratorSettings{});
    // Compared inside EXPECT_TRUE, not with EXPECT_EQ, so a mismatch doesn't print two whole city
    // files.
    EXPECT_TRUE(checkedIn == WriteCity(city))
        << "run overcity-citygen again and check its output in";
    const std::string yardCars = Bytes(Content::DataFile(Content::Scenes::VehicleGraphFile));
    const std::string yardWalkers = Bytes(Content::DataFile(Content::Scenes::PedestrianGraphFile));
    EXPECT_TRUE(Bytes(Content::DataFile(CityVehicleGraphFile)) ==
                CityGen::VehicleGraphText(city, yardCars));
    EXPECT_TRUE(Bytes(Content::DataFile(CityPedestrianGraphFile)) ==
                CityGen::PedestrianGraphText(city, yardWalkers));
}

// The default city has what the game and a player look for, and its pieces keep out of each
// other's way.
class GeneratedCityTest : public ::testing::Test {
protected:
    // Generates the city once for the whole suite. The tests share this one object, so they must
    // only read it: a change made in one would show in those that run after it.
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
    // Stops the test before the pointer is used if the layout has no port.
    ASSERT_TRUE(port);
    const Engine::Vector3 hero = city->HeroStart().at;
    // The port's position is its centre, so half its depth either way is the range allowed: a port
    // at 100 with a depth of 40 takes a hero from 80 to 120.
    EXPECT_LE(std::fabs(hero.z - port->at.y), 0.5f * port->size.z);
    EXPECT_GT(city->land.Size().x, 1999.0f);
}

TEST_F(GeneratedCityTest, TheCarsGraphLinksEveryStreetBothWaysWithItsLanesAndTheWalkersCrossIt) {
    using Game::Traffic::RoadGraphText;
    const auto cars = RoadGraphText::Read(CityGen::VehicleGraphText(*city), "cars");
    ASSERT_TRUE(cars.Ok()) << cars.Error;
    // Every junction is a point, linked with each street's other end (the long links split
    // into points between).
    size_t junctions = 0, avenuePoints = 0;
    for (const auto* p : cars.Graph.Points) {
        for (const auto& link : p->RoadLinks) {
            const auto* back = link.Link;
            // Looks for p among the links of the point at the other end, so a street that can be
            // driven one way only fails.
            EXPECT_TRUE(std::any_of(back->RoadLinks.begin(), back->RoadLinks.end(),
                                    [&](const auto& l) { return l.Link == p; }))
                << "a link with no way back";
        }
        // The coordinates are compared exactly, with no tolerance, so the graph's text must carry
        // a junction's position through writing and reading unchanged.
        const bool junction = std::any_of(
            city->junctions.begin(), city->junctions.end(),
            [&](const Junction& j) { return j.at.x == p->Point.x && j.at.y == p->Point.z; });
        junctions += junction;
        // A point a street is split into has that street's own lanes, whatever its ends have.
        if (!junction)
            for (const Street& s : city->streets) {
                // The box between a street's ends has no width when the street runs along an axis,
                // so a point must then lie exactly on the street's line to match. The first street
                // that matches decides.
                const Engine::Vector2 lo = glm::min(s.from, s.to), hi = glm::max(s.from, s.to);
                if (p->Point.x >= lo.x && p->Point.x <= hi.x && p->Point.z >= lo.y &&
                    p->Point.z <= hi.y) {
                    // Lanes are counted over both directions in the layout but for one direction
                    // in the graph: a street of 4 lanes gives points with a LineCount of 2.
                    EXPECT_EQ(p->LineCount, s.lanes / 2)
                        << "at " << p->Point.x << " " << p->Point.z;
                    break;
                }
            }
        // A stretch of the avenue along x = 0. Points between junctions are checked for lanes
        // only, while junctions must have the speed limit too.
        if (p->Point.x == 0.0f && p->Point.z > 20.0f && p->Point.z < 300.0f) {
            ++avenuePoints;
            EXPECT_EQ(p->LineCount, 2);
            if (junction) {
                EXPECT_EQ(p->SpeedLimit, 60.0f);
            }
        }
    }
    // A junction without a point makes the count too low, and one with two points makes it too
    // high.
    EXPECT_EQ(junctions, city->junctions.size());
    // Shows that the avenue checks in the loop met some points and didn't pass for want of any.
    EXPECT_GT(avenuePoints, 2u);
    const auto walkers = RoadGraphText::Read(CityGen::PedestrianGraphText(*city), "walkers");
    ASSERT_TRUE(walkers.Ok()) << walkers.Error;
    EXPECT_GE(walkers.Graph.Points.size(), 4 * city->blocks.size());
    // A corner links round its block and over at least one crossing.
    size_t crossing = 0;
    // Two links lead round the block, so a third means a crossing.
    for (const auto* p : walkers.Graph.Points) crossing += p->RoadLinks.size() >= 3;
    EXPECT_GT(crossing, city->blocks.size());
    // The walking lines keep clear of the trunks and lamp posts by the kerb: a walker (0.3 m)
    // on either side line (0.15 m off) passes them.
    auto nearest = [](Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
        const Engine::Vector2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    };
    std::vector<Engine::Vector2> posts;
    for (const Tree& t : city->trees) posts.push_back(t.at);
    for (const Lamp& l : city->lamps) posts.push_back(l.at);
    size_t blocked = 0;
    for (const auto* p : walkers.Graph.Points)
        for (const auto& link : p->RoadLinks) {
            const Engine::Vector2 a{p->Point.x, p->Point.z},
                b{link.Link->Point.x, link.Link->Point.z};
            // A post nearer than 0.65 m to the middle of a link blocks it. A link held by both its
            // ends counts twice, which doesn't matter as the total must be zero.
            for (const Engine::Vector2& post : posts)
                blocked += nearest(post, a, b) < 0.15f + 0.3f + 0.2f;
        }
    EXPECT_EQ(blocked, 0u);
}

// Compares three graphs for cars and then for walkers: the yard's alone, the city's alone and the
// two joined. Joining must neither merge nor drop points, so 100 city points and 20 yard points
// have to give 120.
TEST_F(GeneratedCityTest, TheYardsOwnGraphsJoinTheCitysWithTheirPointsAndLinks) {
    using Game::Traffic::RoadGraphText;
    for (const char* file :
         {Content::Scenes::VehicleGraphFile, Content::Scenes::PedestrianGraphFile}) {
        const std::string yardText = Bytes(Content::DataFile(file));
        const auto yard = RoadGraphText::Read(yardText, file);
        ASSERT_TRUE(yard.Ok()) << yard.Error;
        const bool cars = std::string(file) == Content::Scenes::VehicleGraphFile;
        const std::string alone =
            cars ? CityGen::VehicleGraphText(*city) : CityGen::PedestrianGraphText(*city);
        const std::string joined = cars ? CityGen::VehicleGraphText(*city, yardText)
                                        : CityGen::PedestrianGraphText(*city, yardText);
        const auto a = RoadGraphText::Read(alone, "alone"),
                   j = RoadGraphText::Read(joined, "joined");
        ASSERT_TRUE(j.Ok()) << j.Error;
        EXPECT_EQ(j.Graph.Points.size(), a.Graph.Points.size() + yard.Graph.Points.size()) << file;
        for (const auto* y : yard.Graph.Points) {
            // Points are matched by exact position, since their order in the joined graph isn't
            // relied on.
            const auto it = std::find_if(j.Graph.Points.begin(), j.Graph.Points.end(),
                                         [&](const auto* p) { return p->Point == y->Point; });
            ASSERT_NE(it, j.Graph.Points.end()) << file;
            // An equal number of links means that joining neither cut a yard point's links nor
            // added one.
            EXPECT_EQ((*it)->RoadLinks.size(), y->RoadLinks.size()) << file;
            EXPECT_EQ((*it)->LineCount, y->LineCount) << file;
        }
        std::string error;
        // Text that breaks off in the middle must give an empty result, with an error that says
        // which input was bad.
        EXPECT_TRUE(CityGen::VehicleGraphText(*city, "[{\"Point\"", &error).empty());
        EXPECT_NE(error.find("the yard's graph"), std::string::npos) << error;
    }
}

TEST_F(GeneratedCityTest, BuildingsRangeFromLowHousesToTowersOfFortyFloors) {
    int low = 0, towers = 0, highest = 0;
    for (const Building& b : city->buildings) {
        // Buildings of 4 to 29 floors count in neither group.
        low += b.floors <= 3;
        towers += b.floors >= 30;
        highest = std::max(highest, b.floors);
    }
    EXPECT_GT(low, 50);
    EXPECT_GT(towers, 10);
    // An exact match, so the test fails if a tower goes higher and also if none reaches 40.
    EXPECT_EQ(highest, 40);
}

TEST_F(GeneratedCityTest, EveryBuildingStandsInsideABlockClearOfTheStreetsTheRiverAndTheYard) {
    // The yard's footprint, from its centre and size; the size's z is the depth, which is y in the
    // layout.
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
                // The footprint is drawn in by 0.01 at each corner, so a building flush with its
                // block's edge isn't refused over rounding. Both corners must lie in the same
                // block.
                return k.area.Contains(foot.min + 0.01f) && k.area.Contains(foot.max - 0.01f);
            });
        ASSERT_TRUE(onABlock) << "building " << i;
        // Only y is compared, which treats the river as a band across the whole city. The
        // comparisons are strict, so a building that just touches the bank passes.
        ASSERT_FALSE(foot.max.y > city->river.min.y && foot.min.y < city->river.max.y)
            << "building " << i << " in the river";
        // Two rectangles overlap only if they do so on both axes; sharing an edge is allowed.
        ASSERT_FALSE(foot.max.x > yard.min.x && foot.min.x < yard.max.x &&
                     foot.max.y > yard.min.y && foot.min.y < yard.max.y)
            << "building " << i << " in the yard";
    }
}

// One refused command line. The name becomes the test's label through CaseName, "seed without
// value" turning into "seed_without_value", so names must still differ after that. The error is
// only a part of the message expected.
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

// The sizes cover both ends of the range and "nan", which a plain check against limits can let
// through because every ordered comparison with it is false. The prefix also keeps these cases in
// a suite apart from the plain test below, which uses the same suite name.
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

// The last argument is a switch without a value, unlike the three pairs before it.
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
