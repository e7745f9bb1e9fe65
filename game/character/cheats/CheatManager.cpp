/*
 * Awake switches the panel by build type, and Start caches the hero and the map that the health,
 * stamina and teleport handlers use. The experience, money and gem handlers look up their manager
 * on each call instead. A missing object turns a handler into a no-op, at most with a log line.
 */
#include "game/character/cheats/CheatManager.h"

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/stats/LevelManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/quests/BaseTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"
#include "game/traffic/MiniMap.h"

namespace Game::Character::Cheats {

void CheatManager::Awake() {
    if (Engine::SceneObject* panel = cheatPanel.Get())
        panel->SetActive(Engine::Debug::IsDebugBuild());
}

void CheatManager::Start() {
    // Without the interactions manager the player field keeps what it held, while the map
    // reference is overwritten in either case.
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        player = interactions->Player();
    miniMap = ::MiniMap::Instance();
}

void CheatManager::AddExperience() {
    if (Stats::LevelManager* levels = Stats::LevelManager::Instance())
        levels->AddExperience(expForAdd, false);
}

void CheatManager::AddHealth() {
    if (CharacterController::Player* hero = player.Get())
        hero->Health.Setup(static_cast<float>(healthForAdd), static_cast<float>(healthForAdd));
}

void CheatManager::ResetStamina() {
    if (CharacterController::Player* hero = player.Get()) hero->stats.stamina.Setup();
}

void CheatManager::AddMoney() {
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Money, moneyForAdd, false);
}

void CheatManager::AddGems() {
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Gems, GemsForAdd, false);
}

void CheatManager::CompleteTask() {
    using Game::GlobalComponent::Qwest::GameEventManager;
    const std::shared_ptr<Game::GlobalComponent::Qwest::Qwest>& marked =
        GameEventManager::Instance().MarkedQwest;
    if (!marked) {
        if (Game::Managers::GameManager::ShowDebugs) Engine::Debug::Log("no marked qwest");
        return;
    }
    // Nothing moves without a current task. A task that has no successor hands MoveToTask a null
    // pointer.
    if (const Game::GlobalComponent::Qwest::BaseTask* task = marked->GetCurrentTask())
        marked->MoveToTask(task->NextTask.get());
}

void CheatManager::Teleport() {
    CharacterController::Player* hero = player.Get();
    const ::MiniMap* map = miniMap.Get();
    // A missing map and a map without a mark both end up as null here and share the early return.
    const Engine::SceneObject* mark = map ? map->UserMark.Get() : nullptr;
    if (!hero || !mark) return;
    // The ray starts 1000 units above the mark, so ground that rises higher than the mark is still
    // below the start. A mark at height 20 gives a ray from 1020 downwards; if it hits nothing,
    // the hero stays put.
    const Engine::Vector3 above = mark->GetTransform().Position() + Engine::Vector3(0, 1000, 0);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(above, Engine::Vec3::Down, hit)) return;
    hero->GetTransform().SetPosition(hit.point);
    // The rigid body has a position of its own, so it is set as well and both agree on the landing
    // point.
    if (Engine::Rigidbody* body = hero->MainRigidbody()) body->SetPosition(hit.point);
}

}  // namespace Game::Character::Cheats
