/*
 * Lays out a city from one seed and turns it into files: the layout text, two road graphs and a
 * navigation mesh. Builder fills one CityData in a fixed order, with streets first, then blocks,
 * port, metro entrances and quests, where later steps read what earlier ones stored. The random
 * choices come from a single seeded source, so an added, dropped or reordered draw changes
 * whatever is drawn after it. The graph and mesh functions take only the finished CityData and
 * draw nothing. WriteCityFiles runs the whole chain and stops at the first failure.
 */
#include "tools/citygen/CityGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "content/city/CityLayout.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "game/traffic/roads/RoadMapPreprocessor.h"

namespace CityGen {

namespace {
using namespace Content::City;
using Engine::Vector2;
using Engine::Vector3;

// The street grid. [Units: metres]
constexpr float LineSpacing = 120.0f;
// Counted from the line at 0, so avenues lie 360 m apart and the lines x = 0 and z = 0 are
// avenues. Port, MetroEntrances and the river quest build on that.
constexpr int AvenueEvery = 3;
// Also sets how far the yard and the quays stay from z = 0, and how far PedestrianGraphText
// reaches over a street. No street may be wider than this, or its crossings would get no links.
constexpr float AvenueWidth = 16.0f;
constexpr float StreetWidth = 10.0f;
// Depth of the pavement between a block's edge and the area its buildings may use. Metro entrances
// and walkers are placed by fixed offsets that fit in these 4 m.
constexpr float Sidewalk = 4.0f;
constexpr float SeaFrontZ = -100.0f;
constexpr float EdgeMargin = 4.0f;
constexpr float FloorHeight = 3.2f;
constexpr int MaxFloors = 40;
constexpr float SectorSize = 200.0f;
// [Units: km/h] on the avenues and the other streets.
constexpr float AvenueSpeedLimit = 60.0f;
constexpr float StreetSpeedLimit = 40.0f;
// [Units: metres] along the kerb from a block's corner kept free of street furniture: cars
// turning at a junction cut across the corner's pavement.
constexpr float CornerClearance = 16.0f;
// The test ground of the port, left open for the scene's own pieces. [Units: metres]
constexpr Area YardArea{{-80.0f, SeaFrontZ + 4.0f}, {56.0f, -AvenueWidth * 0.5f - 2.0f}};
// Its harbour basin, walls included, which the scene digs itself.
constexpr Area YardHarbour{{-76.0f, -57.0f}, {-44.5f, -11.0f}};
// Where the hero starts: in the yard, by the quay.
constexpr Vector3 HeroStartAt{-34.0f, 0.0f, -36.0f};
constexpr float HeroStartHeading = 90.0f;

// Rounds to two decimals, so 1.234 becomes 1.23. Street ends and junctions are both rounded this
// way from the same line positions, which lets VehicleGraphText match them by exact equality.
float Snap(float v) {
    return std::round(v * 100.0f) / 100.0f;
}
Vector2 Snap(Vector2 v) {
    return {Snap(v.x), Snap(v.y)};
}

// One line of the grid. In xs it is a street running along z at x = at; in zs it runs along x at z
// = at.
struct Line {
    float at = 0.0f;
    bool avenue = false;
    float Half() const { return 0.5f * (avenue ? AvenueWidth : StreetWidth); }
};

// Holds the state of one generation. Build moves the result out at its end, so a Builder serves
// for a single call.
class Builder {
public:
    explicit Builder(const GeneratorSettings& s) : settings(s), random(s.seed) {}

    CityData Build() {
        const float half = 0.5f * settings.size;
        c.seed = settings.seed;
        c.land = {{-half, SeaFrontZ}, {half, SeaFrontZ + settings.size}};
        c.seaFront = SeaFrontZ;
        // A side of 2000 m gives 10 + 1 = 11, and 2100 m rounds up to 11 + 1 = 12.
        const int lines = static_cast<int>(std::ceil(settings.size / SectorSize)) + 1;
        c.sectors = {{0.0f, 0.0f, SeaFrontZ + half}, SectorSize, lines};
        downtown = {0.0f, SeaFrontZ + 0.45f * settings.size};

        // Lines stop 60 m short of the land's edge, so the outermost strip of blocks keeps at
        // least 60 - 4 - 8 = 48 m. With a side of 2000 m, k = 8 lies at 960, beyond the limit of
        // 940, and the columns run from -840 to 840.
        for (int k = -static_cast<int>(half / LineSpacing); k * LineSpacing <= half; ++k)
            if (std::fabs(k * LineSpacing) <= half - 60.0f)
                xs.push_back({k * LineSpacing, k % AvenueEvery == 0});
        // Rows start at z = 0 and go inland only, since the ground towards the sea belongs to the
        // port. With a side of 2000 m the last row is at 1800.
        for (int k = 0; k * LineSpacing <= c.land.max.y - 60.0f; ++k)
            zs.push_back({k * LineSpacing, k % AvenueEvery == 0});
        // The river runs between two rows of streets a little north of the middle.
        riverRow = static_cast<int>(zs.size()) / 2;
        // The river must be set before Streets and Blocks, which both ask where it is. With a side
        // of 2000 m there are 16 rows, so riverRow is 8 and the water runs from 960 + 5 + 17 = 982
        // to 1080 - 8 - 17 = 1055. With no row beyond riverRow the river stays unset, and InRiver
        // and Blocks test for that by its extent.
        if (riverRow + 1 < static_cast<int>(zs.size()))
            c.river = {{c.land.min.x, zs[riverRow].at + zs[riverRow].Half() + 17.0f},
                       {c.land.max.x, zs[riverRow + 1].at - zs[riverRow + 1].Half() - 17.0f}};

        Streets();
        Blocks();
        Port();
        MetroEntrances();
        Quests();
        // Streets and Blocks have already added cars and walkers, so the hero is inserted at the
        // front to be the first spawn.
        c.spawns.insert(c.spawns.begin(), {SpawnKind::Hero, HeroStartAt, HeroStartHeading});
        // c is a member, so a plain return would copy the whole city; the move leaves the
        // builder's own copy spent.
        return std::move(c);
    }

private:
    // Kept by reference, so the settings must outlive the builder. GenerateCity builds and uses it
    // within one expression.
    const GeneratorSettings& settings;
    Engine::RandomSource random;
    CityData c;
    std::vector<Line> xs, zs;
    int riverRow = -1;
    Vector2 downtown{0.0f};

