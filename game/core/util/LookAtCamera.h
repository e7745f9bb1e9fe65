// Keeps its object turned towards the game camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class LookAtCamera : public Engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    // The game camera, taken when the component starts.
    Engine::Ref<Engine::Camera> mainCamera;
};
