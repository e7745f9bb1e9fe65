/*
 * Counts down in Update and switches the object off on the first update that finds the timer
 * spent.
 */
#include "game/combat/effects/particles/DelayedDisableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Game::Particles {

void DelayedDisableObject::Update() {
    if (delayTimer > 0.0f) {
        delayTimer -= Engine::Time::DeltaTime();
        return;
    }
    GetSceneObject().SetActive(false);
}

}  // namespace Game::Particles
