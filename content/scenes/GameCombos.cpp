/*
 * Turns the combo data file into a ComboSettings and builds the combo manager, its meter and its
 * reward triggers from it. AddCombos runs the whole path: it loads the settings, copies them into
 * the manager, lets AddMeter attach the widgets and adds one effect component per trigger.
 * ReadComboSettings throws on bad data, and LoadComboSettings turns that into a log line and the
 * defaults. The manager and the rewards sit on two objects, both kept off until they are wired and
 * then woken in that order.
 */
#include "content/scenes/GameCombos.h"

#include "content/Content.h"
#include "content/scenes/GamePlayer.h"
#include "content/scenes/SceneData.h"
#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/combos/ComboEffects.h"
#include "game/combat/combos/SpecialWeaponComboController.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::JsonReader;
using Engine::SceneObject;
using Engine::Transform;

constexpr size_t MaxTriggers = 16;

// Names must match exactly, including upper and lower case.
ComboSettings::Effect ReadEffect(const JsonReader& r) {
    const std::string name = r.Get<std::string>("effect");
    if (name == "ExperienceBurst") return ComboSettings::Effect::ExperienceBurst;
    if (name == "HPRegen") return ComboSettings::Effect::HPRegen;
    r.Fail(r.Path() + ".effect", "must be ExperienceBurst or HPRegen");
    // Fail throws, so this line only gives the function a value on every path.
    return ComboSettings::Effect::ExperienceBurst;
}

// The banner and the time left, over the middle of the HUD below the stars and the values.
void AddMeter(Transform& main, ComboManager& combos) {
    // Hung by its top edge, the card covers 215 to 315 units below the top of its parent.
    RoundedBox* card =
        Card("ComboPanel", main,
             Place::At({0.5f, 1.0f}, {0.0f, -215.0f}, {720.0f, 100.0f}, {0.5f, 1.0f}));
    card->RaycastTarget = false;
    Transform& c = card->GetTransform();
    // The text takes units 8 to 64 of the card's height and the time track 66 to 86, so they clear
    // each other by only 2 units; a taller banner needs a taller card.
    Engine::Text* text =
        Label("ComboText", c, Place::At({0.5f, 1}, {0, -8.0f}, {700.0f, 56.0f}, {0.5f, 1}), "",
              Metrics::HeaderSize, Palette::Accent);
    // One line, whatever the weapon's name.
    text->WrapLines = false;
    RoundedBox* track =
        Box("ComboTime", c, Place::At({0.5f, 0}, {0, 14.0f}, {660.0f, 20.0f}, {0.5f, 0}),
            Palette::Track, 10.0f);
    track->RaycastTarget = false;
    // The inset of 3 leaves a fill 14 units high in the 20 unit track, so the radius of 7 gives it
    // fully round ends like the track's own 10.
    RoundedBox* fill = Box("Fill", track->GetTransform(), Place::Fill({3.0f, 3.0f, 3.0f, 3.0f}),
                           Palette::Accent, 7.0f);
    fill->RaycastTarget = false;
    auto* slider = track->GetSceneObject().AddComponent<Engine::Slider>();
    slider->FillRect = &fill->GetRectTransform();
    slider->SetInteractable(false);
    // The manager gets at the meter through these three fields, and they are set nowhere else
    // here: without the HUD they stay as constructed.
    combos.ComboPanel = &c;
    combos.ComboMeterText = text;
    combos.ComboMeterSlider = slider;
}
}  // namespace

