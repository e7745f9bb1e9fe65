// Makes the city from a seed: the street grid, blocks of buildings, parks, the river and the
// sea front with the port, the landmarks, quest and spawn points, and the pedestrians'
// navigation mesh. The same settings always give the same city, byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/CityData.h"
#include "engine/navigation/NavMeshData.h"

namespace CityGen {

struct GeneratorSettings {
    uint64_t seed = 2041;
    // Side of the square of land. [Units: metres] [Limits: MinSize..MaxSize]
    float size = 2000.0f;
    // Horizontal voxel of the navigation mesh: coarse, so that the baked file stays a few MB.
    // [Units: metres] [Limits: 0.25..2]
    float navVoxel = 2.0f;
    bool bakeNavMesh = true;
    std::string outFolder = "content/data/city";
    // Where the yard's baked graphs are read from, to join the city's.
    std::string yardFolder = "content/data";

    static constexpr float MinSize = 480.0f;
    static constexpr float MaxSize = 4000.0f;
};

// The settings of a command line, or the reason it was refused.
struct ParsedArguments {
    std::optional<GeneratorSettings> settings;
    std::string error;
    bool help = false;
};
ParsedArguments ParseArguments(const std::vector<std::string>& args);
const char* Usage();

Content::City::CityData GenerateCity(const GeneratorSettings& settings);
// The mesh pedestrians and NPCs walk on: pavements, crossings and roads, round the buildings.
std::shared_ptr<Engine::NavMeshData> BakeNavMesh(const Content::City::CityData& city, float voxel,
                                                 std::string* error = nullptr);

// The baked road graphs of the city: the cars' (a point at each junction, linked both ways
// along every street, its lanes per direction and speed limit) and the walkers' (a point at each
// corner of every block's pavement, linked round the block and over the crossings). The yard's
// own baked graph, when given, is added as it is; empty text with the reason in `error` when it
// can't be read.
std::string VehicleGraphText(const Content::City::CityData& city, std::string_view yardText = {},
                             std::string* error = nullptr);
std::string PedestrianGraphText(const Content::City::CityData& city, std::string_view yardText = {},
                                std::string* error = nullptr);

// Generates and writes the files into the settings' folder; false with a message when it can't.
bool WriteCityFiles(const GeneratorSettings& settings, std::string* error = nullptr);

}  // namespace CityGen
