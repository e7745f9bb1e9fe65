// Scripted input for headless runs and tests: timed key, mouse, touch, virtual axis and button
// and focus events, fed through the same paths as a real device.
//
//   InputScript s;
//   s.AtFrame(2).KeyDown(KeyCode::W).AtFrame(30).KeyUp(KeyCode::W);
//   s.AtTime(1.0f).Drag(0, {100, 100}, {300, 100}, 10);
//   input.Play(s);
//
// Frames and times count from the frame the script starts in (frame 0, time 0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

struct ScriptedEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        PointerDown,
        PointerMove,
        PointerUp,
        Axis,
        RemoveAxis,
        ButtonDown,
        ButtonUp,
        Focus,
        Pause,
        GamepadAxis,
    };
    Kind kind = Kind::KeyDown;
    // Due at a frame, or (when byTime) at the first frame at or after a time in seconds.
    bool byTime = false;
    double when = 0.0;
    KeyCode key = KeyCode::None;
    int id = 0;  // finger, mouse button, gamepad axis
    Vector2 position{0.0f};
    float value = 0.0f;
    bool flag = false;
    std::string text;
};

class InputScript {
public:
    // The moment of the events that follow.
    InputScript& AtFrame(int frame);
    InputScript& AtTime(float seconds);

    InputScript& KeyDown(KeyCode key);
    InputScript& KeyUp(KeyCode key);
    InputScript& Text(std::string text);
    InputScript& MouseMove(const Vector2& position);
    InputScript& MouseDown(int button);
    InputScript& MouseUp(int button);
    InputScript& Scroll(const Vector2& delta);
    InputScript& PointerDown(int fingerId, const Vector2& position);
    InputScript& PointerMove(int fingerId, const Vector2& position);
    InputScript& PointerUp(int fingerId);
    // A finger goes down at `from` now, moves in equal steps one frame apart and lifts at `to`
    // on the last step. Later events keep the moment set before the drag.
    InputScript& Drag(int fingerId, const Vector2& from, const Vector2& to, int steps);
    // Sets a virtual axis, creating it for the script when no widget has.
    InputScript& Axis(std::string name, float value);
    InputScript& RemoveAxis(std::string name);
    InputScript& ButtonDown(std::string name);
    InputScript& ButtonUp(std::string name);
    InputScript& Focus(bool focused);
    InputScript& Pause(bool paused);
    // A gamepad axis (0 left x, 1 left y, 2 right x, 3 right y, 4, 5 triggers) as the device
    // reports it: down is positive on the sticks.
    InputScript& GamepadAxis(int axis, float value);

    const std::vector<ScriptedEvent>& Events() const { return events; }

    // The text form, one event per line ('#' starts a comment):
    //   frame 10 key down Space        time 1.5 pointer down 0 100 200
    //   frame 12 key up Space          time 1.6 pointer move 0 150 200
    //   frame 3 axis Horizontal 0.5    time 1.7 pointer up 0
    //   frame 3 button down Jump       frame 4 drag 0 100 100 300 100 10
    //   frame 8 mouse move 100 100     frame 8 mouse down 0     frame 9 scroll 0 1
    //   frame 9 focus off              frame 9 pause on         frame 5 text hello
    //   frame 20 axis remove Horizontal   frame 6 gamepad axis 0 1
    // False with a message naming the line when the text is not understood; nothing is kept.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);

private:
    ScriptedEvent& Add(ScriptedEvent::Kind kind);
    bool byTime = false;
    double when = 0.0;
    std::vector<ScriptedEvent> events;
};

}  // namespace Engine