    // Avenues cross the river whatever their column, other streets only in even columns. The
    // column is an index into xs, counted from the west edge, not the k of the grid.
    bool Bridged(size_t column) const { return xs[column].avenue || column % 2 == 0; }

    // ---- streets, junctions, lamps and trees along them
    void Streets() {
        // Streets along z are cut at each row, and the piece over the river is left out where the
        // column has no bridge. The junctions on both banks still exist there; they just have no
        // link over the water.
        for (size_t i = 0; i < xs.size(); ++i)
            for (size_t j = 0; j + 1 < zs.size(); ++j) {
                const bool overRiver = static_cast<int>(j) == riverRow;
                if (overRiver && !Bridged(i)) continue;
                Segment({xs[i].at, zs[j].at}, {xs[i].at, zs[j + 1].at}, xs[i], overRiver);
            }
        for (size_t j = 0; j < zs.size(); ++j)
            for (size_t i = 0; i + 1 < xs.size(); ++i)
                Segment({xs[i].at, zs[j].at}, {xs[i + 1].at, zs[j].at}, zs[j], false);
        // Each crossing of two lines is a junction as wide as the wider of them: 16 m as soon as
        // one is an avenue, otherwise 10 m.
        for (const Line& x : xs)
            for (const Line& z : zs)
                c.junctions.push_back({Snap(Vector2{x.at, z.at}),
                                       2.0f * std::max(x.Half(), z.Half()), x.avenue || z.avenue});
    }

    // Adds one piece of street between neighbouring junctions with its lamps, trees and a parked
    // spawn for a car. The ends must share x or z exactly and run towards the positive axis, as
    // the callers' loops ensure; otherwise length would be negative and nothing would be placed
    // along it.
    void Segment(Vector2 from, Vector2 to, const Line& line, bool bridge) {
        c.streets.push_back(
            {Snap(from), Snap(to), line.avenue ? 4 : 2, 2.0f * line.Half(), bridge});
        const bool alongZ = from.x == to.x;
        const Vector2 dir = alongZ ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
        // Points across the street; s picks one pavement or the other. On a 120 m piece, lamps
        // stand at 24, 56 and 88 m and trees at 40 and 72 m, because 104 m is past the limit of
        // 100.
        const Vector2 side{dir.y, -dir.x};
        const float length = alongZ ? to.y - from.y : to.x - from.x;
        // Lamps every 32 m on both pavements, trees between them along the avenues.
        for (float t = 24.0f; t < length - 20.0f; t += 32.0f)
            for (float s : {-1.0f, 1.0f}) {
                const Vector2 kerb = from + dir * t + side * (s * (line.Half() + 0.8f));
                // A bridge piece spans from junction to junction, so its parts on the banks still
                // get lamps. Only those over the water or within 2 m of it are dropped.
                if (bridge && InRiver(kerb, 2.0f)) continue;
                // Turns the lamp back towards the roadway. Headings are measured from +z towards
                // +x, so a lamp on the +x side of a street along z gets -90.
                const float heading = std::atan2(-side.x * s, -side.y * s) * Engine::Mathf::Rad2Deg;
                c.lamps.push_back({Snap(kerb), Snap(heading)});
                if (line.avenue) {
                    const Vector2 tree =
                        from + dir * (t + 16.0f) + side * (s * (line.Half() + 1.6f));
                    // The size is drawn only for a tree that is really placed, so changing this
                    // test also shifts the random choices that follow.
                    if (t + 16.0f < length - 20.0f && !(bridge && InRiver(tree, 3.0f)))
                        c.trees.push_back({Snap(tree), Snap(random.Range(5.0f, 8.0f))});
                }
            }
        if (!bridge) {
            // A car on its right lane, half way along.
            const Vector2 at = from + dir * (0.5f * length) - side * (0.25f * 2.0f * line.Half());
            // Uses the same measure of heading as the lamps: 0 for a street along z, 90 for one
            // along x.
            const float heading = std::atan2(dir.x, dir.y) * Engine::Mathf::Rad2Deg;
            c.spawns.push_back({SpawnKind::Vehicle, {Snap(at.x), 0.0f, Snap(at.y)}, Snap(heading)});
        }
    }

