#include "content/Content.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "content/scenes/GameAdditions.h"
#include "content/scenes/QualityLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/Physics.h"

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
    // The people's own sensors (sight, the feelers ahead and beside): a rider passes through them.
    LayerTable::SetName(14, "CollisionSensor");
    LayerTable::SetName(15, "Character");
    LayerTable::SetName(16, "Ragdoll");
    LayerTable::SetName(17, "Vehicle");
    LayerTable::SetName(18, "Trigger");
    LayerTable::SetName(19, "TrafficSensor");
    LayerTable::SetName(20, "AmbiantSound");
    LayerTable::SetName(21, "MiniMap");
    LayerTable::SetName(22, "PedestrianPseudoObstacles");
    // The hero's water probe: it feels the water and nothing else.
    LayerTable::SetName(23, "WaterProbe");
    // An ambient zone answers the characters walking into it, the hero among them; the bodies,
    // cars and ragdolls of the city pass through it without starting its sound.
    const int ambient = Engine::LayerMask::NameToLayer("AmbiantSound");
    const int characters = Engine::LayerMask::NameToLayer("Character");
    for (int layer = 0; layer < LayerTable::Count; ++layer)
        Engine::Physics::IgnoreLayerCollision(ambient, layer, layer != characters);
    // The autopilot's sensors feel traffic, people and walls: not the road, nor other sensors.
    const int sensors = Engine::LayerMask::NameToLayer("Trigger");
    for (const char* other : {"Terrain", "Trigger", "Ignore Raycast", "MiniMap"})
        Engine::Physics::IgnoreLayerCollision(sensors, Engine::LayerMask::NameToLayer(other), true);
    // A civil car's box ahead stops it for cars, people, bodies in the road and the lights'
    // stopping boxes; posts, bins and walls by the kerb and other sensors it passes by.
    const int traffic = Engine::LayerMask::NameToLayer("TrafficSensor");
    const int stopsFor[] = {characters, Engine::LayerMask::NameToLayer("Ragdoll"),
                            Engine::LayerMask::NameToLayer("BigDynamic"),
                            Engine::LayerMask::NameToLayer("Vehicle"),
                            Engine::LayerMask::NameToLayer("TrafficPseudoObstacles")};
    for (int layer = 0; layer < LayerTable::Count; ++layer)
        Engine::Physics::IgnoreLayerCollision(
            traffic, layer,
            std::find(std::begin(stopsFor), std::end(stopsFor), layer) == std::end(stopsFor));
    // The lights' stopping boxes stand across the lanes for the cars' look ahead only: the
    // civil cars' boxes and the autopilot's sensors feel them; a rider, a walker or the hero's
    // own sensors pass through.
    const int stops = Engine::LayerMask::NameToLayer("TrafficPseudoObstacles");
    for (int layer = 0; layer < LayerTable::Count; ++layer)
        Engine::Physics::IgnoreLayerCollision(stops, layer, layer != traffic && layer != sensors);
    // The map's picture lies under the streets for its camera and the taps' rays only; the
    // zones that close a crossing to walkers are for the walkers' look ahead only.
    for (const char* name : {"MiniMap", "PedestrianPseudoObstacles"}) {
        const int only = Engine::LayerMask::NameToLayer(name);
        for (int layer = 0; layer < LayerTable::Count; ++layer)
            Engine::Physics::IgnoreLayerCollision(only, layer, true);
    }
    const int probe = Engine::LayerMask::NameToLayer("WaterProbe");
    const int water = Engine::LayerMask::NameToLayer("Water");
    for (int layer = 0; layer < LayerTable::Count; ++layer)
        Engine::Physics::IgnoreLayerCollision(probe, layer, layer != water);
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
    Scenes::RegisterCameraDemo();
}

void InstallSystems(Engine::World& world, bool headless) {
    InstallSimulationSystems(world);
    InstallPresentationSystems(world, headless);
}

std::string FirstScene() {
    return Scenes::ConsentSceneName;
}

namespace {
std::string& ChosenContentDir() {
    static std::string dir;
    return dir;
}
}  // namespace

void SetContentDir(std::string dir) {
    ChosenContentDir() = std::move(dir);
}

const std::string& ContentDir() {
    std::string& dir = ChosenContentDir();
    if (dir.empty()) dir = FindContentDir(Engine::Device::ProgramFolder());
    return dir;
}

bool IsContentDir(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "data", ec);
}

std::vector<std::string> ContentDirCandidates(const std::string& programFolder) {
    // Installed, the content is where the install put it beside the program's folder; in the
    // build folder (and a copy of it) it sits in the program's own folder.
    const std::filesystem::path program(programFolder.empty() ? "." : programFolder);
    std::vector<std::string> out;
    for (const char* relative : {OVERCITY_INSTALLED_CONTENT, OVERCITY_BUILT_CONTENT})
        out.push_back((program / relative).lexically_normal().string());
    return out;
}

std::string FindContentDir(const std::string& programFolder) {
    for (const std::string& dir : ContentDirCandidates(programFolder))
        if (IsContentDir(dir)) return dir;
    return {};
}

std::string DataDir() {
    return (std::filesystem::path(ContentDir()) / "data").string();
}

std::string DataFile(std::string_view name) {
    return (std::filesystem::path(DataDir()) / name).string();
}

}  // namespace Content
