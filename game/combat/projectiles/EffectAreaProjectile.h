// An area grenade: it explodes on impact like a ballistic projectile and leaves an effect area
// behind, turned to the impact, for the area's own duration.
#pragma once

#include "game/combat/projectiles/BallisticProjectile.h"

namespace Game::Weapons {

class EffectArea;

class EffectAreaProjectile : public BallisticProjectile {
public:
    // The area left behind.
    Engine::Ref<Engine::SceneObject> AreaEffectPrefab;
    // [Units: seconds] the area stays after its duration so that its visuals can fade.
    float ReturnToPoolDelay = 5.0f;

    // The area of the last impact, while it is out.
    EffectArea* PlacedArea() const;

    void OnCollisionEnter(const Engine::Collision& col) override;

private:
    Engine::Ref<Engine::SceneObject> effectArea;
    Engine::Ref<EffectArea> effectAreaScript;
};

}  // namespace Game::Weapons
