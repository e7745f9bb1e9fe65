#include "game/controls/hud/UniversalYesNoPanel.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameplayUtils.h"

Engine::Ref<UniversalYesNoPanel> UniversalYesNoPanel::instance;

namespace {
// An action whose owner is gone is dropped, as a destroyed listener would be.
void Run(const UniversalYesNoPanel::Action& action) {
    if (action && action.OwnerAlive()) action();
}
}  // namespace

void UniversalYesNoPanel::Awake() {
    instance = this;  // the newest one is the registered one
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message,
                                       Action onYesAction, Action onNoAction,
                                       bool disableYesBitton) {
    // An offer still waiting for its answer is answered no before it makes way: its caller
    // would otherwise never hear back (a vehicle kept immortal for good, a help never closed).
    if (offerPending) Run(TakeAnswer(false));
    if (Engine::SceneObject* content = Content.Get()) content->SetActive(true);
    const bool hasHeader = !header.empty();
    if (Engine::SceneObject* row = HeaderContent.Get()) row->SetActive(hasHeader);
    if (Engine::Text* text = HeaderText.Get(); text && hasHeader) text->SetText(header);
    if (Engine::Text* text = MessageText.Get()) text->SetText(message);
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    offerPending = true;
    if (Engine::Button* yes = YesButton.Get()) yes->SetInteractable(!disableYesBitton);
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction) {
    DisplayOffer({}, message, std::move(onYesAction), {}, false);
}

UniversalYesNoPanel::Action UniversalYesNoPanel::TakeAnswer(bool yes) {
    Action chosen = std::move(yes ? currentYesAction : currentNoAction);
    currentYesAction = {};
    currentNoAction = {};
    offerPending = false;
    return chosen;
}

void UniversalYesNoPanel::YesClick() {
    Answer(true);
}

void UniversalYesNoPanel::NoClick() {
    Answer(false);
}

// The offer counts as answered before its action runs, so an action that makes the next offer
// (a purchase that asks again) shows it instead of answering itself twice; that offer then
// stays up, and the pause the dialog took lasts until it too is answered.
void UniversalYesNoPanel::Answer(bool yes) {
    Run(TakeAnswer(yes));
    if (!offerPending) HidePanel();
}

void UniversalYesNoPanel::HidePanel() {
    if (timeWasFrozen) GameplayUtils::ResumeGame();
    if (Engine::SceneObject* content = Content.Get()) content->SetActive(false);
    timeWasFrozen = false;
    currentYesAction = {};
    currentNoAction = {};
    offerPending = false;
}

bool UniversalYesNoPanel::IsShown() const {
    const Engine::SceneObject* content = Content.Get();
    return content && content->ActiveSelf();
}
