// The camera mode that does nothing but look at its target once: the rig runs with it while no
// other view is wanted, so the input hub still refreshes every frame.
#pragma once

#include "game/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

class EmptyCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::None; }
    // The base, then a look at the target; the store is the EmptyConfig beside it.
    void Init() override;
};

}  // namespace Game::Character::Modes
