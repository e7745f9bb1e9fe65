// A trigger volume that, while active, keeps the list of colliders inside it. Areas with a
// duration switch off after it; those without one follow their object on and off.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "game/character/damage/HitEntity.h"
#include "game/combat/effects/BaseFX.h"

namespace Engine {
class Collider;
}

namespace Game::Weapons {

class EffectArea : public Engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // [Units: seconds] below it an area is permanent.
    static constexpr float PermanentBelow = 0.001f;
    // The most colliders a look into the volume reports.
    static constexpr size_t MaxListed = 64;

    bool DebugLog = false;
    // The area's volume; the object's own collider when not set.
    Engine::Ref<Engine::Collider> TriggerCollider;
    // [Units: seconds] [Limits: >= 0] active time; below 0.001 the area is permanent.
    float EffectDuration = 0.0f;
    Engine::LayerMask AffectedLayers = Engine::LayerMask::All();
    Engine::Ref<BaseFX> VisualEffects;

    bool IsActive() const { return effectIsActive; }
    bool IsPermanent() const { return EffectDuration < PermanentBelow; }
    const std::vector<Engine::Ref<Engine::Collider>>& AffectedColliders() const {
        return affectedColliders;
    }
    HitEntity* Initiator() const { return areaInitiator.Get(); }

    virtual void Activate();
    virtual void Activate(HitEntity* initiator);
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    // The colliders inside the volume now, on the affected layers; valid until the next call.
    virtual std::span<Engine::Collider* const> CheckTrigger(Engine::Collider* sensorCollider);

    // These colliders are never listed.
    void SetIgnorable(std::span<Engine::Collider* const> colliders);
    void UpdateAffectedColliders(Engine::Collider& collider, bool remove);
    void UpdateAffectedColliders(std::span<Engine::Collider* const> colliders, bool remove);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    bool InAffectedLayers(const Engine::Collider& collider) const;
    void SetTriggerOn(bool on);

    std::vector<Engine::Ref<Engine::Collider>> affectedColliders;
    std::vector<Engine::Collider*> ignoreColliders;
    bool effectIsActive = false;
    float activationTime = 0.0f;
    Engine::Ref<HitEntity> areaInitiator;

private:
    std::vector<Engine::Collider*> overlaps;
};

}  // namespace Game::Weapons
