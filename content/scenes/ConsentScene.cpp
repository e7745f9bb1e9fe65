/*
 * Builds the first screen, which asks the player to accept the privacy policy. The scene makes the
 * objects that hold the player's values and the policy logic, then a canvas whose link and two
 * buttons do nothing themselves but call the policy manager. The manager sits on an object of its
 * own, apart from the canvas, so it goes on working when the canvas is switched off because
 * consent is already stored. The scene is built when the scene manager asks for it; registering
 * just stores the builder under its name.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/MenuSettings.h"
#include "content/ui/Backdrop.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "game/core/menu/PrivacyPolicyManager.h"
#include "game/core/profile/PlayerInfoManager.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::TextAnchor;
using Engine::Vector2;
using Zorvik::Top::Common::PrivacyPolicy::PrivacyPolicyManager;

constexpr const char* ConsentText =
    "Overcity keeps your progress and settings on this device. Before you play, please read how "
    "we handle your data and agree to our privacy policy.";

// A link: accent text with a line under it, as wide as the text.
Engine::Button* LinkButton(Engine::Transform& parent, const Place& place, const std::string& text) {
    // The clear box is the click area and fills the whole place, so the link is easier to hit than
    // its text alone.
    RoundedBox* area = Box("PrivacyLink", parent, place, Engine::Color::Clear(), 0.0f);
    auto* button = area->GetSceneObject().AddComponent<Engine::Button>();
    Engine::Text* label = Label("Label", area->GetTransform(), Place::Fill(), text,
                                Metrics::BodySize, Palette::Accent);
    // The line follows the text but stops at the place's width: in a place 640 wide, a text of 400
    // gets a line of 400 and one of 900 a line of 640.
    const float width = std::min(label->PreferredSize().x, place.Size.x);
    RoundedBox* underline =
        Box("Underline", area->GetTransform(),
            Place::At({0.5f, 0.5f}, {0.0f, -0.5f * Metrics::BodySize - 4.0f}, {width, 3.0f}),
            Palette::Accent, 1.5f);
    underline->RaycastTarget = false;
    // The link's own area is clear: its text and line show the state.
    button->TargetGraphic = label;
    button->MoreTargetGraphics.emplace_back(underline);
    // Called after both graphics are set, so that the tints have the text and the line to work on.
    PressTints(*button);
    return button;
}

void BuildConsent(Engine::Scene&) {
    InterfaceCamera();
    // The player's values live from the first scene on, across every load.
    Engine::SceneObject::Create("PlayerInfo")->AddComponent<Game::Character::PlayerInfoManager>();

    auto* manager =
        Engine::SceneObject::Create("PrivacyPolicy")->AddComponent<PrivacyPolicyManager>();
    // Filled in before the link is wired up, so a click finds the address in place.
    manager->policyLink = LoadedMenuSettings().privacyPolicyLink;

    Engine::Transform& canvas = CreateCanvas("ConsentCanvas", 0)->GetTransform();
    SkylineBackdrop(canvas);
    Title("Title", canvas, Place::At({0.5f, 1.0f}, {0.0f, -150.0f}, {1400.0f, 110.0f}), "OVERCITY",
          Metrics::TitleSize + 16, TextAnchor::MiddleCenter);

    Engine::Transform& card =
        Card("ConsentCard", canvas, Place::At({0.5f, 0.5f}, {0.0f, -40.0f}, {1180.0f, 600.0f}))
            ->GetTransform();
    Label("Header", card, Place::At({0.5f, 1.0f}, {0.0f, -90.0f}, {1040.0f, 80.0f}), "Your privacy",
          Metrics::HeaderSize, Palette::Text);
    Label("Message", card, Place::At({0.5f, 1.0f}, {0.0f, -215.0f}, {1000.0f, 150.0f}), ConsentText,
          Metrics::BodySize, Palette::SoftText);
    Engine::Button* link = LinkButton(
        card, Place::At({0.5f, 1.0f}, {0.0f, -335.0f}, {640.0f, 72.0f}), "Read the privacy policy");
    OnClick(*link, *manager, [manager] { manager->ShowPrivatePolicyClicked(); });

    // With centres at -230 and 230, buttons 420 wide span -440 to -20 and 20 to 440: a gap of 40
    // that stays within the card's half width of 590.
    const Vector2 buttonSize{420.0f, Metrics::ButtonHeight};
    Engine::Button* decline =
        MakeButton("DeclineButton", card, Place::At({0.5f, 0.0f}, {-230.0f, 110.0f}, buttonSize),
                   "Decline", ButtonKind::Secondary);
    OnClick(*decline, *manager, [manager] { manager->CloseButtonClicked(); });
    Engine::Button* accept =
        MakeButton("AcceptButton", card, Place::At({0.5f, 0.0f}, {230.0f, 110.0f}, buttonSize),
                   "Accept", ButtonKind::Primary);
    OnClick(*accept, *manager, [manager] { manager->AcceptButtonClicked(); });
    // Keyboard or gamepad focus starts on Accept.
    card.GetSceneObject().AddComponent<Engine::FocusScope>()->FirstSelected = accept;
    // Consent given before: the manager goes on to the menu at the end of this frame, and the
    // screen that asks is never shown.
    if (PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(manager->privacyPolicyAcceptedKey))
        canvas.GetSceneObject().SetActive(false);
}
}  // namespace

void RegisterConsent() {
    Engine::SceneManager::RegisterScene(ConsentSceneName, BuildConsent);
}

}  // namespace Content::Scenes
