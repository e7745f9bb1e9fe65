#include "game/traffic/MiniMap.h"

#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"

Engine::Ref<MiniMap> MiniMap::instance;

void MiniMap::ResetTarget() {
    using Game::Character::CharacterController::PlayerManager;
    PlayerManager* players = PlayerManager::Instance();
    if (auto* player = players ? players->Player.Get() : nullptr)
        Target = &player->GetSceneObject();
}

void MiniMap::Awake() {
    instance = this;
}

void MiniMap::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
