// Keeps the city's props, spawn points and other managed objects alive only near the viewer:
// it files them by the sector of their position and switches each sector's objects on and off
// as the sector grid activates and deactivates sectors.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class StashManager : public Engine::Component {
public:
    // The root of the city scenery the editor tool searches for props.
    Engine::Ref<Engine::SceneObject> RootCity;
    // The managed objects, filled by the editor tool; let go after the start.
    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsToManage;

    // The stored instance, else the first one found in the scene, which is then stored; null
    // when there is none.
    static StashManager* Instance();

    // Editor tool: adds the props under RootCity and the respawn points of the scene to the
    // managed objects.
    void UpdateObjects();
    void ToggleSectorsObjects(const std::vector<int>& sectors, bool on);
    void SectorsToUnstash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, true); }
    void SectorsToStash(const std::vector<int>& sectors) { ToggleSectorsObjects(sectors, false); }
    // The objects filed under a sector, in filing order; null for a sector with none.
    const std::vector<Engine::Ref<Engine::SceneObject>>* SectorObjects(int sector) const;

    void Start() override;

private:
    static Engine::Ref<StashManager> instance;

    // -1 holds the objects outside the grid.
    std::unordered_map<int, std::vector<Engine::Ref<Engine::SceneObject>>> objectsMap;
};

// The editor companion of the stash manager on the same object.
class StashHelper : public Engine::Component {
public:
    void UpdateObjects();
};
