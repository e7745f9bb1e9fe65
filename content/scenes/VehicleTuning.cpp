/*
 * Builds the table of vehicle tunings from built-in values and lays the data file's values over
 * them. LoadVehicleTuning reads the file and handles a refusal, ReadVehicleTuning matches each
 * entry to a kind, and ReadKind replaces the fields the entry gives. The table and
 * VehicleKindNames share one index, which the reader and the lookup both rely on.
 */
#include "content/scenes/VehicleTuning.h"

#include <string>

#include "content/ShippedData.h"
#include "content/scenes/SceneData.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

namespace {

using Engine::JsonReader;

// Fields without a parameter, such as the top speed and the crash values, keep the struct's
// defaults, and the paints stay empty.
VehicleKindTuning Kind(Engine::Vector3 size, float boxHeight, float seatHeight, float seatForward,
                       float mass, float health, float doorGap, float doorForward) {
    VehicleKindTuning k;
    k.size = size;
    k.boxHeight = boxHeight;
    k.seatHeight = seatHeight;
    k.seatForward = seatForward;
    k.mass = mass;
    k.health = health;
    k.doorGap = doorGap;
    k.doorForward = doorForward;
    k.centerOfMass = {0.0f, boxHeight * 0.6f, 0.0f};
    return k;
}

// The tuning comes in by value holding the built-in numbers, so each field doubles as its own
// fallback.
VehicleKindTuning ReadKind(const JsonReader& r, VehicleKindTuning k) {
    r.MemberCount(32);
    k.mass = Number(r, "mass", k.mass, 1.0f, 100000.0f);
    k.health = Number(r, "health", k.health, 1.0f, 100000.0f);
    k.size = Triple(r, "size", k.size, 0.1f, 20.0f);
    k.boxHeight = Number(r, "boxHeight", k.boxHeight, 0.0f, 20.0f);
    k.seatHeight = Number(r, "seatHeight", k.seatHeight, 0.0f, 20.0f);
    k.seatForward = Number(r, "seatForward", k.seatForward, -20.0f, 20.0f);
    k.doorForward = Number(r, "doorForward", k.doorForward, -20.0f, 20.0f);
    k.doorGap = Number(r, "doorGap", k.doorGap, 0.0f, 10.0f);
    // The fallback follows the box height just read, not the built-in centre, so this must come
    // after boxHeight: a file that gives only a boxHeight of 2 gets a centre at 1.2.
    k.centerOfMass = Triple(r, "centerOfMass", {0.0f, k.boxHeight * 0.6f, 0.0f}, -20.0f, 20.0f);
    k.maxSpeed = Number(r, "maxSpeed", k.maxSpeed, 1.0f, 500.0f);
    k.damagePerSpeed = Number(r, "damagePerSpeed", k.damagePerSpeed, 0.0f, 1000.0f);
    k.speedForImpact = Number(r, "speedForImpact", k.speedForImpact, 0.0f, 100.0f);
    k.exitUpDistance = Number(r, "exitUpDistance", k.exitUpDistance, 0.0f, 20.0f);
    if (r.Has("paints")) {
        const JsonReader list = r.Child("paints");
        const size_t n = list.Size(MaxPaints);
        // A list in the file replaces the built-in paints rather than adding to them; an empty one
        // leaves none.
        k.paints.clear();
        for (size_t i = 0; i < n; ++i) {
            const JsonReader paint = list.At(i);
            const size_t channels = paint.Size(3);
            // The size limit covers lists that are too long; this check also catches short ones
            // before the channels are read.
            if (channels != 3) paint.Fail(paint.Path(), "must list red, green and blue");
            k.paints.push_back({paint.At(0).AsInRange(0.0f, 1.0f),
                                paint.At(1).AsInRange(0.0f, 1.0f),
                                paint.At(2).AsInRange(0.0f, 1.0f), 1.0f});
        }
    }
    return k;
}

}  // namespace

// The rows must stay in the order of VehicleKindNames. Row 4, for example, is the Tank, with a
// mass of 8000 and a health of 1500.
std::array<VehicleKindTuning, VehicleKindNames.size()> VehicleTuning::Defaults() {
    return {
        Kind({1.9f, 1.1f, 4.2f}, 0.75f, 0.45f, -0.1f, 1200.0f, 300.0f, 0.7f, 0.2f),
        Kind({1.9f, 1.2f, 4.2f}, 0.75f, 0.45f, -0.1f, 1400.0f, 300.0f, 0.7f, 0.2f),
        Kind({0.5f, 1.0f, 2.0f}, 0.55f, 0.85f, -0.15f, 200.0f, 120.0f, 0.6f, -0.1f),
        Kind({0.4f, 1.0f, 1.7f}, 0.5f, 0.95f, -0.2f, 25.0f, 60.0f, 0.0f, -0.2f),
        Kind({3.2f, 1.6f, 6.0f}, 0.8f, 1.0f, 0.0f, 8000.0f, 1500.0f, 0.8f, 0.0f),
        Kind({2.0f, 2.0f, 5.0f}, 1.2f, 0.75f, 0.6f, 2500.0f, 400.0f, 0.6f, 0.6f),
        Kind({2.4f, 4.2f, 2.0f}, 2.1f, 3.0f, 0.0f, 5000.0f, 1000.0f, 0.8f, 0.0f),
    };
}

// Names are compared exactly, case included. The reference points into this tuning and lives no
// longer than it does.
const VehicleKindTuning& VehicleTuning::Of(const std::string& templateName) const {
    for (size_t i = 0; i < VehicleKindNames.size(); ++i)
        if (templateName == VehicleKindNames[i]) return kinds[i];
    return kinds[0];
}

VehicleTuning ReadVehicleTuning(const Engine::JsonValue& json, const std::string& source) {
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    VehicleTuning t;
    if (!r.Has("kinds")) return t;
    const JsonReader kinds = r.Child("kinds");
    kinds.MemberCount(32);
    for (auto it = kinds.Value().begin(); it != kinds.Value().end(); ++it) {
        size_t i = 0;
        while (i < VehicleKindNames.size() && it.key() != VehicleKindNames[i]) ++i;
        // The search ran off the end, so no name matched. Fail must not return here, as the index
        // would lie outside the table.
        if (i == VehicleKindNames.size())
            kinds.Fail(kinds.Path() + "." + it.key(), "is no vehicle kind");
        t.kinds[i] = ReadKind(kinds.Child(it.key()), t.kinds[i]);
    }
    return t;
}

VehicleTuning LoadVehicleTuning(const std::string& path) {
    try {
        return ReadVehicleTuning(Engine::Json::LoadFile(path, MaxVehiclesFileBytes), path);
    } catch (const Engine::DataError& e) {
        // The shipped copy goes through the same reader, so it has to meet the same limits.
        if (auto shipped = ShippedInstead(path, e, ReadVehicleTuning)) return *shipped;
        Engine::Debug::LogError(std::string(e.what()) +
                                "; the vehicles keep their built-in tuning");
        // An empty initialiser still fills the table, because kinds starts from Defaults.
        return {};
    }
}

}  // namespace Content::Scenes
