/*
 * Builds the menu scene in code, as BuildMenu, which RegisterMenu hands to the scene manager
 * together with the two templates the panels copy from. BuildMenu creates the managers and the
 * empty panels first, because the panel builders wire their buttons to them by reference. The
 * builders then fill one panel each, and moving between panels goes through
 * MenuPanelManager::OpenPanel. Dialogs are added after the panels as their siblings, so that they
 * lie on top and can cover the whole group. Last, the finished objects go to the additions through
 * MenuParts.
 */
#include <string>
#include <vector>

#include "content/audio/SynthClips.h"
#include "content/scenes/GameAdditions.h"
#include "content/scenes/MenuAdditions.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StandInCity.h"
#include "content/ui/Backdrop.h"
#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "content/ui/YesNoDialog.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/controls/hud/UniversalYesNoPanel.h"
#include "game/core/flow/AsyncSceneLoader.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/menu/BackButton.h"
#include "game/core/menu/CreditsManager.h"
#include "game/core/menu/LevelButtonController.h"
#include "game/core/menu/LevelSelectManager.h"
#include "game/core/menu/MenuPanelManager.h"
#include "game/core/menu/MenuPreSetter.h"
#include "game/core/menu/PrivacyViewController.h"
#include "game/core/menu/UIMenu.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/profile/SyncStoredData.h"
#include "game/core/sound/BaseSoundController.h"
#include "game/core/sound/LocalSoundManager.h"
#include "game/core/sound/RadioManager.h"
#include "game/core/sound/SoundButtonToggle.h"
#include "game/core/sound/SoundSliderController.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Animator;
using Engine::Color;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;
using Game::Managers::SoundManager;

// The names tie RegisterMenu to the panel builders that fetch the templates: BuildLevelsPanel asks
// for this one and BuildCreditsPanel for the next.
constexpr const char* LevelButtonTemplate = "LevelButton";
constexpr const char* CreditsLineTemplate = "CreditsLine";
// Left edge of the title and the buttons. The buttons end at 140 + 560 = 700 units, well inside
// the 1100 units of the dark gradient that keeps them readable.
constexpr float ColumnLeft = 140.0f;

// ---------------------------------------------------------------------------------------------
// The city behind the menu

