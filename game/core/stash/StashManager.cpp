/*
 * Files the managed objects by the sector they stand in at start, then leaves it to the sector
 * grid's events to switch them in groups. UpdateObjects prepares the list that Start consumes, and
 * from then on the sector map is what the toggles and lookups read. The filing is not repeated, so
 * an object that moves stays under its first sector. Start needs a grid that has already woken,
 * since SectorManager::Instance throws otherwise.
 */
#include "game/core/stash/StashManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/stash/ManualObjectRespawner.h"
#include "game/core/stash/PseudoDynamicObject.h"
#include "game/core/world/SectorManager.h"

Engine::Ref<StashManager> StashManager::instance;

StashManager* StashManager::Instance() {
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<StashManager>();
    return instance.Get();
}

void StashManager::Start() {
    SectorManager& grid = SectorManager::Instance();
    const std::vector<int> active = grid.GetAllActiveSectors();
    // The list names the viewer's sector twice, which the set folds into one. It is just -1 while
    // the viewer is off the grid.
    const std::unordered_set<int> activeSet(active.begin(), active.end());
    for (const Engine::Ref<Engine::SceneObject>& ref : ObjectsToManage) {
        Engine::SceneObject* object = ref.Get();
        if (!object) continue;
        const int sector = grid.GetSector(object->GetTransform().Position());
        objectsMap[sector].emplace_back(object);
        // The grid's events do not carry -1, so the grid leaves objects filed there in the state
        // they get here.
        object->SetActive(activeSet.contains(sector));
    }
    // Subscribed after the pass above, which covers the sectors that were active before there was
    // a listener.
    grid.AddOnActivateListener(SectorStatusChange::Of(this, &StashManager::SectorsToUnstash));
    grid.AddOnDeactivateListener(SectorStatusChange::Of(this, &StashManager::SectorsToStash));
    ObjectsToManage.clear();
    ObjectsToManage.shrink_to_fit();
}

void StashManager::ToggleSectorsObjects(const std::vector<int>& sectors, bool on) {
    for (int sector : sectors) {
        // Looked up with find, because operator[] would add an empty entry for a sector without
        // objects.
        auto it = objectsMap.find(sector);
        if (it == objectsMap.end()) continue;
        for (const Engine::Ref<Engine::SceneObject>& ref : it->second)
            if (Engine::SceneObject* object = ref.Get()) object->SetActive(on);
    }
}

const std::vector<Engine::Ref<Engine::SceneObject>>* StashManager::SectorObjects(int sector) const {
    auto it = objectsMap.find(sector);
    return it == objectsMap.end() ? nullptr : &it->second;
}

void StashManager::UpdateObjects() {
    std::vector<Engine::SceneObject*> found;
    int props = 0;
    if (Engine::SceneObject* city = RootCity.Get())
        for (PseudoDynamicObject* pdo : city->GetComponentsInChildren<PseudoDynamicObject>(true)) {
            found.push_back(&pdo->GetSceneObject());
            ++props;
        }
    if (Engine::World* world = Engine::World::CurrentOrNull()) {
        for (ObjectRespawner* r : world->FindObjectsOfType<ObjectRespawner>())
            found.push_back(&r->GetSceneObject());
        for (ManualObjectRespawner* r : world->FindObjectsOfType<ManualObjectRespawner>())
            found.push_back(&r->GetSceneObject());
    }
    std::vector<Engine::Ref<Engine::SceneObject>> kept;
    // Listed objects keep their order and dead references drop out. With B and C listed and A and
    // B found, B is struck from the finds and the result is B, C, A.
    for (const Engine::Ref<Engine::SceneObject>& ref : ObjectsToManage)
        if (ref) kept.push_back(ref);
    for (const Engine::Ref<Engine::SceneObject>& listed : kept) {
        auto it = std::find(found.begin(), found.end(), listed.Get());
        if (it != found.end()) found.erase(it);
    }
    for (Engine::SceneObject* object : found) kept.emplace_back(object);
    ObjectsToManage = std::move(kept);
    Engine::Debug::LogFormat("Added {0}/{1} Managing objects found. \nManaging objects: {2}",
                             static_cast<int>(found.size()), props,
                             static_cast<int>(ObjectsToManage.size()));
}

void StashHelper::UpdateObjects() {
    if (StashManager* stash = GetComponent<StashManager>()) stash->UpdateObjects();
}
