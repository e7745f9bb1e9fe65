/*
 * Redraws the camera's picture through a shader, feeding it a running time, the stroke width and
 * the source size. Start and Update tie each instance's Width to the shared ChangeWidth, and the
 * material is built on the first render after enabling.
 */
#include "game/camera/screen/PostEffectDrawingCrosshatch.h"

#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Graphics.h"

float PostEffectDrawingCrosshatch::ChangeWidth = 2.0f;

void PostEffectDrawingCrosshatch::Start() {
    // Every instance writes this on starting, so the last to start sets the width for all. Later
    // changes belong in ChangeWidth, as Update overwrites Width.
    ChangeWidth = Width;
    ScShader = Engine::Shader::Find(ShaderName);
    if (!Engine::SystemInfo::SupportsImageEffects()) SetEnabled(false);
}

void PostEffectDrawingCrosshatch::Update() {
    Width = ChangeWidth;
}

void PostEffectDrawingCrosshatch::OnDisable() {
    scMaterial.reset();
}

void PostEffectDrawingCrosshatch::OnRenderImage(Engine::RenderTexture& source,
                                                Engine::RenderTexture& destination) {
    // Without a shader the picture is copied unchanged, so the destination is still filled.
    if (!ScShader) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    timeX += Engine::Time::DeltaTime();
    if (timeX > TimeWrap) timeX = 0.0f;
    if (!scMaterial) {
        scMaterial = std::make_shared<Engine::Material>(ScShader);
        scMaterial->Name = ShaderName;
    }
    screenResolution = {static_cast<float>(source.Width()), static_cast<float>(source.Height()),
                        0.0f, 0.0f};
    // Function statics, so the names are looked up once for all instances.
    static const int timeId = Engine::Shader::PropertyToID("_TimeX");
    static const int distortionId = Engine::Shader::PropertyToID("_Distortion");
    static const int resolutionId = Engine::Shader::PropertyToID("_ScreenResolution");
    scMaterial->SetFloat(timeId, timeX);
    scMaterial->SetFloat(distortionId, Width);
    scMaterial->SetVector(resolutionId, screenResolution);
    Engine::Graphics::Blit(source, destination, scMaterial.get());
}
