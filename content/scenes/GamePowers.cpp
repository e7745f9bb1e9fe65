/*
 * Turns the powers' data file into checked settings and builds from them the hero's telekinesis
 * and super kick, the yard of props, the stamina bar and the upgrade screen. The work comes in two
 * steps: AddHeroPowers puts the power components on the hero's body, then AddPowers finds that
 * hero by its path and links the components to buttons that are part of the UI. Each step loads
 * the settings for itself, so they share no state but the scene. A bad value ends the reading with
 * a DataError, which LoadPowerSettings turns into shipped data or defaults.
 */
#include "content/scenes/GamePowers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/SceneData.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/json/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/player/Player.h"
#include "game/character/powers/SuperKick.h"
#include "game/character/powers/Telekinesis.h"
#include "game/character/stats/OnLevelUpEffectEnabler.h"
#include "game/character/stats/StatBar.h"
#include "game/character/stats/UpgradeElement.h"
#include "game/controls/hud/PlayerIntInfoDisplay.h"
#include "game/core/serialization/KindOf.h"
#include "game/core/stash/PseudoDynamicObject.h"

namespace Content::Scenes {

namespace {
using Engine::Color;
using Engine::JsonReader;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Character::Stats::PanelsList;
using Game::Character::Stats::UpgradeElement;
using Game::Character::Stats::UpgradeManager;
using Game::Character::Stats::UpgradePanel;
using namespace Content::UI;

// ---------------------------------------------------------------------------------------------
// Reading the data

// The yard, the tabs of the upgrade screen and their rows: each builds objects, so the lists are
// bounded well above what a screen or a yard can show.
constexpr size_t MaxPowersFileBytes = 256 * 1024;
constexpr size_t MaxProps = 256;
constexpr size_t MaxPanels = 16;
constexpr size_t MaxStatsPerPanel = 32;
constexpr size_t MaxLevels = 50;
// [Units: kilograms or newton seconds] what telekinesis can lift at an upgrade level.
constexpr int MaxPerLevel = 10000000;

// Six entries, one per upgrade level, none below 0.
std::vector<int> PerLevel(const JsonReader& r, const std::string& key,
                          const std::vector<int>& fallback) {
    // An absent key keeps the caller's list as it is, without the checks below; these apply only
    // to what the file gives.
    if (!r.Has(key)) return fallback;
    const JsonReader list = r.Child(key);
    // The index of an entry is the upgrade level it belongs to, so a list of five or seven is
    // refused rather than padded or cut: the fourth entry, index 3, is the value at level 3.
    if (list.Size() != 6) list.Fail(list.Path(), "must give the value of each level 0 to 5");
    std::vector<int> out;
    for (size_t i = 0; i < list.Size(); ++i)
        out.push_back(list.At(i).AsInRange<int>(0, MaxPerLevel));
    return out;
}

// Reads an enumerator by its name in the file. A name the enum doesn't have and an enumerator with
// a negative value are refused alike, so callers never get a negative one. The dereference at the
// end relies on Fail leaving by an exception.
template <typename E>
E Named(const JsonReader& r, const std::string& key) {
    const std::string name = r.Get<std::string>(key);
    const auto value = Game::GlobalComponent::EnumFromName<E>(name);
    if (!value || static_cast<int>(*value) < 0)
        r.Fail(r.Path() + "." + key, "names nothing known: '" + name + "'");
    return *value;
}

// Overwrites the telekinesis part of the settings in place. Each number hands its present value in
// as the fallback, so a file may give just the fields it wants to change.
void ReadTelekinesis(const JsonReader& t, PowerSettings& s) {
    s.staminaPerFrame = Number(t, "staminaPerFrame", s.staminaPerFrame, 0.0f, 100.0f);
    s.holdOffset = Number(t, "holdOffset", s.holdOffset, 0.5f, 20.0f);
    // The two names must match to the letter: "raycast" fails instead of quietly picking a method.
    // With the key absent the ray is chosen, whatever sphereCast held before.
    const std::string method = t.Get<std::string>("method", "RayCast");
    if (method != "RayCast" && method != "SphereCast")
        t.Fail(t.Path() + ".method", "must be RayCast or SphereCast");
    s.sphereCast = method == "SphereCast";
    s.sphereCastRadius = Number(t, "sphereCastRadius", s.sphereCastRadius, 0.01f, 10.0f);
    s.sphereCastOffset = Number(t, "sphereCastOffset", s.sphereCastOffset, 0.0f, 50.0f);
    s.massCanAttract = PerLevel(t, "massCanAttract", s.massCanAttract);
    s.stayImpulseCanAttract = PerLevel(t, "stayImpulseCanAttract", s.stayImpulseCanAttract);
    s.targetParticleSize = Number(t, "targetParticleSize", s.targetParticleSize, 0.01f, 10.0f);
}

// Overwrites the kick's part of the settings in place, with a range for each number, so that
// AddHeroPowers can copy the values to the SuperKick component without checking them again.
void ReadKick(const JsonReader& k, PowerSettings& s) {
    s.kickDelay = Number(k, "delay", s.kickDelay, 0.0f, 5.0f);
    s.kickDamage = Number(k, "damage", s.kickDamage, 0.0f, 100000.0f);
    s.horizontalPushForce = Number(k, "horizontalPushForce", s.horizontalPushForce, 0.0f, 1e5f);
    s.verticalPushForce = Number(k, "verticalPushForce", s.verticalPushForce, 0.0f, 1e5f);
    s.ignoreMass = k.Get<bool>("ignoreMass", s.ignoreMass);
    s.kickStamina = static_cast<int>(Number(k, "stamina", 50.0f, 0.0f, 10000.0f));
    if (k.Has("multipliers")) {
        const JsonReader m = k.Child("multipliers");
        ForceMultipliers& f = s.multipliers;
        // Each pair ties a key of the file to the field it fills, and the loop writes through the
        // pointer straight into the settings. The first entry spells out std::pair because the
        // list's type is deduced from it. The keys are part of the file's format, "PDO" and
        // "hevyVehicle" included: a changed spelling here stops matching existing files.
        for (auto [key, field] : {std::pair{"none", &f.none},
                                  {"car", &f.car},
                                  {"motorcycle", &f.motorcycle},
                                  {"human", &f.human},
                                  {"ragdoll", &f.ragdoll},
                                  {"PDO", &f.PDO},
                                  {"hevyVehicle", &f.hevyVehicle}})
            *field = Number(m, key, *field, 0.0f, 100.0f);
    }
    s.triggerSize = Triple(k, "triggerSize", s.triggerSize, 0.1f, 10.0f);
    s.triggerAhead = Number(k, "triggerAhead", s.triggerAhead, 0.0f, 5.0f);
}

// Reads the player levels asked for per stat level and the tabs of the upgrade screen. The two
// keys are independent: a file may give either alone, and the early return in the middle skips
// only the tabs.
void ReadUpgrades(const JsonReader& u, PowerSettings& s) {
    if (u.Has("levelPerStatLevel")) {
        const JsonReader levels = u.Child("levelPerStatLevel");
        // The file's list replaces the default one as a whole; without this the entries would be
        // added behind the defaults, and the order check would compare against them.
        s.levelPerStatLevel.clear();
        const size_t count = levels.Size(MaxLevels);
        for (size_t i = 0; i < count; ++i) {
            const int v = levels.At(i).As<int>();
            // A level may repeat but not drop: 1, 3, 3, 6 passes, while 1, 4, 3 fails at its third
            // entry. The test for i > 0 comes before back(), which must not be called on an empty
            // vector.
            if (v < 1 || v > 50 || (i > 0 && v < s.levelPerStatLevel.back()))
                levels.At(i).Fail(levels.At(i).Path(), "must be a level 1 to 50, rising");
            s.levelPerStatLevel.push_back(v);
        }
    }
    if (!u.Has("panels")) return;
    const JsonReader panels = u.Child("panels");
    const size_t panelCount = panels.Size(MaxPanels);
    for (size_t i = 0; i < panelCount; ++i) {
        const JsonReader p = panels.At(i);
        PowerSettings::Group group;
        group.type = Named<PanelsList>(p, "type");
        group.name = p.Get<std::string>("name");
        const JsonReader stats = p.Child("stats");
        const size_t statCount = stats.Size(MaxStatsPerPanel);
        for (size_t j = 0; j < statCount; ++j) {
            const std::string name = stats.At(j).As<std::string>();
            const auto stat = Game::GlobalComponent::EnumFromName<StatsList>(name);
            // The stat "none" is a valid name of the enum but stands for no stat, so it is refused
            // here, before a row could be built for it.
            if (!stat || *stat == StatsList::none)
                stats.At(j).Fail(stats.At(j).Path(), "names no stat: '" + name + "'");
            group.stats.push_back(*stat);
        }
        s.panels.push_back(std::move(group));
    }
}

// Builds one prop from its entry. The name is read without a fallback, while the other fields
// start from the defaults of the Prop struct. Only the two dynamic layers are accepted; both are
// in the masks that AddHeroPowers gives to telekinesis and to the kick.
PowerSettings::Prop ReadProp(const JsonReader& p) {
    PowerSettings::Prop prop;
    prop.name = p.Get<std::string>("name");
    prop.layer = p.Get<std::string>("layer", prop.layer);
    if (prop.layer != "SmallDynamic" && prop.layer != "BigDynamic")
        p.Fail(p.Path() + ".layer", "must be SmallDynamic or BigDynamic");
    prop.position = Triple(p, "position", prop.position, -10000.0f, 10000.0f);
    prop.size = Triple(p, "size", prop.size, 0.05f, 50.0f);
    prop.mass = Number(p, "mass", prop.mass, 0.1f, 100000.0f);
    prop.stayImpulse = Number(p, "stayImpulse", prop.stayImpulse, 0.0f, 1e7f);
    prop.pseudoDynamic = p.Get<bool>("pseudoDynamic", false);
    const Vector3 c = Triple(p, "color", {prop.color.r, prop.color.g, prop.color.b}, 0.0f, 1.0f);
    // The file gives three channels only; the alpha is fixed at 1, so a prop can't be made
    // see-through from the data.
    prop.color = {c.x, c.y, c.z, 1.0f};
    return prop;
}

// ---------------------------------------------------------------------------------------------
// The scene

Engine::ParticleEmitter* Glow(const std::string& name, Transform& parent, const Vector3& at) {
    // Makes a particle emitter on a child object of its own, so that it can be switched on and off
    // without touching the body. It starts switched off, and the position is relative to the
    // parent. Equal minimum and maximum emission give a steady rate.
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetLocalPosition(at);
    auto* glow = o->AddComponent<Engine::ParticleEmitter>();
    glow->MinEmission = glow->MaxEmission = 40.0f;
    glow->MinSize = 0.08f;
    glow->MaxSize = 0.2f;
    glow->MinEnergy = 0.3f;
    glow->MaxEnergy = 0.6f;
    glow->RndVelocity = {0.8f, 0.8f, 0.8f};
    glow->ParticleColor = {0.45f, 0.85f, 1.0f, 0.8f};
    o->SetActive(false);
    return glow;
}

// Hides its object a while after it was shown: the level-up's banner ends by itself.
class HideAfter : public Engine::Component {
public:
    // [Units: seconds]
    float Seconds = 2.5f;