// Towers on a grid of streets at dusk, with lit window bands and red roof lights, circled
// slowly in real time (dialogs pause the game, the view goes on), turned away from the centre
// so that the towers stand right of the menu column. Distant towers fade into the sky.
StandInCity MenuCity() {
    StandInCity c;
    c.rootName = "Background1";
    c.seed = 11;
    c.gridHalfCount = 6;
    c.spacing = 24.0f;
    c.jitter = 2.0f;
    c.vacant = 0.18f;
    c.width = {10.0f, 17.0f};
    c.depth = {10.0f, 17.0f};
    c.height = {8.0f, 24.0f};
    c.centreHeight = DrawRange{30.0f, 110.0f};
    c.centreReach = 8.5f;
    c.centrePower = 2;
    c.heightFirst = false;
    c.walls = {
        {0.17f, 0.20f, 0.28f, 1.0f}, {0.21f, 0.24f, 0.32f, 1.0f}, {0.14f, 0.17f, 0.24f, 1.0f}};
    c.wallOffset = 12;
    c.litFloors = Finish{{0.98f, 0.74f, 0.30f, 1.0f}, true};
    c.beacons = Finish{{0.95f, 0.20f, 0.18f, 1.0f}, true};
    c.ground = {0.09f, 0.11f, 0.16f, 1.0f};
    c.groundSize = {700.0f, 1.0f, 700.0f};
    c.haze = {0.11f, 0.15f, 0.26f, 1.0f};
    // Fog ends at 430 and the far clip plane lies at 600, so towers have faded into the haze
    // colour before the camera would cut them off.
    c.fog = DrawRange{120.0f, 430.0f};
    c.lightName = "Moon";
    c.lightAngles = {38.0f, 130.0f, 0.0f};
    c.lightColor = {0.72f, 0.78f, 1.0f, 1.0f};
    c.lightIntensity = 0.8f;
    c.fieldOfView = 50.0f;
    c.farClipPlane = 600.0f;
    // At 2 degrees per second a full circle takes 360 / 2 = 180 seconds. Designated initialisers
    // must follow the order in which OrbitPath declares its members, so a new one can't be added
    // just anywhere.
    c.orbit = OrbitPath{.DegreesPerSecond = 2.0f,
                        .Radius = 250.0f,
                        .Height = 4.0f,
                        .Centre = {0.0f, 44.0f, 0.0f},
                        .Target = {0.0f, 44.0f, 0.0f},
                        .Yaw = -14.0f,
                        .Angle = 200.0f,
                        .RealTime = true};
    return c;
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

// A dim layer over everything behind a panel that also takes the touches meant for it.
void Shade(Transform& parent, float alpha = Palette::Shade.a) {
    // RaycastTarget is left as Box sets it, while the decorative boxes in this file switch it off.
    // Switching it off here too would let touches through to the controls behind.
    Box("Shade", parent, Place::Fill(), {0.0f, 0.0f, 0.0f, alpha}, 0.0f);
}

// A panel's card with its header, and the back button at its foot.
struct PanelCard {
    // Plain pointers into the scene, which keeps the objects; the struct merely carries them from
    // CardWithHeader to the panel builder.
    Transform* card;
    Engine::Button* back;
};

// Header and rule are sized from the card, 120 units narrower than it, so a 1180-unit card gets
// 1060 units of header. The back button comes without an action: each caller adds its own, since
// only the caller knows which panel to return to.
PanelCard CardWithHeader(Transform& panel, const Vector2& size, const std::string& header) {
    Shade(panel, 0.35f);
    Transform& card =
        Card("Card", panel, Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, size))->GetTransform();
    Title("Header", card, Place::At({0.5f, 1.0f}, {0.0f, -85.0f}, {size.x - 120.0f, 80.0f}), header,
          Metrics::HeaderSize, TextAnchor::MiddleCenter);
    Box("Rule", card, Place::At({0.5f, 1.0f}, {0.0f, -140.0f}, {size.x - 120.0f, 2.0f}),
        Palette::CardEdge, 1.0f)
        ->RaycastTarget = false;
    Engine::Button* back =
        MakeButton("BackButton", card, Place::At({0.5f, 0.0f}, {0.0f, 95.0f}, {360.0f, 104.0f}),
                   "Back", ButtonKind::Secondary);
    // Ties the button to the back key, as on the main panel's quit button, so that the key takes
    // the same way out as a tap.
    back->GetSceneObject().AddComponent<BackButton>();
    return {&card, back};
}

// ---------------------------------------------------------------------------------------------
// Panels

