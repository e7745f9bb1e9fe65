#include "game/controls/hud/UniversalYesNoPanel.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameplayUtils.h"

Engine::Ref<UniversalYesNoPanel> UniversalYesNoPanel::instance;

void UniversalYesNoPanel::Awake() {
    instance = this;  // the newest one is the registered one
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message,
                                       Action onYesAction, Action onNoAction,
                                       bool disableYesBitton) {
    if (Engine::SceneObject* content = Content.Get()) content->SetActive(true);
    const bool hasHeader = !header.empty();
    if (Engine::SceneObject* row = HeaderContent.Get()) row->SetActive(hasHeader);
    if (Engine::Text* text = HeaderText.Get(); text && hasHeader) text->SetText(header);
    if (Engine::Text* text = MessageText.Get()) text->SetText(message);
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    if (Engine::Button* yes = YesButton.Get()) yes->SetInteractable(!disableYesBitton);
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction) {
    DisplayOffer({}, message, std::move(onYesAction), {}, false);
}

namespace {
// An action whose owner is gone is dropped, as a destroyed listener would be.
void Run(const UniversalYesNoPanel::Action& action) {
    if (action && action.OwnerAlive()) action();
}
}  // namespace

// A copy runs: an action that opens another offer replaces the stored one while it runs.
void UniversalYesNoPanel::YesClick() {
    Run(Action(currentYesAction));
    HidePanel();
}

void UniversalYesNoPanel::NoClick() {
    Run(Action(currentNoAction));
    HidePanel();
}

void UniversalYesNoPanel::HidePanel() {
    if (timeWasFrozen) GameplayUtils::ResumeGame();
    if (Engine::SceneObject* content = Content.Get()) content->SetActive(false);
    timeWasFrozen = false;
    currentYesAction = {};
    currentNoAction = {};
}

bool UniversalYesNoPanel::IsShown() const {
    const Engine::SceneObject* content = Content.Get();
    return content && content->ActiveSelf();
}
