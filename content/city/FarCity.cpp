/*
 * Shows a sector's far view while the grid doesn't count that sector as active: Start sets the
 * first state from the grid's list, then the grid's activate and deactivate events switch the
 * views through Show.
 */
#include "content/city/FarCity.h"

#include <algorithm>

#include "game/core/world/SectorManager.h"

namespace Content::City {

Engine::SceneObject* FarCity::View(int sector) const {
    const auto it = bySector.find(sector);
    return it == bySector.end() ? nullptr : it->second.Get();
}

void FarCity::Start() {
    // A sector number listed twice keeps the later view.
    for (auto& [sector, view] : Views) bySector[sector] = view;
    Views.clear();
    Views.shrink_to_fit();
    SectorManager* grid = SectorManager::InstanceIfAwake();
    // Without a grid nothing is stashed, and the far view would only lie under the scenery.
    std::vector<int> active;
    // With sectors 3 and 4 active, their views start hidden and the others shown.
    if (grid) grid->GetAllActiveSectorsNonAlloc(active);
    for (auto& [sector, view] : bySector)
        if (Engine::SceneObject* o = view.Get())
            o->SetActive(grid && std::find(active.begin(), active.end(), sector) == active.end());
    if (!grid) return;
    grid->AddOnActivateListener(SectorStatusChange::Of(this, &FarCity::NearSectors));
    grid->AddOnDeactivateListener(SectorStatusChange::Of(this, &FarCity::FarSectors));
}

void FarCity::Show(const std::vector<int>& sectors, bool on) {
    // Sectors without a view are skipped.
    for (int sector : sectors)
        if (Engine::SceneObject* o = View(sector)) o->SetActive(on);
}

}  // namespace Content::City
