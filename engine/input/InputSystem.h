// The input service: pumps the window's events each frame before anything else runs (keys,
// mouse, touches, gamepads, focus, pause, resize, quit), plays scripted input, and keeps the
// state that Input, Cursor and VirtualInput read. Headless it takes scripted input only.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputScript.h"

namespace Engine {

class SdlInput;

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(bool headless);
    ~InputSystem() override;

    // The input system of the running world, or null.
    static InputSystem* Current();

    void OnFrameBegin() override;
    int Order() const override { return -100; }

    // Bindings of the named axes and buttons; several entries may share a name (the one with
    // the largest value wins).
    const std::vector<InputAxis>& Axes() const { return axes; }
    void SetAxes(std::vector<InputAxis> bindings);
    void AddAxis(InputAxis binding);

    // Starts a script at the next frame; several may run at once.
    void Play(const InputScript& script);
    void StopScripts();
    bool ScriptsRunning() const { return !scripts.empty(); }

    // What a device reports; SDL events and scripts both come in here, during the frame's input
    // step (edges of the frame before are cleared when it begins: feed input between frames
    // through a script).
    void KeyEvent(KeyCode key, bool down);
    void TextEvent(std::string_view utf8);
    void MouseMoveEvent(const Vector2& position, const Vector2& delta);
    void MouseButtonEvent(int button, bool down);
    void ScrollEvent(const Vector2& delta);
    // Began, Moved, Ended or Canceled of one finger; false when the event does not fit (a
    // finger id already down, or not down).
    bool TouchEvent(int fingerId, TouchPhase phase, const Vector2& position);
    void GamepadAxisEvent(int axis, float value);
    void FocusEvent(bool focused);
    void PauseEvent(bool paused);
    // The lowest finger id no touch uses.
    int FreeFingerId() const;

private:
    friend class Input;
    friend class Cursor;
    friend class VirtualInput;
    friend class SdlInput;

    struct AxisState {
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct TouchSlot {
        bool active = false;
        bool endPending = false;  // lifted in the frame it went down: ends next frame
        Touch touch;
        Vector2 pendingPosition{0.0f};
        double lastChange = 0.0;
    };
    struct RunningScript {
        // Frames and times do not compare, so each has its own queue in order of due.
        std::vector<ScriptedEvent> byFrame, byTime;
        size_t nextFrameEvent = 0, nextTimeEvent = 0;
        int64_t startFrame = -1;
        double startTime = 0.0;
        bool Finished() const {
            return nextFrameEvent >= byFrame.size() && nextTimeEvent >= byTime.size();
        }
    };
    struct VirtualAxisEntry {
        std::string name;
        float value = 0.0f;
        int holders = 0;
        bool mirrors = false;
    };
    struct VirtualButtonEntry {
        std::string name;
        bool held = false;
        int64_t downFrame = INT64_MIN;
        int64_t upFrame = INT64_MIN;
    };

    void BeginFrame();
    void AdvanceTouches();
    void RebuildTouchList();
    void RunScripts();
    void Apply(const ScriptedEvent& e);
    void UpdateAxes(float dt);
    void ReleaseEverything();
    // The name's binding with the largest magnitude; an unknown name reads 0, reported once.
    float ReadAxis(std::string_view name, bool raw) const;
    void ReportUnknown(const char* kind, std::string_view name) const;
    bool ReadButton(std::string_view name, const std::array<bool, KeyCodeCount>& keys) const;
    void ApplyCursor();

    VirtualAxisEntry* FindVirtualAxis(std::string_view name);
    const VirtualButtonEntry* FindVirtualButton(std::string_view name) const;
    VirtualButtonEntry& VirtualButton(std::string_view name);

    bool headless;
    std::unique_ptr<SdlInput> sdl;

    std::array<bool, KeyCodeCount> held{};
    std::array<bool, KeyCodeCount> down{};
    std::array<bool, KeyCodeCount> up{};
    bool anyDown = false;
    std::string inputString;
    Vector2 mousePosition{0.0f};
    Vector2 mouseDelta{0.0f};
    Vector2 scrollDelta{0.0f};
    bool mousePresent = false;
    bool simulateTouchWithMouse = true;
    int mouseFinger = -1;
    std::array<float, 6> gamepadAxes{};
    bool paused = false;
    CursorLockMode lockMode = CursorLockMode::None;
    bool cursorVisible = true;

    std::vector<InputAxis> axes;
    std::vector<AxisState> axisStates;
    // The places in `axes` of each name, rising: games read their axes and buttons by name many
    // times a frame, and a pass over every binding for each read compares many names.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<uint32_t>, NameHash, std::equal_to<>> axesByName;
    void IndexAxes();
    // The places of the bindings of that name; null for none.
    const std::vector<uint32_t>* AxesNamed(std::string_view name) const;
    mutable std::vector<std::string> reportedUnknown;

    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;

    std::vector<RunningScript> scripts;
    std::vector<std::string> scriptAxes;  // virtual axes a script created

    std::vector<VirtualAxisEntry> virtualAxes;
    std::vector<VirtualButtonEntry> virtualButtons;
};

}  // namespace Engine
