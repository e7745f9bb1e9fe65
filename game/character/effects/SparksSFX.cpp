/*
 * Gathers its emitters on waking, and for a burst moves its object to the point before firing
 * them.
 */
#include "game/character/effects/SparksSFX.h"

namespace Game::Character::Extras {

Engine::Ref<SparksSFX> SparksSFX::instance;

void SparksSFX::Awake() {
    CollectEmitters(*this, emmiters);
    if (!instance) instance = this;
}

void SparksSFX::Emit(const Engine::Vector3& pos) {
    GetTransform().SetPosition(pos);
    EmitAll(emmiters);
}

}  // namespace Game::Character::Extras
