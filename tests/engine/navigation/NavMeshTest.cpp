/*
 * Checks the mesh queries themselves, paths, nearest points and rays, and then the saving and
 * loading of baked meshes. The query tests put a small ground into the shared NavMesh and compare
 * results with distances that follow from the ground's measures, with some slack for the voxels.
 * The file tests save a good mesh, damage a copy of its bytes and expect Load to refuse it with a
 * reason that fits the damage. Damage to the contents is sealed with a new checksum, since the
 * checksum would otherwise be the reason for each refusal.
 */
#include <gtest/gtest.h>

#include <DetourTileCacheBuilder.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/navigation/NavMeshData.h"
#include "tests/engine/navigation/NavFixture.h"

using namespace Engine;

namespace {

class NavMeshTest : public Testing::NavTest {};

TEST_F(NavMeshTest, PathGoesAroundABlockAndKeepsTheAgentRadiusFromIt) {
    UseFloorWithBlock();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    const auto& c = path.Corners();
    ASSERT_GE(c.size(), 3u);
    EXPECT_NEAR(c.front().x, -15, 0.3f);
    EXPECT_NEAR(c.back().x, 15, 0.3f);
    // Straight through would be 30 m; round the block's corners is longer.
    EXPECT_GT(PathLength(c), 31.0f);
    // The first and last corners are the path's own ends, so only the ones between are tested.
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        // The block reaches 4 m from the middle and the agent's radius adds 0.5 m; 4.4 leaves 0.1
        // m for voxel rounding. One axis outside is enough, as a corner beside the block may have
        // any value on the other.
        bool outside = std::fabs(c[i].x) >= 4.4f || std::fabs(c[i].z) >= 4.4f;
        EXPECT_TRUE(outside) << "corner " << i << " at " << c[i].x << ", " << c[i].z;
    }
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    // A raised platform with no ramp: walkable on top, but not reachable from the floor.
    Use(Bake({Floor(), NavMeshBuildSource::Box({14, 1.5f, 14}, {6, 3, 6})}));
    NavMeshPath path;
    // A partial path still returns true; only the status tells it from a complete one.
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, -10}, {14, 3, 14}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    // The platform's top is at 3 m, so an end below 0.5 m lies on the floor.
    EXPECT_LT(path.Corners().back().y, 0.5f);
}

struct WaterCase {
    const char* name;
    bool excludeWater;
    float waterCost;
    bool crossesWater;
};

class WaterPathTest : public Testing::NavTest, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterPathTest, PathCrossesWaterOnlyWhenAllowedAndCheap) {
    const WaterCase& w = GetParam();
    UseFloorWithWater();
    // The cost weighs each metre in the area. The band is 4 m wide: at cost 20 the straight way
    // counts 16 + 80 = 96 against nearly 30 for the way round, at cost 1 just 20.
    NavMesh::SetAreaCost(Water, w.waterCost);
    int mask = w.excludeWater ? NavMesh::AllAreas & ~(1 << Water) : NavMesh::AllAreas;
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, mask, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(PathEntersArea(path.Corners(), Water), w.crossesWater);
    // Straight across is 20 m; round the end of the water nearly 30.
    EXPECT_GT(PathLength(path.Corners()), w.crossesWater ? 19.0f : 29.0f);
}

