// The scene's owner of what the player's weapons share: the muzzle flash light and the three
// shot effects, the tracer request, and the weapon choice panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/combat/TraceSFX.h"
#include "game/combat/WeaponTypes.h"

namespace Engine {
class Light;
class Transform;
}  // namespace Engine

namespace Game::Character::CharacterController {
class GunSFX;
}

namespace Game::Weapons {

class WeaponManager : public Engine::Component {
public:
    using GunSFX = Game::Character::CharacterController::GunSFX;

    Engine::Ref<Engine::Light> FlashLight;
    Engine::Ref<GunSFX> GunShotSfx;
    Engine::Ref<GunSFX> LaserShotSfx;
    Engine::Ref<GunSFX> AlternativeLaserShotSfx;
    bool DoFlash = true;
    // [Units: seconds] [Limits: >= 0]
    float FlashDuration = 0.1f;
    Engine::Ref<Engine::SceneObject> chooseWeaponPanel;

    // The one that woke; no search.
    static WeaponManager* Instance() { return instance.Get(); }

    // The flash lights up at the parent and the type's shot effect fires along its forward.
    void StartShootSFX(Engine::Transform* parent, ShotSFXType type);
    GunSFX* GetShotSFX(ShotSFXType type) const;
    void StopShootSFX();
    // Stops the flash and takes the light and the effects back under the manager.
    void ResetShootSFX();
    // A tracer from the parent along the direction; the length is not used.
    void StartTraceSfx(Engine::Transform* parent, TraceSFX::TracerType traceSfx,
                       const Engine::Vector3& shootDirection, float traceLength);
    // Hides the weapon choice panel and lets the game run again.
    void CloseWeaponPanel();
    bool IsFlashing() const { return isFlashing; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::Ref<WeaponManager> instance;
    float flashTimeout = 0.0f;
    bool isFlashing = false;
};

}  // namespace Game::Weapons
