/*
 * Switches the trails' whole objects on and off along with the particles.
 */
#include "game/combat/effects/TrailedComboVFX.h"

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    for (const auto& ref : Trails)
        if (Engine::TrailRenderer* t = ref.Get()) t->GetSceneObject().SetActive(true);
}

void TrailedComboVFX::DeactivateFX() {
    // BaseComboVFX has no DeactivateFX of its own, so the looping systems are stopped directly
    // here.
    BaseParticlesVFX::DeactivateFX();
    for (const auto& ref : Trails)
        if (Engine::TrailRenderer* t = ref.Get()) t->GetSceneObject().SetActive(false);
}
