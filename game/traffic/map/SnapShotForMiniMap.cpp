/*
 * Takes a picture of the map area through a temporary camera and hands it to the map as its
 * texture. CreateNewMinimapSnapshot puts an instance of the camera template under the scene's map
 * rectangle, and the component on that instance draws the view and writes a PNG. The path is the
 * only result passed back, an empty one meaning no picture, and the texture is loaded from that
 * file.
 */
#include "game/traffic/map/SnapShotForMiniMap.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/core/util/GameException.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"

void SnapShotForMiniMap::CreateNewMinimapSnapshot(int snapshotSize) {
    auto* space = Engine::World::Current().FindObjectOfType<WorldSpaceForMiniMap>();
    if (!space) throw Game::GameException("Not find world space!");
    Engine::SceneObject* prefab = Engine::Template::Get(SnapshotCameraTemplate);
    if (!prefab)
        throw Game::GameException(std::string("No camera template ") + SnapshotCameraTemplate);
    Engine::SceneObject* view = Engine::Instantiate(*prefab, &space->GetTransform());
    Engine::Transform& t = view->GetTransform();
    // The instance is a child of the rectangle's object, so zero x and y centre it there and the
    // template's own z is kept as its distance.
    t.SetLocalPosition({0.0f, 0.0f, prefab->GetTransform().LocalPosition().z});
    t.SetLocalRotation(Engine::Quat::Identity);
    // OrthographicSize is half the visible span: a Size.x of 2000 gives 1000.
    if (auto* camera = view->GetComponent<Engine::Camera>())
        camera->OrthographicSize = 0.5f * space->Size.x;
    std::string path;
    if (auto* tool = view->GetComponent<SnapShotForMiniMap>()) {
        // Out-of-range sizes are limited later by TakeSnapshot, where 8 becomes 16 and 10000
        // becomes 4096.
        tool->ResWidth = tool->ResHeight = snapshotSize;
        path = tool->TakeSnapshot();
    }
    // The temporary camera goes before the early returns below, so a failed snapshot leaves no
    // object in the scene.
    Engine::DestroyImmediate(view);
    if (path.empty()) return;
    std::string error;
    Engine::Texture2DPtr picture = Engine::Texture2D::LoadFromFile(path, &error);
    if (!picture) {
        Engine::Debug::LogWarning("The map snapshot " + path + " can't be read: " + error);
        return;
    }
    if (MiniMap* map = MiniMap::Instance()) map->SetMapTexture(picture);
}

std::string SnapShotForMiniMap::TakeSnapshot() {
    if (!Engine::Debug::IsDebugBuild()) return "";
    auto* camera = GetComponent<Engine::Camera>();
    Engine::RenderSystem* render = Engine::RenderSystem::Current();
    if (!camera || !render || !render->HasRenderer()) return "";
    const int w = Engine::Mathf::Clamp(ResWidth, MinResolution, MaxResolution);
    const int h = Engine::Mathf::Clamp(ResHeight, MinResolution, MaxResolution);
    auto target = std::make_shared<Engine::RenderTexture>(w, h);
    target->Name = "MapSnapshot";
    camera->TargetTexture = target;
    std::vector<uint8_t> rgba;
    int drawnWidth = 0, drawnHeight = 0;
    const bool drawn = render->DrawCameraPixels(*camera, rgba, drawnWidth, drawnHeight);
    // Detached before the result is tested, so the camera lets go of the target after a failed
    // draw too.
    camera->TargetTexture.reset();
    if (!drawn) return "";
    const std::string folder = SnapshotFolder();
    std::error_code ec;
    // With an error code this call does not throw for a folder that can't be made; the failure
    // then shows when WritePng has nowhere to write.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + SnapshotName(drawnWidth, drawnHeight);
    if (!Engine::ScreenCapture::WritePng(path, rgba.data(), drawnWidth, drawnHeight)) {
        Engine::Debug::LogWarning("The map snapshot can't be written to " + path);
        return "";
    }
    return path;
}

std::string SnapShotForMiniMap::SnapshotName(int width, int height) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters with a four-digit year, plus the terminating zero.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return Engine::Format("MapSnapshot_{0}_{1}x{2}_{3}",
                          Engine::SceneManager::GetActiveScene().Name(), width, height, stamp) +
           ".png";
}

std::string SnapShotForMiniMap::SnapshotFolder() {
    return Engine::Application::PersistentDataPath() + "/" + SnapshotFolderName;
}