void BuildMainPanel(Transform& panel, MenuPanelManager& panels, Game::UI::UIMenu& menu,
                    LoadSceneController& loader, Animator& loading, Animator& levels,
                    Animator& settings) {
    // Added before the title and buttons, so it is drawn behind them. It goes from nearly opaque
    // at the left to clear at the right, darkening the city under the column but not beside it.
    auto* shade = Node("Legibility", panel, Place::Fill())->AddComponent<Gradient>();
    shade->Horizontal = true;
    shade->From = {0.03f, 0.05f, 0.10f, 0.92f};
    shade->To = {0.03f, 0.05f, 0.10f, 0.0f};
    // Replaces the filling placement from the line that made the node. The anchors span the left
    // edge from bottom to top, so the height delta of 0 means full height, while the width is a
    // fixed 1100 units.
    shade->GetRectTransform().Place({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                    {1100.0f, 0.0f});
    shade->RaycastTarget = false;

    Title("Title", panel,
          Place::At({0.0f, 1.0f}, {ColumnLeft, -150.0f}, {1000.0f, 110.0f}, {0.0f, 0.5f}),
          "OVERCITY", Metrics::TitleSize + 8, TextAnchor::MiddleLeft);
    Box("TitleBar", panel,
        Place::At({0.0f, 1.0f}, {ColumnLeft + 3.0f, -218.0f}, {120.0f, 8.0f}, {0.0f, 0.5f}),
        Palette::Accent, 4.0f)
        ->RaycastTarget = false;
    Label("Tagline", panel,
          Place::At({0.0f, 1.0f}, {ColumnLeft + 3.0f, -262.0f}, {900.0f, 50.0f}, {0.0f, 0.5f}),
          "The city needs a hero.", Metrics::BodySize, Palette::SoftText, TextAnchor::MiddleLeft);

    struct Entry {
        const char* name;
        const char* text;
        ButtonKind kind;
    };
    // The order matters twice: it is the order on screen, and the click actions below pick the
    // buttons by index. An entry moved or inserted here needs the same change in those indices, in
    // the array size and in the loop bound.
    const Entry entries[] = {{"PlayButton", "Play", ButtonKind::Primary},
                             {"LevelsButton", "Levels", ButtonKind::Secondary},
                             {"SettingsButton", "Settings", ButtonKind::Secondary},
                             {"NewGameButton", "New Game", ButtonKind::Secondary},
                             {"QuitButton", "Quit", ButtonKind::Secondary}};
    Engine::Button* buttons[5] = {};
    // Top edge of the first button, measured down from the top of the panel; the pivot is each
    // button's top left corner.
    float y = -340.0f;
    for (int i = 0; i < 5; ++i) {
        buttons[i] = MakeButton(
            entries[i].name, panel,
            Place::At({0.0f, 1.0f}, {ColumnLeft, y}, {560.0f, Metrics::ButtonHeight}, {0.0f, 1.0f}),
            entries[i].text, entries[i].kind);
        // Moves down by one button and a gap of 22, so the third button starts at -340 - 2 *
        // (ButtonHeight + 22).
        y -= Metrics::ButtonHeight + 22.0f;
    }
    // The captured names are references to scene objects, not to locals of this function, so the
    // lambda stays valid after it returns, for as long as those objects live. The loading panel is
    // opened before the loader is started, so it comes first on the way to the game.
    OnClick(*buttons[0], panels, [&panels, &loader, &loading] {
        panels.OpenPanel(&loading);
        loader.Load();
    });
    OnClick(*buttons[1], panels, [&panels, &levels] { panels.OpenPanel(&levels); });
    OnClick(*buttons[2], panels, [&panels, &settings] { panels.OpenPanel(&settings); });
    // New Game and Quit go to UIMenu rather than straight to the panels, so whatever they need to
    // ask or reset is decided there.
    OnClick(*buttons[3], menu, [&menu] { menu.StartNewGame(); });
    OnClick(*buttons[4], menu, [&menu] { menu.CloseApplication(); });
    // The back key on the first panel asks to quit.
    buttons[4]->GetSceneObject().AddComponent<BackButton>();
}

// A settings row: the name, an on/off switch and a level slider of one sound type.
void SoundRow(Transform& content, const char* name, const char* text, SoundManager::SoundType type,
              LocalSoundManager& sounds) {
    // The width is 0 on purpose: the stack in the settings content gives each row the full width
    // and takes just the height of 116 from here.
    SceneObject* row = Node(name, content, Place::At({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 116.0f}));
    Transform& r = row->GetTransform();
    Label("Label", r, Place::At({0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f}, {0.0f, 0.5f}), text,
          Metrics::ButtonTextSize, Palette::Text, TextAnchor::MiddleLeft);
    // The label covers the first 300 units of the row, so the switch begins at 300 and ends at
    // 436; a wider label would run under it.
    Engine::Toggle* toggle = MakeSwitch(
        "Switch", r, Place::At({0.0f, 0.5f}, {300.0f, 0.0f}, {136.0f, 72.0f}, {0.0f, 0.5f}));
    // Levels from 0 to 1, shown as percent.
    Engine::Slider* slider = RowSlider("Slider", r, 100.0f);

    // The switch is given its slider as well as its type, so that switching a sound type on or off
    // can work with the level shown beside it.
    auto* sw = toggle->GetSceneObject().AddComponent<SoundButtonToggle>();
    sw->Type = type;
    sw->ValueSlider = slider;
    // The lambda copies the pointer sw, since the local variable is gone by the time the switch is
    // used; the first argument names the component the callback belongs to.
    toggle->OnValueChanged.Add(Engine::Callback<bool>(sw, [sw](bool on) { sw->ToggleAction(on); }));
    slider->GetSceneObject().AddComponent<SoundSliderController>()->SoundType = type;
    // A pointer taken from the reference, so that the lambdas below hold a copy of the address and
    // not a reference to the parameter.
    LocalSoundManager* s = &sounds;
    // Music has its own volume and any other type falls to the sound volume, so a new SoundType
    // needs a branch of its own here.
    if (type == SoundManager::SoundType::Music)
        slider->OnValueChanged.Add(
            Engine::Callback<float>(s, [s](float v) { s->SetMusicVolume(v); }));
    else
        slider->OnValueChanged.Add(
            Engine::Callback<float>(s, [s](float v) { s->SetSoundVolume(v); }));
}

// Returns the content area, not the panel, because BuildMenu passes it on as
// MenuParts::SettingsContent for the rows added later. The panel leads to the main panel by Back
// and to the credits by its second button; Back in the credits returns here.
SceneObject* BuildSettingsPanel(Transform& panel, MenuPanelManager& panels, Animator& main,
                                Animator& credits, LocalSoundManager& sounds) {
    PanelCard c = CardWithHeader(panel, {1180.0f, 980.0f}, "Settings");
    OnClick(*c.back, panels, [&panels, &main] { panels.OpenPanel(&main); });
    Engine::Button* roll = MakeButton("CreditsButton", *c.card,
                                      Place::At({1.0f, 0.0f}, {-220.0f, 95.0f}, {300.0f, 104.0f}),
                                      "Credits", ButtonKind::Secondary);
    OnClick(*roll, panels, [&panels, &credits] { panels.OpenPanel(&credits); });
    // Rows stack from the top; the quality rows are added below the sound rows.
    SceneObject* content =
        Node("SettingsContent", *c.card,
             {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -175.0f}, {-140.0f, 620.0f}});
    // The area is 1180 - 140 = 1040 units wide and 620 high. The two sound rows take 116 + 8 + 116
    // = 240 of it, which leaves 372 after one more gap for the rows added below.
    content->AddComponent<VerticalStack>()->Spacing = 8.0f;
    SoundRow(content->GetTransform(), "SoundRow", "Sound", SoundManager::SoundType::Sound, sounds);
    SoundRow(content->GetTransform(), "MusicRow", "Music", SoundManager::SoundType::Music, sounds);
    return content;
}

