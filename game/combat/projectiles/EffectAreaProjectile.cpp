#include "game/combat/projectiles/EffectAreaProjectile.h"

#include "engine/physics/PhysicsTypes.h"
#include "game/combat/areas/EffectArea.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Weapons {

using Engine::Vector3;
namespace Vec3 = Engine::Vec3;

EffectArea* EffectAreaProjectile::PlacedArea() const {
    return effectAreaScript.Get();
}

void EffectAreaProjectile::OnCollisionEnter(const Engine::Collision& col) {
    if (!DirectHit(col)) return;
    // The template's own force and no upgrades: the area does the work.
    Explode(ExplosionDamage, -1.0f);
    PoolManager& pool = PoolManager::Instance();
    const Vector3 at = GetTransform().Position();
    if (Engine::SceneObject* prefab = AreaEffectPrefab.Get()) {
        Engine::SceneObject* area = pool.GetFromPool(*prefab, at, Engine::Quat::Identity);
        if (area) {
            const Vector3 up =
                Vec3::SqrMagnitude(col.impulse) > 1e-8f ? Vec3::Normalize(col.impulse) : Vec3::Up;
            // Turned to face the world origin about the impact; nothing to face at the origin.
            if (Vec3::SqrMagnitude(at) > 1e-6f) area->GetTransform().LookAt(Vec3::Zero, up);
            effectArea = area;
            effectAreaScript = area->GetComponent<EffectArea>();
            float duration = 0.0f;
            if (EffectArea* script = effectAreaScript.Get()) {
                script->Activate(currentOwner.Get());
                duration = script->EffectDuration;
            }
            pool.ReturnToPoolWithDelay(area, duration + ReturnToPoolDelay);
        }
    }
    DeInit();
}

}  // namespace Game::Weapons
