// Translates the SDL events of the window and the gamepads into input system events.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Cursor.h"
#include "engine/input/KeyCode.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace Engine {

class InputSystem;

class SdlInput {
public:
    explicit SdlInput(InputSystem& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes every pending event of the queue.
    void Pump();
    void ApplyCursor(CursorLockMode mode, bool visible);
    std::vector<std::string> GamepadNames() const;

    // The key code of an SDL key, None for keys the game has no code for.
    static KeyCode TranslateKey(int32_t sdlKey);

private:
    void Handle(const SDL_Event& e);
    void WindowEvent(const SDL_Event& e);
    // Window coordinates (top left origin) to screen pixels (bottom left origin).
    Vector2 ToScreen(float x, float y) const;
    int FingerFor(int64_t sdlFinger, bool create);

    InputSystem& input;
    bool controllersStarted = false;
    std::vector<std::pair<int32_t, SDL_GameController*>> pads;
    std::vector<std::pair<int64_t, int>> fingers;  // SDL finger id -> our finger id
    bool minimized = false;
};

}  // namespace Engine
