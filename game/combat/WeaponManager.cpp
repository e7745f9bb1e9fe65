/*
 * Runs the muzzle flash, shot effects and tracer requests from one shared manager. A shot moves
 * the single light to the muzzle and starts a countdown, which Update runs down until the light
 * goes dark. The light then stays under that muzzle until the next shot or ResetShootSFX moves it.
 */
#include "game/combat/WeaponManager.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/character/effects/GunSFX.h"
#include "game/controls/hud/UIGame.h"

namespace Game::Weapons {

Engine::Ref<WeaponManager> WeaponManager::instance;

void WeaponManager::Awake() {
    instance = this;
    if (Engine::Light* light = FlashLight.Get()) light->Intensity = 0.0f;
}

void WeaponManager::OnDestroy() {
    // A manager that woke later has replaced this one in the static reference, so only the current
    // holder may clear it.
    if (instance.Get() == this) instance = nullptr;
}

WeaponManager::GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::AlternativeLaser:
            return AlternativeLaserShotSfx.Get();
        case ShotSFXType::Laser:
            return LaserShotSfx.Get();
        // Gun, None and unlisted values share the gun effect.
        default:
            return GunShotSfx.Get();
    }
}

void WeaponManager::StartShootSFX(Engine::Transform* parent, ShotSFXType type) {
    if (!parent) return;
    if (Engine::Light* light = FlashLight.Get()) {
        light->GetTransform().SetParent(parent, false);
        light->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
        light->Intensity = 1.0f;
    }
    isFlashing = true;
    // A shot during a flash restarts the countdown rather than adding to it.
    flashTimeout = FlashDuration;
    if (GunSFX* effect = GetShotSFX(type)) effect->Emit(parent->Position(), parent->Forward());
}

void WeaponManager::StopShootSFX() {
    if (Engine::Light* light = FlashLight.Get()) light->Intensity = 0.0f;
    isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    Engine::Transform& home = GetTransform();
    // Without this the light would remain a child of the last muzzle and share that object's fate.
    if (Engine::Light* light = FlashLight.Get()) light->GetTransform().SetParent(&home, false);
    for (GunSFX* effect : {GunShotSfx.Get(), LaserShotSfx.Get(), AlternativeLaserShotSfx.Get()})
        if (effect) effect->GetTransform().SetParent(&home, false);
}

void WeaponManager::Update() {
    if (!DoFlash || !isFlashing) return;
    flashTimeout -= Engine::Time::DeltaTime();
    // With 0.1 s and frames of 0.04 s, the remainder goes 0.06, 0.02, -0.02, so the third frame
    // ends the flash.
    if (flashTimeout < 0.0f) StopShootSFX();
}

void WeaponManager::StartTraceSfx(Engine::Transform* parent, TraceSFX::TracerType traceSfx,
                                  const Engine::Vector3& shootDirection, float /*traceLength*/) {
    if (!parent) return;
    if (TraceSFX* tracers = TraceSFX::Instance())
        tracers->Emit(parent->Position(), shootDirection, traceSfx);
}

void WeaponManager::CloseWeaponPanel() {
    if (Engine::SceneObject* panel = chooseWeaponPanel.Get()) panel->SetActive(false);
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
}

}  // namespace Game::Weapons