    // Vector2's y is the world's z here. The first test makes an unset river contain nothing, even
    // with a margin; the margin widens the water on both banks.
    bool InRiver(Vector2 p, float margin) const {
        return c.river.max.y > c.river.min.y && p.y > c.river.min.y - margin &&
               p.y < c.river.max.y + margin;
    }

    // ---- blocks: lots of buildings, parks, promenades by the river and the landmarks
    void Blocks() {
        // The land's edges act as extra lines of zero width, so the strips outside the first and
        // last column become blocks as well.
        std::vector<float> bx{c.land.min.x + EdgeMargin};
        std::vector<float> bxHalf{0.0f};
        for (const Line& x : xs) {
            bx.push_back(x.at);
            bxHalf.push_back(x.Half());
        }
        bx.push_back(c.land.max.x - EdgeMargin);
        bxHalf.push_back(0.0f);
        // Unlike bx, this list has no edge before the first row, as the port lies there. Index b
        // is therefore also the index into zs, which the comparison with riverRow below relies on.
        std::vector<float> bz, bzHalf;
        for (const Line& z : zs) {
            bz.push_back(z.at);
            bzHalf.push_back(z.Half());
        }
        bz.push_back(c.land.max.y - EdgeMargin);
        bzHalf.push_back(0.0f);

        // The landmarks take the blocks nearest their spots.
        struct Landmark {
            const char* name;
            PlaceKind kind;
            Vector2 near;
            float height;
        };
        const float s = settings.size;
        const Landmark landmarks[] = {
            {"Hospital", PlaceKind::Hospital, {0.16f * s, 0.24f * s}, 24.0f},
            {"Police Station", PlaceKind::PoliceStation, {-0.16f * s, 0.12f * s}, 14.0f},
            {"Garage", PlaceKind::Garage, {0.12f * s, 60.0f}, 8.0f},
        };
        std::vector<int> landmarkBlock(std::size(landmarks), -1);
        std::vector<Area> areas;
        std::vector<bool> riverside;
        for (size_t a = 0; a + 1 < bx.size(); ++a)
            for (size_t b = 0; b + 1 < bz.size(); ++b) {
                Area area{{bx[a] + bxHalf[a], bz[b] + bzHalf[b]},
                          {bx[a + 1] - bxHalf[a + 1], bz[b + 1] - bzHalf[b + 1]}};
                // The row with the river gives two banks instead of one block. Each is 17 - 1 = 16
                // m deep: the water starts 17 m from the street and the bank ends 1 m before it.
                if (static_cast<int>(b) == riverRow && c.river.max.y > c.river.min.y) {
                    areas.push_back({area.min, {area.max.x, c.river.min.y - 1.0f}});
                    riverside.push_back(true);
                    areas.push_back({{area.min.x, c.river.max.y + 1.0f}, area.max});
                    riverside.push_back(true);
                    continue;
                }
                areas.push_back(area);
                riverside.push_back(false);
            }
        // Landmarks choose in the order of the table, and a block already taken is passed over, so
        // two of them never share one. Of two blocks equally near, the first in areas wins.
        for (size_t l = 0; l < std::size(landmarks); ++l) {
            float best = 1e9f;
            for (size_t i = 0; i < areas.size(); ++i) {
                if (riverside[i] || std::find(landmarkBlock.begin(), landmarkBlock.end(),
                                              static_cast<int>(i)) != landmarkBlock.end())
                    continue;
                const float d = glm::length(areas[i].Centre() - landmarks[l].near);
                if (d < best) best = d, landmarkBlock[l] = static_cast<int>(i);
            }
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            // landmarkBlock holds indices into areas, not into c.blocks, which lacks the areas too
            // small to use and later gains the quays.
            const Area& area = areas[i];
            if (area.Size().x < 8.0f || area.Size().y < 8.0f) continue;
            c.blocks.push_back({{Snap(area.min), Snap(area.max)}});
            const Area inner{area.min + Sidewalk, area.max - Sidewalk};
            Furnish(area);
            const auto l =
                std::find(landmarkBlock.begin(), landmarkBlock.end(), static_cast<int>(i));
            if (l != landmarkBlock.end()) {
                const Landmark& m = landmarks[l - landmarkBlock.begin()];
                // A landmark fills 80 % of each side inside the pavement. Between x = 240 and the
                // avenue at 360 the block is 107 m wide, 99 m inside the pavements, and the
                // building 79.2 m.
                const Vector2 size = inner.Size() * 0.8f;
                c.places.push_back({m.name,
                                    m.kind,
                                    Snap(inner.Centre()),
                                    {Snap(size.x), m.height, Snap(size.y)},
                                    0.0f});
                continue;
            }
            if (riverside[i]) {
                // Inside its pavements a bank is 8 m deep, and with a spacing of 14 the rows would
                // start at 7 and 21 m, so it gets a single row of trees.
                Grove(inner, 14.0f, 0.0f);
                continue;
            }
            // Drawn only for plain blocks; landmarks and river banks have left the loop by now and
            // use no draw here.
            if (random.Value() < 0.08f) {
                c.parks.push_back({{Snap(inner.min), Snap(inner.max)}});
                Grove(inner, 12.0f, 0.35f);
                // Two benches on each side of the middle, 6 m out in x and z. The pair at -6 has
                // heading 90 and the pair at +6 has -90, so they face each other.
                for (int k = 0; k < 4; ++k)
                    c.props.push_back(
                        {PropKind::Bench,
                         Snap(inner.Centre() + Vector2{k < 2 ? -6.0f : 6.0f, k % 2 ? -6.0f : 6.0f}),
                         k < 2 ? 90.0f : -90.0f});
                continue;
            }
            Lots(inner);
        }
    }

