#include "content/Content.h"

#include <filesystem>

#include "content/scenes/GameAdditions.h"
#include "content/scenes/QualityLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Content {

namespace {
void RegisterLayers() {
    using Engine::LayerTable;
    // The project's layer table. The superpowers test 12 and 13 (movable objects) and 15
    // (characters) by number.
    LayerTable::SetName(8, "Terrain");
    LayerTable::SetName(9, "SimpleStaticObject");
    LayerTable::SetName(10, "ComplexStaticObject");
    LayerTable::SetName(11, "TrafficPseudoObstacles");
    LayerTable::SetName(12, "SmallDynamic");
    LayerTable::SetName(13, "BigDynamic");
    LayerTable::SetName(15, "Character");
    LayerTable::SetName(16, "Ragdoll");
    LayerTable::SetName(17, "Vehicle");
    LayerTable::SetName(18, "Trigger");
    LayerTable::SetName(19, "Minimap");
    LayerTable::SetName(20, "AmbiantSound");
}
}  // namespace

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::Resources::SetRoot(DataDir());
    RegisterLayers();
    Scenes::RegisterConsent();
    Scenes::RegisterRadioTemplate();
    Scenes::RegisterMenu();
    Scenes::RegisterGame();
    Scenes::RegisterPerformanceDetecting();
    Scenes::ApplyQualityLevels();
    Scenes::RegisterEngineShowcase();
    Scenes::RegisterPhysicsShowcase();
}

void InstallSystems(Engine::World& world, bool headless) {
    InstallSimulationSystems(world);
    InstallPresentationSystems(world, headless);
}

std::string FirstScene() { return Scenes::ConsentSceneName; }

std::string DataDir() { return OVERCITY_CONTENT_DIR "/data"; }

std::string DataFile(std::string_view name) {
    return (std::filesystem::path(DataDir()) / name).string();
}

}  // namespace Content