// One line of the credits, copied for each line as it starts to roll.
void BuildCreditsLine(SceneObject& root) {
    // At 1000 units the line fits the 1040 units of the credits area (a card of 1180 less 140).
    // The text itself is left unset, as the template defines just the look.
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({1000.0f, 56.0f});
    auto* text = root.AddComponent<Engine::Text>();
    text->FontSize = Metrics::BodySize;
    text->SetColor(Palette::Text);
    text->Alignment = TextAnchor::MiddleCenter;
    text->RaycastTarget = false;
}

// The credits roll up the card from its foot and fade out near its header, then start again.
void BuildCreditsPanel(Transform& panel, MenuPanelManager& panels, Animator& settings,
                       const std::vector<std::string>& lines) {
    PanelCard c = CardWithHeader(panel, {1180.0f, 880.0f}, "Credits");
    OnClick(*c.back, panels, [&panels, &settings] { panels.OpenPanel(&settings); });
    SceneObject* area =
        Node("CreditsLines", *c.card,
             {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 5.0f}, {-140.0f, -350.0f}});
    Transform& a = area->GetTransform();
    // The area is 880 - 350 = 530 units high. With the start 30 above its foot and the end 30
    // below its top, a line travels 530 - 60 = 470 units. Both markers are empty nodes, used for
    // their positions.
    SceneObject* start = Node("Start", a, Place::At({0.5f, 0.0f}, {0.0f, 30.0f}, {10.0f, 10.0f}));
    SceneObject* end = Node("End", a, Place::At({0.5f, 1.0f}, {0.0f, -30.0f}, {10.0f, 10.0f}));
    auto* credits = Node("Credits", *c.card, Place::Fill())
                        ->AddComponent<Game::GlobalComponent::CreditsManager>();
    credits->CreditsLines = lines;
    // Both this template and the radio below are looked up by name and may be absent; the field
    // then keeps its default instead of being read through a null pointer.
    if (SceneObject* line = Engine::Template::Get(CreditsLineTemplate))
        credits->TextSample = line->GetComponent<Engine::Text>();
    credits->StartTextPosition = start->GetComponent<Engine::RectTransform>();
    credits->EndTextPosition = end->GetComponent<Engine::RectTransform>();
    credits->CreditsPanel = area;
    if (SceneObject* radio = Engine::Template::Get(RadioTemplate))
        credits->RadioManagerPrefub = radio->GetComponent<Game::GlobalComponent::RadioManager>();
}

