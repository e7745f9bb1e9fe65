// The solid shapes of a generated city, derived from its data the same way for the scene's
// colliders and for the navigation mesh's bake: the land and the quay, the blocks' raised
// pavements, the buildings, the bridges' decks and the walls that close the world.
#pragma once

#include <vector>

#include "content/city/CityData.h"
#include "engine/core/Math.h"

namespace Content::City {

// Heights of the ground's parts. [Units: metres]
inline constexpr float KerbHeight = 0.15f;
inline constexpr float GroundDepth = 8.0f;
inline constexpr float WaterSurface = -1.2f;
inline constexpr float SeaReach = 300.0f;
inline constexpr float WallHeight = 600.0f;
// Walkers keep to the middle of the pavement, clear of the lamps and trees by the kerb and of
// the house fronts; they cross the street there too. [Units: metres from the block's kerb]
inline constexpr float WalkInset = 2.6f;

enum class SolidKind { Land, Pavement, Building, Place, Bridge, Edge, Bank };

struct Solid {
    SolidKind kind = SolidKind::Land;
    Engine::Vector3 centre{0.0f};
    Engine::Vector3 size{1.0f};
    // The index of its entry in the city's list of that kind, or -1.
    int index = -1;
};

// Every solid, in a fixed order: land pieces, pavements, buildings, places, bridges, edges.
std::vector<Solid> Solids(const CityData& city);

// The place's footprint on the ground.
Area PlaceArea(const Place& place);
// The place's footprint centre at ground height; a metro entrance stands on the pavement.
Engine::Vector3 PlaceBase(const Place& place);
// The water areas: the river and the sea, as boxes of water up to the surface.
std::vector<Solid> WaterVolumes(const CityData& city);
// The faces of the land where it meets the water, as thin walls just inside the land, from the
// bed up to the ground: a swimmer climbs out by them. Not part of the solids the navigation
// mesh is baked from: they add nothing to stand on.
std::vector<Solid> Banks(const CityData& city);

}  // namespace Content::City
