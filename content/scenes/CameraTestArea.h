// A corner of the game scene behind the start view where the camera can be seen at work: a
// path along a wall, a glass pane and an open plaza with a camera event volume, and a stand-in
// body that runs the path while the hero's own body is not there yet.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Content::Scenes {

// [Units: metres] Where the path runs: from Start to End along +x and back.
inline constexpr Engine::Vector3 CameraTestPathStart{-14.0f, 0.0f, -60.0f};
inline constexpr Engine::Vector3 CameraTestPathEnd{14.0f, 0.0f, -60.0f};

// The wall, the glass and the plaza's volume, each with its collider.
void AddCameraTestArea();

// The stand-in body: a capsule tagged "Player" at the path's start, facing +z, that runs to the
// end and back at `speed` metres per second. The rig takes it as the on-foot camera's target,
// as it takes a new body of the hero.
Engine::SceneObject* AddCameraTestRunner(float speed = 2.0f);

}  // namespace Content::Scenes
