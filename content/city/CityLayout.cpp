/*
 * Derives axis-aligned boxes from a city's data: ground, pavements, buildings, bridge decks,
 * boundary walls, water and banks. Solids starts from the land's rectangle, cuts the river and
 * then the openings out of it, and lets what remains rise from the bed to height 0. WaterVolumes
 * and Banks use the same edges and the same bed, so water, bed and bank faces meet. Nothing is
 * kept between calls, so the same city gives the same boxes in the same order.
 */
#include "content/city/CityLayout.h"

namespace Content::City {

namespace {
using Engine::Vector3;

// Takes two opposite corners; each min must not exceed its max, or the size turns negative.
Solid Box(SolidKind kind, float minX, float minY, float minZ, float maxX, float maxY, float maxZ,
          int index = -1) {
    return {kind,
            {0.5f * (minX + maxX), 0.5f * (minY + maxY), 0.5f * (minZ + maxZ)},
            {maxX - minX, maxY - minY, maxZ - minZ},
            index};
}

// The parts of the area outside the hole: up to four strips, south, north, west and east.
void Around(const Area& a, const Area& hole, std::vector<Area>& out) {
    // The hole is first clipped to the area. If none of it lies inside, min meets or passes max on
    // some axis and the area is kept whole.
    const Area h{glm::max(hole.min, a.min), glm::min(hole.max, a.max)};
    if (h.min.x >= h.max.x || h.min.y >= h.max.y) {
        out.push_back(a);
        return;
    }
    // South and north take the full width, west and east only the hole's own rows, so the strips
    // do not overlap. A 10 by 10 area with a hole from (4, 4) to (6, 6) gives 10 x 4 twice and 4 x
    // 2 twice: 96, the hole's 4 missing from 100. A hole over the whole area leaves no strip.
    if (h.min.y > a.min.y) out.push_back({a.min, {a.max.x, h.min.y}});
    if (h.max.y < a.max.y) out.push_back({{a.min.x, h.max.y}, a.max});
    if (h.min.x > a.min.x) out.push_back({{a.min.x, h.min.y}, {h.min.x, h.max.y}});
    if (h.max.x < a.max.x) out.push_back({{h.max.x, h.min.y}, {a.max.x, h.max.y}});
}

// Only the extent along z counts, for the river is taken to cross the land's full width.
bool HasRiver(const CityData& c) {
    return c.river.max.y > c.river.min.y;
}

// Ports and yards are open areas and get no box.
bool IsBuilding(PlaceKind kind) {
    return kind == PlaceKind::Hospital || kind == PlaceKind::PoliceStation ||
           kind == PlaceKind::Garage || kind == PlaceKind::MetroEntrance;
}
}  // namespace

// The footprint stays aligned to the axes; the place's heading plays no part.
Area PlaceArea(const Place& p) {
    const Engine::Vector2 half{0.5f * p.size.x, 0.5f * p.size.z};
    return {p.at - half, p.at + half};
}

Vector3 PlaceBase(const Place& place) {
    return {place.at.x, KerbHeight, place.at.y};
}

std::vector<Solid> Solids(const CityData& c) {
    std::vector<Solid> out;
    const Area& land = c.land;
    const float bed = -GroundDepth;
    // The land, cut by the river and round its openings, and the beds under the water.
    std::vector<Area> pieces;
    if (HasRiver(c)) {
        // The land south of the river, then the land north of it; the gap gets a bed one metre
        // thick with its top at -8.
        pieces.push_back({land.min, {land.max.x, c.river.min.y}});
        pieces.push_back({{land.min.x, c.river.max.y}, land.max});
        out.push_back(Box(SolidKind::Land, land.min.x, bed - 1.0f, c.river.min.y, land.max.x, bed,
                          c.river.max.y));
    } else {
        pieces.push_back(land);
    }
    // The land leaves the openings (the yard's harbour basin) to the scene's own pieces.
    for (const Area& opening : c.openings) {
        // Each opening is cut from what the ones before it left, so openings may overlap and one
        // piece may end up as several.
        std::vector<Area> cut;
        for (const Area& piece : pieces) Around(piece, opening, cut);
        pieces = std::move(cut);
    }
    for (const Area& a : pieces)
        out.push_back(Box(SolidKind::Land, a.min.x, bed, a.min.y, a.max.x, 0.0f, a.max.y));
    // The sea's bed, from SeaReach beyond the sea front up to the land's southern edge.
    out.push_back(Box(SolidKind::Land, land.min.x, bed - 1.0f, c.seaFront - SeaReach, land.max.x,
                      bed, land.min.y));

    for (size_t i = 0; i < c.blocks.size(); ++i) {
        const Area& a = c.blocks[i].area;
        out.push_back(Box(SolidKind::Pavement, a.min.x, 0.0f, a.min.y, a.max.x, KerbHeight, a.max.y,
                          static_cast<int>(i)));
    }
    for (size_t i = 0; i < c.buildings.size(); ++i) {
        const Building& b = c.buildings[i];
        // Buildings stand on the pavement: one 10 metres high is centred at 0.15 + 5 = 5.15.
        out.push_back({SolidKind::Building,
                       {b.at.x, KerbHeight + 0.5f * b.height, b.at.y},
                       {b.size.x, b.height, b.size.y},
                       static_cast<int>(i)});
    }
    for (size_t i = 0; i < c.places.size(); ++i) {
        const Place& p = c.places[i];
        if (!IsBuilding(p.kind)) continue;
        const Vector3 base = PlaceBase(p);
        out.push_back({SolidKind::Place, base + Vector3{0.0f, 0.5f * p.size.y, 0.0f}, p.size,
                       static_cast<int>(i)});
    }
    // A bridge's deck spans the river between the banks.
    if (HasRiver(c))
        for (size_t i = 0; i < c.streets.size(); ++i) {
            const Street& s = c.streets[i];
            // A deck crosses from the south bank to the north, so only bridges along z get one.
            if (!s.bridge || s.from.x != s.to.x) continue;
            // Three metres beyond the road on each side, room for the walkways and railings. The
            // scene works out its visible deck with the same figure, so the two must change
            // together.
            const float half = 0.5f * s.width + 3.0f;
            out.push_back(Box(SolidKind::Bridge, s.from.x - half, -0.8f, c.river.min.y,
                              s.from.x + half, 0.0f, c.river.max.y, static_cast<int>(i)));
        }
    // Walls round the land and the sea, high enough to fence in a flight.
    const float south = c.seaFront - SeaReach, top = WallHeight - GroundDepth;
    // The walls are two metres thick and stand outside the edge, so they take no ground away.
    // Their tops are at 600 - 8 = 592.
    out.push_back(Box(SolidKind::Edge, land.min.x - 2.0f, bed, south, land.min.x, top, land.max.y));
    out.push_back(Box(SolidKind::Edge, land.max.x, bed, south, land.max.x + 2.0f, top, land.max.y));
    out.push_back(
        Box(SolidKind::Edge, land.min.x, bed, land.max.y, land.max.x, top, land.max.y + 2.0f));
    out.push_back(Box(SolidKind::Edge, land.min.x, bed, south - 2.0f, land.max.x, top, south));
    return out;
}

// The boxes run from the bed at -8 to the surface at -1.2, so they are 6.8 deep and centred at
// -4.6. They carry the kind Land, so keep this list apart from that of Solids.
std::vector<Solid> WaterVolumes(const CityData& c) {
    std::vector<Solid> out;
    const Area& land = c.land;
    if (HasRiver(c))
        out.push_back(Box(SolidKind::Land, land.min.x, -GroundDepth, c.river.min.y, land.max.x,
                          WaterSurface, c.river.max.y));
    out.push_back(Box(SolidKind::Land, land.min.x, -GroundDepth, c.seaFront - SeaReach, land.max.x,
                      WaterSurface, land.min.y));
    return out;
}

// The walls lie wholly on the land's side, flush with the water: for a river from z 100 to 140
// they span 99.7 to 100 and 140 to 140.3.
std::vector<Solid> Banks(const CityData& c) {
    constexpr float Thickness = 0.3f;
    std::vector<Solid> out;
    const Area& land = c.land;
    const float bed = -GroundDepth;
    if (HasRiver(c)) {
        out.push_back(Box(SolidKind::Bank, land.min.x, bed, c.river.min.y - Thickness, land.max.x,
                          0.0f, c.river.min.y));
        out.push_back(Box(SolidKind::Bank, land.min.x, bed, c.river.max.y, land.max.x, 0.0f,
                          c.river.max.y + Thickness));
    }
    out.push_back(Box(SolidKind::Bank, land.min.x, bed, land.min.y, land.max.x, 0.0f,
                      land.min.y + Thickness));
    return out;
}

}  // namespace Content::City