INSTANTIATE_TEST_SUITE_P(Areas, WaterPathTest,
                         ::testing::Values(WaterCase{"AllAreasCheapWater", false, 1.0f, true},
                                           WaterCase{"MaskWithoutWater", true, 1.0f, false},
                                           WaterCase{"ExpensiveWater", false, 20.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, AreasByName) {
    NavMesh::SetAreaName(4, "Road");
    const std::pair<const char*, int> cases[] = {
        {"Walkable", 0}, {"Not Walkable", 1}, {"Jump", 2}, {"Water", Water},
        {"Road", 4},     {"Sidewalk", -1},    {"", -1}};
    for (auto [name, area] : cases) EXPECT_EQ(NavMesh::GetAreaFromName(name), area) << name;
    // MaxAreas is the first number past the table. The name is not stored and the call leaves a
    // message in the log.
    NavMesh::SetAreaName(NavMesh::MaxAreas, "TooFar");
    EXPECT_EQ(NavMesh::GetAreaFromName("TooFar"), -1);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(NavMeshTest, SamplePositionFindsTheSurfaceAndItsArea) {
    UseFloorWithWater();
    struct Case {
        Vector3 at;
        float maxDistance;
        int areaMask;
        bool found;
        int mask;
    };
    const int notWater = NavMesh::AllAreas & ~(1 << Water);
    // At x = 0 the water's edges are 2 m to each side, so dry ground is missed within 1 m and
    // found within 3.5 m. The same limit applies to height: 5 m above the floor is out of reach
    // for 2 m, while 4.5 m is within 5 m.
    const Case cases[] = {
        {{-10, 1, 0}, 2.0f, NavMesh::AllAreas, true, 1 << NavMesh::Walkable},
        {{0, 0.5f, 0}, 2.0f, NavMesh::AllAreas, true, 1 << Water},
        {{0, 0.5f, 0}, 1.0f, notWater, false, 0},  // dry ground is 2 m away
        {{0, 0.5f, 0}, 3.5f, notWater, true, 1 << NavMesh::Walkable},
        {{-10, 5, 0}, 2.0f, NavMesh::AllAreas, false, 0},  // too high above the floor
        {{-10, 4.5f, 0}, 5.0f, NavMesh::AllAreas, true, 1 << NavMesh::Walkable},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.at, hit, c.maxDistance, c.areaMask);
        EXPECT_EQ(found, c.found) << c.at.x << " " << c.at.y << " within " << c.maxDistance;
        // Checked for misses too: a sample that finds nothing must leave the mask at 0, on which
        // callers that ignore the result depend.
        EXPECT_EQ(hit.mask, c.mask);
        if (found) {
            EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
}

TEST_F(NavMeshTest, RaycastStopsAtTheBlockButNotInTheOpen) {
    UseFloorWithBlock();
    NavMeshHit hit;
    // True means the ray was stopped. The block's face is at x = -4 and the mesh ends a radius
    // before it, at -4.5, which is 10.5 m from the start; the normal points back towards the
    // start.
    EXPECT_TRUE(NavMesh::Raycast({-15, 0, 0}, {15, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -4.5f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 10.5f, 0.3f);

    EXPECT_FALSE(NavMesh::Raycast({-15, 0, 10}, {15, 0, 10}, hit, NavMesh::AllAreas));
    // A ray that gets through reports its target as the position, with hit left false.
    EXPECT_NEAR(hit.position.x, 15.0f, 1e-3f);
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, RaycastIsStoppedByAnAreaOutsideTheMask) {
    UseFloorWithWater();
    NavMeshHit hit;
    // The mesh goes on under the water, yet for this mask its edge at x = -2 acts as a wall.
    EXPECT_TRUE(NavMesh::Raycast({-10, 0, 0}, {10, 0, 0}, hit, ~(1 << Water)));
    EXPECT_NEAR(hit.position.x, -2.0f, 0.3f);
    EXPECT_FALSE(NavMesh::Raycast({-10, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, QueriesWithoutAMeshFindNothing) {
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    // The path and the hit are filled in on failure as well, so a caller may read them without
    // having checked the result.
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
}

class NavMeshFileTest : public Testing::NavTest {
protected:
    // The process id keeps test processes that run at the same time out of each other's files,
    // which matters because TearDown removes the whole folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("overcity_nav_" + std::to_string(::getpid()));
    void SetUp() override {
        NavTest::SetUp();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        NavTest::TearDown();
    }
    std::string File(const char* name) const { return (dir / name).string(); }
    static std::vector<char> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(NavMeshFileTest, SavedMeshLoadsBackAndGivesTheSamePath) {
    auto baked = Bake({Floor(), NavMeshBuildSource::Box({0, 1.5f, 0}, {8, 3, 8})});
    ASSERT_TRUE(baked->Save(File("city.navmesh")));
    Use(baked);
    NavMeshPath before;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 3}, {15, 0, -3}, NavMesh::AllAreas, before));

    std::string error;
    auto loaded = NavMeshData::Load(File("city.navmesh"), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->TileCount(), baked->TileCount());
    // The baked mesh has to go first, or the second path could still come from it.
    NavMesh::RemoveAllNavMeshData();
    Use(loaded);
    NavMeshPath after;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 3}, {15, 0, -3}, NavMesh::AllAreas, after));
    // Checked before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(after.Corners().size(), before.Corners().size());
    for (size_t i = 0; i < after.Corners().size(); ++i)
        EXPECT_EQ(after.Corners()[i], before.Corners()[i]) << "corner " << i;
}

TEST_F(NavMeshFileTest, FilesThatDoNotMatchAreRefused) {
    auto baked = Bake({Floor()});
    ASSERT_TRUE(baked->Save(File("good.navmesh")));
    const std::vector<char> good = Read(File("good.navmesh"));
    ASSERT_GT(good.size(), 64u);

    struct Case {
        const char* name;
        std::function<std::vector<char>(std::vector<char>)> damage;
        const char* reason;
    };
    // Magic number and version take the first four bytes each, so b[4] is the version's low byte.
    // The flipped case changes a single bit in the middle. The truncated one loses the stored
    // checksum and six bytes before it, so whatever four bytes now come last do not match.
    const Case cases[] = {
        {"magic",
         [](auto b) {
             b[0] = 'X';
             return b;
         },
         "bad magic number"},
        {"version",
         [](auto b) {
             b[4] = 9;
             return b;
         },
         "version 9"},
        {"flipped",
         [](auto b) {
             b[b.size() / 2] ^= 0x40;
             return b;
         },
         "checksum"},
        {"truncated",
         [](auto b) {
             b.resize(b.size() - 10);
             return b;
         },
         "checksum"},
        {"empty", [](auto) { return std::vector<char>(); }, "bad magic number"},
        {"text",
         [](auto) {
             return std::vector<char>{'{', '}', '\n'};
         },
         "bad magic number"},
    };
    for (const Case& c : cases) {
        std::string path = File(c.name);
        // The damage works on a copy, so each case starts from the intact bytes.
        Write(path, c.damage(good));
        std::string error;
        // Cleared for each case, so that the count below sees this refusal alone and proves it was
        // logged exactly once.
        log.Clear();
        EXPECT_EQ(NavMeshData::Load(path, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << "the message names the file";
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1) << c.name;
    }
    std::string error;
    EXPECT_EQ(NavMeshData::Load(File("missing"), &error), nullptr);
    EXPECT_NE(error.find("can't be opened"), std::string::npos);
}

// Files whose checksum is right but whose contents are not a mesh this build can run: each is
// refused with the reason, not trusted, thrown out of Load or left to fail every query.
TEST_F(NavMeshFileTest, FilesWithImpossibleContentsAreRefused) {
    auto baked = Bake({Floor()});
    ASSERT_TRUE(baked->Save(File("good.navmesh")));
    const std::vector<char> good = Read(File("good.navmesh"));

    // The layout Save writes: magic, version, settings, bounds, grid, the tile count, each tile
    // as its size and bytes, then the checksum of all that.
    using Grid = NavMeshData::Grid;
    // After the magic number and the version, four bytes each. The offsets below build on one
    // another, so a change to what Save writes has to be followed here.
    constexpr size_t settingsAt = 8;
    constexpr size_t gridAt = settingsAt + sizeof(NavMeshBuildSettings) + sizeof(Bounds);
    constexpr size_t countAt = gridAt + sizeof(Grid);
    constexpr size_t tileSizeAt = countAt + 4;
    constexpr size_t tileAt = tileSizeAt + 4;
    // Copies as many bytes as the value's type has, so a case must pass the field's own type: 0.0f
    // for a float, uint32_t for the count. memcpy also spares the bytes any need for alignment.
    auto put = [](std::vector<char>& b, size_t at, auto value) {
        std::memcpy(b.data() + at, &value, sizeof(value));
    };
    // Works out the checksum again, a 32-bit FNV-1a hash over all but the last four bytes, and
    // writes it into those four.
    auto seal = [](std::vector<char> b) {
        const size_t body = b.size() - 4;
        uint32_t h = 2166136261u;
        // The cast matters: where char is signed, a byte of 0x80 or more would be widened with set
        // high bits and give another hash.
        for (size_t i = 0; i < body; ++i) h = (h ^ static_cast<uint8_t>(b[i])) * 16777619u;
        std::memcpy(b.data() + body, &h, 4);
        return b;
    };
    uint32_t firstTileSize = 0;
    std::memcpy(&firstTileSize, good.data() + tileSizeAt, 4);
    // The case that cuts a tile keeps its header and 8 bytes, so the tile has to be longer than
    // that.
    ASSERT_GT(firstTileSize, sizeof(dtTileCacheLayerHeader) + 8);
    // The first tile's cells: heights, areas and connections, a byte per cell each.
    constexpr size_t cellsAt = tileAt + ((sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3});
    // 48 is the tile size from Settings. That makes 2304 cells and, with three bytes each, 6912
    // bytes behind the padded header; the check below fails if the layout is ever another one.
    const size_t cells = size_t{48} * 48;
    ASSERT_EQ(firstTileSize, cellsAt - tileAt + cells * 3);
    // A height of 0xff marks a cell without ground. If there is no other, the count of cells is
    // returned, which the assertion below rules out for the good file.
    auto FirstWalkableCell = [&](const std::vector<char>& b) {
        size_t i = 0;
        while (i < cells && static_cast<uint8_t>(b[cellsAt + i]) == 0xff) ++i;
        return i;
    };
    ASSERT_LT(FirstWalkableCell(good), cells);

    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"huge tile count", [&](auto& b) { put(b, countAt, uint32_t{0x7fffffff}); },
         "2147483647 tiles, more than it holds"},
        {"zero cell size", [&](auto& b) { put(b, gridAt + offsetof(Grid, cellSize), 0.0f); },
         "cell size"},
        {"cell size not a number",
         [&](auto& b) { put(b, gridAt + offsetof(Grid, cellSize), std::nanf("")); }, "cell size"},
        {"zero tile size",
         [&](auto& b) { put(b, settingsAt + offsetof(NavMeshBuildSettings, tileSize), 0); },
         "tile size 0"},
        {"tile size past a byte",
         [&](auto& b) { put(b, settingsAt + offsetof(NavMeshBuildSettings, tileSize), 256); },
         "tile size 256"},
        {"tile grid overflowing",
         [&](auto& b) {
             // 65536 x 65536 is 2^32, which comes out as 0 when multiplied in 32 bits, so a check
             // on the wrapped product would see an empty grid.
             put(b, gridAt + offsetof(Grid, tilesX), 65536);
             put(b, gridAt + offsetof(Grid, tilesZ), 65536);
         },
         "grid of 65536 x 65536 tiles"},
        {"no layers", [&](auto& b) { put(b, gridAt + offsetof(Grid, maxLayersPerTile), 0); },
         "with 0 layers each"},
        {"layer past the grid's layers",
         [&](auto& b) { put(b, tileAt + offsetof(dtTileCacheLayerHeader, tlayer), 7); },
         "layer index 7"},
        {"too many obstacles",
         [&](auto& b) {
             // 1 << 24 asks for 16777216 obstacles.
             put(b, settingsAt + offsetof(NavMeshBuildSettings, maxObstacles), 1 << 24);
         },
         "carving obstacles"},
        // Each factor fits, their product wraps round 64 bits to 0.
        {"tile grid wrapping round",
         [&](auto& b) {
             // In powers of two the factors are 2^21, 2^21 and 2^22, together 2^64.
             put(b, gridAt + offsetof(Grid, tilesX), 1 << 21);
             put(b, gridAt + offsetof(Grid, tilesZ), 1 << 21);
             put(b, gridAt + offsetof(Grid, maxLayersPerTile), 1 << 22);
         },
         "grid of 2097152 x 2097152 tiles with 4194304 layers each is out of range"},
        // Finer than any bake: a query would walk about 10^12 cells.
        {"cell size too fine", [&](auto& b) { put(b, gridAt + offsetof(Grid, cellSize), 3.8e-6f); },
         "its cell size 3.8e-06 x 0.125 is outside 0.05 to 2"},
        {"agent height not a number",
         [&](auto& b) {
             // Comparisons with a NaN come out false, so a test for too small or too large alone
             // lets it pass.
             put(b, settingsAt + offsetof(NavMeshBuildSettings, agentHeight), std::nanf(""));
         },
         "its agent height nan"},
        {"tile bounds not a number",
         [&](auto& b) { put(b, tileAt + offsetof(dtTileCacheLayerHeader, bmin), std::nanf("")); },
         "the tile at 0, 0 has bounds outside its place in the grid"},
        {"tile bounds off its place",
         [&](auto& b) { put(b, tileAt + offsetof(dtTileCacheLayerHeader, bmin) + 8, -500.0f); },
         "has bounds outside its place in the grid"},
        {"tile of another size than the grid's",
         [&](auto& b) { b[tileAt + offsetof(dtTileCacheLayerHeader, width)] = 47; },
         "a tile of 47 x 48 cells is not of the grid's 48 x 48"},
        // A connection out of the layer sends the tile cache round an outline of no points,
        // which it divides by.
        {"cell connected out of its layer", [&](auto& b) { b[cellsAt + cells * 2] |= 0x01; },
         "the tile at 0, 0 holds a cell no bake writes (0, 0)"},
        {"cell of an area past the table",
         [&](auto& b) {
             // Areas follow the heights, one block of cells further on. The cell must be one with
             // ground, so that the area is the only thing wrong with it.
             const size_t walkable = FirstWalkableCell(b);
             b[cellsAt + cells + walkable] = static_cast<char>(200);
         },
         "holds a cell no bake writes"},
        {"tile cut after its header",
         [&](auto& b) {
             // The stored size is lowered together with the erase, so the next tile still starts
             // where the reader looks for it. What is wrong is only that the cells are too few for
             // the tile's grid.
             const uint32_t cut = sizeof(dtTileCacheLayerHeader) + 8;
             put(b, tileSizeAt, cut);
             b.erase(b.begin() + tileAt + cut, b.begin() + tileAt + firstTileSize);
         },
         "bytes instead of"},
    };
    for (const Case& c : cases) {
        std::vector<char> bytes = good;
        c.change(bytes);
        std::string path = File("bad.navmesh");
        // Sealed after the change, so the checksum fits and Load gets as far as the contents.
        Write(path, seal(bytes));
        std::string error;
        log.Clear();
        // Declared outside the macro, so that the result is still there for the checks after it.
        std::shared_ptr<NavMeshData> loaded;
        EXPECT_NO_THROW(loaded = NavMeshData::Load(path, &error)) << c.name;
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << "the message names the file";
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1) << c.name;
    }
    // Resealed untouched, the file still loads: the cases fail for their change alone.
    Write(File("resealed.navmesh"), seal(good));
    // Also loads without an error string, which is optional.
    EXPECT_NE(NavMeshData::Load(File("resealed.navmesh")), nullptr);
}

}  // namespace
