// Shows a panel for ten frames and runs a callback two frames after the request, while the panel
// is already drawn.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class WaitingPanelController : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> PanelWaiting;

    // The registered controller; when none is registered, the first one in the scene. Null when
    // the scene has none.
    static WaitingPanelController* Instance();

    void StartWaiting(std::function<void()> callback);

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine RunLater(std::function<void()> callback);

    // The frame at which the panel is hidden again; 0 when none is pending.
    int64_t timer = 0;

    static Engine::Ref<WaitingPanelController> instance;
};
