/*
 * Builds the dialog's object tree and hands its parts to UniversalYesNoPanel. The root carries the
 * dialog and stays active, while everything visible hangs under the Content child, which is
 * switched on and off. Clicks go from the two buttons to the dialog's YesClick and NoClick.
 */
#include "content/ui/YesNoDialog.h"

#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/core/menu/BackButton.h"

namespace Content::UI {

using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;

UniversalYesNoPanel* BuildYesNoPanel(Transform& canvas, Engine::CanvasGroup& covered) {
    SceneObject* root = Node("YesNoPanel", canvas, Place::Fill());
    auto* dialog = root->AddComponent<UniversalYesNoPanel>();
    SceneObject* content = Node("Content", root->GetTransform(), Place::Fill());
    content->AddComponent<Engine::CanvasGroup>();
    content->AddComponent<PanelFade>();
    // Sits on Content and not on the root, so that it goes on and off with what is shown.
    content->AddComponent<ModalScope>()->Covered = &covered;
    Transform& c = content->GetTransform();
    // Made before the card so that it lies beneath it.
    Box("Shade", c, Place::Fill(), Palette::Shade, 0.0f);
    RoundedBox* cardFace =
        Card("Card", c, Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 520.0f}));
    // Opaque: the dialog may stand over another panel, whose texts must not show through.
    cardFace->SetColor({Palette::Card.r, Palette::Card.g, Palette::Card.b, 1.0f});
    Transform& card = cardFace->GetTransform();
    SceneObject* header =
        Node("HeaderContent", card, Place::At({0.5f, 1.0f}, {0.0f, -90.0f}, {940.0f, 80.0f}));
    Engine::Text* headerText = Title("HeaderText", header->GetTransform(), Place::Fill(), "",
                                     Metrics::HeaderSize, TextAnchor::MiddleCenter);
    // On the 1040 x 520 card this leaves 900 x 190. The header ends 130 below the top, above the
    // message's start at 140, and the buttons reach up to 161, under its lower edge at 190.
    Engine::Text* message = Label("MessageText", card, Place::Fill({70.0f, 190.0f, 70.0f, 140.0f}),
                                  "", Metrics::BodySize + 2, Palette::SoftText);
    // Each button is 400 wide and centred 220 from the middle, which leaves 40 units between them.
    Engine::Button* yes =
        MakeButton("YesButton", card,
                   Place::At({0.5f, 0.0f}, {220.0f, 105.0f}, {400.0f, Metrics::ButtonHeight}),
                   "Yes", ButtonKind::Primary);
    Engine::Button* no =
        MakeButton("NoButton", card,
                   Place::At({0.5f, 0.0f}, {-220.0f, 105.0f}, {400.0f, Metrics::ButtonHeight}),
                   "No", ButtonKind::Secondary);
    no->GetSceneObject().AddComponent<BackButton>();
    // The dialog takes the focus, on the answer that loses nothing.
    content->AddComponent<Engine::FocusScope>()->FirstSelected = no;
    OnClick(*yes, *dialog, [dialog] { dialog->YesClick(); });
    OnClick(*no, *dialog, [dialog] { dialog->NoClick(); });
    auto* layout = content->AddComponent<DialogLayout>();
    layout->Card = &cardFace->GetRectTransform();
    layout->Header = header;
    layout->Message = &message->GetRectTransform();
    dialog->Content = content;
    dialog->HeaderContent = header;
    dialog->HeaderText = headerText;
    dialog->MessageText = message;
    dialog->YesButton = yes;
    // Hidden last, after all parts are wired. Only Content is switched off, so the dialog
    // component on the root stays active.
    content->SetActive(false);
    return dialog;
}

}  // namespace Content::UI