// Creates no level buttons itself: it sets up the grid and gives LevelSelectManager, on the same
// object, the button template, the number of levels and the panels to open.
void BuildLevelsPanel(Transform& panel, MenuPanelManager& panels, Animator& main, Animator& loading,
                      int levelsCount) {
    PanelCard c = CardWithHeader(panel, {1320.0f, 840.0f}, "Select Level");
    OnClick(*c.back, panels, [&panels, &main] { panels.OpenPanel(&main); });
    SceneObject* list =
        Node("LevelList", *c.card,
             {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -185.0f}, {-120.0f, 480.0f}});
    // The list is 1320 - 120 = 1200 units wide and 480 high. Five columns take 5 * 200 + 4 * 36 =
    // 1144 and two rows take 436, so the default of ten levels fits.
    auto* grid = list->AddComponent<GridLayout>();
    grid->Columns = 5;
    grid->CellSize = {200.0f, 200.0f};
    grid->Spacing = {36.0f, 36.0f};
    auto* select = list->AddComponent<LevelSelectManager>();
    select->MenuPanelManager = &panels;
    select->LoadingPanel = &loading;
    select->LevelButtonPrefab = Engine::Template::Get(LevelButtonTemplate);
    select->LevelsCount = levelsCount;
}

// Has no card and no back button, unlike the other panels: once it is open the way on is the scene
// change.
void BuildLoadingPanel(Transform& panel) {
    auto* back = Node("Backdrop", panel, Place::Fill())->AddComponent<Gradient>();
    back->From = Palette::Ink;
    back->To = Palette::Dusk;
    WaitingText("Text", panel, "Loading...");
}

// The stored-data conversion's message, shown at the foot of the screen only when a conversion
// ran (the "already up to date" outcome is not news to the player).
class StoredDataMessage : public Engine::Component {
public:
    // The three references are set by BuildStoredData. Update checks each one before use, so one
    // that is gone skips its own step without stopping the others, except that without a source
    // there is nothing to show.
    Engine::Ref<SyncStoredData> Source;
    Engine::Ref<Engine::Text> Message;
    Engine::Ref<SceneObject> Face;

    void Update() override {
        SyncStoredData* source = Source.Get();
        // Polls the converter's text, as it may change in a later frame, and leaves early while
        // nothing is new, so the label and the card are touched once per change.
        if (!source || source->debug == shown) return;
        shown = source->debug;
        if (Engine::Text* text = Message.Get()) text->SetText(shown);
        // The text compared here has to match what SyncStoredData writes letter for letter; if the
        // wording changes there, the card would appear for that outcome as well.
        if (SceneObject* face = Face.Get())
            face->SetActive(!shown.empty() && shown != "User already have version actual key");
    }

private:
    // The last text taken from the source. It starts empty, so the card stays hidden until the
    // source has something to say.
    std::string shown;
};

// Splits the work between two objects: one outside the canvas that holds the converter with its
// settings, and a panel in the canvas that watches the converter's text.
void BuildStoredData(Transform& canvas, const MenuSettings& settings) {
    auto* sync = SceneObject::Create("StoredData")->AddComponent<SyncStoredData>();
    sync->work = settings.storedDataWork;
    sync->VersionKey = settings.versionKey;
    sync->MoneyExchangeRate = settings.moneyExchangeRate;
    sync->ExpExchangeRate = settings.expExchangeRate;

    SceneObject* panel = Node("StoredDataPanel", canvas, Place::Fill());
    RoundedBox* face = Card("Face", panel->GetTransform(),
                            Place::At({0.5f, 0.0f}, {0.0f, 110.0f}, {1100.0f, 130.0f}));
    // The card lies over the foot of the menu, so it must let touches through to what is below.
    face->RaycastTarget = false;
    Engine::Text* text = Label("Message", face->GetTransform(), Place::Fill({40, 10, 40, 10}), "",
                               Metrics::SmallSize + 4, Palette::Text);
    face->GetSceneObject().SetActive(false);
    // Sits on the panel and not on the card it shows and hides; on the card, it would switch off
    // its own object and could not bring it back.
    auto* view = panel->AddComponent<StoredDataMessage>();
    view->Source = sync;
    view->Message = text;
    view->Face = &face->GetSceneObject();
    sync->Panel = panel;
}