    // A bin and a hydrant by the kerb near the block's corners, but clear of the corner that
    // turning cars cut, and two people walking its pavements.
    void Furnish(const Area& a) {
        // The quarter of the shorter side keeps both props inside narrow blocks. A 107 m block
        // uses the full 16 m, a 16 m deep river bank only 4 m.
        const float along = std::min(CornerClearance, 0.25f * std::min(a.Size().x, a.Size().y));
        c.props.push_back({PropKind::Bin, Snap(a.min + Vector2{1.2f, along}), 0.0f});
        c.props.push_back({PropKind::Hydrant, Snap(a.max - Vector2{1.2f, along}), 0.0f});
        const float midX = 0.5f * (a.min.x + a.max.x);
        c.spawns.push_back(
            {SpawnKind::Pedestrian, {Snap(midX), KerbHeight, Snap(a.min.y + 2.0f)}, 90.0f});
        c.spawns.push_back(
            {SpawnKind::Pedestrian, {Snap(midX), KerbHeight, Snap(a.max.y - 2.0f)}, -90.0f});
    }

    // Plants a grid of trees half a spacing in from the edge; open is the share of spots left
    // bare. A bare spot uses one draw, a planted one four.
    void Grove(const Area& a, float spacing, float open) {
        for (float x = a.min.x + 0.5f * spacing; x < a.max.x; x += spacing)
            for (float z = a.min.y + 0.5f * spacing; z < a.max.y; z += spacing) {
                if (random.Value() < open) continue;
                // Values in braces are evaluated from left to right, so x's jitter is drawn before
                // z's with any compiler. As arguments of an ordinary function call their order
                // would not be fixed, and the same seed could give another city.
                Vector2 at{x + random.Range(-2.0f, 2.0f), z + random.Range(-2.0f, 2.0f)};
                // The jitter never takes a tree out onto the walkers' part of the pavement.
                at = glm::clamp(at, a.min + 1.0f, a.max - 1.0f);
                c.trees.push_back({Snap(at), Snap(random.Range(5.0f, 10.0f))});
            }
    }

    // The lots of a block: columns and rows of buildings, taller towards the centre.
    void Lots(const Area& inner) {
        const Vector2 size = inner.Size();
        if (size.x < 10.0f || size.y < 10.0f) return;
        // Falls in a straight line from 1 at downtown to 0 at 55 % of the land's side. With a side
        // of 2000 m, a block 550 m away gets 1 - 550 / 1100 = 0.5.
        const float nearness = std::clamp(
            1.0f - glm::length(inner.Centre() - downtown) / (0.55f * settings.size), 0.0f, 1.0f);
        const float lot = random.Range(20.0f, 36.0f);
        // The drawn lot size is only a wish: it is rounded to a whole number of lots, which then
        // share the block evenly. 102 m with a lot of 24 gives 4.25, so 4 lots of 25.5 m.
        const int nx = std::clamp(static_cast<int>(std::round(size.x / lot)), 1, 5);
        const int nz = std::clamp(static_cast<int>(std::round(size.y / lot)), 1, 5);
        const Vector2 cell{size.x / nx, size.y / nz};
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                // Inner lots of a big block are its courtyard.
                if (nx > 2 && nz > 2 && i > 0 && j > 0 && i < nx - 1 && j < nz - 1) continue;
                const float gap = random.Range(1.5f, 4.0f);
                Vector2 foot{cell.x - gap, cell.y - gap};
                foot.x *= random.Range(0.8f, 1.0f);
                foot.y *= random.Range(0.8f, 1.0f);
                // Three numbers have been drawn by this point, so a lot given up here still moves
                // the random sequence on.
                if (foot.x < 4.0f || foot.y < 4.0f) continue;
                // The footprint keeps to the pavement's edge of its lot.
                Vector2 at = inner.min + Vector2{(i + 0.5f) * cell.x, (j + 0.5f) * cell.y};
                // Outer buildings are pushed flush with the pavement, so the gap opens behind or
                // between them. With a single column both x tests hold and the later one decides,
                // which puts the building on the max side; rows work alike.
                if (i == 0) at.x = inner.min.x + 0.5f * foot.x;
                if (i == nx - 1) at.x = inner.max.x - 0.5f * foot.x;
                if (j == 0) at.y = inner.min.y + 0.5f * foot.y;
                if (j == nz - 1) at.y = inner.max.y - 0.5f * foot.y;
                int floors;
                const float pick = random.Value();
                // The thresholds move with nearness: 0.45 and 0.8 at 1, about 0.11 and 0.5 at 0.5,
                // and 0 and 0.2 at the rim. The square makes towers thin out faster than middling
                // houses. The upper bound of 6 + 12 * nearness stays above 5 even at nearness 0.
                if (pick < 0.45f * nearness * nearness)
                    floors = random.Range(18, MaxFloors + 1);
                else if (pick < 0.2f + 0.6f * nearness)
                    floors = random.Range(5, 6 + static_cast<int>(12.0f * nearness));
                else
                    floors = random.Range(1, 5);
                Building b;
                b.at = Snap(at);
                b.size = Snap(foot);
                b.floors = floors;
                // The extra 1.2 m comes on top of the floors: 40 floors make 40 * 3.2 + 1.2 =
                // 129.2 m.
                b.height = Snap(floors * FloorHeight + 1.2f);
                b.style = random.Range(0, StyleCount);
                c.buildings.push_back(b);
            }
    }

