// The generated city as the game scene loads it: streets and junctions, building lots, parks,
// water, street furniture, the named places, quest and spawn points and the sector grid. The
// generator writes it and the scene reads it; both go through this one description of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace Content::City {

inline constexpr const char* CityFile = "city/city.json";
inline constexpr const char* CityNavMeshFile = "city/city_navmesh.bin";
inline constexpr const char* CityVehicleGraphFile = "city/roads_vehicle.json";
inline constexpr const char* CityPedestrianGraphFile = "city/roads_pedestrian.json";
inline constexpr int FormatVersion = 1;

// Limits of the file: its size, each list's length and every coordinate.
inline constexpr size_t MaxFileBytes = size_t{16} << 20;
inline constexpr size_t MaxListLength = 50000;
// [Units: metres] every position lies within this of the world's origin.
inline constexpr float MaxCoordinate = 5000.0f;

// An axis-aligned area on the ground. [Units: metres]
struct Area {
    Engine::Vector2 min{0.0f};
    Engine::Vector2 max{0.0f};
    Engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    Engine::Vector2 Size() const { return max - min; }
    bool Contains(const Engine::Vector2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A road between two junctions, along x or along z. Avenues have four lanes, streets two; a
// bridge crosses water on a deck.
struct Street {
    Engine::Vector2 from{0.0f};
    Engine::Vector2 to{0.0f};
    int lanes = 2;        // [Limits: 2 or 4]
    float width = 10.0f;  // [Units: metres] [Limits: 4..40] the road, kerb to kerb
    bool bridge = false;
};

struct Junction {
    Engine::Vector2 at{0.0f};
    float size = 10.0f;  // [Units: metres] [Limits: 4..40] edge of the square crossing
    bool lights = false;
};

// A building on its lot: footprint centred at At, Height from the pavement, Floors window rows.
struct Building {
    Engine::Vector2 at{0.0f};
    Engine::Vector2 size{10.0f};  // [Units: metres] [Limits: 2..200]
    float height = 10.0f;         // [Units: metres] [Limits: 3..200]
    int floors = 3;               // [Limits: 1..60]
    int style = 0;                // [Limits: 0..StyleCount-1] wall colour and look
};
inline constexpr int StyleCount = 6;

// A block's raised pavement with its kerb, the lots and parks stand on it.
struct Block {
    Area area;
};

struct Park {
    Area area;
};

struct Tree {
    Engine::Vector2 at{0.0f};
    float height = 6.0f;  // [Units: metres] [Limits: 2..20]
};

struct Lamp {
    Engine::Vector2 at{0.0f};
    float heading = 0.0f;  // [Units: degrees] [Limits: -360..360] the arm points this way
};

enum class PropKind { Bench, Bin, Hydrant, Container, Crane, Bollard };
struct Prop {
    PropKind kind = PropKind::Bench;
    Engine::Vector2 at{0.0f};
    float heading = 0.0f;  // [Units: degrees] [Limits: -360..360]
};

enum class PlaceKind { Hospital, PoliceStation, Garage, MetroEntrance, Port, Yard };
// A named place of the city: a landmark building or an area the game's services use.
struct Place {
    std::string name;
    PlaceKind kind = PlaceKind::Hospital;
    Engine::Vector2 at{0.0f};
    Engine::Vector3 size{10.0f};  // [Units: metres] [Limits: 1..2 x MaxCoordinate]
    float heading = 0.0f;         // [Units: degrees] [Limits: -360..360]
};

struct QuestPoint {
    std::string name;
    Engine::Vector3 at{0.0f};
};

enum class SpawnKind { Hero, Pedestrian, Vehicle };
struct SpawnPoint {
    SpawnKind kind = SpawnKind::Pedestrian;
    Engine::Vector3 at{0.0f};
    float heading = 0.0f;  // [Units: degrees] [Limits: -360..360]
};

// The sector grid the city is streamed by, centred at Centre.
struct SectorGrid {
    Engine::Vector3 centre{0.0f};
    float size = 100.0f;  // [Units: metres] [Limits: 10..1000]
    int lines = 10;       // [Limits: 1..64]
};

struct CityData {
    uint64_t seed = 0;
    // The land; the sea lies south of SeaFront, a river crosses where River says.
    Area land;
    float seaFront = 0.0f;  // [Units: metres along z]
    Area river;
    SectorGrid sectors;
    std::vector<Street> streets;
    std::vector<Junction> junctions;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<Park> parks;
    std::vector<Tree> trees;
    std::vector<Lamp> lamps;
    std::vector<Prop> props;
    std::vector<Place> places;
    std::vector<QuestPoint> quests;
    std::vector<SpawnPoint> spawns;
    // Where the land is left open for the scene's own pieces (the yard's harbour basin).
    std::vector<Area> openings;

    // The hero's start, the first Hero spawn; the origin when there is none.
    SpawnPoint HeroStart() const;
};

const char* PropKindName(PropKind kind);
const char* PlaceKindName(PlaceKind kind);
const char* SpawnKindName(SpawnKind kind);

// The file's text: the same city gives the same bytes.
std::string WriteCity(const CityData& city);
// A DataError naming the source and the field for anything outside the format or its limits.
CityData ReadCity(const Engine::JsonValue& json, const std::string& source);
// Reads the file, refusing one over MaxFileBytes; errors name the file.
CityData LoadCity(const std::string& path);

}  // namespace Content::City
