// A demonstration of the immediate-mode panels' looks: four windows that can be dragged, with
// buttons, switches, sliders, text fields, a scrolled view and a list of generated items, each
// window in one of three looks.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SkinTest : public Engine::Component {
public:
    static constexpr int Windows = 4;
    static constexpr int ListItems = 20;

    // Where each window opens, in pixels from the top left.
    std::array<Engine::Rect, Windows> WindowRects{
        Engine::Rect{20, 20, 300, 260}, Engine::Rect{340, 20, 300, 260},
        Engine::Rect{20, 300, 300, 260}, Engine::Rect{340, 300, 300, 260}};
    // Sample values the controls change.
    bool Toggle = true;
    float Slider = 0.5f;
    std::array<char, 64> TextField{"Overcity"};
    std::array<bool, ListItems> ListChecks{};

    void OnGUI() override;

private:
    void Window(int index);
};
