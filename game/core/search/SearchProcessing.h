// Runs one search for a quest task every 0.3 s of game time, from the fixed step; destroying its
// object ends the search and takes its marks away.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "game/core/search/ISeachProcess.h"
#include "game/core/util/SlowUpdateProc.h"

class SearchProcessing : public Engine::Component {
public:
    // [Units: seconds of game time]
    static constexpr float Period = 0.3f;

    std::unique_ptr<ISeachProcess> process;

    // Starts the search held in process; the first pass runs on the next fixed step.
    void Init();

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    std::optional<SlowUpdateProc> updateProcess;
    bool isInit = false;
};
