/*
 * Turns the point-sound data file into a checked table, and that table into the player's
 * configuration. Reading resolves the sound kind, clip and template names while the source and
 * field are still known for the error; ClipConfigs then looks the names up again for the real
 * objects.
 */
#include "content/audio/PointSoundTable.h"

#include "content/audio/SynthClips.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"

namespace Content::Audio {

using Game::GlobalComponent::TypeOfSound;

namespace {
// A clip per kind of sound, many times over.
constexpr size_t MaxSoundsFileBytes = 64 * 1024;
// Passed to Size when counting the clips, so the loop's bound comes from a capped read.
constexpr size_t MaxClips = 256;
// A clip may be louder than the rest, within reason.
constexpr float MaxVolume = 10.0f;
}  // namespace

PointSoundTable ReadPointSoundTable(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    PointSoundTable table;
    table.volume = root.GetInRange<float>("volume", 1.0f, 0.0f, MaxVolume);
    const Engine::JsonReader clips = root.Child("clips");
    const size_t count = clips.Size(MaxClips);
    for (size_t i = 0; i < count; ++i) {
        const Engine::JsonReader item = clips.At(i);
        PointSoundEntry e;
        e.name = item.Get<std::string>("name");
        const std::string type = item.Get<std::string>("type");
        const auto kind = Game::GlobalComponent::EnumFromName<TypeOfSound>(type);
        // Fail must not return: the next line reads kind, which is empty here.
        if (!kind) item.Fail(item.Path() + ".type", "names no sound kind: '" + type + "'");
        e.type = *kind;
        e.clip = item.Get<std::string>("clip");
        // This check also makes and caches the clip, so ClipConfigs later gets the same one.
        if (!SynthClip(e.clip)) item.Fail(item.Path() + ".clip", "names no clip: '" + e.clip + "'");
        e.volume = item.GetInRange<float>("volume", 1.0f, 0.0f, MaxVolume);
        e.templateName = item.Get<std::string>("template", std::string());
        // Templates must be registered before the table is read, or a correct name is refused.
        if (!e.templateName.empty() && !Engine::Template::Exists(e.templateName))
            item.Fail(item.Path() + ".template",
                      "names no object template: '" + e.templateName + "'");
        table.entries.push_back(std::move(e));
    }
    return table;
}

PointSoundTable LoadPointSoundTable(const std::string& path) {
    return ReadPointSoundTable(Engine::Json::LoadFile(path, MaxSoundsFileBytes), path);
}

// Keeps the order of the entries. The table's own volume isn't carried over; the caller has to
// apply it.
std::vector<Game::GlobalComponent::PointSoundManager::AudioClipConfig> ClipConfigs(
    const PointSoundTable& table) {
    std::vector<Game::GlobalComponent::PointSoundManager::AudioClipConfig> out;
    out.reserve(table.entries.size());
    for (const PointSoundEntry& e : table.entries) {
        Game::GlobalComponent::PointSoundManager::AudioClipConfig c;
        c.name = e.name;
        c.type = e.type;
        c.clip = SynthClip(e.clip);
        c.volume = e.volume;
        if (!e.templateName.empty()) c.specificPointSound = Engine::Template::Get(e.templateName);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace Content::Audio
