// The generated city in the game scene: read from its data files, built sector by sector as
// steps of the scene's load, each sector's scenery under one root that the stash switches on
// and off as the hero comes and goes.
#pragma once

#include <memory>
#include <string>

#include "content/city/CityData.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshData.h"

class SectorManager;

namespace Content::City {

struct LoadedCity {
    CityData data;
    // The road graphs' files, read by the traffic manager.
    std::string vehicleGraph, pedestrianGraph;
    std::shared_ptr<const Engine::NavMeshData> navMesh;
};

// The city's files read and checked: its data, its navigation mesh and its two road graphs,
// named by their paths; null, with an error line naming the bad file, when any is missing or
// bad.
struct CityFiles {
    std::string city, navMesh, vehicleGraph, pedestrianGraph;
};
// The files in the content's data.
CityFiles ContentCityFiles();
std::shared_ptr<const LoadedCity> LoadCityFiles(const CityFiles& files);

// Gives a grid, before it wakes, the city's size and place.
void SetSectorGrid(SectorManager& grid, const SectorGrid& sectors);

// The city's build steps: the fixed parts (land, water,
// walls), then one step per sector, then the stash that files the sectors' roots. The fog and
// the sky take the haze's colour.
void AddCitySteps(std::shared_ptr<const LoadedCity> city, const Engine::Color& haze);

// What a builder of the city counts, for tests and benchmarks.
struct CityCounts {
    int sectors = 0;
    int objects = 0;
};
CityCounts LastCityCounts();

// The name of a sector's root, "Sector N".
std::string SectorRootName(int sector);
// The name of a sector's far view under the city's "FarCity", "Far N".
std::string FarViewName(int sector);

}  // namespace Content::City
