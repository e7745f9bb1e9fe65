/*
 * Builds the combat side of the game scene and reads the relation tables that feed it. AddCombat
 * makes the services, then the row of wanted stars, whose slider is handed on to the faction
 * manager, and last the hit effects. Relations go from the JSON file through ReadFactionTable into
 * a FactionTable, and AddFactions moves its two lists into the manager before the manager wakes. A
 * bad file surfaces as a DataError, which AddFactions catches so that the scene is still built.
 * RegisterCombatTemplates files the blood burst under the name that AddHitEffects looks up.
 */
#include "content/scenes/GameCombat.h"

#include <vector>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/character/effects/BloodHitEffect.h"
#include "game/character/effects/ExplosionSFX.h"
#include "game/character/effects/SparksHitEffect.h"
#include "game/character/factions/FactionsManager.h"
#include "game/character/stats/LevelManager.h"
#include "game/quests/GameEventManager.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Character::CharacterController::Relations;

// A relation per faction and a few per pair of factions: the lists are bounded far above that.
constexpr size_t MaxFactionsFileBytes = 64 * 1024;
constexpr size_t MaxPlayerDefaults = 64;
constexpr size_t MaxNpcRelations = 1024;
// The relation values the factions use run from about -10 to 10.
constexpr float MaxRelationValue = 1000.0f;

// The type E decides which names are accepted, while `what` only words the error: an unknown
// "faction" value 'X' is reported at the item's path plus ".faction" as "names no faction: 'X'".
template <typename E>
E ReadEnum(const Engine::JsonReader& item, const std::string& key, const char* what) {
    const std::string name = item.Get<std::string>(key);
    const auto value = Game::GlobalComponent::EnumFromName<E>(name);
    if (!value)
        item.Fail(item.Path() + "." + key, "names no " + std::string(what) + ": '" + name + "'");
    // This relies on Fail throwing, since `value` holds nothing on that path.
    return *value;
}

// How a burst of particle emitters looks; the emitters fire only when an effect asks.
struct EmitterLook {
    // AddHitEffects fills this struct by position, so a field that is moved or inserted shifts the
    // numbers of every look there.
    Color color;
    float minCount, maxCount;
    // [Units: metres]
    float minSize, maxSize;
    // [Units: seconds]
    float minLife, maxLife;
    // [Units: metres per second] random spread on each axis, and a common drift.
    Vector3 spread;
    // Has a default, so looks without a common drift, such as the sparks and the flash, can leave
    // it out.
    Vector3 drift{0.0f};
};

// Hangs one emitter on its own child object, so a single effect can own several with different
// looks.
void AddEmitter(SceneObject& effect, const char* name, const EmitterLook& look) {
    SceneObject* child = SceneObject::Create(name);
    child->GetTransform().SetParent(&effect.GetTransform(), false);
    auto* e = child->AddComponent<Engine::ParticleEmitter>();
    e->Emitting = false;
    e->ParticleColor = look.color;
    e->MinEmission = look.minCount;
    e->MaxEmission = look.maxCount;
    e->MinSize = look.minSize;
    e->MaxSize = look.maxSize;
    e->MinEnergy = look.minLife;
    e->MaxEnergy = look.maxLife;
    e->RndVelocity = look.spread;
    e->WorldVelocity = look.drift;
    // The largest count asked for below is the fire's 60, so this leaves room for six full bursts
    // alive at once (6 x 60 = 360).
    e->MaxParticles = 400;
}

// A spray of dark red drops that falls and shrinks; one copy per hit, back in the pool after the
// blood effect's time.
void BuildBloodBurst(SceneObject& root) {
    auto* burst = root.AddComponent<Engine::ParticleSystem>();
    burst->Main.Loop = false;
    burst->Main.Duration = 0.2f;
    // All drops leave at time 0, so the last one is gone by 0.85 s, long after the 0.2 s of the
    // system's own duration.
    burst->Main.StartLifetime = {0.45f, 0.85f};
    burst->Main.StartSpeed = {1.5f, 4.0f};
    burst->Main.StartSize = {0.08f, 0.18f};
    burst->Main.StartColor = {Color{0.45f, 0.01f, 0.02f, 1.0f}, Color{0.78f, 0.05f, 0.06f, 1.0f}};
    burst->Main.GravityModifier = 1.0f;
    // Drops already in the air keep their own course when the burst's object moves.
    burst->Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    burst->Main.MaxParticles = 48;
    // With no steady rate the single burst below is the only source: 18 to 26 drops, well under
    // the cap of 48.
    burst->Emission.RateOverTime = 0.0f;
    burst->Emission.Bursts = {Engine::ParticleBurst{0.0f, {18.0f, 26.0f}}};
    burst->Shape.Shape = Engine::ParticleSystemShapeType::Sphere;
    burst->Shape.Radius = 0.12f;
    burst->OverLifetime.SizeEnabled = true;
    burst->OverLifetime.StartSize = 1.0f;
    // A drop that starts at 0.18 ends at 0.18 x 0.35 = 0.063.
    burst->OverLifetime.EndSize = 0.35f;
}

