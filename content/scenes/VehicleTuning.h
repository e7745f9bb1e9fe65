// The tuning of each parked vehicle kind, read from content/data/vehicles.json: its mass, health
// and box, where its seat, doors and centre of mass are, how fast it goes, how it takes crashes
// and the paints it may wear. A kind the file leaves out keeps the values built in here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace Content::Scenes {

inline constexpr const char* VehiclesFile = "vehicles.json";
// [Limits: file size] of vehicles.json.
inline constexpr size_t MaxVehiclesFileBytes = 64 * 1024;
inline constexpr size_t MaxPaints = 16;

struct VehicleKindTuning {
    // [Limits: 1 <= value <= 100000] [Units: kg]
    float mass = 1000.0f;
    // [Limits: 1 <= value <= 100000]
    float health = 300.0f;
    // [Limits: 0.1 <= each <= 20] [Units: metres] the body's box.
    Engine::Vector3 size{1.9f, 1.1f, 4.2f};
    // [Limits: 0 <= value <= 20] [Units: metres above the origin] of the box's centre and of the
    // rider's hips.
    float boxHeight = 0.75f;
    float seatHeight = 0.45f;
    // [Limits: -20 <= value <= 20] [Units: metres ahead of the centre] of the seat and the doors.
    float seatForward = 0.0f;
    float doorForward = 0.0f;
    // [Limits: 0 <= value <= 10] [Units: metres beside the box] of the entry points.
    float doorGap = 0.7f;
    // [Limits: -20 <= each <= 20] [Units: metres, body space]; (0, 0.6 x boxHeight, 0) when absent.
    Engine::Vector3 centerOfMass{0.0f, 0.45f, 0.0f};
    // [Limits: 1 <= value <= 500] [Units: km/h]
    float maxSpeed = 100.0f;
    // [Limits: 0 <= value <= 1000] [Units: health per m/s of impact speed]
    float damagePerSpeed = 10.0f;
    // [Limits: 0 <= value <= 100] [Units: m/s] slower impacts hurt nothing.
    float speedForImpact = 7.0f;
    // [Limits: 0 <= value <= 20] [Units: metres] of the exit over the roof.
    float exitUpDistance = 3.0f;
    // [Limits: at most 16, each channel 0..1] the body's paint choices; none keeps its colour.
    std::vector<Engine::Color> paints;
};

// The kinds by template name, in the order of the list below.
inline constexpr std::array<const char*, 7> VehicleKindNames = {
    "Car", "TransformerCar", "Motorbike", "Bicycle", "Tank", "Helicopter", "Mech"};

struct VehicleTuning {
    std::array<VehicleKindTuning, VehicleKindNames.size()> kinds = Defaults();

    // The tuning of a kind by its template name; the car's for an unknown name.
    const VehicleKindTuning& Of(const std::string& templateName) const;
    static std::array<VehicleKindTuning, VehicleKindNames.size()> Defaults();
};

// Refuses the whole file, naming it and the field, on any bad value or unknown kind.
VehicleTuning ReadVehicleTuning(const Engine::JsonValue& json, const std::string& source);
// The file's tuning; a refused file falls back to the shipped copy, then to the built-ins.
VehicleTuning LoadVehicleTuning(const std::string& path);

}  // namespace Content::Scenes
