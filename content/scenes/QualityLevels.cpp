/*
 * Turns the quality data file into renderer levels and hands them to the engine's QualitySettings.
 * ApplyQualityLevels loads the file and lets ReadQualityLevels check all of it before the first
 * level is set, so an error halfway through leaves no mix of old and new levels.
 */
#include "content/scenes/QualityLevels.h"

#include "content/Content.h"
#include "content/ShippedData.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

namespace {
// Levels 6 to 9, each once; the file is a few hundred bytes.
constexpr size_t MaxLevelsFileBytes = 64 * 1024;
constexpr size_t MaxLevels = 4;
}  // namespace

// The list may be shorter than four or empty; levels it leaves out are simply not set. Each entry
// is compared with those already read, so a second index 7 is refused instead of silently
// replacing the first.
std::vector<QualityLevelEntry> ReadQualityLevels(const Engine::JsonValue& json,
                                                 const std::string& source) {
    const Engine::JsonReader root(json, source);
    const Engine::JsonReader levels = root.Child("levels");
    std::vector<QualityLevelEntry> out;
    const size_t count = levels.Size(MaxLevels);
    for (size_t i = 0; i < count; ++i) {
        const Engine::JsonReader r = levels.At(i);
        QualityLevelEntry e;
        e.index = r.Get<int>("index");
        if (e.index < 6 || e.index > 9) r.Fail(r.Path() + ".index", "must be 6 to 9");
        for (const QualityLevelEntry& seen : out)
            if (seen.index == e.index) r.Fail(r.Path() + ".index", "is listed twice");
        Engine::QualityLevel& l = e.level;
        l.Name = r.Get<std::string>("name");
        l.RenderScale = r.GetInRange<float>("renderScale", 0.25f, 2.0f);
        l.ParticleBudget = r.GetInRange<int>("particleBudget", 0, 1000000);
        l.DetailDistance = r.GetInRange<float>("detailDistance", 0.0f, 100000.0f);
        l.DetailSize = r.GetInRange<float>("detailSize", 0.0f, 1000.0f);
        l.FogAllowed = r.Get<bool>("fogAllowed");
        l.PixelLightCount = r.GetInRange<int>("pixelLightCount", 0, 4);
        l.ProceduralSky = r.Get<bool>("proceduralSky");
        out.push_back(std::move(e));
    }
    return out;
}

void ApplyQualityLevels() {
    const std::string path = DataFile("quality_levels.json");
    std::optional<std::vector<QualityLevelEntry>> levels;
    try {
        levels = ReadQualityLevels(Engine::Json::LoadFile(path, MaxLevelsFileBytes), path);
    } catch (const Engine::DataError& e) {
        // The reader itself is passed along, so the replacement data goes through the same checks.
        // Only when that yields nothing is the error logged here, and the current levels stay.
        levels = ShippedInstead(path, e, ReadQualityLevels);
        if (!levels) Engine::Debug::LogError(e.what());
    }
    if (levels)
        for (const QualityLevelEntry& e : *levels)
            Engine::QualitySettings::SetLevel(e.index, e.level);
}

}  // namespace Content::Scenes
