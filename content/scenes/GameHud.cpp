/*
 * Builds the game's HUD under the canvas and hands its parts to the components that drive them.
 * AddGameHud finds the canvas and the UIGame controller among the scene's roots, then adds bars,
 * values, timer, marks, tooltip, weapon choice and end panels. UIGame receives the health bar,
 * timer, score and end panels, while stamina, money and experience are fed by components placed on
 * the widgets. The kinds of marks come from a JSON file, checked in full before a list is
 * returned. RegisterHudTemplates must run before AddGameHud, because the marks look up their
 * icon's template.
 */
#include "content/scenes/GameHud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/ui/Layout.h"
#include "content/ui/MarkIcons.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/hud/ChooseWeaponPanel.h"
#include "game/controls/hud/LevelUpedButton.h"
#include "game/controls/hud/PlayerExperienceDisplay.h"
#include "game/controls/hud/PlayerIntInfoDisplay.h"
#include "game/controls/hud/UIDescriptor.h"
#include "game/controls/hud/UIGame.h"
#include "game/controls/hud/UIWeaponHelper.h"
#include "game/controls/hud/WinnerStarsController.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/controls/marks/UIMarkView.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/menu/BackButton.h"
#include "game/core/menu/MenuPanelManager.h"

namespace Content::Scenes {

// ---------------------------------------------------------------------------------------------
// The kinds of screen marks

namespace {
using Engine::Color;
using Engine::JsonReader;

// A kind of mark per quest target and task, with room for many more.
constexpr size_t MaxMarksFileBytes = 64 * 1024;
constexpr size_t MaxMarks = 256;
// [Units: metres] the distance a mark hides at, and its scale and offset on the screen.
constexpr float MaxHideDistance = 100000.0f;
constexpr float MaxScale = 100.0f;
constexpr float MaxOffset = 10000.0f;

// The index is not checked here; the callers compare the list's size first.
float Component(const JsonReader& list, size_t i) {
    return list.At(i).As<float>();
}

// The code after each check counts on Fail not returning: without that, a list of three values
// would still be read at index 3.
Color ReadColor(const JsonReader& r, const std::string& field) {
    const JsonReader c = r.Child(field);
    if (c.Size() != 4) r.Fail(c.Path(), "must list red, green, blue and alpha");
    Color out{Component(c, 0), Component(c, 1), Component(c, 2), Component(c, 3)};
    for (float v : {out.r, out.g, out.b, out.a})
        if (v < 0.0f || v > 1.0f) r.Fail(c.Path(), "must hold values from 0 to 1");
    return out;
}

// N fixes both the array's type and the length demanded of the file, so a longer list is refused
// too, not cut short.
template <size_t N>
std::array<float, N> ReadNumbers(const JsonReader& r, const std::string& field) {
    const JsonReader list = r.Child(field);
    if (list.Size() != N) r.Fail(list.Path(), "must list " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = Component(list, i);
    return out;
}
}  // namespace

// Turns parsed JSON into a list of marks, or fails as a whole: the list is returned only after the
// last entry has passed. The source is the name given to the reader for its messages. AddMarks
// also passes this function to ShippedInstead, so its signature has to suit both uses.
std::shared_ptr<MarkListBase> ReadMarkList(const Engine::JsonValue& json,
                                           const std::string& source) {
    const JsonReader root(json, source);
    const JsonReader marks = root.Child("marks");
    auto list = std::make_shared<MarkListBase>();
    const size_t count = marks.Size(MaxMarks);
    // Kinds seen so far, so a long list is checked for a kind listed twice in one pass.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < count; ++i) {
        const JsonReader r = marks.At(i);
        MarkDetails d;
        d.markType = r.Get<std::string>("type");
        if (d.markType.empty()) r.Fail(r.Path() + ".type", "is empty");
        // insert reports false when the type is already in the set. Types must be unique because a
        // mark is looked up by its type, and a second entry would make the answer ambiguous.
        if (!seen.insert(d.markType).second) r.Fail(r.Path() + ".type", "is listed twice");
        const std::string icon = r.Get<std::string>("icon");
        // An unknown picture name gives null, so a misspelt icon is refused here and not met later
        // as a mark without a picture.
        d.icon = UI::MarkIcon(icon);
        if (!d.icon) r.Fail(r.Path() + ".icon", "names no picture: '" + icon + "'");
        d.color = ReadColor(r, "color");
        const auto scale = ReadNumbers<3>(r, "scale");
        // Zero is refused as well as negative values: a scale of {1, 1, 0} fails on its third
        // number. Offsets below may be negative, so they are checked by magnitude.
        for (float v : scale)
            if (v <= 0.0f || v > MaxScale)
                r.Fail(r.Path() + ".scale",
                       "must be above 0 and at most " + std::to_string(MaxScale));
        d.scale = {scale[0], scale[1], scale[2]};
        const auto offset = ReadNumbers<2>(r, "offset");
        for (float v : offset)
            if (std::fabs(v) > MaxOffset) r.Fail(r.Path() + ".offset", "must be -10000 to 10000");
        d.offset = {offset[0], offset[1]};
        d.hideDistance = r.GetInRange<float>("hideDistance", 0.0f, MaxHideDistance);
        // The entry is moved into the list and must not be read after this; the set holds its own
        // copy of the type.
        list->m_Details.push_back(std::move(d));
    }
    return list;
}

// The byte limit goes to the loader, ahead of the checks on the content, and the path doubles as
// the source name in messages.
std::shared_ptr<MarkListBase> LoadMarkList(const std::string& path) {
    return ReadMarkList(Engine::Json::LoadFile(path, MaxMarksFileBytes), path);
}

// ---------------------------------------------------------------------------------------------
// The HUD

namespace {
using namespace Content::UI;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;

constexpr Color HealthRed{0.86f, 0.20f, 0.18f, 1.0f};
constexpr Color StaminaBlue{0.25f, 0.62f, 0.95f, 1.0f};
constexpr Color BarBack{0.0f, 0.0f, 0.0f, 0.45f};

// The builder behind MarkIconTemplate, from which the marks of quest tasks are made. Raycasts are
// off on both the image and the group, so an icon over the screen does not take presses meant for
// what lies beneath.
void BuildMarkIcon(SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({72.0f, 72.0f});
    root.AddComponent<Engine::Image>()->RaycastTarget = false;
    root.AddComponent<Engine::CanvasGroup>()->BlocksRaycasts = false;
    root.AddComponent<UIMarkViewBase>();
}

// A bar the game fills, 0 to 1: a dark track, a coloured fill, nothing to drag.
Engine::Slider* Bar(const std::string& name, Transform& parent, const Place& place,
                    const Color& color) {
    // Half the height gives round ends. The fill is inset by 4 on each side, so its radius is 4
    // less to keep the curves parallel: a bar 40 high has radii of 20 and 16. The height must stay
    // above 8, or the fill's radius is no longer positive.
    const float radius = 0.5f * place.Size.y;
    RoundedBox* track = Box(name, parent, place, BarBack, radius);
    track->RaycastTarget = false;
    RoundedBox* fill = Box("Fill", track->GetTransform(), Place::Fill({4.0f, 4.0f, 4.0f, 4.0f}),
                           color, radius - 4.0f);
    fill->RaycastTarget = false;
    // The slider sits on the track's object and drives the fill's rectangle. It starts full and
    // shows that until something sets a value.
    auto* bar = track->GetSceneObject().AddComponent<Engine::Slider>();
    bar->FillRect = &fill->GetRectTransform();
    bar->SetInteractable(false);
    bar->SetValue(1.0f);
    return bar;
}

// Follows the hero's health and stamina on the HUD's bars while a hero is in play.
class HeroHealthBar : public Engine::Component {
public:
    // Only stamina needs a link here, since health goes through the HUD controller's SetHP.
    Engine::Ref<Engine::Slider> StaminaBar;