    // The countdown starts from enabling and not from creation, so each new showing of the object
    // gets its own.
    void OnEnable() override {
        InvokeAfter([this] { GetSceneObject().SetActive(false); }, Seconds);
    }
};

// The flash over a stat bar that its blink sets off: white, fading out in 0.4 s.
class BarFlash : public Engine::Component {
public:
    static constexpr float Seconds = 0.4f;

    // Drives the fade by polling the animator: entering "Flash" starts the countdown, and its end
    // puts the animator back to "Idle". The controller has no transition out of "Flash", so
    // without that last Play the flash would start over as soon as it ended. The alpha falls in a
    // straight line: with 0.2 s left it is 0.8 * 0.2 / 0.4 = 0.4.
    void Update() override {
        auto* animator = GetComponent<Engine::Animator>();
        auto* image = GetComponent<Engine::Image>();
        if (!animator || !image) return;
        if (left <= 0.0f && animator->GetCurrentAnimatorStateInfo(0).IsName("Flash"))
            left = Seconds;
        if (left <= 0.0f) return;
        left -= Engine::Time::DeltaTime();
        image->SetColor({1.0f, 1.0f, 1.0f, 0.8f * std::max(left, 0.0f) / Seconds});
        if (left <= 0.0f) animator->Play("Idle");
    }

private:
    // [Units: seconds] what remains of the running flash; 0 or less means that none is running.
    float left = 0.0f;
};

// Built at the first call and then shared by every caller, which is why it is handed out as const.
// It holds two states and one transition, from "Idle" to "Flash" on the trigger "Blink"; the way
// back is BarFlash's work. The state names here must stay the same as those BarFlash asks for and
// plays.
std::shared_ptr<const Engine::AnimatorController> FlashController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        using namespace Engine;
        auto c = std::make_shared<AnimatorController>();
        c->name = "Bar flash";
        c->AddParameter("Blink", AnimatorControllerParameterType::Trigger);
        AnimatorControllerLayer layer;
        AnimatorState idle, flash;
        idle.name = "Idle";
        flash.name = "Flash";
        AnimatorStateTransition toFlash;
        toFlash.destinationState = "Flash";
        toFlash.conditions.push_back({AnimatorConditionMode::If, "Blink", 0.0f});
        // No blend time: the state changes at once instead of passing through a mix of the two.
        toFlash.duration = 0.0f;
        idle.transitions.push_back(toFlash);
        layer.stateMachine.states = {idle, flash};
        layer.stateMachine.defaultState = "Idle";
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

// The hero's stamina on the HUD's bar, flashing when a move asks for more than is left.
void ShowStamina(SceneObject& bar, Game::Character::CharacterController::Player& player) {
    // The bar is switched off while its parts are added, so that StatBar first becomes active with
    // the flash child and its animator already in place.
    bar.SetActive(false);
    SceneObject* flash = Node("Flash", bar.GetTransform(), Place::Fill());
    auto* image = flash->AddComponent<Engine::Image>();
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The flash covers the whole bar even while it is transparent, so it must not catch the
    // pointer.
    image->RaycastTarget = false;
    flash->AddComponent<Engine::Animator>()->SetController(FlashController());
    flash->AddComponent<BarFlash>();
    auto* stamina = bar.AddComponent<Game::Character::Stats::StatBar>();
    bar.SetActive(true);
    // Links the stat to the bar for later changes; the Setup after it gives the bar the present
    // maximum and value, so it is right before any change comes.
    player.stats.stamina.StatDisplay = stamina;
    stamina->Setup(player.stats.stamina.Max, player.stats.stamina.Current);
}

// Builds each prop switched off and turns it on last, so its collider, mass and layer are complete
// when it becomes active.
void AddProps(const std::vector<PowerSettings::Prop>& props) {
    Transform& yard = SceneObject::Create("PropYard")->GetTransform();
    for (const PowerSettings::Prop& p : props) {
        SceneObject* o = SceneObject::Create(p.name);
        o->SetActive(false);
        o->GetTransform().SetParent(&yard, false);
        o->SetLayer(LayerMask::NameToLayer(p.layer));
        // The file gives the middle of the prop's underside, while the collider and the shape are
        // centred on the object, hence the lift by half the height: a box 1.2 high at y = 0 gets
        // its centre at 0.6 and stands on the ground.
        o->GetTransform().SetPosition(p.position + Vector3{0.0f, 0.5f * p.size.y, 0.0f});
        o->AddComponent<Engine::BoxCollider>()->SetSize(p.size);
        Block("Shape", o->GetTransform(), Paint(p.color), Vector3{0.0f}, p.size);
        // A pseudo-dynamic prop gets no Rigidbody here, just the mass and impulse its component
        // keeps. BodyMass is a whole number, so 12.7 becomes 12. For an ordinary prop stayImpulse
        // has no effect.
        if (p.pseudoDynamic) {
            auto* prop = o->AddComponent<PseudoDynamicObject>();
            prop->BodyMass = static_cast<int>(p.mass);
            prop->StayImpulse = p.stayImpulse;
        } else {
            o->AddComponent<Engine::Rigidbody>()->SetMass(p.mass);
        }
        o->SetActive(true);
    }
}

// "SuperFlySpeedMult" as the screen shows it: "SUPER FLY SPEED MULT".
std::string ShownName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A space goes in only where a capital follows a small letter, so a run of capitals stays
        // together. The casts to unsigned char are needed because the character functions are
        // undefined for negative values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    }
    return out;
}

// A white "+" on a clear square: the face of the button that spends a point, dimmed while there
// is none to spend.
Engine::SpritePtr PlusSprite() {
    constexpr int Size = 64;
    auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The centre lies between pixels 31 and 32, which makes the sign symmetric. Each arm
            // covers pixels 28 to 35 across, 8 wide, and 12 to 51 along, 40 long.
            const float dx = std::fabs(x - 31.5f), dy = std::fabs(y - 31.5f);
            const bool bar = (dx < 4.5f && dy < 20.0f) || (dy < 4.5f && dx < 20.0f);
            // Clear pixels are white too, so smoothing at the edges blends white with white and
            // leaves no dark rim.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, bar ? 1.0f : 0.0f});
        }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0.0f, 0.0f, Size, Size});
}

