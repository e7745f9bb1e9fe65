#include "game/character/effects/GunSFX.h"

namespace Game::Character::CharacterController {

void GunSFX::Awake() {
    Extras::CollectEmitters(*this, emmiters);
}

void GunSFX::Emit(const Engine::Vector3& pos, const Engine::Vector3& direction) {
    Engine::Transform& t = GetTransform();
    t.SetPosition(pos);
    // A zero direction has no facing: the last one stays.
    if (Engine::Vec3::SqrMagnitude(direction) > 1e-12f) t.SetForward(direction);
    Extras::EmitAll(emmiters);
}

}  // namespace Game::Character::CharacterController
