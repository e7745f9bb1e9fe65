// The game scene's traffic: the traffic manager with the baked graphs of the avenue, the
// authored nodes those graphs are baked from, and the lights of the avenue's crossing.
#pragma once

#include <string>

#include "engine/core/Transform.h"

namespace Content::Scenes {

// The baked graphs in the content's data.
inline constexpr const char* VehicleGraphFile = "roads_vehicle.json";
inline constexpr const char* PedestrianGraphFile = "roads_pedestrian.json";

// The avenue's authored road nodes under "VehicleNodes" and its sidewalk nodes under
// "PedestrianNodes", both under the parent; what the checked-in graphs are baked from.
void BuildAvenueRoadNodes(Engine::Transform& parent);
// The baked text of the avenue's vehicle or pedestrian nodes under a parent made by
// BuildAvenueRoadNodes (nodes cured first).
std::string BakeAvenueGraph(Engine::Transform& parent, bool vehicles);

// The traffic manager reading the avenue's graphs.
void AddTrafficManager();
// The pair of lights at the avenue's crossing: the cars' with stopping boxes across both
// carriageways, and the walkers' in the opposite phase.
void AddAvenueCrossingLights();

}  // namespace Content::Scenes
