// The game scene's traffic: the traffic manager with the baked graphs of the stand-in city's
// streets round the block, the authored nodes they are baked from, the lights of its crossing
// and the GPS.
#pragma once

#include <string>

#include "engine/core/Transform.h"

namespace Content::Scenes {

// The baked graphs in the content's data.
inline constexpr const char* VehicleGraphFile = "roads_vehicle.json";
inline constexpr const char* PedestrianGraphFile = "roads_pedestrian.json";

// The stand-in city's authored road nodes under "VehicleNodes" and its sidewalk nodes under
// "PedestrianNodes", both under the parent; what the checked-in graphs are baked from.
void BuildStandInRoadNodes(Engine::Transform& parent);
// The baked text of the vehicle or pedestrian nodes under a parent made by
// BuildStandInRoadNodes (nodes cured first).
std::string BakeStandInGraph(Engine::Transform& parent, bool vehicles);

// The traffic manager reading the stand-in city's graphs, or the given ones (the city's, or the
// avenue's when not in the city).
void AddTrafficManager();
void AddTrafficManager(const std::string& vehicleGraph, const std::string& pedestrianGraph,
                       bool inCity);
// The GPS with its two route lines, ribbons on the roads shown while the hero drives: the quest
// target's and the player's own mark's.
void AddGPS();
// The lights of the west street's crossing: the cars' with stopping boxes across both
// directions, and the walkers' in the opposite phase.
void AddCrossingLights();

}  // namespace Content::Scenes
