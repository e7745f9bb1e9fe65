/*
 * Answers input queries from the state of InputSystem::Current() and keeps none of its own.
 * Without a current system, queries return neutral values such as false, zero or an empty list,
 * and setters do nothing. Mouse buttons are looked up as key codes in the same held, down and up
 * tables as keys, while named axes and buttons go through the system's ReadAxis and ReadButton.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"

namespace Engine {

namespace {
// These live for the whole run, so InputString() and Touches() can return a reference even with no
// system.
const std::string emptyText;
const std::vector<Touch> noTouches;

// Index 0 and codes beyond the table read as not pressed, which keeps the array access in range.
bool KeyIn(const std::array<bool, KeyCodeCount>& keys, KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < KeyCodeCount && keys[static_cast<size_t>(k)];
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && KeyIn(s->held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && KeyIn(s->down, key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && KeyIn(s->up, key);
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}

Vector3 Input::MousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? Vector3(s->mousePosition, 0.0f) : Vector3(0.0f);
}
Vector2 Input::MouseScrollDelta() {
    InputSystem* s = InputSystem::Current();
    return s ? s->scrollDelta : Vector2(0.0f);
}
bool Input::MousePresent() {
    InputSystem* s = InputSystem::Current();
    return s && s->mousePresent;
}
// Mouse buttons count too, since they share the held table.
bool Input::AnyKey() {
    InputSystem* s = InputSystem::Current();
    if (!s) return false;
    for (bool h : s->held)
        if (h) return true;
    return false;
}
bool Input::AnyKeyDown() {
    InputSystem* s = InputSystem::Current();
    return s && s->anyDown;
}
const std::string& Input::InputString() {
    InputSystem* s = InputSystem::Current();
    return s ? s->inputString : emptyText;
}

float Input::GetAxis(std::string_view axisName) {
    InputSystem* s = InputSystem::Current();
    return s ? s->ReadAxis(axisName, false) : 0.0f;
}
float Input::GetAxisRaw(std::string_view axisName) {
    InputSystem* s = InputSystem::Current();
    return s ? s->ReadAxis(axisName, true) : 0.0f;
}
bool Input::GetButton(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    return s && s->ReadButton(buttonName, s->held);
}
bool Input::GetButtonDown(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    return s && s->ReadButton(buttonName, s->down);
}
bool Input::GetButtonUp(std::string_view buttonName) {
    InputSystem* s = InputSystem::Current();
    return s && s->ReadButton(buttonName, s->up);
}
bool Input::HasAxis(std::string_view axisName) {
    InputSystem* s = InputSystem::Current();
    if (!s) return false;
    return s->AxesNamed(axisName) != nullptr;
}
// Clearing held affects GetKey() and GetButton() as well as the axes. The down and up tables stay,
// so a press or release of this frame can still be read.
void Input::ResetInputAxes() {
    InputSystem* s = InputSystem::Current();
    if (!s) return;
    s->held.fill(false);
    for (auto& a : s->axisStates) a = {};
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}
// The index is a position in Touches(), not a finger id. Out of range gives a default Touch, whose
// phase is Began, so check against TouchCount() first.
Touch Input::GetTouch(int index) {
    const auto& t = Touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)]
                                                            : Touch{};
}
// With a system this refers to its own list; copy it to keep touches beyond the current frame.
const std::vector<Touch>& Input::Touches() {
    InputSystem* s = InputSystem::Current();
    return s ? s->touches : noTouches;
}
bool Input::TouchSupported() {
    InputSystem* s = InputSystem::Current();
    return s && (s->simulateTouchWithMouse || s->headless);
}
bool Input::SimulateTouchWithMouse() {
    InputSystem* s = InputSystem::Current();
    return s && s->simulateTouchWithMouse;
}
void Input::SetSimulateTouchWithMouse(bool value) {
    if (InputSystem* s = InputSystem::Current()) s->simulateTouchWithMouse = value;
}

std::vector<std::string> Input::GetJoystickNames() {
    InputSystem* s = InputSystem::Current();
    // A system may have no SDL device layer, and then the list is empty.
    return s && s->sdl ? s->sdl->GamepadNames() : std::vector<std::string>{};
}

}  // namespace Engine
