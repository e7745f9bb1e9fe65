// Loads a scene after a fullscreen advert and a delay: through an asynchronous loader with a
// progress display when one is set, else at once after half a second of real time, applying the
// menu state it carries.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/flow/Constants.h"

class AsyncSceneLoader;

class LoadSceneController : public Engine::Component {
public:
    // Real time the direct path waits before it loads.
    static constexpr float DirectLoadWait = 0.5f;

    Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
    // Handed to the menu when it is not None (direct path only).
    Constants::MenuState MenuState = Constants::MenuState::None;
    Engine::Ref<AsyncSceneLoader> Loader;
    // Seconds of game time between Load and DelayLoad.
    float Delay = 0.0f;

    // A fullscreen advert, then DelayLoad after Delay.
    void Load();
    void DelayLoad();

    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

private:
    Engine::Routine LoadAfterWait();
};
