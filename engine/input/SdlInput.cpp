/*
 * Drains the SDL event queue once per frame and turns each event into a call on InputSystem, which
 * keeps the actual state. On the way it converts SDL's conventions: positions with y growing
 * downward become pixels with y growing upward, and SDL's finger ids, mouse button numbers and key
 * codes become the engine's own. It also owns the open gamepads, from the device-added event until
 * removal or destruction, and passes window size, focus, pause and quit on to the parts concerned.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/InputSystem.h"

namespace Engine {

SdlInput::SdlInput(InputSystem& in) : input(in) {
    // SDL returns 0 for success. A failure is logged and costs gamepad input alone; keyboard,
    // mouse and touch go on working.
    controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted) Debug::Log(Format("No gamepad support: {0}", SDL_GetError()));
    // Touches synthesised from the mouse (and the mouse from touches) would come twice: the
    // input system does its own mouse touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::~SdlInput() {
    // Controllers have to be closed while their subsystem is still running. The subsystem is then
    // quit only if the constructor started it, which keeps SDL's reference count balanced.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    if (SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Pump() {
    // Without the events subsystem there is no queue to poll. Otherwise the loop empties the
    // queue, so everything waiting counts towards this frame.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

// SDL gives mouse positions in window units from the top left; the result is in drawable pixels
// from the bottom left. In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200,
// 1100).
Vector2 SdlInput::ToScreen(float x, float y) const {
    Window* w = Window::Main();
    // With no native window there is no scale to work out, so the y axis is flipped against the
    // screen height and nothing more.
    if (!w || !w->NativeWindow()) return {x, static_cast<float>(Screen::Height()) - y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w->NativeWindow(), &ww, &wh);
    // A window reported with zero size would divide by zero, so the scale falls back to 1.
    const float sx = ww > 0 ? static_cast<float>(w->DrawableWidth()) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(w->DrawableHeight()) / wh : 1.0f;
    return {x * sx, static_cast<float>(w->DrawableHeight()) - y * sy};
}

// Maps SDL's arbitrary finger ids to small slot ids that stay the same for as long as the finger
// is down. Without create, an unknown finger gives -1.
int SdlInput::FingerFor(int64_t sdlFinger, bool create) {
    for (auto& [sdlId, id] : fingers)
        if (sdlId == sdlFinger) return id;
    if (!create) return -1;
    // An id counts as taken once its slot is active, so the Began for this finger has to reach
    // TouchEvent before another finger asks. Simulated and scripted touches use the same slots and
    // are skipped here too.
    int id = input.FreeFingerId();
    fingers.emplace_back(sdlFinger, id);
    return id;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.PauseEvent(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.PauseEvent(false);
            break;
        case SDL_WINDOWEVENT:
            WindowEvent(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat must not reach KeyEvent: after a focus loss has cleared held, a repeat
            // would look like a fresh press.
            if (!e.key.repeat)
                input.KeyEvent(TranslateKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input.TextEvent(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are dropped, since the finger events below
            // already report them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mousePresent = true;
            // The relative y is negated to match the upward y axis that ToScreen produces.
            input.MouseMoveEvent(
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts 1 left, 2 middle, 3 right; the platform 0 left, 1 right, 2 middle.
            static constexpr int order[] = {-1, 0, 2, 1, 3, 4};
            // Extra buttons continue by subtracting one: 6 becomes 5 and 7 becomes 6. From 8 on
            // the result is above 6, and MouseButtonEvent ignores it, as it does the -1 for button
            // 0.
            const int b = e.button.button < 6 ? order[e.button.button] : e.button.button - 1;
            input.MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise values keep the fractions that smooth wheels and touchpads report.
            input.ScrollEvent({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window from the top left. On a screen
            // 1000 pixels high, a y of 0.25 becomes 750.
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                            (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            // A finger gets an id only when it goes down; motion or a lift from an unknown finger
            // is dropped.
            const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.TouchEvent(id, phase, p);
            // The SDL id is forgotten right away, but the slot stays active until its Ended phase
            // has been shown, so the next finger does not get this id too early.
            if (phase == TouchPhase::Ended)
                std::erase_if(fingers, [&](auto& f) { return f.first == e.tfinger.fingerId; });
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // For an added device, which is a device index; for a removed one it is an
                // instance id. The instance id is stored here so that removal can find the pad.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                pads.emplace_back(id, pad);
                Debug::Log(Format("Gamepad connected: {0}", SDL_GameControllerName(pad)));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads, [&](auto& p) {
                if (p.first != e.cdevice.which) return false;
                // The predicate closes the pad before its entry is erased, as the entry holds the
                // pointer needed for that.
                SDL_GameControllerClose(p.second);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Second numbers are offsets from JoystickButton0, so Start arrives as
            // JoystickButton7. The pad's identity is not passed on: all connected pads press the
            // same keys. Buttons not listed do nothing.
            static constexpr int buttons[][2] = {
                {SDL_CONTROLLER_BUTTON_A, 0},
                {SDL_CONTROLLER_BUTTON_B, 1},
                {SDL_CONTROLLER_BUTTON_X, 2},
                {SDL_CONTROLLER_BUTTON_Y, 3},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
                {SDL_CONTROLLER_BUTTON_BACK, 6},
                {SDL_CONTROLLER_BUTTON_START, 7},
                {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
                {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, 10},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 11},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 12},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 13},
            };
            for (auto& [sdlButton, n] : buttons)
                if (sdlButton == e.cbutton.button)
                    input.KeyEvent(
                        static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n),
                        e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The limit matches the six values InputSystem stores, which all pads share, so the
            // latest event wins. SDL's lowest value, -32768, gives slightly less than -1, and
            // GamepadAxisEvent clamps it.
            if (e.caxis.axis < 6)
                input.GamepadAxisEvent(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        default:
            break;
    }
}

void SdlInput::WindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event carries window units, which differ from pixels on high-density displays,
            // so the drawable size is preferred when there is a main window.
            if (Window* w = Window::Main())
                Screen::SetSize(w->DrawableWidth(), w->DrawableHeight());
            else
                Screen::SetSize(e.window.data1, e.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.FocusEvent(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.FocusEvent(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            input.PauseEvent(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // SDL also sends RESTORED when a maximized window returns to normal size. The flag
            // makes sure that only a return from minimized lifts the pause.
            if (minimized) {
                minimized = false;
                input.PauseEvent(false);
            }
            break;
        case SDL_WINDOWEVENT_ENTER:
            // The pointer can enter the window before any motion event arrives, so the mouse
            // counts as present from here.
            input.mousePresent = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        default:
            break;
    }
}

// Locked uses relative mode and hides the cursor whatever visible says. Any other mode except None
// keeps the pointer inside the window but lets visible decide.
void SdlInput::ApplyCursor(CursorLockMode mode, bool visible) {
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (Window* w = Window::Main(); w && w->NativeWindow())
        SDL_SetWindowGrab(w->NativeWindow(), mode != CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && mode != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
}

std::vector<std::string> SdlInput::GamepadNames() const {
    std::vector<std::string> out;
    for (auto& [id, pad] : pads) {
        const char* n = SDL_GameControllerName(pad);
        // A pad without a name gives an empty string, so the list keeps one entry per open pad, in
        // the order of pads.
        out.emplace_back(n ? n : "");
    }
    return out;
}

// Works from the key's symbol, so letters follow the keyboard layout and not the physical
// position. The ranges rely on both enums running in the same order: SDLK_c is SDLK_a + 2 and
// becomes A + 2.
KeyCode SdlInput::TranslateKey(int32_t k) {
    using K = KeyCode;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<K>(static_cast<int>(K::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<K>(static_cast<int>(K::Alpha0) + (k - SDLK_0));
    // SDL numbers F13 and above apart from F1 to F12, so they fall through to None.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<K>(static_cast<int>(K::F1) + (k - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it can't be part of this range and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<K>(static_cast<int>(K::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_BACKSPACE:
            return K::Backspace;
        case SDLK_TAB:
            return K::Tab;
        case SDLK_RETURN:
            return K::Return;
        case SDLK_PAUSE:
            return K::Pause;
        case SDLK_ESCAPE:
            return K::Escape;
        case SDLK_AC_BACK:
            return K::Escape;  // the phone's back key
        case SDLK_SPACE:
            return K::Space;
        case SDLK_QUOTE:
            return K::Quote;
        case SDLK_COMMA:
            return K::Comma;
        case SDLK_MINUS:
            return K::Minus;
        case SDLK_PERIOD:
            return K::Period;
        case SDLK_SLASH:
            return K::Slash;
        case SDLK_SEMICOLON:
            return K::Semicolon;
        case SDLK_EQUALS:
            return K::Equals;
        case SDLK_LEFTBRACKET:
            return K::LeftBracket;
        case SDLK_BACKSLASH:
            return K::Backslash;
        case SDLK_RIGHTBRACKET:
            return K::RightBracket;
        case SDLK_BACKQUOTE:
            return K::BackQuote;
        case SDLK_DELETE:
            return K::Delete;
        case SDLK_KP_0:
            return K::Keypad0;
        case SDLK_KP_PERIOD:
            return K::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return K::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDLK_KP_MINUS:
            return K::KeypadMinus;
        case SDLK_KP_PLUS:
            return K::KeypadPlus;
        case SDLK_KP_ENTER:
            return K::KeypadEnter;
        case SDLK_KP_EQUALS:
            return K::KeypadEquals;
        case SDLK_UP:
            return K::UpArrow;
        case SDLK_DOWN:
            return K::DownArrow;
        case SDLK_RIGHT:
            return K::RightArrow;
        case SDLK_LEFT:
            return K::LeftArrow;
        case SDLK_INSERT:
            return K::Insert;
        case SDLK_HOME:
            return K::Home;
        case SDLK_END:
            return K::End;
        case SDLK_PAGEUP:
            return K::PageUp;
        case SDLK_PAGEDOWN:
            return K::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return K::Numlock;
        case SDLK_CAPSLOCK:
            return K::CapsLock;
        case SDLK_SCROLLLOCK:
            return K::ScrollLock;
        case SDLK_RSHIFT:
            return K::RightShift;
        case SDLK_LSHIFT:
            return K::LeftShift;
        case SDLK_RCTRL:
            return K::RightControl;
        case SDLK_LCTRL:
            return K::LeftControl;
        case SDLK_RALT:
            return K::RightAlt;
        case SDLK_LALT:
            return K::LeftAlt;
        // SDL's GUI keys are the Windows or Command keys.
        case SDLK_RGUI:
            return K::RightCommand;
        case SDLK_LGUI:
            return K::LeftCommand;
        case SDLK_PRINTSCREEN:
            return K::Print;
        case SDLK_MENU:
            return K::Menu;
        default:
            // Keys without a counterpart become None, which UpdateAxes and ReadButton treat as no
            // key.
            return K::None;
    }
}

}  // namespace Engine
