/*
 * Sends the menu on to the benchmark scene as long as the profile holds no true
 * PerformanceDetected flag, which PerformanceDetecting stores once it picks a preset or the player
 * chooses PlayAnyway.
 */
#include "game/core/quality/PerformanceDetectingManager.h"

#include "engine/animation/Animator.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/profile/BaseProfile.h"

namespace Game::GlobalComponent {

void PerformanceDetectingManager::Start() {
    if (BaseProfile::ResolveValue("PerformanceDetected", false)) return;
    if (::MenuPanelManager* panels = MenuPanelManager.Get()) {
        if (Engine::Animator* first = panels->FirstOpen.Get())
            first->GetSceneObject().SetActive(false);
        panels->FirstOpen = nullptr;
    }
    if (LoadSceneController* loader = GetComponent<LoadSceneController>()) loader->Load();
}

}  // namespace Game::GlobalComponent
