/*
 * Moves a plain transform from the input hub, one step per fixed update, without physics or a path
 * agent. The hub's current preset picks between walking by stick and walking in a straight line to
 * the last waypoint; under other presets the body stands still. Start must find the hub first, as
 * it is not looked up again.
 */
#include "game/camera/demo/DummyPlayer.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/modes/CameraMode.h"
#include "game/camera/rig/CameraManager.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character {

using Engine::Vector3;
using Input::InputPreset;
using Input::InputType;

void DummyPlayer::Start() {
    InputManager = Input::InputManager::Instance();
    if (Input::InputManager* hub = InputManager.Get())
        hub->SetInputPreset(InputPreset::ThirdPerson);
    // Keeps the body in place until the first waypoint arrives.
    targetPos = GetTransform().Position();
}

void DummyPlayer::FixedUpdate() {
    Input::InputManager* hub = InputManager.Get();
    if (!hub) return;
    switch (hub->InputPreset) {
        case InputPreset::ThirdPerson:
            MoveByStick(*hub);
            break;
        case InputPreset::RPG:
        case InputPreset::RTS:
            MoveToWaypoint(*hub);
            break;
        default:
            break;
    }
}

void DummyPlayer::MoveByStick(Input::InputManager& hub) {
    const Engine::Transform* view = cam.Get();
    if (!view)
        if (const Engine::Camera* main = Engine::Camera::Main()) view = &main->GetTransform();
    if (!view) return;
    const Engine::Vector2 stick = hub.GetInput(InputType::Move, Engine::Vector2(0.0f));
    const Vector3 ahead = Engine::Vec3::Normalize(view->Forward() * Vector3(1.0f, 0.0f, 1.0f));
    Vector3 direction = ahead * stick.y + view->Right() * stick.x;
    // Caps diagonals, where a stick of (1, 1) would give 1.41, but leaves a half-pushed stick
    // slow. It comes before the walk and sprint factors, which would otherwise be cut off.
    if (Engine::Vec3::Magnitude(direction) > 1.0f) direction = Engine::Vec3::Normalize(direction);
    const bool sprint = hub.GetInput(InputType::Sprint, false);
    const bool aim = hub.GetInput(InputType::Aim, false);
    if (hub.GetInput(InputType::Walk, false)) direction *= 0.5f;
    // The factors multiply: walk and sprint together give 0.75 of the normal step.
    if (sprint) direction *= 1.5f;
    if (CameraManager* rig = CameraManager::Instance())
        if (Modes::CameraMode* mode = rig->GetCurrentCameraMode())
            mode->SetCameraConfigMode(sprint ? "Sprint" : aim ? "Aim" : "Default");
    Engine::Transform& t = GetTransform();
    // The length is per step, not per second: at 50 fixed steps a second, 0.1 m makes 5 m/s.
    t.SetPosition(t.Position() + direction * StepLength);
    // A zero direction has no heading, so a standing body keeps its rotation. Otherwise each step
    // turns it a tenth of the remaining angle: 90 degrees leaves 81, then 72.9.
    if (Engine::Vec3::SqrMagnitude(direction) > 1e-6f)
        t.SetRotation(
            Engine::Quat::Slerp(t.Rotation(), Engine::Quat::LookRotation(direction), 0.1f));
}

void DummyPlayer::MoveToWaypoint(Input::InputManager& hub) {
    const Input::Input& waypoint = hub.GetInput(InputType::WaypointPos);
    // Without a new click the old target stays, and the walk goes on.
    if (waypoint.Valid) targetPos = std::get<Vector3>(waypoint.Value);
    Engine::Transform& t = GetTransform();
    const Vector3 way = targetPos - t.Position();
    const float step = WaypointSpeed * Engine::Time::DeltaTime();
    const float distance = Engine::Vec3::Magnitude(way);
    // Lands exactly on the target when less than a step remains, such as 0.015 m with a step of
    // 0.02 m. This also keeps a distance of zero out of the division.
    t.SetPosition(distance <= step ? targetPos : t.Position() + way / distance * step);
}

}  // namespace Game::Character
