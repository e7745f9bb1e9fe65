// On-screen widgets on a canvas of one unit per pixel over a 1280 x 720 screen, driven by scripted
// fingers through the input and the canvas's pointer routing, as a player's fingers drive them.
#pragma once

#include <string>

#include "engine/input/VirtualInput.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Testing {

class TouchTest : public UITest {
public:
    // An image centred on (x, y) that takes no pointer.
    Engine::RectTransform* Marker(const char* name, float x, float y, float size) {
        auto* image = Element(name, *canvas, 0.0f, 0.0f, size, size);
        image->RaycastTarget = false;
        auto& rt = static_cast<Engine::RectTransform&>(image->GetTransform());
        rt.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {x, y}, {size, size});
        return &rt;
    }
    // A touch area covering a rectangle, with the widget on it, added while the object is off so
    // that the widget wakes with its fields set.
    template <typename T, typename F>
    T* Widget(const char* name, float x, float y, float w, float h, F&& setUp) {
        auto* area = Element(name, *canvas, x, y, w, h);
        Engine::SceneObject& o = area->GetSceneObject();
        o.SetActive(false);
        T* widget = o.AddComponent<T>();
        setUp(*widget);
        o.SetActive(true);
        return widget;
    }

    void Play(const Engine::InputScript& s) { input.Play(s); }
    // Plays the script and runs one frame per step it has.
    void Run(const Engine::InputScript& s, int frames) {
        Play(s);
        Frames(frames);
    }
    static float Axis(const char* name) { return Engine::VirtualInput::GetAxis(name); }
    static Engine::Vector2 Axes(const char* horizontal, const char* vertical) {
        return {Axis(horizontal), Axis(vertical)};
    }
    static Engine::Vector2 At(const Engine::RectTransform* t) {
        return Engine::Vector2(t->Position());
    }
};

}  // namespace Testing
