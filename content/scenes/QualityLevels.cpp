#include "content/scenes/QualityLevels.h"

#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"

namespace Content::Scenes {

std::vector<QualityLevelEntry> ReadQualityLevels(const Engine::JsonValue& json,
                                                 const std::string& source) {
    const Engine::JsonReader root(json, source);
    const Engine::JsonReader levels = root.Child("levels");
    std::vector<QualityLevelEntry> out;
    for (size_t i = 0; i < levels.Size(); ++i) {
        const Engine::JsonReader r = levels.At(i);
        QualityLevelEntry e;
        e.index = r.Get<int>("index");
        if (e.index < 6 || e.index > 9) r.Fail(r.Path() + ".index", "must be 6 to 9");
        for (const QualityLevelEntry& seen : out)
            if (seen.index == e.index) r.Fail(r.Path() + ".index", "is listed twice");
        Engine::QualityLevel& l = e.level;
        l.Name = r.Get<std::string>("name");
        l.RenderScale = r.Get<float>("renderScale");
        if (l.RenderScale < 0.25f || l.RenderScale > 2.0f)
            r.Fail(r.Path() + ".renderScale", "must be 0.25 to 2");
        l.ParticleBudget = r.Get<int>("particleBudget");
        if (l.ParticleBudget < 0) r.Fail(r.Path() + ".particleBudget", "must not be negative");
        l.DetailDistance = r.Get<float>("detailDistance");
        l.DetailSize = r.Get<float>("detailSize");
        l.FogAllowed = r.Get<bool>("fogAllowed");
        l.PixelLightCount = r.Get<int>("pixelLightCount");
        if (l.PixelLightCount < 0 || l.PixelLightCount > 4)
            r.Fail(r.Path() + ".pixelLightCount", "must be 0 to 4");
        l.ProceduralSky = r.Get<bool>("proceduralSky");
        out.push_back(std::move(e));
    }
    return out;
}

void ApplyQualityLevels() {
    const std::string path = DataFile("quality_levels.json");
    try {
        for (const QualityLevelEntry& e : ReadQualityLevels(Engine::Json::LoadFile(path), path))
            Engine::QualitySettings::SetLevel(e.index, e.level);
    } catch (const Engine::DataError& e) {
        Engine::Debug::LogError(e.what());
    }
}

}  // namespace Content::Scenes
