// The platform's input of the current frame: keys, mouse, touches, gamepads and the named axes
// and buttons of the bindings. Positions are screen pixels with the origin at the bottom left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position{0.0f};
    // Where the touch went down.
    Vector2 RawPosition{0.0f};
    // Movement since the last frame.
    Vector2 DeltaPosition{0.0f};
    // Seconds since the last change of the touch.
    float DeltaTime = 0.0f;
    int TapCount = 1;
    TouchPhase Phase = TouchPhase::Began;
    // The left mouse button standing in for a finger, not a finger on a touch screen.
    bool FromMouse = false;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool MousePresent();
    static bool AnyKey();
    static bool AnyKeyDown();
    // Characters typed this frame.
    static const std::string& InputString();

    // Named axes of the bindings, smoothed for keys; raw gives -1, 0 or 1 for keys. An unknown
    // name reads 0 and is reported once.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    // Held, pressed this frame and released this frame, by the positive keys of the binding.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    static bool HasAxis(std::string_view axisName);
    // Zeroes every axis and forgets held keys until they are pressed again.
    static void ResetInputAxes();

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool TouchSupported();
    // On desktops the left mouse button acts as one touch, so touch controls work there.
    static bool SimulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool value);

    static std::vector<std::string> GetJoystickNames();
};

}  // namespace Engine
