// Content data files, as a damaged disk or a modder leaves them: the text goes to the reader of
// every data file (quality levels, menu, benchmark, point sounds, factions, input bindings,
// screen marks, the powers, animator controllers, and the camera's text with its reader of its
// own), and each reads it or refuses it (a DataError, or the camera's warning). Any other way out
// is a fault.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/audio/PointSoundTable.h"
#include "content/scenes/GameCamera.h"
#include "content/scenes/GameCombat.h"
#include "content/scenes/GameHud.h"
#include "content/scenes/GamePowers.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/PerformanceDetectingScene.h"
#include "content/scenes/QualityLevels.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "game/camera/config/CameraConfigs.h"

namespace {

template <typename Read>
void TryRead(Read read, const Engine::JsonValue& json) {
    try {
        read(json, "fuzz.json");
    } catch (const Engine::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Engine;
    static const bool ready = [] {
        Debug::SetConsoleEnabled(false);
        Content::SetContentDir(OVERCITY_SOURCE_CONTENT);
        Content::RegisterAll();
        HumanoidClips::RegisterAll();
        // Object templates are looked up in a world; it lives for the whole run.
        static World* world = new World;
        (void)world;
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        SceneObject* camera = SceneObject::Create("Camera");
        camera->AddComponent<Game::Character::ThirdPersonConfigBIG>()->DeserializeText(text,
                                                                                       "fuzz.json");
        DestroyImmediate(camera);
    }
    JsonValue json;
    try {
        json =
            Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const DataError&) {
        return 0;
    }
    TryRead(Content::Scenes::ReadQualityLevels, json);
    TryRead(Content::Scenes::ReadMenuSettings, json);
    TryRead(Content::Scenes::ReadBenchmarkSettings, json);
    TryRead(Content::Audio::ReadPointSoundTable, json);
    TryRead(Content::Scenes::ReadFactionTable, json);
    TryRead(Content::Scenes::ReadInputBindings, json);
    TryRead(Content::Scenes::ReadMarkList, json);
    TryRead(Content::Scenes::ReadPowerSettings, json);
    TryRead(AnimatorController::FromJson, json);
    return 0;
}