// The upgrade screen: a button on the HUD opens it; a tab per group of stats, and per stat its
// name, its level out of 5 and the button that spends a point on it.
void AddUpgradeScreen(const PowerSettings& settings) {
    Transform& hud = CreateCanvas("UpgradeHUD", 10)->GetTransform();
    // Under the screen it opens, below the player's values and clear of the developers' panel.
    Engine::Button* open = MakeButton(
        "UpgradesButton", hud, Place::At({1, 1}, {-202.0f, -210.0f}, {300.0f, 80.0f}, {1, 1}),
        "UPGRADES", ButtonKind::Secondary);
    SceneObject* screen = Node("UpgradeScreen", hud, Place::Fill());
    // Hidden from the start, so everything built under it below stays inactive in the scene until
    // the screen is opened, even where its own switch is on.
    screen->SetActive(false);
    Transform& s = screen->GetTransform();
    screen->AddComponent<Engine::Image>()->SetColor(Palette::Shade);
    // Tall enough for the longest tab's rows above the close button.
    Transform& card =
        Card("Card", s, Place::At({0.5f, 0.5f}, {0, 0}, {1560.0f, 1000.0f}))->GetTransform();
    Title("Title", card, Place::At({0.5f, 1}, {0, -70.0f}, {900.0f, 100.0f}), "UPGRADES",
          Metrics::HeaderSize, Engine::TextAnchor::MiddleCenter);
    Engine::Text* points =
        Label("Points", card, Place::At({1, 1}, {-60.0f, -70.0f}, {400.0f, 60.0f}, {1, 0.5f}), "",
              Metrics::BodySize, Palette::Accent, Engine::TextAnchor::MiddleRight);
    points->GetSceneObject().SetActive(false);
    auto* pointsDisplay = points->GetSceneObject().AddComponent<PlayerIntInfoDisplay>();
    pointsDisplay->InfoType = PlayerInfoType::UpgradePoints;
    pointsDisplay->BeforeText = "POINTS ";
    pointsDisplay->TextLink = points;
    points->GetSceneObject().SetActive(true);

    auto* upgrades = screen->AddComponent<UpgradeManager>();
    upgrades->LevelPerStatLevel = settings.levelPerStatLevel;
    const float tabWidth = 200.0f, tabGap = 12.0f;
    // The tabs are centred as a group, with one gap fewer than tabs. Three tabs take 3 * 212 - 12
    // = 624, which puts their centres at -212, 0 and 212. Seven take 1472 and still fit the card's
    // 1560; eight would not.
    const float tabsWidth = settings.panels.size() * (tabWidth + tabGap) - tabGap;
    for (size_t i = 0; i < settings.panels.size(); ++i) {
        const PowerSettings::Group& group = settings.panels[i];
        const float x = -0.5f * tabsWidth + 0.5f * tabWidth + i * (tabWidth + tabGap);
        Engine::Button* tab = MakeButton("Tab" + group.name, card,
                                         Place::At({0.5f, 1}, {x, -180.0f}, {tabWidth, 76.0f}),
                                         group.name, ButtonKind::Secondary);
        auto* dim = Node("Dim", tab->GetTransform(), Place::Fill())->AddComponent<Engine::Image>();
        dim->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
        dim->RaycastTarget = false;
        // Copied out of the group because the click handler outlives this call, while the settings
        // are a local of AddPowers: a captured reference would dangle.
        const PanelsList type = group.type;
        OnClick(*tab, *upgrades, [upgrades, type] { upgrades->SwitchBackground(type); });

        // The row holders of all the tabs fill the same area of the card, so only one of them
        // should be shown at a time.
        SceneObject* rows = Node("Group" + group.name, card, Place::Fill({60, 60, 60, 250}));
        for (size_t j = 0; j < group.stats.size(); ++j) {
            const StatsList stat = group.stats[j];
            // Measured from the holder's top edge to the row's top: the third row, j = 2, starts
            // at -200. Rows are 76 high at a step of 80, which leaves 4 between them.
            const float y = -40.0f - j * 80.0f;
            Transform& row =
                Node(std::string(Game::GlobalComponent::EnumName(stat)), rows->GetTransform(),
                     Place::At({0.5f, 1}, {0, y}, {1400.0f, 76.0f}, {0.5f, 1}))
                    ->GetTransform();
            Label("Name", row, Place::At({0, 0.5f}, {0, 0}, {640.0f, 70.0f}, {0, 0.5f}),
                  ShownName(Game::GlobalComponent::EnumName(stat)), Metrics::BodySize,
                  Palette::Text, Engine::TextAnchor::MiddleLeft);
            Engine::Slider* level = MakeSlider(
                "Level", row, Place::At({0, 0.5f}, {680.0f, 0}, {480.0f, 40.0f}, {0, 0.5f}));
            level->SetMaxValue(static_cast<float>(Game::Character::Stats::StatsMas::MaxLevel));
            level->SetWholeNumbers(true);
            // The slider only displays the level; points are spent through the button beside it.
            level->SetInteractable(false);
            Engine::Button* plus = MakeButton(
                "UpgradeButton", row, Place::At({1, 0.5f}, {0, 0}, {150.0f, 70.0f}, {1, 0.5f}), "",
                ButtonKind::Secondary);
            auto* glyph =
                Node("Plus", plus->GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {56, 56}))
                    ->AddComponent<Engine::Image>();
            glyph->SetSprite(PlusSprite());
            glyph->RaycastTarget = false;
            SceneObject& r = row.GetSceneObject();
            // Off until the element has its stat, button image and slider, so it can't become
            // active with these links empty.
            r.SetActive(false);
            auto* element = r.AddComponent<UpgradeElement>();
            element->panel = type;
            element->stat = stat;
            element->ButtonImage = glyph;
            element->progressBar = level;
            r.SetActive(true);
            OnClick(*plus, *element, [element] { element->Upgrade(); });
        }
        upgrades->Panels.push_back({group.name, type, rows, &dim->GetSceneObject()});
    }
    // Has to follow the loop, since the manager knows only the panels already pushed. Without any
    // tabs there is no front() to ask for, and the screen stays an empty card.
    if (!settings.panels.empty()) upgrades->SwitchBackground(settings.panels.front().type);

    // The banner of a level-up, over the game.
    Engine::Text* banner =
        Label("LevelUpEffect", hud, Place::At({0.5f, 0.5f}, {0, 240.0f}, {1000.0f, 140.0f}),
              "LEVEL UP!", Metrics::TitleSize, Palette::Accent);
    banner->GetSceneObject().AddComponent<HideAfter>();
    // An object of its own, because the banner hides itself: a component on the banner would go
    // inactive along with it and could not show it again.
    SceneObject* enabler = SceneObject::Create("LevelUpEffectEnabler");
    enabler->SetActive(false);
    enabler->AddComponent<Game::Character::Stats::OnLevelUpEffectEnabler>()->Effect =
        &banner->GetSceneObject();
    enabler->SetActive(true);

    Engine::Button* close = MakeButton(
        "CloseButton", card, Place::At({0.5f, 0}, {0, 90.0f}, {420.0f, Metrics::ButtonHeight}),
        "CLOSE", ButtonKind::Secondary);
    OnClick(*close, *upgrades, [screen] { screen->SetActive(false); });
    // This button is a child of the HUD and not of the screen, so it remains usable while the
    // screen is hidden.
    OnClick(*open, *upgrades, [screen] { screen->SetActive(true); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Data

PowerSettings ReadPowerSettings(const Engine::JsonValue& json, const std::string& source) {
    // Starts from the defaults and lets each section present in the file change its own part. An
    // error leaves by exception, so half-read settings never reach the caller.
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    PowerSettings s;
    if (r.Has("telekinesis")) ReadTelekinesis(r.Child("telekinesis"), s);
    if (r.Has("superKick")) ReadKick(r.Child("superKick"), s);
    if (r.Has("upgrades")) ReadUpgrades(r.Child("upgrades"), s);
    if (r.Has("props")) {
        const JsonReader props = r.Child("props");
        const size_t count = props.Size(MaxProps);
        for (size_t i = 0; i < count; ++i) s.props.push_back(ReadProp(props.At(i)));
    }
    return s;
}

// Gives usable settings for any DataError from loading or reading: first the shipped data, read by
// the same function, if ShippedInstead yields any, then the defaults with an error line. Other
// exceptions pass through.
PowerSettings LoadPowerSettings(const std::string& path) {
    try {
        return ReadPowerSettings(Engine::Json::LoadFile(path, MaxPowersFileBytes), path);
    } catch (const Engine::DataError& e) {
        if (auto shipped = ShippedInstead(path, e, ReadPowerSettings)) return *shipped;
        Engine::Debug::LogError(std::string(e.what()) + "; the powers keep their default settings");
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// The scene

void AddHeroPowers(SceneObject& body, Game::Character::CharacterController::Player& player) {
    const PowerSettings s = LoadPowerSettings(DataFile(PowersFile));
    Transform& t = body.GetTransform();
    SceneObject* grab = SceneObject::Create("GrabPoint");
    grab->GetTransform().SetParent(&t, false);
    grab->GetTransform().SetLocalPosition({0.0f, 1.5f, 0.6f});

    auto* power = body.AddComponent<QuelmGame::Character::Telekinesis>();
    power->GrabPoint = &grab->GetTransform();
    power->staminaForTelekinesis = s.staminaPerFrame;
    power->offsetMult = s.holdOffset;
    power->Method = s.sphereCast ? QuelmGame::Character::Telekinesis::GetTargetMethod::SphereCast
                                 : QuelmGame::Character::Telekinesis::GetTargetMethod::RayCast;
    power->SphereCastRadius = s.sphereCastRadius;
    power->SphereCastOffset = s.sphereCastOffset;
    power->MassCanAttract = s.massCanAttract;
    power->StayImpulseCanAttract = s.stayImpulseCanAttract;
    power->TargetParticleSize = s.targetParticleSize;
    // What the aim meets first: walls and the ground stop the search as well.
    power->ShootingLayerMask =
        LayerMask::GetMask({"Terrain", "SimpleStaticObject", "ComplexStaticObject", "SmallDynamic",
                            "BigDynamic", "Character", "Ragdoll"});
    power->HeroParticle = Glow("TelekinesisGlow", t, {0.0f, 1.4f, 0.3f});
    power->TargetParticle = Glow("TelekinesisTargetGlow", t, {0.0f, 1.0f, 2.0f});
    player.TelekinesisScript = power;

    SceneObject* foot = SceneObject::Create("SuperKick");
    foot->GetTransform().SetParent(&t, false);
    // Half the height plus 0.1 keeps the trigger's underside 0.1 above the body's origin whatever
    // its size: a height of 1 puts the centre at 0.6, one of 2 at 1.1.
    foot->GetTransform().SetLocalPosition({0.0f, 0.5f * s.triggerSize.y + 0.1f, s.triggerAhead});
    auto* trigger = foot->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(s.triggerSize);
    auto* kick = foot->AddComponent<Game::Character::Superpowers::SuperKick>();
    kick->TimeOffsetForAnimation = s.kickDelay;
    kick->kickDamage = s.kickDamage;
    kick->HorizontalPushForce = s.horizontalPushForce;
    kick->VerticalPushForce = s.verticalPushForce;
    kick->IgnoreMass = s.ignoreMass;
    kick->staminaForKick = s.kickStamina;
    kick->multipliers = s.multipliers;
    // Narrower than the aim's mask above: terrain and static objects block telekinesis but are
    // nothing to kick.
    kick->KickableLayers =
        LayerMask::GetMask({"SmallDynamic", "BigDynamic", "Character", "Ragdoll"});
}

// Expects the hero with its powers and the UI to be in the scene already. What isn't found is
// skipped, so without a hero the props and the upgrade screen are still built.
void AddPowers(const Engine::Scene& scene) {
    const PowerSettings s = LoadPowerSettings(DataFile(PowersFile));
    const std::string walk = "UI/Canvas/Game/Controls/Character/Walk/";
    if (SceneObject* hero = FindPath(scene, "Hero")) {
        if (auto* power = hero->GetComponent<QuelmGame::Character::Telekinesis>())
            power->TelekinesisButton = FindPath(scene, walk + "TelekinesisButton");
        // The kick sits on a child object made by AddHeroPowers, unlike telekinesis, which is on
        // the body itself. The argument true includes inactive children in the search.
        if (auto* kick =
                hero->GetComponentInChildren<Game::Character::Superpowers::SuperKick>(true))
            kick->SuperKickButton = FindPath(scene, walk + "SuperKickButton");
        auto* player = hero->GetComponent<Game::Character::CharacterController::Player>();
        SceneObject* bar = FindPath(scene, "UI/Canvas/Game/Main/Bars/StaminaBar");
        if (player && bar) ShowStamina(*bar, *player);
    }
    AddProps(s.props);
    AddUpgradeScreen(s);
}

}  // namespace Content::Scenes