    // Reads the values anew on each update, so nothing has to announce a change. Without a HUD, a
    // hero or a positive maximum health it returns early, and both bars keep what they last
    // showed.
    void Update() override {
        using Game::Character::CharacterController::PlayerManager;
        UIGame* hud = UIGame::Instance();
        PlayerManager* players = PlayerManager::Instance();
        const auto* hero = players ? players->Player.Get() : nullptr;
        if (!hud || !hero || hero->Health.Max <= 0.0f) return;
        hud->SetHP(hero->Health.Current / hero->Health.Max);
        const auto& stamina = hero->stats.stamina;
        // The maximum is tested first to avoid dividing by zero. The ratio is clamped because
        // stamina may lie outside its range for a moment: 30 of 120 gives 0.25, and 130 of 120
        // gives 1.
        if (Engine::Slider* bar = StaminaBar.Get(); bar && stamina.Max > 0.0f)
            bar->SetValue(std::clamp(stamina.Current / stamina.Max, 0.0f, 1.0f));
    }
};

void AddBars(Transform& main, UIGame& game) {
    // Below where the radio's panel shows while driving.
    SceneObject* bars =
        Node("Bars", main, Place::At({0.0f, 1.0f}, {60.0f, -210.0f}, {520.0f, 96.0f}, {0, 1}));
    Transform& b = bars->GetTransform();
    game.HpBar = Bar("HealthBar", b, Place::At({0, 1}, {0, 0}, {520.0f, 40.0f}, {0, 1}), HealthRed);
    // The stamina bar starts 54 below the top of the health bar, which is 40 high, so 14 stays
    // free between them; it ends at 82, within the node's 96.
    Engine::Slider* stamina =
        Bar("StaminaBar", b, Place::At({0, 1}, {0, -54.0f}, {400.0f, 28.0f}, {0, 1}), StaminaBlue);
    bars->AddComponent<HeroHealthBar>()->StaminaBar = stamina;
}

// Adds a component while its object is inactive, lets the caller fill in its links, and only then
// switches the object on, so the component does not go live with empty links. The callback runs
// before this returns, so it may capture locals by reference. The object ends up active even if it
// was inactive before.
template <typename T, typename F>
T* Display(SceneObject& o, F&& links) {
    o.SetActive(false);
    T* display = o.AddComponent<T>();
    links(*display);
    o.SetActive(true);
    return display;
}

// Left of the pause button: the level's experience, money and gems, and the upgrade badge.
void AddValues(Transform& main) {
    RoundedBox* card =
        Card("Values", main, Place::At({1.0f, 1.0f}, {-200.0f, -40.0f}, {560.0f, 150.0f}, {1, 1}));
    Transform& c = card->GetTransform();
    card->RaycastTarget = false;
    Engine::Text* money =
        Label("Money", c, Place::At({0, 1}, {30.0f, -20.0f}, {250.0f, 56.0f}, {0, 1}), "",
              Metrics::BodySize + 4, Palette::Accent, TextAnchor::MiddleLeft);
    // The display sits on the label's own object, so the switching off and on in Display touches
    // this label alone and not the rest of the card.
    Display<PlayerIntInfoDisplay>(money->GetSceneObject(), [&](PlayerIntInfoDisplay& d) {
        d.InfoType = PlayerInfoType::Money;
        d.BeforeText = "$ ";
        d.TextLink = money;
    });
    Engine::Text* gems =
        Label("Gems", c, Place::At({1, 1}, {-30.0f, -20.0f}, {250.0f, 56.0f}, {1, 1}), "",
              Metrics::BodySize + 4, {0.55f, 0.85f, 1.0f, 1.0f}, TextAnchor::MiddleRight);
    Display<PlayerIntInfoDisplay>(gems->GetSceneObject(), [&](PlayerIntInfoDisplay& d) {
        d.InfoType = PlayerInfoType::Gems;
        d.BeforeText = "Gems ";
        d.TextLink = gems;
    });
    Engine::Slider* bar =
        Bar("ExperienceBar", c, Place::At({0.5f, 0}, {0, 26.0f}, {500.0f, 40.0f}, {0.5f, 0}),
            {0.36f, 0.78f, 0.34f, 1.0f});
    Engine::Text* amount =
        Label("Amount", bar->GetTransform(), Place::Fill(), "", Metrics::SmallSize, Palette::Text);
    Display<PlayerExperienceDisplay>(bar->GetSceneObject(), [&](PlayerExperienceDisplay& d) {
        d.SliderLink = bar;
        d.TextLink = amount;
    });
    // Shown while upgrade points wait to be spent.
    auto* badge = Node("LevelUpButton", c, Place::At({0, 0.5f}, {-60.0f, 0}, {84.0f, 84.0f}))
                      ->AddComponent<Disc>();
    badge->SetColor(Palette::Accent);
    badge->RaycastTarget = false;
    Label("Plus", badge->GetTransform(), Place::Fill(), "+", Metrics::HeaderSize,
          Palette::AccentInk);
    // Added directly and not through Display, as it is given no links here.
    badge->GetSceneObject().AddComponent<LevelUpedButton>();
}

void AddTimerAndScore(Transform& main, UIGame& game) {
    // Both texts start empty; the controller gets the pointers and nothing here writes to them
    // again.
    game.Timer = Title("Timer", main, Place::At({0.5f, 1}, {0, -60.0f}, {400.0f, 70.0f}), "",
                       Metrics::HeaderSize, TextAnchor::MiddleCenter);
    game.Score = Label("Score", main, Place::At({0.5f, 1}, {0, -120.0f}, {400.0f, 50.0f}), "",
                       Metrics::BodySize, Palette::SoftText);
}

// The static mark over the marked quest's target, with its distance beneath, hidden until the
// quests ask for it; the dynamic marks of quest tasks go beside it.
void AddMarks(Transform& game, SceneObject* dialog) {
    SceneObject* root = Node("Marks", game, Place::Fill());
    // Kept off while the manager's links are filled in, and switched on as the last step of this
    // function.
    root->SetActive(false);
    auto* marks = root->AddComponent<UIMarkManager>();
    const std::string marksPath = DataFile("marks.json");
    // Only data errors are handled here. If neither the file nor the shipped list can be used,
    // m_MarksData is left unset and the rest of the function must cope with that.
    try {
        marks->m_MarksData = LoadMarkList(marksPath);
    } catch (const Engine::DataError& e) {
        // Refused whole, never some of them: the shipped marks, else none.
        if (auto shipped = ShippedInstead(marksPath, e, ReadMarkList))
            marks->m_MarksData = *shipped;
        else
            Engine::Debug::LogError(e.what());
    }
    marks->m_MarkParent = &root->GetTransform();
    marks->m_UIMarkSimplePrefab = Engine::Template::Get(MarkIconTemplate);
    // The dialog may be null, since AddGameHud does not insist on finding it.
    marks->m_DialogWindow = dialog;

    SceneObject* icon =
        Node("QuestMark", root->GetTransform(), Place::At({0, 0}, {0, 0}, {84.0f, 84.0f}));
    icon->AddComponent<Engine::Image>()->RaycastTarget = false;
    icon->AddComponent<Engine::CanvasGroup>()->BlocksRaycasts = false;
    auto* view = icon->AddComponent<UIMarkView>();
    Engine::Text* label =
        Label("Distance", icon->GetTransform(), Place::At({0.5f, 0}, {0, -34.0f}, {200.0f, 44.0f}),
              "", Metrics::SmallSize + 4, Palette::Text);
    label->RaycastTarget = false;
    view->m_DistanceLabel = label;
    view->m_ColorA = Palette::Accent;
    view->m_ColorB = {1.0f, 0.93f, 0.62f, 1.0f};
    // The curve rises from 0 to 1 in 0.6 and then runs backwards, so a full swing takes 1.2 before
    // it repeats.
    view->m_Curve =
        Engine::AnimationCurve({{0.0f, 0.0f}, {0.6f, 1.0f}}, Engine::WrapMode::PingPong);
    // Without a list, or without an entry for the quest mark, default details are used, so the
    // static mark exists either way.
    const MarkDetails* quest =
        marks->m_MarksData ? marks->m_MarksData->GetMarkByType(QuestMarkType) : nullptr;
    marks->m_StaticMark =
        std::make_shared<MarkContainer>(view, nullptr, quest ? *quest : MarkDetails{});
    // The icon goes off before the root goes on; in the other order it would be active for a
    // moment.
    icon->SetActive(false);
    root->SetActive(true);
}

// The descriptor sits on the outer object, which stays active, and only the card inside is hidden.
// Hiding the outer object instead would switch the descriptor off with it. Neither card nor text
// takes raycasts, so the tooltip does not block the controls under it.
void AddTooltip(Transform& game) {
    SceneObject* o = Node("Tooltip", game, Place::At({0, 0}, {0, 0}, {460.0f, 150.0f}));
    auto* tooltip = o->AddComponent<UIDescriptor>();
    RoundedBox* face = Card("Container", o->GetTransform(), Place::Fill());
    face->RaycastTarget = false;
    Engine::Text* text =
        Label("Description", face->GetTransform(), Place::Fill({24.0f, 16.0f, 24.0f, 16.0f}), "",
              Metrics::SmallSize, Palette::Text);
    text->RaycastTarget = false;
    tooltip->Container = &face->GetSceneObject();
    tooltip->DescriptionText = text;
    face->GetSceneObject().SetActive(false);
}

// The weapon choice: one button per slot of the hero's weapon set; the hero's weapon button
// opens it, the game waiting meanwhile.
constexpr int WeaponSlots = 5;

// Builds the panel, hides it, and gives it to the weapon manager. The pause button may be null, in
// which case the panel simply gets no ModalScope.
void AddWeaponChoice(Transform& game, SceneObject* pauseButton) {
    SceneObject* panel = Node("ChooseWeaponPanel", game, Place::Fill());
    panel->AddComponent<Engine::CanvasGroup>();
    // No pause over a choice that keeps the game waiting already.
    if (pauseButton) {
        auto* group = pauseButton->GetComponent<Engine::CanvasGroup>();
        // A group already on the button is reused, so the button does not end up with two.
        if (!group) group = pauseButton->AddComponent<Engine::CanvasGroup>();
        panel->AddComponent<ModalScope>()->Covered = group;
    }
    panel->AddComponent<PanelFade>();
    panel->AddComponent<Engine::FocusScope>();
    auto* choice = panel->AddComponent<ChooseWeaponPanel>();
    Box("Shade", panel->GetTransform(), Place::Fill(), Palette::Shade, 0.0f);
    Transform& card =
        Card("Card", panel->GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {1360.0f, 560.0f}))
            ->GetTransform();
    Title("Header", card, Place::At({0.5f, 1}, {0, -80.0f}, {1000.0f, 80.0f}), "Weapons",
          Metrics::HeaderSize, TextAnchor::MiddleCenter);
    for (int i = 0; i < WeaponSlots; ++i) {
        // Centres the row on the card: with five slots, x runs from (0 - 2) * 250 = -500 to 500.
        // Buttons 220 wide leave gaps of 30, and the row takes 1220 of the card's 1360, so a sixth
        // slot would not fit.
        const float x = (i - 0.5f * (WeaponSlots - 1)) * 250.0f;
        Engine::Button* button = MakeButton("Slot" + std::to_string(i), card,
                                            Place::At({0.5f, 0.5f}, {x, 0}, {220.0f, 220.0f}), "",
                                            ButtonKind::Secondary);
        auto* icon = Node("WeaponIcon", button->GetTransform(), Place::Fill({24, 24, 24, 24}))
                         ->AddComponent<Engine::Image>();
        icon->RaycastTarget = false;
        icon->PreserveAspect = true;
        Engine::Text* mark = Label("WaterMark", button->GetTransform(), Place::Fill(), "Empty",
                                   Metrics::SmallSize, Palette::SoftText);
        auto* helper = button->GetSceneObject().AddComponent<UIWeaponHelper>();
        // The loop index ties the button to its slot, so the buttons' order on screen is the order
        // of the slots.
        helper->RelatedSlotIndex = i;
        helper->WeaponIcon = icon;
        helper->WaterMark = &mark->GetSceneObject();
        // The helper is captured as a plain pointer. It lives on the button's own object, so the
        // two go away together.
        OnClick(*button, *helper, [helper] { helper->OnClick(); });
    }
    Engine::Button* back = MakeButton(
        "BackButton", card, Place::At({0.5f, 0}, {0, 90.0f}, {340.0f, Metrics::ButtonHeight}),
        "Back", ButtonKind::Primary);
    back->GetSceneObject().AddComponent<BackButton>();
    OnClick(*back, *choice, [choice] { choice->ClosePanel(); });
    panel->SetActive(false);
    // An existing manager is reused and one is created only when there is none, so calling this
    // does not add a second. The panel is handed over once it is complete and hidden.
    auto* manager = Game::Weapons::WeaponManager::Instance();
    if (!manager)
        manager =
            SceneObject::Create("WeaponManager")->AddComponent<Game::Weapons::WeaponManager>();
    manager->chooseWeaponPanel = panel;
}

// The loader gets an object of its own with no parent, so hiding a panel does not switch it off,
// and several buttons can share it.
LoadSceneController* Loader(const char* name, Constants::Scenes scene, Constants::MenuState state) {
    auto* loader = SceneObject::Create(name)->AddComponent<LoadSceneController>();
    loader->SceneToLoad = scene;
    loader->MenuState = state;
    return loader;
}

// Leaving an ended level: time runs again while the next scene loads, and the panel's buttons
// answer once.
void LeaveTo(Engine::Button& button, LoadSceneController& loader) {
    // The loader is captured by reference and must outlive the click handler, while the button is
    // held through a Ref because it may be gone by then. In that case the handler still resumes
    // the game and loads.
    OnClick(button, loader, [&loader, b = Engine::Ref<Engine::Button>(&button)] {
        if (Engine::Button* pressed = b.Get()) {
            // A press that arrives after the buttons were switched off ends here, so the scene is
            // not loaded twice.
            if (!pressed->Interactable()) return;
            // The search starts at the button's parent, so it covers the pressed button and its
            // neighbours on the card. The button must therefore have a parent.
            for (auto* sibling : pressed->GetTransform()
                                     .Parent()
                                     ->GetSceneObject()
                                     .GetComponentsInChildren<Engine::Button>())
                sibling->SetInteractable(false);
        }
        GameplayUtils::ResumeGame();
        loader.Load();
    });
}

// One button of an end panel. The loader must not be null, because EndPanel dereferences it
// without a check.
struct EndChoice {
    const char* name;
    const char* text;
    ButtonKind kind;
    LoadSceneController* loader;
};

// Builds a shaded panel with a title and a row of buttons, and returns its animator for the HUD
// controller. The card is handed back through cardOut, which must not be null, so that the caller
// can add its own content.
Engine::Animator* EndPanel(const char* name, Transform& parent, const char* title,
                           const Color& titleColor, std::initializer_list<EndChoice> choices,
                           Transform** cardOut) {
    Engine::Animator* panel = Panel(name, parent);
    Transform& p = panel->GetTransform();
    Box("Shade", p, Place::Fill(), Palette::Shade, 0.0f);
    Transform& card =
        Card("Card", p, Place::At({0.5f, 0.5f}, {0, 0}, {820.0f, 640.0f}))->GetTransform();
    Engine::Text* header = Title("Header", card, Place::At({0.5f, 1}, {0, -90.0f}, {740.0f, 90.0f}),
                                 title, Metrics::TitleSize - 10, TextAnchor::MiddleCenter);
    header->SetColor(titleColor);
    int i = 0;
    const int count = static_cast<int>(choices.size());
    for (const EndChoice& c : choices) {
        // Spreads the buttons evenly around the middle: one sits at 0, two at -190 and 190 with 40
        // between them. Three would span 1100, more than the card's 820.
        const float x = (i - 0.5f * (count - 1)) * 380.0f;
        Engine::Button* button = MakeButton(
            c.name, card, Place::At({0.5f, 0}, {x, 110.0f}, {340.0f, Metrics::ButtonHeight}),
            c.text, c.kind);
        LeaveTo(*button, *c.loader);
        ++i;
    }
    *cardOut = &card;
    return panel;
}

void AddEndPanels(Transform& game, UIGame& hud) {
    LoadSceneController* levels =
        Loader("WinLevelsLoader", Constants::Scenes::Menu, Constants::MenuState::Levels);
    // Both end panels use this one loader for their way back to the menu.
    LoadSceneController* menu =
        Loader("EndMenuLoader", Constants::Scenes::Menu, Constants::MenuState::None);
    LoadSceneController* again =
        Loader("RetryLoader", Constants::Scenes::Game, Constants::MenuState::None);

    SceneObject* panels = Node("Panels", game, Place::Fill());
    auto* manager = panels->AddComponent<MenuPanelManager>();
    hud.PanelManager = manager;

    // This pointer is reused: the second EndPanel call overwrites it, so the stars must be added
    // to the win card before that call.
    Transform* card = nullptr;
    Engine::Animator* win =
        EndPanel("WinPanel", panels->GetTransform(), "Level complete!", Palette::Accent,
                 {{"LevelsButton", "Levels", ButtonKind::Primary, levels},
                  {"MenuButton", "Main Menu", ButtonKind::Secondary, menu}},
                 &card);
    SceneObject* row = Node("Stars", *card, Place::At({0.5f, 0.5f}, {0, 40.0f}, {600.0f, 200.0f}));
    auto* stars = row->AddComponent<WinnerStarsController>();
    // The stars are stored from left to right at x -190, 0 and 190, with the middle one raised by
    // 20. Their order in the list is their order on screen.
    for (int i = 0; i < 3; ++i) {
        const Place slot =
            Place::At({0.5f, 0.5f}, {(i - 1) * 190.0f, i == 1 ? 20.0f : 0.0f}, {170.0f, 170.0f});
        stars->Stars.emplace_back(StarSlot(row->GetTransform(), slot, 6.0f));
    }
    hud.WinPanel = win;

    hud.LoosePanel = EndPanel("LoosePanel", panels->GetTransform(), "Mission failed",
                              {0.95f, 0.36f, 0.30f, 1.0f},
                              {{"RetryButton", "Try again", ButtonKind::Primary, again},
                               {"MenuButton", "Main Menu", ButtonKind::Secondary, menu}},
                              &card);
    Label("Message", *card, Place::At({0.5f, 0.5f}, {0, 30.0f}, {700.0f, 160.0f}),
          "The city will have to wait.", Metrics::BodySize + 2, Palette::SoftText);
}
}  // namespace

