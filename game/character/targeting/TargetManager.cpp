#include "game/character/targeting/TargetManager.h"

namespace Game::Character::CharacterController {

Engine::Ref<TargetManager> TargetManager::instance;

Engine::Vector3 TargetManager::TargetLocalOffset() const {
    const Engine::Transform* target = AutoAimTarget.Get();
    if (!target) return Engine::Vector3(0.0f);
    return target->Right() * autoAimOffset.x + target->Up() * autoAimOffset.y +
           target->Forward() * autoAimOffset.z;
}

void TargetManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace Game::Character::CharacterController
