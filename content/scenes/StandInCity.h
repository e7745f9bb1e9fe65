// The stand-in city that the menu, the benchmark and the game scene are set in: towers on lots
// (a grid around the centre, or both sides of an avenue) with their details, the ground, the
// fog and the light of the scene, and the camera that circles the city. Each scene describes
// its city in a StandInCity; the generated city replaces them all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace Content::Scenes {

// A range values are drawn from, both ends included. [Units: metres]
struct DrawRange {
    float min = 0.0f;
    float max = 0.0f;
};

// A camera's circle around a centre: Radius out, Height above it, looking at Target and turned
// by Yaw, from Angle on at DegreesPerSecond, in real time (a paused game goes on turning) or in
// game time.
struct OrbitPath {
    float DegreesPerSecond = 9.0f;
    float Radius = 150.0f;  // [Units: metres]
    float Height = 72.0f;   // [Units: metres]
    Engine::Vector3 Centre{0.0f};
    Engine::Vector3 Target{0.0f, 4.0f, 0.0f};
    float Yaw = 0.0f;      // [Units: degrees]
    float Angle = 230.0f;  // [Units: degrees]
    bool RealTime = false;
};

// A colour for a material: lit by the scene's light, or glowing in its own colour.
struct Finish {
    Engine::Color color;
    bool glows = false;
};

struct StandInCity {
    enum class Layout { Grid, Avenue };

    std::string rootName;
    // The towers are the same on every run of one seed.
    uint64_t seed = 0;

    // Where the lots are. Grid: columns and rows -GridHalfCount..GridHalfCount, Spacing apart,
    // each lot moved by up to Jitter on both axes and left empty (a square, a park) with the
    // chance Vacant. Avenue: a lot on each side every Spacing metres from AvenueFrom to
    // AvenueTo, the facades Kerb metres from the avenue's axis.
    Layout layout = Layout::Grid;
    int gridHalfCount = 5;     // [Limits: 0 <= value <= 20]
    float spacing = 22.0f;     // [Units: metres]
    float jitter = 0.0f;       // [Units: metres]
    float vacant = 0.0f;       // [Limits: 0 <= value < 1]
    float avenueFrom = 10.0f;  // [Units: metres along z]
    float avenueTo = 700.0f;   // [Units: metres along z]
    float kerb = 14.0f;        // [Units: metres]

    // The towers. Height: Height, plus CentreHeight times the lot's nearness to the centre
    // (1 at the centre, 0 from CentreReach lots out) raised to CentrePower. The values of a lot
    // are drawn height first or footprint first: each city keeps the order its towers were
    // first drawn in, so that they stand where they always stood.
    DrawRange width{9.0f, 14.0f};
    DrawRange depth{9.0f, 14.0f};
    DrawRange height{6.0f, 18.0f};
    std::optional<DrawRange> centreHeight;
    float centreReach = 7.0f;  // [Units: lots]
    int centrePower = 1;       // [Limits: 1 <= value <= 2]
    bool heightFirst = true;
    // Wall colours, picked by (ColumnStride x column + RowStride x row + Offset) modulo their
    // count; the avenue's columns are 0 (left) and 1 (right), its rows the lots along it.
    std::vector<Engine::Color> walls;
    int wallColumnStride = 1;
    int wallRowStride = 1;
    int wallOffset = 0;

    // Details of each lot. Lit floors: bands on the front face from FloorsFrom up every
    // FloorStep, each lit with the chance Floors, as wide as a share of the tower drawn from
    // FloorWidth. Beacons: on towers above BeaconAbove. Props: Props small boxes along the kerb
    // in front of the tower, spread PropSpread either side. Lamps: a post at the kerb of each
    // avenue lot, LampFromAxis from the axis and LampAlong after the lot.
    std::optional<Finish> litFloors;
    float floors = 0.35f;     // [Limits: 0 <= value <= 1]
    float floorsFrom = 4.0f;  // [Units: metres]
    float floorStep = 5.0f;   // [Units: metres]
    DrawRange floorWidth{0.3f, 0.8f};
    std::optional<Finish> beacons;
    float beaconAbove = 50.0f;  // [Units: metres]
    std::optional<Finish> props;
    int propCount = 3;
    float propSpread = 10.0f;   // [Units: metres]
    float propSetback = 10.5f;  // [Units: metres in front of the lot's centre]
    std::optional<Finish> lamps;
    float lampFromAxis = 12.5f;  // [Units: metres]
    float lampAlong = 13.0f;     // [Units: metres]

    // The ground under the lots (the avenue's road), centred at GroundCentre.
    std::string groundName = "Ground";
    Engine::Color ground;
    Engine::Vector3 groundCentre{0.0f, -0.5f, 0.0f};
    Engine::Vector3 groundSize{600.0f, 1.0f, 600.0f};
    // A ground to walk on (a box collider on the "Terrain" layer), not only to look at.
    bool solidGround = false;

    // The sky and the fog: Haze clears the camera and colours the fog. With FogFrom and FogTo
    // the city sets linear fog over the scene's render settings when it wakes; without them
    // the quality settings own the fog and the city gives only its colour.
    Engine::Color haze;
    std::optional<DrawRange> fog;

    // The light: a directional one at LightAngles.
    std::string lightName = "Sun";
    Engine::Vector3 lightAngles{48.0f, -35.0f, 0.0f};
    Engine::Color lightColor{1.0f, 0.95f, 0.86f, 1.0f};
    float lightIntensity = 1.0f;

    // The camera, circling the city; a scene with a camera of its own has none from the city.
    bool hasCamera = true;
    std::string cameraName = "Main Camera";
    std::optional<float> fieldOfView;   // [Units: degrees]
    std::optional<float> farClipPlane;  // [Units: metres]
    OrbitPath orbit;
};

struct BuiltCity {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* camera = nullptr;
};

// Makes the camera and the city's root at once; the lots, a row at a time, and the light are
// build steps of the scene (SceneManager::AddBuildStep), so that a background load spreads them
// over frames.
BuiltCity BuildStandInCity(const StandInCity& city);
// The same, all in build steps: the camera and the root in the first, which hands them to
// Made. A builder that calls it directly has the rows as steps of its own, each an equal share
// of the load's progress.
void AddStandInCitySteps(const StandInCity& city, std::function<void(const BuiltCity&)> made);

// Moves its object along the path, as the camera of a city that orbits.
class CityOrbit : public Engine::Component {
public:
    OrbitPath Path;

    void Start() override { Place(); }
    void Update() override;

private:
    void Place();
};

// The city's fog, set over the scene's render settings when the city wakes: a scene built in
// the background leaves the fog of the scene on screen alone until it is shown.
class CityFog : public Engine::Component {
public:
    Engine::Color Color;
    std::optional<DrawRange> Linear;
    void Awake() override;
};

}  // namespace Content::Scenes