// Lights the first stars of a row as the wanted level, read from the faction manager's slider.
class WantedStars : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Level;
    std::vector<Engine::Ref<SceneObject>> Stars;

    // Shows the level once right after subscribing, because a value set before that would not have
    // reached the callback.
    void Start() override {
        if (Engine::Slider* level = Level.Get()) {
            // The new value passed in is ignored: Show reads the slider itself, so both ways of
            // calling it give the same result.
            level->OnValueChanged.Add(Engine::Callback<float>(this, [this](float) { Show(); }));
            Show();
        }
    }
    void Show() {
        const Engine::Slider* level = Level.Get();
        // The cast drops the fraction: a level of 2.7 gives 2 and lights stars 0 and 1. Zero, a
        // negative level or a missing slider lights none, and a level above the number of stars
        // lights the whole row.
        const int lit = level ? static_cast<int>(level->Value()) : 0;
        for (size_t i = 0; i < Stars.size(); ++i)
            if (SceneObject* star = Stars[i].Get()) star->SetActive(static_cast<int>(i) < lit);
    }
};

// The stars across the top of the screen, dim until the police want the hero.
Engine::Slider* AddWantedStars() {
    Engine::Transform& hud = CreateCanvas("WantedHUD", 9)->GetTransform();
    SceneObject* row =
        Node("WantedStars", hud, Place::At({0.5f, 1.0f}, {0.0f, -70.0f}, {360.0f, 72.0f}));
    auto* level = row->AddComponent<Engine::Slider>();
    level->SetInteractable(false);
    // The slider and the stars are filled in after the component is added, so this depends on
    // Start running later than this function.
    auto* stars = row->AddComponent<WantedStars>();
    stars->Level = level;
    for (int i = 0; i < 5; ++i) {
        // The middle slot, i = 2, sits at 0 and the others at -140, -70, 70 and 140. With slots 60
        // wide the row spans 340 of its 360 units.
        const Place slot = Place::At({0.5f, 0.5f}, {(i - 2) * 70.0f, 0.0f}, {60.0f, 60.0f});
        auto* dim = Node("StarSlot", row->GetTransform(), slot)->AddComponent<StarShape>();
        dim->SetColor({0.10f, 0.12f, 0.17f, 0.75f});
        dim->RaycastTarget = false;
        // The bright star is a child that covers its dim slot, so switching it off uncovers the
        // dim one and leaves the slot in place.
        auto* star = Node("Star", dim->GetTransform(), Place::Fill())->AddComponent<StarShape>();
        star->SetColor(Palette::Accent);
        star->RaycastTarget = false;
        star->GetSceneObject().SetActive(false);
        // Order matters: Show lights from index 0 up, which is the leftmost star.
        stars->Stars.emplace_back(&star->GetSceneObject());
    }
    return level;
}

void AddFactions(Engine::Slider* stars) {
    SceneObject* o = SceneObject::Create("FactionsManager");
    // Off while the fields are set, so the manager does not wake without its slider and relations.
    o->SetActive(false);
    auto* factions = o->AddComponent<FactionsManager>();
    factions->CopRelationSlider = stars;
    const std::string path = DataFile("factions.json");
    std::optional<FactionTable> table;
    try {
        table = LoadFactionTable(path);
    } catch (const Engine::DataError& e) {
        // Refused whole, never half a table: the shipped one, else every side neutral.
        table = ShippedInstead(path, e, ReadFactionTable);
        // Reached with no table only when the shipped one could not be used either; the error
        // logged is the one from the first file.
        if (!table) Engine::Debug::LogError(e.what());
    }
    // Without a table both lists stay as the manager constructed them.
    if (table) {
        factions->PlayerDefaultRelations = std::move(table->playerDefaults);
        factions->NpcRelationsList = std::move(table->npcRelations);
    }
    o->SetActive(true);
}

