/*
 * Turns device and scripted events into input state that holds still for the rest of the frame.
 * OnFrameBegin sets the order: clear last frame's edges and deltas, drain the SDL queue, play due
 * script events, copy the live touches, then work out the named axes from the result. SDL and
 * scripts share the same event methods, so both obey the same rules for repeats, finger ids and
 * ranges. Touches live in slots indexed by finger id, and axisStates runs parallel to axes, so the
 * two must change size together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "engine/input/VirtualInput.h"

namespace Engine {

namespace {
InputSystem* current = nullptr;
}

// A headless system has no SDL pump and starts without a mouse; a scripted mouse move turns
// mousePresent on later. The ten touch slots are a starting size, as TouchEvent grows the vector
// when a higher finger id arrives.
InputSystem::InputSystem(bool headless_) : headless(headless_) {
    axes = InputAxis::Defaults();
    axisStates.assign(axes.size(), {});
    IndexAxes();
    slots.resize(10);
    touches.reserve(10);
    inputString.reserve(64);
    virtualAxes.reserve(32);
    virtualButtons.reserve(32);
    if (!headless) sdl = std::make_unique<SdlInput>(*this);
    mousePresent = !headless;
    if (current) Debug::LogWarning("A second input system replaces the current one");
    current = this;
}

InputSystem::~InputSystem() {
    // The pump holds a reference to this object and is declared before most of the state it
    // writes, so left to member order it would be destroyed after that state. Resetting it here
    // avoids that.
    sdl.reset();
    // A newer system may have taken over as current; in that case the pointer is left alone.
    if (current == this) current = nullptr;
}

InputSystem* InputSystem::Current() {
    return current;
}

void InputSystem::SetAxes(std::vector<InputAxis> bindings) {
    axes = std::move(bindings);
    // New bindings start from rest: smoothing built up under the old list is dropped, even for
    // names that appear in both.
    axisStates.assign(axes.size(), {});
    IndexAxes();
}

void InputSystem::AddAxis(InputAxis binding) {
    axes.push_back(std::move(binding));
    axisStates.push_back({});
    // The name is read from axes.back() because binding has been moved from. Appending the highest
    // index keeps each name's list rising: a third binding adds index 2.
    axesByName[axes.back().Name].push_back(static_cast<uint32_t>(axes.size() - 1));
}

void InputSystem::IndexAxes() {
    axesByName.clear();
    for (size_t i = 0; i < axes.size(); ++i)
        axesByName[axes[i].Name].push_back(static_cast<uint32_t>(i));
}

const std::vector<uint32_t>* InputSystem::AxesNamed(std::string_view name) const {
    // The map's transparent hash lets a string_view be looked up without building a string. The
    // returned pointer is good until SetAxes rebuilds the index.
    const auto it = axesByName.find(name);
    return it == axesByName.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------------
// The frame

void InputSystem::OnFrameBegin() {
    BeginFrame();
    if (sdl) sdl->Pump();
    RunScripts();
    RebuildTouchList();
    // Axes come last because they read held, the mouse deltas and the gamepad values, which the
    // pump and the scripts have just changed.
    UpdateAxes(Time::UnscaledDeltaTime());
}

void InputSystem::BeginFrame() {
    // Only the edges are cleared. held stays as it is, since a key remains down until its release
    // arrives or everything is released.
    down.fill(false);
    up.fill(false);
    anyDown = false;
    inputString.clear();
    mouseDelta = {0.0f, 0.0f};
    scrollDelta = {0.0f, 0.0f};
    AdvanceTouches();
}

// Moves each touch on by one frame before new events arrive. A tap within frame 1 shows Began in
// frame 1, Ended in frame 2, and its slot is free again in frame 3.
void InputSystem::AdvanceTouches() {
    const double now = Time::RealtimeSinceStartup();
    for (TouchSlot& s : slots) {
        if (!s.active) continue;
        Touch& t = s.touch;
        if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled) {
            s = TouchSlot{};
        } else if (s.endPending) {
            // A tap that began and ended in one frame shows its end one frame later.
            s.endPending = false;
            // The delta needs the old position, so it is taken before Position is overwritten.
            t.DeltaPosition = s.pendingPosition - t.Position;
            t.Position = s.pendingPosition;
            t.Phase = TouchPhase::Ended;
            t.DeltaTime = static_cast<float>(now - s.lastChange);
            s.lastChange = now;
        } else {
            // Stationary is the assumption for a frame without movement; a Moved event later in
            // the same frame turns it into Moved and adds to the zeroed delta.
            t.Phase = TouchPhase::Stationary;
            t.DeltaPosition = {0.0f, 0.0f};
        }
    }
}

void InputSystem::RebuildTouchList() {
    touches.clear();
    for (const TouchSlot& s : slots)
        if (s.active) touches.push_back(s.touch);
}

// A touch that has ended but is still shown keeps its slot active, so its id is not handed out
// yet. With every slot taken the result is one past the end, and TouchEvent makes room for it.
int InputSystem::FreeFingerId() const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].active) return static_cast<int>(i);
    return static_cast<int>(slots.size());
}

bool InputSystem::TouchEvent(int fingerId, TouchPhase phase, const Vector2& position) {
    if (fingerId < 0) return false;
    // Growing moves the slots in memory, so it has to happen before the references below are
    // taken. Finger id 12 with ten slots grows the vector to 13.
    if (static_cast<size_t>(fingerId) >= slots.size()) slots.resize(fingerId + 1);
    TouchSlot& s = slots[static_cast<size_t>(fingerId)];
    Touch& t = s.touch;
    const double now = Time::RealtimeSinceStartup();
    switch (phase) {
        case TouchPhase::Began:
            // A finger that is still down, or whose quick tap is waiting to show its end, can't
            // begin again. A touch already Ended or Canceled gives up its slot to the new one at
            // once.
            if (s.active && t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled)
                return false;
            s = TouchSlot{};
            s.active = true;
            s.lastChange = now;
            s.touch.FingerId = fingerId;
            s.touch.Position = s.touch.RawPosition = position;
            s.touch.Phase = TouchPhase::Began;
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!s.active || s.endPending || t.Phase == TouchPhase::Ended ||
                t.Phase == TouchPhase::Canceled)
                return false;
            if (position == t.Position) return true;
            // A touch keeps Began for its whole first frame, so a move in that frame shifts
            // Position without changing the phase or the delta. Later moves add up: x going 100,
            // 103, 107 within one frame gives a delta of 7.
            if (t.Phase != TouchPhase::Began) {
                t.Phase = TouchPhase::Moved;
                t.DeltaPosition += position - t.Position;
            }
            t.Position = position;
            // Measured from the slot's last change rather than from the last frame, so it can span
            // several frames in which the finger rested.
            t.DeltaTime = static_cast<float>(now - s.lastChange);
            s.lastChange = now;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!s.active || s.endPending || t.Phase == TouchPhase::Ended ||
                t.Phase == TouchPhase::Canceled)
                return false;
            // Ending at once would overwrite Began before RebuildTouchList copies it, so the end
            // waits for AdvanceTouches. Canceled is not held back: a touch cancelled in its first
            // frame shows just Canceled.
            if (t.Phase == TouchPhase::Began && phase == TouchPhase::Ended) {
                s.endPending = true;
                s.pendingPosition = position;
                return true;
            }
            t.DeltaPosition += position - t.Position;
            t.Position = position;
            t.Phase = phase;
            t.DeltaTime = static_cast<float>(now - s.lastChange);
            s.lastChange = now;
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Keys, mouse, gamepad, focus

void InputSystem::KeyEvent(KeyCode key, bool isDown) {
    const int k = static_cast<int>(key);
    if (k <= 0 || k >= KeyCodeCount) return;
    if (isDown && !held[k]) {
        held[k] = true;
        down[k] = true;
        anyDown = true;
    } else if (!isDown && held[k]) {
        held[k] = false;
        up[k] = true;
    }
}

void InputSystem::TextEvent(std::string_view utf8) {
    inputString.append(utf8);
}

void InputSystem::MouseMoveEvent(const Vector2& position, const Vector2& delta) {
    mousePosition = position;
    // Several moves in a frame add up, while the position is simply the latest. The finger
    // simulated by the left button follows along.
    mouseDelta += delta;
    if (mouseFinger >= 0) TouchEvent(mouseFinger, TouchPhase::Moved, position);
}

void InputSystem::MouseButtonEvent(int button, bool isDown) {
    if (button < 0 || button > 6) return;
    // Mouse buttons are stored as key codes, so bindings and edges treat them like keys. Button 0
    // can also drive a simulated touch, whose finger id is kept in mouseFinger until the release.
    KeyEvent(MouseButtonKey(button), isDown);
    if (button != 0 || !simulateTouchWithMouse) return;
    if (isDown && mouseFinger < 0) {
        mouseFinger = FreeFingerId();
        // Began resets the whole slot, so FromMouse has to be set after it.
        if (TouchEvent(mouseFinger, TouchPhase::Began, mousePosition))
            slots[static_cast<size_t>(mouseFinger)].touch.FromMouse = true;
    } else if (!isDown && mouseFinger >= 0) {
        TouchEvent(mouseFinger, TouchPhase::Ended, mousePosition);
        mouseFinger = -1;
    }
}

void InputSystem::ScrollEvent(const Vector2& delta) {
    scrollDelta += delta;
}

void InputSystem::GamepadAxisEvent(int axis, float value) {
    if (axis >= 0 && axis < static_cast<int>(gamepadAxes.size()))
        gamepadAxes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

// held is cleared directly, without up edges, and axes drop to 0 instead of ramping down. Touches
// do report a Canceled phase.
void InputSystem::ReleaseEverything() {
    held.fill(false);
    for (auto& s : axisStates) s = {};
    gamepadAxes.fill(0.0f);
    for (TouchSlot& s : slots)
        if (s.active && s.touch.Phase != TouchPhase::Ended) {
            // TouchEvent refuses a touch whose end is pending, so the flag must go first or a
            // quick tap would escape the cancel.
            s.endPending = false;
            TouchEvent(s.touch.FingerId, TouchPhase::Canceled, s.touch.Position);
        }
    mouseFinger = -1;
}

void InputSystem::FocusEvent(bool focused) {
    // Keys let go while another window had focus never send their release.
    if (!focused) ReleaseEverything();
    // The state is released before the world is told, so whatever runs in response already sees
    // the keys as up.
    if (World* w = World::CurrentOrNull()) w->SetApplicationFocus(focused);
}

void InputSystem::PauseEvent(bool value) {
    // Being minimized and going to the background can both ask for a pause; the world hears of
    // changes only.
    if (value == paused) return;
    paused = value;
    if (World* w = World::CurrentOrNull()) w->SetApplicationPaused(value);
}

// ---------------------------------------------------------------------------------------------
// Named axes

void InputSystem::UpdateAxes(float dt) {
    for (size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& a = axes[i];
        AxisState& s = axisStates[i];
        switch (a.Type) {
            case InputAxisType::KeyOrMouseButton: {
                auto isHeld = [this](KeyCode k) {
                    return k != KeyCode::None && held[static_cast<size_t>(k)];
                };
                // Opposite keys held together cancel to 0, and the value then falls back by
                // Gravity like a released axis.
                const float target =
                    (isHeld(a.PositiveButton) || isHeld(a.AltPositiveButton) ? 1.0f : 0.0f) -
                    (isHeld(a.NegativeButton) || isHeld(a.AltNegativeButton) ? 1.0f : 0.0f);
                s.raw = target;
                if (target != 0.0f) {
                    // Snap drops the old direction before the ramp. From 0.6 with target -1,
                    // Sensitivity 3 and dt 0.02, the value becomes 0 and then -0.06; without Snap
                    // it would be 0.54.
                    if (a.Snap && s.value != 0.0f && Mathf::Sign(s.value) != Mathf::Sign(target))
                        s.value = 0.0f;
                    s.value = Mathf::MoveTowards(s.value, target, a.Sensitivity * dt);
                } else {
                    s.value = Mathf::MoveTowards(s.value, 0.0f, a.Gravity * dt);
                }
                if (std::fabs(s.value) < a.Dead) s.value = 0.0f;
                break;
            }
            case InputAxisType::MouseMovement: {
                const float d = a.Axis == 0   ? mouseDelta.x
                                : a.Axis == 1 ? mouseDelta.y
                                              : scrollDelta.y;
                // Mouse movement is already a distance per frame, so it is not multiplied by dt,
                // and raw equals value.
                s.raw = s.value = d * a.Sensitivity;
                break;
            }
            case InputAxisType::JoystickAxis: {
                float v = a.Axis >= 0 && a.Axis < static_cast<int>(gamepadAxes.size())
                              ? gamepadAxes[static_cast<size_t>(a.Axis)]
                              : 0.0f;
                // The dead zone is applied to the stick before Sensitivity. With Dead 0.2 and
                // Sensitivity 3, 0.1 reads 0, while 0.5 becomes 1.5 and is clamped to 1.
                if (std::fabs(v) < a.Dead) v = 0.0f;
                s.raw = s.value = Mathf::Clamp(v * a.Sensitivity, -1.0f, 1.0f);
                break;
            }
        }
        if (a.Invert) {
            s.value = -s.value;
            s.raw = -s.raw;
        }
    }
}

void InputSystem::ReportUnknown(const char* kind, std::string_view name) const {
    // Once per name: games read their axes every frame.
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), name) != reportedUnknown.end())
        return;
    reportedUnknown.emplace_back(name);
    Debug::LogError(Format("No input {0} named \"{1}\" is bound", kind, name));
}

float InputSystem::ReadAxis(std::string_view name, bool raw) const {
    float best = 0.0f;
    const std::vector<uint32_t>* named = AxesNamed(name);
    if (!named) {
        ReportUnknown("axis", name);
        return best;
    }
    for (const uint32_t i : *named) {
        const float v = raw ? axisStates[i].raw : axisStates[i].value;
        // Magnitude decides and the sign is kept: 0.3 from keys and -0.8 from a stick read -0.8.
        // On a tie the earlier binding wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool InputSystem::ReadButton(std::string_view name,
                             const std::array<bool, KeyCodeCount>& keys) const {
    const std::vector<uint32_t>* named = AxesNamed(name);
    if (!named) {
        ReportUnknown("button", name);
        return false;
    }
    for (const uint32_t i : *named) {
        const InputAxis& a = axes[i];
        // Movement and joystick bindings can't act as buttons. A name bound to nothing else reads
        // false without an error, because the name itself is known.
        if (a.Type != InputAxisType::KeyOrMouseButton) continue;
        if ((a.PositiveButton != KeyCode::None && keys[static_cast<size_t>(a.PositiveButton)]) ||
            (a.AltPositiveButton != KeyCode::None &&
             keys[static_cast<size_t>(a.AltPositiveButton)]))
            return true;
    }
    return false;
}

void InputSystem::ApplyCursor() {
    if (sdl) sdl->ApplyCursor(lockMode, cursorVisible);
}

// ---------------------------------------------------------------------------------------------
// Scripts

void InputSystem::Play(const InputScript& script) {
    // The events are copied, so the script object need not outlive the call. The stable sort keeps
    // events with the same due value in the order they were written.
    RunningScript r;
    for (const ScriptedEvent& e : script.Events()) (e.byTime ? r.byTime : r.byFrame).push_back(e);
    auto due = [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.when < b.when; };
    std::stable_sort(r.byFrame.begin(), r.byFrame.end(), due);
    std::stable_sort(r.byTime.begin(), r.byTime.end(), due);
    scripts.push_back(std::move(r));
}

// Removes the virtual axes that scripts created, which outlast a script that simply finishes. Keys
// and touches a script left down stay down.
void InputSystem::StopScripts() {
    scripts.clear();
    for (const std::string& name : scriptAxes) VirtualInput::RemoveAxis(name);
    scriptAxes.clear();
}

void InputSystem::RunScripts() {
    const int64_t frame = Time::FrameCount();
    const double now = Time::RealtimeSinceStartup();
    // Index loops with fresh lookups: an event may reach game code that plays or stops scripts.
    for (size_t i = 0; i < scripts.size(); ++i) {
        // The script's clock starts the first time it is run, so events due at 0 fire in that
        // pass. A script added by an event lands at the end of the vector and is reached by this
        // same loop.
        if (scripts[i].startFrame < 0) {
            scripts[i].startFrame = frame;
            scripts[i].startTime = now;
        }
        const double frames = static_cast<double>(frame - scripts[i].startFrame);
        // The small margin absorbs rounding in the subtraction, which could otherwise push an
        // event due exactly now to the next frame.
        const double seconds = now - scripts[i].startTime + 1e-9;
        // Frame events of a frame come before its time events; each queue keeps its order.
        while (i < scripts.size() && scripts[i].nextFrameEvent < scripts[i].byFrame.size() &&
               scripts[i].byFrame[scripts[i].nextFrameEvent].when <= frames) {
            // The event is copied and the cursor advanced before Apply, because Apply may lead to
            // scripts being added or cleared, which would invalidate a reference into the vector.
            ScriptedEvent e = scripts[i].byFrame[scripts[i].nextFrameEvent++];
            Apply(e);
        }
        while (i < scripts.size() && scripts[i].nextTimeEvent < scripts[i].byTime.size() &&
               scripts[i].byTime[scripts[i].nextTimeEvent].when <= seconds) {
            ScriptedEvent e = scripts[i].byTime[scripts[i].nextTimeEvent++];
            Apply(e);
        }
    }
    // Finished scripts are erased after the loop so that indices hold while it runs.
    std::erase_if(scripts, [](const RunningScript& r) { return r.Finished(); });
}

void InputSystem::Apply(const ScriptedEvent& e) {
    using K = ScriptedEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            KeyEvent(e.key, true);
            break;
        case K::KeyUp:
            KeyEvent(e.key, false);
            break;
        case K::Text:
            TextEvent(e.text);
            break;
        case K::MouseMove:
            mousePresent = true;
            // The delta comes from the last known position: from (10, 10) to (15, 12) it is (5,
            // 2).
            MouseMoveEvent(e.position, e.position - mousePosition);
            break;
        case K::MouseDown:
            MouseButtonEvent(e.id, true);
            break;
        case K::MouseUp:
            MouseButtonEvent(e.id, false);
            break;
        case K::Scroll:
            ScrollEvent(e.position);
            break;
        case K::PointerDown:
        case K::PointerMove:
        case K::PointerUp: {
            const TouchPhase phase = e.kind == K::PointerDown   ? TouchPhase::Began
                                     : e.kind == K::PointerMove ? TouchPhase::Moved
                                                                : TouchPhase::Ended;
            Vector2 at = e.position;
            // A pointer lifts where it last was, whatever position the event carries. A negative
            // id becomes a huge size_t, fails this bound, and is then refused by TouchEvent.
            if (e.kind == K::PointerUp && static_cast<size_t>(e.id) < slots.size())
                at = slots[static_cast<size_t>(e.id)].touch.Position;
            if (!TouchEvent(e.id, phase, at))
                Debug::LogWarning(Format("Scripted pointer {0} can't do that now (event {1})", e.id,
                                         static_cast<int>(e.kind)));
            break;
        }
        case K::Axis:
            // Only axes created here are recorded in scriptAxes, so RemoveAxis and StopScripts
            // leave alone an axis that something else made.
            if (!VirtualInput::AxisExists(e.text)) {
                VirtualInput::CreateAxis(e.text);
                scriptAxes.push_back(e.text);
            }
            VirtualInput::SetAxis(e.text, e.value);
            break;
        case K::RemoveAxis:
            if (auto it = std::find(scriptAxes.begin(), scriptAxes.end(), e.text);
                it != scriptAxes.end()) {
                VirtualInput::RemoveAxis(e.text);
                scriptAxes.erase(it);
            }
            break;
        case K::ButtonDown:
            VirtualInput::SetButtonDown(e.text);
            break;
        case K::ButtonUp:
            VirtualInput::SetButtonUp(e.text);
            break;
        case K::Focus:
            FocusEvent(e.flag);
            break;
        case K::Pause:
            PauseEvent(e.flag);
            break;
        case K::GamepadAxis:
            GamepadAxisEvent(e.id, e.value);
            break;
    }
}

}  // namespace Engine
