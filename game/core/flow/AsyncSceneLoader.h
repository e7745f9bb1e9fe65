// Loads a scene in the background while drawing a progress bar and a turning spinner with the
// immediate-mode GUI.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace Engine {
class AsyncOperation;
}

class AsyncSceneLoader : public Engine::Component {
public:
    // Degrees the spinner turns each step, and the steps' timing.
    static constexpr float SpinnerStep = -5.0f;
    static constexpr float SpinnerPeriod = 0.1f;
    static constexpr float StartWait = 0.5f;

    // Sprites of an atlas, set in the scene.
    Engine::SpritePtr Spinner;
    Engine::SpritePtr Back;
    Engine::SpritePtr Bar;

    float progress = 0.0f;
    bool loading = false;
    // Degrees of the spinner.
    float angle = 0.0f;

    void LoadScene(const std::string& name);

    // The textures cut from the sprites: when the loader starts, and again when the load
    // starts if a sprite or its atlas changed since.
    const Engine::Texture2DPtr& SpinnerTexture() const { return spinner.texture; }
    const Engine::Texture2DPtr& BackTexture() const { return back.texture; }
    const Engine::Texture2DPtr& BarTexture() const { return bar.texture; }

    void Start() override;
    void OnGUI() override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;

private:
    // A texture cut from a sprite, with what it was cut from.
    struct Cut {
        Engine::SpritePtr sprite;
        uint64_t atlasVersion = 0;
        Engine::Texture2DPtr texture;
        void From(const Engine::SpritePtr& source);
    };

    Engine::Routine LoadInBackground(std::string name);
    Cut spinner;
    Cut back;
    Cut bar;
    std::shared_ptr<Engine::AsyncOperation> operation;
};