void AddHitEffects() {
    SceneObject* blood = SceneObject::Create("BloodHitEffect");
    blood->AddComponent<Game::Character::Extras::BloodHitEffect>()->BloodSFXPrefabs = {
        Engine::Template::Get(BloodBurstTemplate)};

    SceneObject* sparks = SceneObject::Create("SparksHitEffect");
    AddEmitter(*sparks, "Sparks",
               {{1.0f, 0.86f, 0.35f, 1.0f}, 14, 20, 0.06f, 0.12f, 0.2f, 0.4f, {4, 4, 4}});
    AddEmitter(*sparks, "Flash",
               {{1.0f, 0.97f, 0.8f, 1.0f}, 2, 3, 0.3f, 0.5f, 0.06f, 0.1f, {0.2f, 0.2f, 0.2f}});
    // Added once both emitters already hang under the object; the explosion below keeps the same
    // order.
    sparks->AddComponent<Game::Character::Extras::SparksHitEffect>();

    // Smoke first, so the fire is drawn over it.
    SceneObject* explosion = SceneObject::Create("ExplosionSFX");
    // The drift alone lifts the longest-lived puff 2.5 x 1.8 = 4.5 m, while the fire's rises at
    // most 1 x 0.7 = 0.7 m, so smoke climbs clear of the flames.
    AddEmitter(*explosion, "Smoke",
               {{0.30f, 0.29f, 0.28f, 0.45f},
                16,
                24,
                0.7f,
                1.3f,
                1.0f,
                1.8f,
                {1.2f, 0.6f, 1.2f},
                {0, 2.5f, 0}});
    AddEmitter(*explosion, "Fire",
               {{1.0f, 0.55f, 0.12f, 1.0f}, 40, 60, 0.5f, 1.0f, 0.35f, 0.7f, {6, 4, 6}, {0, 1, 0}});
    explosion->AddComponent<Game::Character::Extras::ExplosionSFX>();
}
}  // namespace

// Fills a local table and returns it only at the end, so an error in any entry leaves the caller
// with nothing half read.
FactionTable ReadFactionTable(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    FactionTable table;
    const Engine::JsonReader defaults = root.Child("playerDefaults");
    const size_t defaultCount = defaults.Size(MaxPlayerDefaults);
    for (size_t i = 0; i < defaultCount; ++i) {
        const Engine::JsonReader item = defaults.At(i);
        Game::Character::CharacterController::PlayerRelations entry;
        entry.NpcFaction = ReadEnum<Faction>(item, "faction", "faction");
        entry.RelationValue =
            item.GetInRange<float>("value", 0.0f, -MaxRelationValue, MaxRelationValue);
        // Entries are kept in file order and duplicates are not merged: a faction listed twice
        // gives two entries.
        table.playerDefaults.push_back(entry);
    }
    const Engine::JsonReader pairs = root.Child("npcRelations");
    const size_t pairCount = pairs.Size(MaxNpcRelations);
    for (size_t i = 0; i < pairCount; ++i) {
        const Engine::JsonReader item = pairs.At(i);
        // A braced list is evaluated left to right, so with several bad names in a pair the error
        // is about the earliest. A pair and its mirror are stored as two separate entries.
        table.npcRelations.push_back({ReadEnum<Faction>(item, "first", "faction"),
                                      ReadEnum<Faction>(item, "second", "faction"),
                                      ReadEnum<Relations>(item, "relations", "relation")});
    }
    return table;
}

// The path doubles as the source name, so errors point at the file. Nothing is caught here:
// falling back is up to the caller.
FactionTable LoadFactionTable(const std::string& path) {
    return ReadFactionTable(Engine::Json::LoadFile(path, MaxFactionsFileBytes), path);
}

void RegisterCombatTemplates() {
    Engine::Template::Register(BloodBurstTemplate, BuildBloodBurst);
}

void AddCombat() {
    SceneObject* services = SceneObject::Create("CombatServices");
    services->AddComponent<Game::Character::Stats::LevelManager>();
    services->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    // The inner call runs first, so the slider exists before the manager that takes it.
    AddFactions(AddWantedStars());
    AddHitEffects();
}

}  // namespace Content::Scenes