// Takes the group of the menu's panels as covered. The dialog is a sibling of that group, so
// acting on the group leaves the dialog itself untouched.
void BuildPrivacyPanel(Transform& canvas, Engine::CanvasGroup& covered,
                       const MenuSettings& settings) {
    SceneObject* panel = Node("PrivacyPanel", canvas, Place::Fill());
    Transform& p = panel->GetTransform();
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<ModalScope>()->Covered = &covered;
    auto* view = panel->AddComponent<PrivacyViewController>();
    // This is the panel's own link from the settings, a separate field from privacyPolicyLink.
    view->m_Link = settings.privacyPanelLink;
    view->m_CanvasGroup = group;
    view->m_AcceptSound = Audio::SynthClip("Accept");

    Shade(p);
    Transform& card =
        Card("Card", p, Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 600.0f}))->GetTransform();
    Title("Header", card, Place::At({0.5f, 1.0f}, {0.0f, -90.0f}, {980.0f, 80.0f}),
          "Privacy policy", Metrics::HeaderSize, TextAnchor::MiddleCenter);
    // The insets leave 1100 - 140 = 960 by 600 - 350 = 250 units for the text, clear of the header
    // and the buttons; a longer message has to fit that space.
    Label("Message", card, Place::Fill({70.0f, 210.0f, 70.0f, 140.0f}),
          "We have updated our privacy policy. Please take a moment to read it. By tapping Accept "
          "you agree to it.",
          Metrics::BodySize, Palette::SoftText);
    // The two buttons are centred 230 units to either side of the middle and are 420 wide, which
    // leaves a gap of 460 - 420 = 40 between them.
    Engine::Button* read =
        MakeButton("ReadButton", card,
                   Place::At({0.5f, 0.0f}, {-230.0f, 105.0f}, {420.0f, Metrics::ButtonHeight}),
                   "Read policy", ButtonKind::Secondary);
    OnClick(*read, *view, [view] { view->OpenLink(); });
    Engine::Button* accept =
        MakeButton("AcceptButton", card,
                   Place::At({0.5f, 0.0f}, {230.0f, 105.0f}, {420.0f, Metrics::ButtonHeight}),
                   "Accept", ButtonKind::Primary);
    OnClick(*accept, *view, [view] { view->Confirm(); });
    // Added last because it needs the Accept button, which is where the focus starts.
    panel->AddComponent<Engine::FocusScope>()->FirstSelected = accept;
}

// ---------------------------------------------------------------------------------------------
// The level button template

// A padlock of a rounded body and a shackle, centred in the parent.
void Padlock(Transform& parent, const Color& color) {
    // The node's name is part of the contract: BuildLevelButton finds the padlock by "Lock", so
    // renaming it here means changing the lookup there.
    SceneObject* lock =
        Node("Lock", parent, Place::At({0.5f, 0.0f}, {0.0f, 46.0f}, {40.0f, 48.0f}));
    // Just the outline shows, as the fill is clear. The radius of 13 is half the width of 26,
    // which rounds the top to a half circle, and the body, added afterwards, covers the lower end.
    RoundedBox* shackle =
        Box("Shackle", lock->GetTransform(),
            Place::At({0.5f, 1.0f}, {0.0f, -13.0f}, {26.0f, 30.0f}), Color::Clear(), 13.0f);
    shackle->Outline = color;
    shackle->OutlineWidth = 6.0f;
    shackle->RaycastTarget = false;
    Box("Body", lock->GetTransform(), Place::At({0.5f, 0.0f}, {0.0f, 14.0f}, {40.0f, 28.0f}), color,
        6.0f)
        ->RaycastTarget = false;
    // Hidden from the start; LockedLook is given the node and decides when it appears.
    lock->SetActive(false);
}

