/*
 * Compares the reported surface height with the camera's height on each Update and switches fog
 * and camera clearing when the camera goes under or comes up. Enabling stores the camera's clear
 * settings and disabling puts them back, so the two have to alternate; effectEnabled sees to that.
 */
#include "game/camera/screen/UnderwaterEffect.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/quality/QualityManager.h"

Engine::Ref<UnderwaterEffect> UnderwaterEffect::instance;

UnderwaterEffect* UnderwaterEffect::Instance() {
    // A failed search is not remembered, so each call searches again until a component is found or
    // one wakes.
    if (!instance)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<UnderwaterEffect>();
    return instance.Get();
}

void UnderwaterEffect::Awake() {
    instance = this;
    // Read once on waking; DisableEffect returns to this colour even if the scene's fog colour was
    // changed in the meantime.
    noramalColor = Engine::RenderSettings::FogColor();
}

void UnderwaterEffect::OnDestroy() {
    // Only the registered component clears the reference, so destroying a duplicate leaves the
    // other one reachable.
    if (instance.Get() == this) instance = nullptr;
}

void UnderwaterEffect::Start() {
    if (CameraManager* rig = CameraManager::Instance(); rig && rig->ViewCamera)
        gameCamera = rig->ViewCamera;
}

void UnderwaterEffect::Update() {
    const Engine::Camera* camera = gameCamera.Get();
    const float cameraHeight = camera ? camera->GetTransform().Position().y : 0.0f;
    // With the camera at height 2.0 the look needs a reported surface of at least 2.1.
    if (camera && depth >= cameraHeight + CameraDepthMargin) {
        EnableEffect();
    } else {
        DisableEffect();
        // The sensor reports the surface every step while the player is in water; a step
        // without a report means the water is left.
        depth = NoSurface;
    }
}

void UnderwaterEffect::EnableEffect() {
    // A second pass would store the underwater clear settings as the normal ones, and the camera
    // could not be put back.
    if (effectEnabled) return;
    if (!gameCamera)
        if (CameraManager* rig = CameraManager::Instance()) gameCamera = rig->ViewCamera;
    // With the default 24 metres the fog begins at 6 and is complete at 24.
    Engine::RenderSettings::SetFogEndDistance(FogStartDistance);
    Engine::RenderSettings::SetFogStartDistance(FogStartDistance * 0.25f);
    Engine::RenderSettings::SetFogColor(FogColor);
    if (Engine::Camera* camera = gameCamera.Get()) {
        normalClear = camera->ClearFlags;
        normalBackground = camera->BackgroundColor;
        camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = FogColor;
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect() {
    if (!effectEnabled) return;
    Engine::RenderSettings::SetFogColor(noramalColor);
    // The preset's own fog, as the quality settings give it (none on the lowest preset).
    Game::GlobalComponent::Quality::QualityManager::ChangeFog(false);
    if (Engine::Camera* camera = gameCamera.Get()) {
        camera->ClearFlags = normalClear;
        camera->BackgroundColor = normalBackground;
    }
    effectEnabled = false;
}