void RegisterHudTemplates() {
    Engine::Template::Register(MarkIconTemplate, BuildMarkIcon);
}

// Needs the scene's "UI" and "HUD" roots to be built already. The parts are then added one after
// another, and the function is meant for a single call per scene, since it does not look for parts
// added earlier.
void AddGameHud(Engine::Scene& scene) {
    // The scene is still being built: its objects are found through its roots.
    auto find = [&scene](std::string_view root, std::string_view path) -> SceneObject* {
        for (SceneObject* r : scene.GetRootGameObjects()) {
            // When a root has the right name but not the wanted child, the search goes on, so
            // several roots may share a name. An empty path asks for the root itself.
            if (r->Name() != root) continue;
            if (path.empty()) return r;
            if (Transform* t = r->GetTransform().Find(path)) return &t->GetSceneObject();
        }
        return nullptr;
    };
    SceneObject* game = find("UI", "Canvas/Game");
    SceneObject* controller = find("HUD", "");
    UIGame* hud = controller ? controller->GetComponent<UIGame>() : nullptr;
    SceneObject* dialog = find("HUD", "YesNoPanel/Content");
    // Only the canvas and the controller are required, and they are checked before anything is
    // created, so a failure leaves no half-built HUD. The dialog and the pause button may be
    // missing.
    if (!game || !hud) {
        Engine::Debug::LogError("The HUD needs the game canvas and the HUD controller");
        return;
    }
    Transform& g = game->GetTransform();
    // Main holds the bars, values, timer and score. The marks, tooltip and panels are its
    // siblings, so switching Main off would leave them as they are.
    SceneObject* main = Node("Main", g, Place::Fill());
    AddBars(main->GetTransform(), *hud);
    AddValues(main->GetTransform());
    AddTimerAndScore(main->GetTransform(), *hud);
    AddMarks(g, dialog);
    AddTooltip(g);
    AddWeaponChoice(g, find("HUD", "PauseButton"));
    AddEndPanels(g, *hud);
}

}  // namespace Content::Scenes
