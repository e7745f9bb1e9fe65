// The picture of the city the map shows, painted from the city's own data: water, land, the
// blocks' pavements, parks, buildings and the streets over them. North (+z) is up, east (+x)
// to the right, rows from the bottom as textures keep them.
#pragma once

#include "content/city/CityData.h"
#include "engine/render/Texture.h"

namespace Content::City {

inline constexpr int MapPictureSize = 1024;  // [Units: pixels] each way

// The square the map covers: the land and a margin of sea around it.
Area MapArea(const CityData& city);

// The picture of the area, size pixels each way [Limits: 16..4096].
Engine::Texture2DPtr PaintCityMap(const CityData& city, const Area& area,
                                  int size = MapPictureSize);

}  // namespace Content::City