    // ---- the sea front: quays left and right of the yard with containers, cranes and bollards
    void Port() {
        // north comes to -10 and south to -99. The first is the same expression as the far edge of
        // YardArea, so both must change together for the quays to line up with the yard.
        const float north = -AvenueWidth * 0.5f - 2.0f, south = SeaFrontZ + 1.0f;
        c.places.push_back({"Port",
                            PlaceKind::Port,
                            Snap(Vector2{0.0f, 0.5f * (north + south)}),
                            {Snap(c.land.Size().x), 10.0f, Snap(north - south)},
                            0.0f});
        c.places.push_back({"Yard",
                            PlaceKind::Yard,
                            Snap(YardArea.Centre()),
                            {Snap(YardArea.Size().x), 10.0f, Snap(YardArea.Size().y)},
                            0.0f});
        c.openings.push_back(YardHarbour);
        for (float side : {-1.0f, 1.0f}) {
            // Each quay ends 6 m before the yard. On 2000 m of land they run from -996 to -86 and
            // from 62 to 996.
            const float from = side < 0 ? c.land.min.x + EdgeMargin : YardArea.max.x + 6.0f;
            const float to = side < 0 ? YardArea.min.x - 6.0f : c.land.max.x - EdgeMargin;
            if (to - from < 20.0f) continue;
            // The quays join the blocks, so PedestrianGraphText puts a ring of points round them
            // too, though Furnish is not called for them.
            c.blocks.push_back({{Snap(Vector2{from, south}), Snap(Vector2{to, north})}});
            for (float x = from + 12.0f; x < to - 12.0f; x += 16.0f) {
                // Leaves out a whole row, which makes lanes between the stacks; the second draw
                // leaves single gaps. Containers start 30 m in from the water, clear of the cranes
                // at 12 m and the bollards at 1.5 m, and a row holds at most 8, at z from -69 to
                // -20.
                if (random.Value() < 0.3f) continue;
                for (float z = south + 30.0f; z < north - 8.0f; z += 7.0f)
                    if (random.Value() < 0.7f)
                        c.props.push_back({PropKind::Container, Snap(Vector2{x, z}), 0.0f});
            }
            for (float x = from + 40.0f; x < to - 20.0f; x += 160.0f)
                c.props.push_back({PropKind::Crane, Snap(Vector2{x, south + 12.0f}), 0.0f});
            for (float x = from + 5.0f; x < to; x += 20.0f)
                c.props.push_back({PropKind::Bollard, Snap(Vector2{x, south + 1.5f}), 0.0f});
        }
    }

    // Entrances on a corner pavement of the avenues' crossings.
    void MetroEntrances() {
        int n = 0;
        for (const Line& x : xs)
            for (const Line& z : zs) {
                // z.at is exactly 0 for the first row, so the comparison is exact; that row faces
                // the port. The 40 m margin also drops crossings close to the water: with a side
                // of 2000 m, the avenue at 1080 is 25 m from the river and gets none.
                if (!x.avenue || !z.avenue || z.at == 0.0f || InRiver({x.at, z.at}, 40.0f))
                    continue;
                // Half of an avenue is 8 m, so the 3 m wide entrance covers 9 to 12 m from the
                // centre line in x, just inside the 4 m pavement.
                const Vector2 at{x.at + x.Half() + 2.5f, z.at + z.Half() + 3.0f};
                c.places.push_back({"Metro " + std::to_string(++n),
                                    PlaceKind::MetroEntrance,
                                    Snap(at),
                                    {3.0f, 3.0f, 4.0f},
                                    0.0f});
            }
    }

