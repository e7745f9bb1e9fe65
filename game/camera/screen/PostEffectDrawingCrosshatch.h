// A pen-drawing look laid over the camera's picture: ink strokes crossing over paper, more of
// them in darker tones. One class-wide width drives every camera that has it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

class PostEffectDrawingCrosshatch : public Engine::ImageEffect {
public:
    static constexpr const char* ShaderName = "PostEffect/Drawing_Crosshatch";
    // [Units: seconds] timeX starts again from 0 past this.
    static constexpr float TimeWrap = 100.0f;

    // The width every instance takes each frame; set from the first one's Width when it starts.
    static float ChangeWidth;

    Engine::Shader* ScShader = nullptr;
    // [Limits: 0 < value] The stroke width.
    float Width = 2.0f;

    float TimeX() const { return timeX; }
    Engine::Material* Material() const { return scMaterial.get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

private:
    float timeX = 1.0f;
    Engine::Vector4 screenResolution{0.0f};
    // Made from the shader on first use, never saved.
    Engine::MaterialPtr scMaterial;
};
