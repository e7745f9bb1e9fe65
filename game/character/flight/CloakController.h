// The hero's cloak: hidden while he sits in a vehicle, shown again on foot, and put back at rest
// whenever this component comes on (a body switch, a respawn).
#pragma once

#include "engine/animation/Cloth.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CloakController : public Engine::Component {
public:
    Engine::Ref<Engine::Cloth> cloth;
    bool isHiden = false;

    void OnEnable() override;
    void Update() override;
    void Hide();
    void UnHide();
};

// Restarts a cloak's simulation some frames after it comes on, once its wearer stands posed.
class CloakResetter : public Engine::Component {
public:
    bool DebugLog = false;
    Engine::Ref<Engine::Cloth> cloak;
    int Frames = 1;
    int framesToWait = 0;
    bool reseted = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
};
