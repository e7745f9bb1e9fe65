/*
 * Shows or hides its own object and pauses or resumes the game through UIGame, if there is one.
 */
#include "game/controls/hud/ChooseWeaponPanel.h"

#include "engine/core/SceneObject.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/controls/hud/UIGame.h"

void ChooseWeaponPanel::OpenPanel() {
    // Without an interactions manager the player counts as on foot and the panel opens.
    if (auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        interactions && interactions->inVehicle)
        return;
    GetSceneObject().SetActive(true);
    if (UIGame* hud = UIGame::Instance()) hud->Pause();
}

void ChooseWeaponPanel::ClosePanel() {
    GetSceneObject().SetActive(false);
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
}
