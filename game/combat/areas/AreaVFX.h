// The visuals of an effect area: particle systems whose scale follows the area's radius, read
// from a sphere collider or grown at the area's own rate.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/combat/effects/BaseFX.h"

namespace Engine {
class ParticleSystem;
class SphereCollider;
}  // namespace Engine

namespace Game::Weapons {

class AreaVFX : public BaseFX {
public:
    bool DebugLog_AreaVFX = false;
    // Their particle systems (and those below them) scale with the radius.
    std::vector<Engine::Ref<Engine::SceneObject>> ParticleObjects;
    // A zero component keeps scale 1 on that axis.
    Engine::Vector3 ScaleMultiplier{1.0f, 1.0f, 1.0f};
    // The radius is read from it each step when set.
    Engine::Ref<Engine::SphereCollider> SampleCollider;
    // [Units: metres] [Limits: MinRadius <= MaxRadius]
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    // [Units: metres per second]
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;

    float CurrentRadius() const { return currRadius; }

    void StartEffect() override;
    void StopEffect() override;
    // Back to the starting radius; the systems play again.
    void ActivateFX() override;
    // Emission stops; what was emitted fades out.
    void DeactivateFX() override;
    void StopAndClearParticleSystems();
    void SetAreaRadius(float radius);

    void Start() override;
    void FixedUpdate() override;

private:
    void Collect();

    std::vector<Engine::ParticleSystem*> particleSystems;
    float defaultRadius = 1.0f;
    float currRadius = 1.0f;
    bool started = false;
};

}  // namespace Game::Weapons
