// The shared yes/no dialog: a message, an optional header, and an action for each answer. It
// pauses the game while it is shown unless the game was paused already.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class UniversalYesNoPanel : public Engine::Component {
public:
    using Action = Engine::Callback<>;

    // Shown or hidden as a whole; the header row only with a header.
    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::SceneObject> HeaderContent;
    Engine::Ref<Engine::Text> HeaderText;
    Engine::Ref<Engine::Text> MessageText;
    Engine::Ref<Engine::Button> YesButton;

    // The registered dialog, or null.
    static UniversalYesNoPanel* Instance() { return instance.Get(); }

    // An empty header shows no header row. A second offer while the dialog is up answers the
    // first one no, then takes its place (the dialog's own pause stays).
    void DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                      Action onNoAction, bool disableYesBitton);
    void DisplayOffer(const std::string& message, Action onYesAction);
    void YesClick();
    void NoClick();
    void HidePanel();

    bool IsShown() const;
    // The dialog paused the game itself.
    bool TimeWasFrozen() const { return timeWasFrozen; }

    void Awake() override;

private:
    // Runs the chosen answer's action, then hides the dialog unless the action made a new offer.
    void Answer(bool yes);
    // The pending offer's action for the answer; the offer is answered from then on.
    Action TakeAnswer(bool yes);

    static Engine::Ref<UniversalYesNoPanel> instance;
    Action currentYesAction;
    Action currentNoAction;
    bool timeWasFrozen = false;
    // An offer is shown and not yet answered.
    bool offerPending = false;
};
