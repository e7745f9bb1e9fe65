/*
 * Hides the effect on waking and switches it on from the level-up event. Subscribing needs a
 * LevelManager that has already woken, as Instance() is null until then and Awake tries only once.
 */
#include "game/character/stats/OnLevelUpEffectEnabler.h"

#include "engine/core/SceneObject.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/stats/LevelManager.h"

namespace Game::Character::Stats {

void OnLevelUpEffectEnabler::Awake() {
    if (Engine::SceneObject* effect = Effect.Get()) effect->SetActive(false);
    if (LevelManager* levels = LevelManager::Instance())
        levels->OnLevelUpAction.Add(
            Engine::Callback<>::Of(this, &OnLevelUpEffectEnabler::Activate));
}

void OnLevelUpEffectEnabler::OnDestroy() {
    // The callback refers to this object, so it is taken off the list before the object goes.
    if (LevelManager* levels = LevelManager::Instance())
        levels->OnLevelUpAction.Remove(
            Engine::Callback<>::Of(this, &OnLevelUpEffectEnabler::Activate));
}

void OnLevelUpEffectEnabler::Activate() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle) return;
    if (Engine::SceneObject* effect = Effect.Get()) effect->SetActive(true);
}

}  // namespace Game::Character::Stats
