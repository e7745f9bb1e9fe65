// The camera rig of the game scene; so far the game camera that other services read.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class CameraManager : public Engine::Component {
public:
    // The camera the rig moves; set in the scene or found when the rig wakes.
    Engine::Ref<Engine::Camera> ViewCamera;

    // The registered rig; when none is registered, the first one in the scene is registered.
    // Null when the scene has none.
    static CameraManager* Instance();

    void Awake() override;

private:
    static Engine::Ref<CameraManager> instance;
};
