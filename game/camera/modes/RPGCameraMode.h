// The camera package's RPG view: it looks down on the target from a distance the zoom input
// changes, at a pitch that steepens as it zooms out, turns about it by the rotate input, follows
// it through a dead zone and a spring, and keeps out of walls through the camera collision.
#pragma once

#include "game/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

class RPGCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::RPG; }
    // The base; the store is the RPGConfig beside it.
    void Init() override;
    // Back to "Distance" at "DefaultAngleX", on the target.
    void OnActivate() override;
    void GameUpdate() override;
    void PostUpdate() override;

    float TargetDistance() const { return targetDistance; }
    // [Units: degrees] the turn about the target and the pitch down.
    float AngleX() const { return angleX; }
    float AngleY() const;
    const Engine::Vector3& LookPoint() const { return cameraTarget; }

private:
    // The point followed: the target's position with the store's offset.
    Engine::Vector3 Goal() const;

    float angleX = 0.0f;
    float distance = 0.0f;
};

}  // namespace Game::Character::Modes