    // Runs last because it looks up finished places, parks and buildings. A quest whose target is
    // absent is left out, so the number of quests can vary with the seed.
    void Quests() {
        // Gives the first place of a kind, or null. The pointer stays valid because only c.quests
        // grows while it is in use.
        auto place = [&](PlaceKind kind) -> const Place* {
            for (const Place& p : c.places)
                if (p.kind == kind) return &p;
            return nullptr;
        };
        // A spot 2 m outside the face on the low z side, halfway along it.
        auto front = [](const Place& p, float y) {
            return Vector3{p.at.x, y, Snap(p.at.y - 0.5f * p.size.z - 2.0f)};
        };
        c.quests.push_back({"Quay Crates", {-200.0f, 0.0f, -60.0f}});
        if (const Place* p = place(PlaceKind::Hospital))
            c.quests.push_back({"Hospital Steps", front(*p, KerbHeight)});
        if (const Place* p = place(PlaceKind::PoliceStation))
            c.quests.push_back({"Police Yard", front(*p, KerbHeight)});
        if (const Place* p = place(PlaceKind::Garage))
            c.quests.push_back({"Garage Door", front(*p, KerbHeight)});
        if (const Place* p = place(PlaceKind::MetroEntrance))
            c.quests.push_back({"Metro Stairs", front(*p, KerbHeight)});
        if (!c.parks.empty()) {
            const Vector2 at = c.parks.front().area.Centre();
            c.quests.push_back({"Park Fountain", {Snap(at.x), KerbHeight, Snap(at.y)}});
        }
        // x = 0 is an avenue and avenues are bridged in any column, so this point lies on a
        // bridge.
        if (c.river.max.y > c.river.min.y)
            c.quests.push_back({"River Bridge", {0.0f, 0.0f, Snap(c.river.Centre().y)}});
        // The tallest roof of the city.
        const Building* top = nullptr;
        // The strict comparison keeps the first of several equally tall buildings. No building at
        // all means no roof quest.
        for (const Building& b : c.buildings)
            if (!top || b.height > top->height) top = &b;
        if (top)
            c.quests.push_back(
                {"Tower Roof", {top->at.x, Snap(KerbHeight + top->height), top->at.y}});
    }
};

// Takes the text only when all of it is a number: "12m" stops before the end and fails, as does
// empty text. from_chars ignores the locale but reads "inf" and "nan", hence the last test.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
}  // namespace

const char* Usage() {
    return "usage: overcity-citygen [--seed N] [--size METRES] [--nav-voxel METRES] [--no-navmesh] "
           "[--out FOLDER]\n"
           "  Writes city.json, city_navmesh.bin and the road graphs roads_vehicle.json and\n"
           "  roads_pedestrian.json (the yard's, from content/data, joined in) into FOLDER\n"
           "  (content/data/city by default).\n"
           "  --size is the side of the land, 480 to 4000 m (2000 by default).\n";
}

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    // settings stays empty on an error and after --help, and is filled only at the end, once the
    // whole line has been read. An option given twice keeps its last value.
    ParsedArguments result;
    GeneratorSettings s;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option. On failure the error is already set and the caller just returns.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        double d = 0.0;
        if (a == "--help" || a == "-h") {
            result.help = true;
            return result;
        } else if (a == "--no-navmesh") {
            s.bakeNavMesh = false;
        } else if (a == "--seed") {
            if (!value(v)) return result;
            uint64_t seed = 0;
            // For an unsigned type from_chars refuses a minus sign, and it reports a number past
            // 64 bits as an error instead of wrapping round.
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || ptr != v.data() + v.size()) {
                result.error =
                    "--seed must be a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return result;
            }
            s.seed = seed;
        } else if (a == "--size") {
            if (!value(v)) return result;
            // The limits are spelt out again in the message and in Usage, so a change of MinSize
            // or MaxSize has to be made there too.
            if (!ParseNumber(v, d) || d < GeneratorSettings::MinSize ||
                d > GeneratorSettings::MaxSize) {
                result.error =
                    "--size must be a number of metres from 480 to 4000, not '" + v + "'";
                return result;
            }
            s.size = static_cast<float>(d);
        } else if (a == "--nav-voxel") {
            if (!value(v)) return result;
            if (!ParseNumber(v, d) || d < 0.25 || d > 2.0) {
                result.error =
                    "--nav-voxel must be a number of metres from 0.25 to 2, not '" + v + "'";
                return result;
            }
            s.navVoxel = static_cast<float>(d);
        } else if (a == "--out") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "--out must name a folder";
                return result;
            }
            s.outFolder = v;
        } else {
            result.error = "unknown argument '" + a + "'";
            return result;
        }
    }
    result.settings = s;
    return result;
}

CityData GenerateCity(const GeneratorSettings& settings) {
    return Builder(settings).Build();
}

