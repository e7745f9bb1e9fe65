// The city's far view: each sector's blocks and buildings as one plain mesh, drawn while the
// sector's own scenery is stashed, so that the city reaches out to the far clip instead of
// ending at the sectors around the viewer.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Content::City {

class FarCity : public Engine::Component {
public:
    // The far view of each sector, by sector number; filed when the far city starts.
    std::vector<std::pair<int, Engine::Ref<Engine::SceneObject>>> Views;

    // The far view of a sector, or null.
    Engine::SceneObject* View(int sector) const;

    void Start() override;

private:
    void Show(const std::vector<int>& sectors, bool on);
    void NearSectors(const std::vector<int>& sectors) { Show(sectors, false); }
    void FarSectors(const std::vector<int>& sectors) { Show(sectors, true); }

    std::unordered_map<int, Engine::Ref<Engine::SceneObject>> bySector;
};

}  // namespace Content::City
