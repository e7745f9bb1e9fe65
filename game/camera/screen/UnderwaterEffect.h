// The underwater look: while the game camera is below the water surface the player's sensor
// reports, the fog closes in, takes the water's colour and the camera clears to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class UnderwaterEffect : public Engine::Component {
public:
    // The surface height meaning "no water reported".
    static constexpr float NoSurface = -1000.0f;
    // [Units: metres] How far below the surface the camera must be for the look.
    static constexpr float CameraDepthMargin = 0.1f;

    Engine::Color FogColor{0.10f, 0.32f, 0.42f, 1.0f};
    // Kept with the scene's settings; the underwater fog is linear.
    float FogDensity = 0.05f;
    // [Units: metres] [Limits: 0 < value] Where the underwater fog hides everything; it starts
    // at a quarter of this.
    float FogStartDistance = 24.0f;
    // The rig's camera, taken when the look starts; one set before stays without a rig.
    Engine::Ref<Engine::Camera> gameCamera;

    // The scene's one look, found in the scene on first use; null when it has none.
    static UnderwaterEffect* Instance();

    // The water surface height over the player, every fixed step while in water.
    void SetDepth(float d) { depth = d; }
    float Depth() const { return depth; }
    bool EffectEnabled() const { return effectEnabled; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnableEffect();
    void DisableEffect();

    static Engine::Ref<UnderwaterEffect> instance;
    // The scene's fog colour when the look woke.
    Engine::Color noramalColor;
    // What the camera cleared to before the look took it over.
    Engine::CameraClearFlags normalClear = Engine::CameraClearFlags::Skybox;
    Engine::Color normalBackground;
    float depth = NoSurface;
    bool effectEnabled = false;
};