// Starts from the built-in settings and overwrites only what the file holds, passing each current
// value as the fallback, so a file may name just the fields it changes.
ComboSettings ReadComboSettings(const Engine::JsonValue& json, const std::string& source) {
    const JsonReader r(json, source);
    if (!json.is_object()) r.Fail("", "expected an object");
    ComboSettings s;
    if (r.Has("window")) {
        const JsonReader w = r.Child("window");
        s.windowSeconds = Number(w, "seconds", s.windowSeconds, 0.1f, 600.0f);
        s.windowFromPedestrians = w.Get<bool>("fromPedestrians", s.windowFromPedestrians);
        s.windowFactor = Number(w, "factor", s.windowFactor, 0.01f, 10.0f);
    }
    s.meterCooldown = Number(r, "meterCooldown", s.meterCooldown, 0.0f, 10.0f);
    if (r.Has("triggers")) {
        const JsonReader list = r.Child("triggers");
        if (list.Size() > MaxTriggers)
            list.Fail(list.Path(), "must list at most " + std::to_string(MaxTriggers));
        // A list in the file replaces the built-in triggers instead of adding to them: an empty
        // list means no rewards, while leaving the key out keeps those at 3 and 5 kills.
        s.triggers.clear();
        for (size_t i = 0; i < list.Size(); ++i) {
            const JsonReader t = list.At(i);
            // The cast drops a fraction, so 3.9 becomes 3; the lower limit of 1 keeps the result
            // from reaching 0.
            s.triggers.push_back(
                {static_cast<int>(Number(t, "multiplier", 1.0f, 1.0f, 1000.0f)), ReadEffect(t)});
        }
    }
    return s;
}

ComboSettings LoadComboSettings(const std::string& path) {
    try {
        return ReadComboSettings(Engine::Json::LoadFile(path), path);
    } catch (const Engine::DataError& e) {
        Engine::Debug::LogError(std::string(e.what()) +
                                "; the combos keep their built-in settings");
        // Values read before the error are lost with the reader's local copy, so the result is the
        // complete set of defaults and never a mix.
        return {};
    }
}

void AddCombos(const Engine::Scene& scene) {
    const ComboSettings s = LoadComboSettings(DataFile(CombosFile));
    SceneObject* o = SceneObject::Create("Combos");
    // Off until the end, so the manager does not wake before its settings and meter are in place.
    o->SetActive(false);
    auto* combos = o->AddComponent<ComboManager>();
    combos->MaxTimeBetweenKills = s.windowSeconds;
    combos->AutoCalculateMaxTime = s.windowFromPedestrians;
    combos->AutoCalculateMult = s.windowFactor;
    combos->ComboMeterUpdateCooldown = s.meterCooldown;
    // A missing HUD costs only the meter: the error is logged and the rewards are still set up.
    if (SceneObject* main = FindPath(scene, "UI/Canvas/Game/Main"))
        AddMeter(main->GetTransform(), *combos);
    else
        Engine::Debug::LogError("The HUD is not there: the combo meter stays hidden");

    // Every kill in the window counts, whatever did it.
    SceneObject* rewards = SceneObject::Create("ComboRewards");
    rewards->SetActive(false);
    rewards->GetTransform().SetParent(&o->GetTransform(), false);
    auto* controller = rewards->AddComponent<SpecialWeaponComboController>();
    controller->WeaponDependent = false;
    // Each trigger gets an effect component of its own, even when two triggers name the same
    // effect.
    for (const ComboSettings::Trigger& t : s.triggers) {
        SpecialWeaponComboController::ComboEffectTrigger trigger;
        trigger.ComboTriggerMultiplier = t.multiplier;
        if (t.effect == ComboSettings::Effect::ExperienceBurst)
            trigger.ComboEffects.emplace_back(rewards->AddComponent<ExperienceBurstCombo>());
        else
            trigger.ComboEffects.emplace_back(rewards->AddComponent<HPRegenCombo>());
        controller->comboEffectTriggers.push_back(std::move(trigger));
    }
    rewards->AddComponent<CombosPlaceholder>();
    // The rewards object is off in its own right, so waking its parent does not wake it; the next
    // call does, once the manager is already awake.
    o->SetActive(true);
    rewards->SetActive(true);
}

}  // namespace Content::Scenes
