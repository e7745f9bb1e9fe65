// The map of the game scene: the picture of the city under the streets with its camera, the
// mini map in the HUD's corner, the full map behind its button and the M key, and the marks of
// the player's own mark, the hero, the parked vehicles and the city's police stations and
// hospitals.
#pragma once

#include "engine/core/Template.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Content::City {
struct LoadedCity;
}

namespace Content::Scenes {

// [Units: metres] the height of the map's picture: under the world's floor, so nothing in play
// ever lands on it (a body that falls that far is brought back first).
inline constexpr float MapPlaneHeight = -45.0f;
// The name of the button that opens and closes the full map (the M key).
inline constexpr const char* MapButtonName = "Map";

enum class MapMarkKind { Vehicle, Police };
// A vehicle's template with the vehicle's mark on the map, a police car's in the police's blue.
Engine::Template::Builder WithMapMark(Engine::Template::Builder build,
                                      MapMarkKind kind = MapMarkKind::Vehicle);

// Needs "UI/Canvas/Game", the hero and the game camera; without a city the map covers the
// stand-in streets around the origin.
void AddMap(Engine::Scene& scene, const City::LoadedCity* city);

// The camera the developers' map snapshot is drawn with, high over the map's world rectangle.
inline constexpr const char* SnapshotCameraTemplate = "SnapshotCamera";
// The ring round a highlighted mark.
inline constexpr const char* CircleHighlightTemplate = "CircleHighlight";
// [Units: pixels] each way of the snapshot the developer command takes.
inline constexpr int SnapshotSize = 1024;
void RegisterMapTemplates();
// The developer command: F10 draws the city from above into a picture for the map.
void AddMapSnapshotCommand(Engine::SceneObject& tools);

}  // namespace Content::Scenes
