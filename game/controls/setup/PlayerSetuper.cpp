#include "game/controls/setup/PlayerSetuper.h"

#include "game/camera/rig/CameraManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerSetuperHelper.h"
#include "game/traffic/MiniMap.h"

namespace Game::Tools {

using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerSetuperHelper;

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& helper) {
    Player* player = helper.PlayerScript.Get();
    if (!player) return;
    if (CameraManager* rig = CameraManager::Instance())
        rig->SetCameraTarget(&player->GetTransform());
    if (::MiniMap* map = ::MiniMap::Instance()) map->SetTarget(&player->GetSceneObject());
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper& helper, PlayerSetuperHelper* defaultHelper) {
    Player* player = helper.PlayerScript.Get();
    const Player* standard = defaultHelper ? defaultHelper->PlayerScript.Get() : nullptr;
    if (!player || !standard || player == standard) return;
    player->Health.StatDisplay = standard->Health.StatDisplay;
    player->stats.stamina.StatDisplay = standard->stats.stamina.StatDisplay;
}

}  // namespace Game::Tools