// Everything is built under root, and the references set along the way point at root's own parts:
// the controller knows the button, the number and the stars, the look knows the marks and the
// padlock.
void BuildLevelButton(SceneObject& root) {
    auto* rt = root.AddComponent<Engine::RectTransform>();
    // Equal to the cell size of the grid in BuildLevelsPanel; change both together.
    rt->SetSizeDelta({200.0f, 200.0f});
    auto* face = root.AddComponent<RoundedBox>();
    face->SetColor(Palette::Slate);
    face->Radius = 28.0f;
    face->Outline = Palette::CardEdge;
    face->OutlineWidth = 2.0f;
    auto* button = root.AddComponent<Engine::Button>();
    PressTints(*button);
    auto* controller = root.AddComponent<LevelButtonController>();
    controller->Button = button;
    Engine::Text* number = Label("Number", root.GetTransform(),
                                 Place::At({0.5f, 0.5f}, {0.0f, 26.0f}, {180.0f, 100.0f}), "",
                                 Metrics::TitleSize - 16, Palette::Text);
    controller->LevelText = number;
    SceneObject* stars = Node("Stars", root.GetTransform(), Place::Fill());
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the offsets are -54, 0 and 54, so stars of 46 units stand 8 apart with
        // the middle one centred.
        const Place slot = Place::At({0.5f, 0.0f}, {(i - 1) * 54.0f, 46.0f}, {46.0f, 46.0f});
        SceneObject* star = StarSlot(stars->GetTransform(), slot, 3.0f);
        // Each star starts hidden and is added from left to right, so an index in the controller's
        // list is also a place on the button.
        star->SetActive(false);
        controller->Stars.emplace_back(star);
    }
    // The padlock is centred on the same spot as the middle star, 46 units above the foot, so the
    // stars and the padlock are meant to take turns.
    Padlock(root.GetTransform(), {0.55f, 0.60f, 0.70f, 1.0f});
    auto* look = root.AddComponent<LockedLook>();
    look->Control = button;
    // The look gets the node around the stars and the controller gets the single stars, so hiding
    // the marks of a locked level doesn't disturb which stars were earned.
    look->UnlockedMarks = stars;
    look->Lock = &root.GetTransform().Find("Lock")->GetSceneObject();
    look->Dimmed.emplace_back(number);
    // Bound by object and member function, not by a lambda: a captured pointer would go on naming
    // this very controller in any copy of the callback.
    button->OnClick.Add(Engine::Callback<>::Of(controller, &LevelButtonController::SelectLevel));
}

// ---------------------------------------------------------------------------------------------

