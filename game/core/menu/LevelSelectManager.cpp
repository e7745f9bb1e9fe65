/*
 * Builds the level list on waking and turns a chosen level into a scene load. Awake copies the
 * button template once per level and gives each button a callback leading back to SelectLevel,
 * which records the level, opens the loading panel, asks for an ad and schedules LoadLevel by
 * name. CallOperation maps that name to the method.
 */
#include "game/core/menu/LevelSelectManager.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "game/core/flow/Constants.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/LevelButtonController.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/profile/LevelsProfile.h"
#include "game/economy/AdsManager.h"

void LevelSelectManager::Awake() {
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    // Level 1 is unlocked and stored before the loop, since each button is filled from the profile
    // there.
    if (!first.IsAvailable()) {
        first.SetIsAvailable(true);
        LevelsProfile::SetLevelInfo(1, first);
    }
    Engine::SceneObject* prefab = LevelButtonPrefab.Get();
    if (!prefab) return;
    for (int level = 1; level <= LevelsCount; ++level) {
        Engine::SceneObject* copy = Engine::Instantiate(*prefab, &GetTransform());
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* button = copy->GetComponent<LevelButtonController>();
        if (button) {
            // The callback holds a Ref and tests it on each call, so a press after the list is
            // gone does nothing.
            button->Init(
                [list = Engine::Ref<LevelSelectManager>(this)](int chosen) {
                    if (LevelSelectManager* l = list.Get()) l->SelectLevel(chosen);
                },
                LevelsProfile::GetLevelInfo(level), level);
        }
        copy->SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int level) {
    if (Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("Selected level = " + std::to_string(level));
    MApplication::SetCurrentLevel(level);
    if (::MenuPanelManager* panels = MenuPanelManager.Get()) panels->OpenPanel(LoadingPanel.Get());
    AdsManager::ShowFullscreenAd();
    // This string must match the one CallOperation compares with, so change both together.
    Invoke("LoadLevel", LoadDelay);
}

void LevelSelectManager::LoadLevel() {
    Engine::SceneManager::LoadScene(Constants::SceneName(Constants::Scenes::Game));
}

bool LevelSelectManager::CallOperation(std::string_view name, const Engine::OperationArg&) {
    if (name != "LoadLevel") return false;
    LoadLevel();
    return true;
}