std::shared_ptr<Engine::NavMeshData> BakeNavMesh(const CityData& city, float voxel,
                                                 std::string* error) {
    constexpr int Road = 4, Pavement = 5;
    std::vector<Engine::NavMeshBuildSource> sources;
    for (const Solid& s : Solids(city)) {
        // Whatever isn't land, bridge or pavement goes in as not walkable, so it blocks the ground
        // it covers instead of offering its top to walkers.
        int area = Engine::NavMesh::NotWalkable;
        if (s.kind == SolidKind::Land || s.kind == SolidKind::Bridge) area = Road;
        if (s.kind == SolidKind::Pavement) area = Pavement;
        // Only what stands near the street matters to a walker: the towers end just overhead.
        Vector3 size = s.size, centre = s.centre;
        // Cuts each solid to the heights from -2 to 4 m. A box from 0 to 129.2 m becomes one from
        // 0 to 4, with its centre at 2; a solid wholly outside that range ends up with top <=
        // bottom and is skipped.
        const float top = std::min(centre.y + 0.5f * size.y, 4.0f);
        const float bottom = std::max(centre.y - 0.5f * size.y, -2.0f);
        if (top <= bottom) continue;
        centre.y = 0.5f * (top + bottom);
        size.y = top - bottom;
        sources.push_back(Engine::NavMeshBuildSource::Box(centre, size, area));
    }
    Engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = 1.8f;
    settings.agentClimb = 0.3f;
    settings.voxelSize = voxel;
    settings.tileSize = 128;
    settings.minRegionArea = 4.0f;
    const Engine::Bounds bounds({city.land.Centre().x, 0.5f, city.land.Centre().y},
                                {city.land.Size().x, 5.0f, city.land.Size().y});
    return Engine::NavMeshBuilder::BuildNavMeshData(settings, sources, bounds, {}, error);
}

namespace {
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

// Adds a link in both directions, so a pair must be joined only once or its links would be
// doubled.
void Join(RoadPoint* a, RoadPoint* b, float spacer = 0.0f) {
    a->RoadLinks.push_back({b, spacer});
    b->RoadLinks.push_back({a, spacer});
}

// The yard's own graph joins the city's as it is: its points follow the city's, their links
// kept. A yard text that can't be read leaves the city's graph alone.
bool AddYard(RoadGraph& graph, std::string_view yardText, std::string* error) {
    // No text means that no yard was asked for, which counts as success.
    if (yardText.empty()) return true;
    auto read = Game::Traffic::RoadGraphText::Read(yardText, "the yard's graph");
    if (!read.Ok()) {
        if (error) *error = read.Error;
        return false;
    }
    std::map<const RoadPoint*, RoadPoint*> copy;
    // All the copies are made before any link is redirected, since a link can lead to a point
    // further on. They are made in the order of the index, so the map's order by address doesn't
    // affect the result.
    for (size_t i = 0; i < read.Graph.OwnedCount(); ++i) copy[read.Graph.At(i)] = graph.Make();
    for (auto& [from, to] : copy) {
        *to = *from;
        // The copied links still point into read.Graph, which is gone when this function returns.
        // at() throws if a link leads to a point that graph doesn't own.
        for (auto& link : to->RoadLinks) link.Link = copy.at(link.Link);
    }
    for (RoadPoint* p : read.Graph.Points) graph.Points.push_back(copy.at(p));
    return true;
}

std::string Text(RoadGraph& graph) {
    Game::Traffic::RoadMapPreprocessor::SplitLongLinks(graph);
    return Game::Traffic::RoadGraphText::Write(graph.Points);
}
}  // namespace

std::string VehicleGraphText(const CityData& city, std::string_view yardText, std::string* error) {
    RoadGraph graph;
    // Finds a junction by its exact position. This works because street ends and junctions went
    // through the same rounding; a street whose end has no junction is left out of the graph.
    std::map<std::pair<float, float>, RoadPoint*> at;
    for (const Junction& j : city.junctions) {
        RoadPoint* p = graph.Make();
        p->Point = {j.at.x, 0.0f, j.at.y};
        graph.Points.push_back(p);
        at[{j.at.x, j.at.y}] = p;
    }
    auto limitOf = [](const Street& s) {
        return s.lanes == 4 ? AvenueSpeedLimit : StreetSpeedLimit;
    };
    for (const Street& s : city.streets) {
        auto a = at.find({s.from.x, s.from.y}), b = at.find({s.to.x, s.to.y});
        if (a == at.end() || b == at.end()) continue;
        Join(a->second, b->second);
        // A junction takes the lanes and the limit of its busiest street.
        const float limit = limitOf(s);
        for (RoadPoint* p : {a->second, b->second}) {
            // Lanes are counted per direction: 4 become 2, and 2 become 1. Where an avenue meets a
            // street the junction ends with 2 lanes and 60 km/h, whichever comes first.
            p->LineCount = std::max(p->LineCount, s.lanes / 2);
            p->SpeedLimit =
                p->SpeedLimit == RoadPoint::NoSpeedLimit ? limit : std::max(p->SpeedLimit, limit);
        }
    }
    // The points a long street is split into take its own lanes and limit, not those of the
    // junction they were split from.
    const size_t junctionPoints = graph.Points.size();
    Game::Traffic::RoadMapPreprocessor::SplitLongLinks(graph);
    for (size_t i = junctionPoints; i < graph.Points.size(); ++i) {
        RoadPoint* p = graph.Points[i];
        for (const Street& s : city.streets) {
            // Streets follow an axis, so this box is the street's centre line; the 1 cm of slack
            // absorbs rounding. A point between two junctions lies on one street only, so the
            // first match is enough.
            const Vector2 lo = glm::min(s.from, s.to), hi = glm::max(s.from, s.to);
            if (p->Point.x < lo.x - 0.01f || p->Point.x > hi.x + 0.01f ||
                p->Point.z < lo.y - 0.01f || p->Point.z > hi.y + 0.01f)
                continue;
            p->LineCount = std::max(1, s.lanes / 2);
            p->SpeedLimit = limitOf(s);
            break;
        }
    }
    if (!AddYard(graph, yardText, error)) return {};
    return Text(graph);
}