void BuildMenu(Engine::Scene&) {
    // Refers to a static that lives as long as the program, so the reference may be handed on to
    // the builders freely.
    const MenuSettings& settings = LoadedMenuSettings();
    SceneObject* background1 = BuildStandInCity(MenuCity()).root;

    // Also here, so that a run that starts in the menu has the player's values; the one from
    // the first scene wins when it came along.
    SceneObject::Create("PlayerInfo")->AddComponent<Game::Character::PlayerInfoManager>();
    auto* sounds = SceneObject::Create("LocalSound")->AddComponent<LocalSoundManager>();

    // One object carries the panel manager, the click sound and the menu logic; the additions
    // later receive it as MenuParts::PanelManager.
    SceneObject* menuObject = SceneObject::Create("Menu");
    auto* panels = menuObject->AddComponent<MenuPanelManager>();
    auto* click = menuObject->AddComponent<Engine::AudioSource>();
    click->SetClip(Audio::SynthClip("Click"));
    // Without this the click could be heard as the scene opens, before anything was pressed.
    click->PlayOnAwake = false;
    click->OutputAudioMixerGroup = MixerGroup("UI");
    menuObject->AddComponent<BaseSoundController>()->VolumeEffect = 0.8f;
    auto* preSetter = menuObject->AddComponent<MenuPreSetter>();
    auto* menu = menuObject->AddComponent<Game::UI::UIMenu>();

    // Loading has an object of its own because the additions get it separately, as
    // MenuParts::SceneLoader.
    SceneObject* loaderObject = SceneObject::Create("SceneLoader");
    auto* loader = loaderObject->AddComponent<LoadSceneController>();
    loader->SceneToLoad = Constants::Scenes::Game;
    loader->Delay = settings.loaderDelay;
    auto* async = loaderObject->AddComponent<AsyncSceneLoader>();
    const LoadingSprites sprites = LoadingAtlas();
    async->Spinner = sprites.Spinner;
    async->Back = sprites.Back;
    async->Bar = sprites.Bar;
    loader->Loader = async;

    Engine::Canvas* canvas = CreateCanvas("MenuCanvas", 0);
    Transform& c = canvas->GetTransform();
    // A second background inside the canvas, below the panels. It starts hidden, so the city shows
    // first; UIMenu is given both.
    SceneObject* background2 = SkylineBackdrop(c);
    background2->SetName("Background2");
    background2->SetActive(false);

    // The five panels share this parent so that a dialog can cover them through one CanvasGroup.
    // The dialogs are attached to the canvas instead, or they would be covered along with the
    // panels.
    SceneObject* panelRoot = Node("Panels", c, Place::Fill());
    auto* panelGroup = panelRoot->AddComponent<Engine::CanvasGroup>();
    Transform& p = panelRoot->GetTransform();
    // The five panels are made empty before any is filled, because they refer to each other in
    // circles: the main panel opens the settings, and the settings lead back to the main panel.
    Animator* main = Panel("MainPanel", p);
    Animator* settingsPanel = Panel("SettingsPanel", p);
    Animator* levels = Panel("LevelsPanel", p);
    Animator* loading = Panel("LoadingPanel", p);
    Animator* creditsPanel = Panel("CreditsPanel", p);

    BuildMainPanel(main->GetTransform(), *panels, *menu, *loader, *loading, *levels,
                   *settingsPanel);
    SceneObject* settingsContent =
        BuildSettingsPanel(settingsPanel->GetTransform(), *panels, *main, *creditsPanel, *sounds);
    BuildCreditsPanel(creditsPanel->GetTransform(), *panels, *settingsPanel, settings.creditsLines);
    BuildLevelsPanel(levels->GetTransform(), *panels, *main, *loading, settings.levelsCount);
    BuildLoadingPanel(loading->GetTransform());
    // From here the order is the stacking order: the message lies over the panels, the privacy
    // dialog over the message and the yes/no dialog over both.
    BuildStoredData(c, settings);
    BuildPrivacyPanel(c, *panelGroup, settings);
    BuildYesNoPanel(c, *panelGroup);

    // No panel is opened by this builder; the manager is told which one to begin with.
    panels->FirstOpen = main;
    preSetter->MenuPanelManager = panels;
    preSetter->LevelsPanel = levels;
    menu->PanelManager = panels;
    menu->SceneController = loader;
    menu->LoadingPanel = loading;
    menu->Background1 = background1;
    menu->Background2 = background2;

    // Filled after everything is built, so that the additions find each of the five pointers set.
    // They receive objects rather than components and look up what they need on them.
    MenuParts parts;
    parts.Canvas = &canvas->GetSceneObject();
    parts.MainPanel = &main->GetSceneObject();
    parts.SettingsContent = settingsContent;
    parts.SceneLoader = loaderObject;
    parts.PanelManager = menuObject;
    AddBenchmarkLauncher(parts);
    // The sound rows are already in the content by now, which is what puts the quality rows below
    // them in the stack.
    AddQualitySettings(parts);
    AddMenuMusic(parts);
}
}  // namespace

// Has to run before the menu scene is loaded: the scene's builder fetches both templates by name
// while it fills the panels.
void RegisterMenu() {
    Engine::Template::Register(LevelButtonTemplate, BuildLevelButton);
    Engine::Template::Register(CreditsLineTemplate, BuildCreditsLine);
    Engine::SceneManager::RegisterScene("Menu", BuildMenu);
}

}  // namespace Content::Scenes
