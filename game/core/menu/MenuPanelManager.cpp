/*
 * Tracks the one current panel and moves to another by deactivating the old object and activating
 * the new one. Start shows FirstOpen unless a panel is already current, and both ways of changing
 * panels end in the click sound.
 */
#include "game/core/menu/MenuPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "game/core/profile/BaseProfile.h"

namespace {
void SetOpen(Engine::Animator& panel, bool open) {
    if (panel.IsInitialized()) panel.SetBool(MenuPanelManager::AnimKey, open);
}
}  // namespace

void MenuPanelManager::Start() {
    // If a panel was opened before Start, the second branch passes it to OpenPanel, which returns
    // at once because it is already current.
    if (Engine::Animator* first = FirstOpen.Get(); first && !_currentPanelAnimator)
        OpenPanel(first);
    else
        OpenPanel(_currentPanelAnimator.Get());
}

void MenuPanelManager::Close(Engine::Animator& panel) {
    SetOpen(panel, false);
    panel.GetSceneObject().SetActive(false);
}

void MenuPanelManager::OpenPanel(Engine::Animator* panel) {
    if (!panel || panel == _currentPanelAnimator.Get()) return;
    if (Engine::Animator* current = _currentPanelAnimator.Get()) Close(*current);
    // Activated before the flag is set, because SetOpen skips an animator that is not initialized.
    panel->GetSceneObject().SetActive(true);
    SetOpen(*panel, true);
    _currentPanelAnimator = panel;
    PlayClick();
}

void MenuPanelManager::SwitchPanel(Engine::Animator* panel) {
    if (!panel) return;
    if (panel == _currentPanelAnimator.Get()) {
        Close(*panel);
        // FirstOpen counts as current from here on, so a later OpenPanel with it returns early,
        // without a click.
        _currentPanelAnimator = FirstOpen;
        if (Engine::Animator* first = FirstOpen.Get()) {
            first->GetSceneObject().SetActive(true);
            SetOpen(*first, false);
        }
    } else {
        if (Engine::Animator* current = _currentPanelAnimator.Get()) Close(*current);
        SetOpen(*panel, false);
        panel->GetSceneObject().SetActive(true);
        _currentPanelAnimator = panel;
    }
    PlayClick();
}

void MenuPanelManager::ResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

void MenuPanelManager::ExitApplication() {
    Engine::Application::Quit();
}

void MenuPanelManager::PlayClick() {
    auto* source = GetComponent<Engine::AudioSource>();
    if (!source || !source->Enabled()) return;
    // From the start, also when the previous click still sounds.
    source->Stop();
    source->Play();
}
