/*
 * Reads the engine's axes and buttons directly and turns them into slots once per call. Rotate,
 * Reset and Jump are written each time; Zoom, WaypointPos and, in Waypoint mode, Move only when
 * there is something to report, so readers can tell no input from a zero.
 */
#include "game/controls/input/RPGInput.h"

#include "engine/input/Input.h"

namespace Game::Character::Input {

namespace {
float Axis(const char* name) {
    return Engine::Input::GetAxis(name);
}
bool Button(const char* name) {
    return Engine::Input::GetButton(name);
}
}  // namespace

void RPGInput::UpdateInput(InputArray& inputs) {
    // The view turns by the rotate keys, the right stick, or by dragging with "RotatePan" held.
    float turn = Axis("Horizontal_R");
    // Keys add to the stick without a clamp: 0.5 on the axis with RotateRight held gives 1.5, and
    // both keys together cancel out.
    if (Button("RotateLeft")) turn -= 1.0f;
    if (Button("RotateRight")) turn += 1.0f;
    if (Button("RotatePan")) {
        const float dx = Axis("Mouse X"), dy = Axis("Mouse Y");
        // One mouse axis feeds the turn, with its sign: under Vertical_D a dy of 3 adds -3.
        switch (MouseRotateDirection) {
            case MousePanRotDirection::Horizontal_R:
                turn += dx;
                break;
            case MousePanRotDirection::Horizontal_L:
                turn -= dx;
                break;
            case MousePanRotDirection::Vertical_U:
                turn += dy;
                break;
            case MousePanRotDirection::Vertical_D:
                turn -= dy;
                break;
        }
    }
    SetInput(inputs, InputType::Rotate, Engine::Vector2{turn, Axis("Vertical_R")});
    float zoom = Axis("Mouse ScrollWheel");
    if (Button("ZoomIn")) zoom += 1.0f;
    if (Button("ZoomOut")) zoom -= 1.0f;
    if (zoom != 0.0f) SetInput(inputs, InputType::Zoom, zoom);
    SetInput(inputs, InputType::Reset, Button("Reset"));
    SetInput(inputs, InputType::Jump, Button("Jump"));

    Engine::Vector3 point;
    const bool click =
        Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetButtonDown("Waypoint");
    if (MoveOption == MoveMethod::Waypoint && click) {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        if (FindWaypointPosition({mouse.x, mouse.y}, point))
            SetInput(inputs, InputType::WaypointPos, point);
    }
    // Fed on each call, even when Move is not written, so the average keeps settling after the
    // stick is let go.
    padFilter.AddSample({Axis("Horizontal"), Axis("Vertical")});
    // A stick at rest leaves the move invalid, so the waypoint keeps the body going.
    const Engine::Vector2 move = padFilter.GetValue();
    // The limit is on the squared length, so it means 0.01: a move of 0.005 is dropped, one of
    // 0.02 is written.
    if (MoveOption == MoveMethod::Stick || glm::dot(move, move) > 1e-4f)
        SetInput(inputs, InputType::Move, move);
}

}  // namespace Game::Character::Input
