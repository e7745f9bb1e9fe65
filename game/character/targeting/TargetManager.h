// The scene's service for aiming and shot rays; so far the auto-aim target under the crosshair
// that the on-foot camera turns toward when the player starts to aim, the layers shot rays look
// on, and the crosshair's hiding, which the movement driver switches during a melee blow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Game::Character::CharacterController {

class TargetManager : public Engine::Component {
public:
    Engine::LayerMask AimingLayerMask;
    Engine::LayerMask ShootingLayerMask;
    // While set the crosshair is not drawn.
    bool HideCrosshair = false;
    // The auto-aim setting.
    bool UseAutoAim = false;
    // The entity under the crosshair, or none.
    Engine::Ref<Engine::Transform> AutoAimTarget;

    // Set when the component wakes; null before.
    static TargetManager* Instance() { return instance.Get(); }

    // [Units: metres] The aim point's offset on the target in its own axes (its shot offset),
    // turned into world axes; zero without a target.
    Engine::Vector3 TargetLocalOffset() const;
    void SetAutoAimOffset(const Engine::Vector3& offset) { autoAimOffset = offset; }

    void Awake() override { instance = this; }
    void OnDestroy() override;

private:
    static Engine::Ref<TargetManager> instance;
    Engine::Vector3 autoAimOffset{0.0f};
};

}  // namespace Game::Character::CharacterController
