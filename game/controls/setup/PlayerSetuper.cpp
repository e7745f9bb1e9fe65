/*
 * Connects one body to the scene in two independent steps. SetUpManagers points the camera, mini
 * map and upgrade service at it; SetUpUI copies HUD references from the default body and then
 * switches buttons on or off according to the helper's powers. Both steps skip whatever is absent,
 * so a scene with only some of these objects is still set up as far as it goes. Neither keeps
 * state of its own, so they can be run again after the helper's settings change.
 */
#include "game/controls/setup/PlayerSetuper.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerSetuperHelper.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/stats/UpgradeManager.h"
#include "game/combat/WeaponController.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/panels/ControlsPanelManager.h"
#include "game/economy/UISetUpHelper.h"
#include "game/traffic/MiniMap.h"

namespace Game::Tools {

using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;
using Game::Character::CharacterController::PlayerSetuperHelper;

namespace {

// Does nothing when the parent or the child is missing, so callers can ask for a button that a
// given panel does not have.
void Show(Engine::Transform* parent, std::string_view child, bool shown) {
    if (!parent) return;
    if (Engine::Transform* t = parent->Find(child)) t->GetSceneObject().SetActive(shown);
}

void Show(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
    if (Engine::SceneObject* object = o.Get()) object->SetActive(shown);
}

// A path constant without its closing slash.
std::string_view Folder(std::string_view path) {
    // For example, "Canvas/Game/Controls/Character/" loses its last character, which lets Find
    // look for the Character object itself.
    return path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
}

// The get-in button shows while a vehicle is there to get into; a body that transforms never
// shows it.
bool GetInWanted(bool transforming) {
    if (transforming) return false;
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    // Without an interactions manager there is nothing to ask, and the button is shown.
    return !interactions || interactions->GetInButtonWanted();
}

}  // namespace

Engine::SceneObject* PlayerSetuper::DefaultUI() {
    if (ControlsPanelManager* controls = ControlsPanelManager::Instance())
        return &controls->GetTransform().Root().GetSceneObject();
    // Looked up by name only when there is no panel manager to climb from.
    return Engine::SceneObject::Find("UI");
}

// Without a player the whole step is skipped, including the upgrade panels. If the HUD object has
// no UISetUpHelper, the upgrade service keeps the panels it already had.
void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& helper, Engine::SceneObject* UIGO) {
    Player* player = helper.PlayerScript.Get();
    if (!player) return;
    if (CameraManager* rig = CameraManager::Instance())
        rig->SetCameraTarget(&player->GetTransform());
    if (::MiniMap* map = ::MiniMap::Instance()) map->SetTarget(&player->GetSceneObject());
    if (!UIGO)
        if (UIGame* game = UIGame::Instance()) UIGO = &game->GetSceneObject();
    if (const auto* ui = UIGO ? UIGO->GetComponent<Game::Economy::UISetUpHelper>() : nullptr)
        if (auto* upgrades = Game::Character::Stats::UpgradeManager::Instance())
            upgrades->Panels = ui->Panels;
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper& helper, PlayerSetuperHelper* defaultHelper,
                            Engine::SceneObject* UIGO) {
    Player* player = helper.PlayerScript.Get();
    const Player* standard = defaultHelper ? defaultHelper->PlayerScript.Get() : nullptr;
    // When the body is the default one, there is nothing to take over. The same test guards each
    // of the copies below, and each pair is checked separately, so a missing weapon controller
    // does not stop the buttons from being copied.
    if (player && standard && player != standard) {
        player->Health.StatDisplay = standard->Health.StatDisplay;
        player->stats.stamina.StatDisplay = standard->stats.stamina.StatDisplay;
    }
    Game::Weapons::WeaponController* weapons = helper.WeaponController.Get();
    const Game::Weapons::WeaponController* standardWeapons =
        defaultHelper ? defaultHelper->WeaponController.Get() : nullptr;
    if (weapons && standardWeapons && weapons != standardWeapons) {
        weapons->AmmoText = standardWeapons->AmmoText;
        weapons->WeaponImage = standardWeapons->WeaponImage;
    }
    AnimationController* driver = helper.AnimationController.Get();
    const AnimationController* standardDriver =
        defaultHelper ? defaultHelper->AnimationController.Get() : nullptr;
    if (driver && standardDriver && driver != standardDriver) {
        driver->SprintButton = standardDriver->SprintButton;
        driver->ShootRopeButtons = standardDriver->ShootRopeButtons;
        driver->FlyInputs = standardDriver->FlyInputs;
    }
    using Game::Character::Superpowers::SuperKick;
    SuperKick* kick = player ? player->GetComponentInChildren<SuperKick>(true) : nullptr;
    const SuperKick* standardKick =
        standard ? standard->GetComponentInChildren<SuperKick>(true) : nullptr;
    if (kick && standardKick && kick != standardKick)
        kick->SuperKickButton = standardKick->SuperKickButton;
    // Must follow the copying above: by now the lists hold the default body's buttons, and those
    // are the ones to switch. Without a default body, the driver's own lists are used.
    if (driver) {
        for (const auto& button : driver->ShootRopeButtons) Show(button, helper.Rope);
        for (const auto& button : driver->FlyInputs) Show(button, helper.SuperFly);
    }

    if (!UIGO) UIGO = DefaultUI();
    Engine::Transform* ui = UIGO ? &UIGO->GetTransform() : nullptr;
    const std::vector<ControlsType>& offered = helper.TransformationControlsPanels;
    // An empty list means that the body does not transform at all.
    const bool transforming = !offered.empty();
    Show(ui, OnGroundTransformation, transforming);
    ControlsPanelManager* controls = ControlsPanelManager::Instance();
    if (controls)
        for (const ControlsType type : allControlsPanels) {
            Engine::Transform* panel = controls->GetControlPanel(type);
            const bool offers = std::find(offered.begin(), offered.end(), type) != offered.end();
            // With only Car offered, the Car panel shows its transformation button, the Moto panel
            // shows neither button, and get-out is hidden on both. With nothing offered, every
            // panel found shows get-out only. The repeated Mech entry just sets the same values
            // twice.
            Show(panel, "Transformation", transforming && offers);
            Show(panel, "GetOutButton", !transforming);
        }
    // After the panels, so that the character's own buttons have the last word.
    Engine::Transform* character = ui ? ui->Find(Folder(CharacterControls)) : nullptr;
    Show(character, "Transformation", transforming);
    Show(character, "GetInButton", GetInWanted(transforming));
}

}  // namespace Game::Tools
