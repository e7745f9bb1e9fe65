/*
 * Checks the path from SDL's event queue to what the game reads. The fixture opens an offscreen
 * window and adds an input system to the same world; its helpers build SDL events addressed to
 * that window and push them, and the next Frames call turns them into Input state or component
 * callbacks. Events must be pushed before the frame that should see them. Where no such window can
 * be opened, the tests are skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Keeps focus and pause calls in separate lists, so the order within each kind is checked but not
// the order between them.
struct FocusWatcher : Component {
    std::vector<bool> focus;
    std::vector<bool> pause;
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
    void OnApplicationPause(bool p) override { pause.push_back(p); }
};

// Real SDL events, pushed into the queue of an offscreen window, come out as the platform's
// input: screen pixels from the bottom left, mouse buttons in the platform's order, touches.
class SdlInputTest : public Testing::WorldTest {
protected:
    // The window comes first, because the id that the pushed events carry is taken from it, and
    // the queue is emptied last, when nothing more is being set up.
    void SetUp() override {
        WindowSettings settings;
        settings.Offscreen = true;
        settings.Width = 640;
        settings.Height = 360;
        window = &world.AddSystem<Window>(settings);
        // Leaves SetUp at once and skips the test body, so the lines below can count on an open
        // window.
        if (!window->IsOpen()) GTEST_SKIP() << "no offscreen window: " << window->Error();
        world.AddSystem<InputSystem>(false);
        id = SDL_GetWindowID(window->NativeWindow());
        // Opening a window queues events of its own. Pumping first brings in those still waiting
        // at the system, since the flush removes just what is already in the queue; otherwise they
        // would mix with the test's events in the first frame.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so passing a local is fine. A result of 1 means queued;
    // 0 would mean an event filter dropped it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the type decides which member may be filled in: motion for
        // moves, button for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            // The relative movement is fixed and independent of x and y; the axis checks of 0.4
            // and -0.2 rest on these two numbers.
            e.motion.xrel = 4;
            e.motion.yrel = 2;
        } else {
            e.button.windowID = id;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        // Just the key code is set and the scan code stays zero, so the keys in these tests are
        // recognised by their key code.
        e.key.keysym.sym = key;
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = what;
        Push(e);
    }
    Window* window = nullptr;
    Uint32 id = 0;
};

TEST_F(SdlInputTest, MouseAndKeysArriveInThePlatformsTerms) {
    const float h = static_cast<float>(Screen::Height());
    Mouse(SDL_MOUSEMOTION, 100, 50);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_KP_0);
    Frames(1);
    // SDL measures y from the top and the platform from the bottom, so 50 becomes h - 50.
    EXPECT_EQ(Input::MousePosition(), Vector3(100, h - 50, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));  // SDL's right button is the platform's 1
    // SDL numbers the right button 3, so simply subtracting one would wrongly report it as button
    // 2.
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Keypad0));
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.4f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.2f, 1e-5f);  // SDL counts down, the platform up
    // The right button is down at this point and must not make a touch.
    EXPECT_EQ(Input::TouchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT);
    Key(SDL_KEYUP, SDLK_a);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);  // the left button is a touch
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, h - 50));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInScreenPixels) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    // SDL's finger ids can be any large number; the game gets the small id 0 instead.
    e.tfinger.fingerId = 123456789;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    // SDL gives finger positions as fractions of the window from the top left, so 0.25 from the
    // top is 0.75 of the height from the bottom.
    EXPECT_EQ(Input::GetTouch(0).Position,
              Vector2(Screen::Width() * 0.5f, Screen::Height() * 0.75f));
    // The same event is reused with a new type, which keeps the finger and device ids equal to
    // those of the press.
    e.type = SDL_FINGERUP;
    Push(e);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, WindowEventsReachTheGame) {
    auto* watcher = SceneObject::Create("Watcher")->AddComponent<FocusWatcher>();
    Key(SDL_KEYDOWN, SDLK_w);
    Frames(1);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    // No key-up event was pushed for W: losing the focus alone lets go of it.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frames(1);
    // Focus lost and gained give false and true, while minimising and restoring give pause true
    // and false; neither pair leaks into the other's list.
    EXPECT_EQ(watcher->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(watcher->pause, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
