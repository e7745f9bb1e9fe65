// The virtual input layer: named axes and buttons that on-screen widgets write and the game
// reads. Each read falls back to the platform's binding of the same name, so keys and sticks
// drive the game on a desktop while the widgets stay idle.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class VirtualInput {
public:
    // Registers the axis, or takes one more hold on an axis of that name that another writer
    // created: it exists until every creator removed it, and the last value written wins.
    // A mirrored axis reads the platform's axis of the same name while its own value is 0.
    static void CreateAxis(std::string_view name, bool mirrorsPlatformAxis = false);
    // Writes the value of a created axis; a name that does not exist is ignored.
    static void SetAxis(std::string_view name, float value);
    static void RemoveAxis(std::string_view name);
    static bool AxisExists(std::string_view name);

    // Press and release by name; a button exists from its first press.
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);

    // The created axis, with the mirror rule above; without one, the platform's axis of that
    // name, or 0 when there is none.
    static float GetAxis(std::string_view name);
    // Held: the virtual button or the platform's. Down and up: a virtual edge shows during the
    // whole frame after the one it happened in, so every reader sees it exactly once wherever
    // it runs in the frame; platform edges show in the frame of the key event.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

private:
    enum class ButtonRead { Held, Down, Up };
    static bool ReadButton(std::string_view name, ButtonRead read);
};

}  // namespace Engine
