// The hero's flight camera, twin of the vehicle camera: it follows the hero gliding and on the
// rope, takes the followed point's velocity once per frame, and returns to the pitch of the
// flight instead of a fixed one.
#pragma once

#include "game/camera/modes/VehicleCameraMode.h"

namespace Game::Character::Modes {

class FlyCameraMode : public VehicleCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Fly; }
    // The store is the FlyConfig beside it, loaded at once.
    void Init() override;
    void GameUpdate() override;

protected:
    void FollowStep(float dt) override;
    float ReturnElevation() const override;
    Config* FindConfig() override;
    void EndDirectionStep() override { lastTargetPos = targetPos; }

private:
    bool loaded = false;
};

}  // namespace Game::Character::Modes
