// The scene and menu-state vocabulary of the start-up flow; a scene is loaded by its value's
// name.
#pragma once

#include <string_view>

class Constants {
public:
    enum class Scenes {
        Menu = 0,
        Game = 1,
        PerformanceDetecting = 2,
    };
    enum class MenuState {
        None = 0,
        Levels = 1,
    };

    static constexpr std::string_view SceneName(Scenes scene) {
        switch (scene) {
            case Scenes::Menu:
                return "Menu";
            case Scenes::Game:
                return "Game";
            case Scenes::PerformanceDetecting:
                return "PerformanceDetecting";
        }
        return {};
    }
};