std::string PedestrianGraphText(const CityData& city, std::string_view yardText,
                                std::string* error) {
    RoadGraph graph;
    struct Corner {
        RoadPoint* point;
        size_t block;
    };
    std::vector<Corner> corners;
    for (size_t i = 0; i < city.blocks.size(); ++i) {
        const Area& a = city.blocks[i].area;
        // The corners go round the block in order, so joining each to the next, with % 4 closing
        // the ring, links along the sides and never across the middle.
        const Vector2 c[4] = {{a.min.x + WalkInset, a.min.y + WalkInset},
                              {a.max.x - WalkInset, a.min.y + WalkInset},
                              {a.max.x - WalkInset, a.max.y - WalkInset},
                              {a.min.x + WalkInset, a.max.y - WalkInset}};
        RoadPoint* ring[4];
        for (int k = 0; k < 4; ++k) {
            ring[k] = graph.Make();
            ring[k]->Point = {Snap(c[k].x), KerbHeight, Snap(c[k].y)};
            ring[k]->LineCount = 1;
            graph.Points.push_back(ring[k]);
            corners.push_back({ring[k], i});
        }
        for (int k = 0; k < 4; ++k) Join(ring[k], ring[(k + 1) % 4]);
    }
    // Over the street to the facing corner of the next block: the crossing's way. Streets are at
    // most an avenue wide, so corners further apart face each other over a river or the yard.
    constexpr float Reach = AvenueWidth + 2.0f * WalkInset + 1.0f;
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j) {
            // Corners of one block are already joined by their ring. Without this test a river
            // bank, only 16 m deep, would have its short sides linked twice.
            if (corners[i].block == corners[j].block) continue;
            const Vector3 d = corners[j].point->Point - corners[i].point->Point;
            // Corners face each other when they agree in one axis within 0.5 m and are less than
            // Reach apart in the other. Over an avenue they are 16 m plus two insets apart, 1 m
            // under Reach. Starting j after i visits each pair once, as Join needs.
            const bool facing = (std::fabs(d.x) < 0.5f && std::fabs(d.z) < Reach) ||
                                (std::fabs(d.z) < 0.5f && std::fabs(d.x) < Reach);
            if (facing) Join(corners[i].point, corners[j].point);
        }
    if (!AddYard(graph, yardText, error)) return {};
    return Text(graph);
}

namespace {
// A file that can't be opened gives an empty string, just as an empty file does; the caller treats
// both as a failure.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

bool WriteCityFiles(const GeneratorSettings& settings, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    // A folder that already exists is no error here. Files are written one after another, so a
    // later failure leaves the earlier ones in place.
    std::filesystem::create_directories(settings.outFolder, ec);
    if (ec) return fail("cannot make the folder " + settings.outFolder + ": " + ec.message());
    const CityData city = GenerateCity(settings);
    const std::string path = settings.outFolder + "/city.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << WriteCity(city);
        if (!out) return fail("cannot write " + path);
    }
    // The yard's graphs are the stand-in block's, baked beside the city's folder.
    const std::pair<const char*, const char*> graphs[] = {
        {"roads_vehicle.json", "roads_vehicle.json"},
        {"roads_pedestrian.json", "roads_pedestrian.json"}};
    for (const auto& [name, yardName] : graphs) {
        const std::string yardPath = settings.yardFolder + "/" + yardName;
        const std::string yard = ReadAll(yardPath);
        // Has to be caught here: AddYard takes empty text as no yard and would let the city's
        // graph be written without it.
        if (yard.empty()) return fail("cannot read the yard's graph " + yardPath);
        std::string why;
        // Compares pointers, not text. name refers to the array's own element, so it matches in
        // the first round only.
        const bool vehicles = name == graphs[0].first;
        const std::string text =
            vehicles ? VehicleGraphText(city, yard, &why) : PedestrianGraphText(city, yard, &why);
        // Empty text is how both graph functions report failure, with the reason in why.
        if (text.empty()) return fail(yardPath + ": " + why);
        const std::string path = settings.outFolder + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return fail("cannot write " + path);
    }
    if (!settings.bakeNavMesh) return true;
    std::string why;
    const auto mesh = BakeNavMesh(city, settings.navVoxel, &why);
    if (!mesh) return fail("the navigation mesh could not be baked: " + why);
    const std::string meshPath = settings.outFolder + "/city_navmesh.bin";
    if (!mesh->Save(meshPath, &why)) return fail("cannot write " + meshPath + ": " + why);
    return true;
}

}  // namespace CityGen
