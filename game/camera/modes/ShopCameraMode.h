// The shop camera: it glides to a fixed viewpoint beside the item on show. The shop hands the rig
// this mode with the shown item as the target and takes the old view back when it closes.
#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

class ShopCameraMode : public CameraMode {
public:
    // [Units: metres] Sideways place of the viewpoint beside the item, in the item's parent.
    float Indent = -2.0f;
    // [Limits: 0 <= value <= 1] The share of the way to the viewpoint the camera covers each
    // frame.
    float CameraSpeed = 0.01f;

    Modes::Type Type() const override { return Modes::Type::Shop; }
    void Init() override;
    // Places the viewpoint "Position Finder" beside the target, looking at it.
    void SetCameraTarget(Engine::Transform* target) override;
    // The shop camera has no parameter sets.
    bool SetCameraConfigMode(std::string_view) override { return false; }
    // The camera glides toward the viewpoint by CameraSpeed a frame.
    void GameUpdate() override;

    Engine::SceneObject* PositionFinder() const { return positionFinder.Get(); }

private:
    void PlaceFinder();

    Engine::Ref<Engine::SceneObject> positionFinder;
};

}  // namespace Game::Character::Modes
