/*
 * Puts the time scale back to 1 and, for a stored Levels state, sets FirstOpen during Awake,
 * before MenuPanelManager reads it in Start.
 */
#include "game/core/menu/MenuPreSetter.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/core/flow/MApplication.h"
#include "game/core/menu/MenuPanelManager.h"

void MenuPreSetter::Awake() {
    Engine::Time::SetTimeScale(1.0f);
    if (MApplication::MenuState() != Constants::MenuState::Levels) return;
    if (::MenuPanelManager* panels = MenuPanelManager.Get()) panels->FirstOpen = LevelsPanel;
    MApplication::SetMenuState(Constants::MenuState::None);
}
