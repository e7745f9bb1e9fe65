/*
 * Builds the weapon cases that fighting NPCs carry and the blast of the robot's smash, with
 * numbers taken from a JSON list. Reading is strict: one field out of range or one unknown name
 * rejects the whole list by an exception. GameNpcWeaponList catches that, falls back and keeps a
 * single list for the rest of the run. The template builders look up their numbers in that shared
 * list as they run, so a failed load reaches them as missing cases and default smash values.
 */
#include "content/scenes/GameNpcWeapons.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/scenes/GameWeapons.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/json/JsonReader.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/explosions/Explosion.h"
#include "game/core/serialization/KindOf.h"
#include "game/npc/ForceGetOutReset.h"
#include "game/npc/weapons/NPCMeleeHitAssistant.h"
#include "game/npc/weapons/NPCShootingAssistant.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"

namespace Content::Scenes {

namespace {

using Engine::SceneObject;

// The closed set of case names: the reader refuses a name outside it, and each one gets a
// template. A new case has to be added here before the data file may mention it.
constexpr std::array<const char*, 4> CaseNames{NpcGunCaseTemplate, NpcBossCaseTemplate,
                                               NpcBatCaseTemplate, NpcRobotCaseTemplate};
// A list that reads well holds at most four cases, since names must be known and unique; this only
// bounds the array's size.
constexpr size_t MaxCases = 16;
constexpr size_t MaxWeaponsInCase = 8;

// A missing key and an explicit null both give nullopt, which later leaves the weapon's own value
// alone; a number has to lie between low and high.
std::optional<float> Optional(const Engine::JsonReader& item, const std::string& key, float low,
                              float high) {
    if (!item.Has(key) || item.Value().at(key).is_null()) return std::nullopt;
    return item.GetInRange<float>(key, low, high);
}

NpcCarriedWeapon ReadCarried(const Engine::JsonReader& item) {
    NpcCarriedWeapon w;
    const std::string name = item.Get<std::string>("weapon");
    const auto weapon = Game::GlobalComponent::EnumFromName<WeaponNameList>(name);
    // An enumerator below zero is refused just like an unknown name. The dereference below relies
    // on Fail not returning.
    if (!weapon || static_cast<int>(*weapon) < 0)
        item.Fail(item.Path() + ".weapon", "names no weapon: '" + name + "'");
    w.weapon = *weapon;
    w.reserve = item.GetInRange<int>("reserve", 0, 0, 10000);
    w.damage = Optional(item, "damage", 0.001f, 10000.0f);
    w.delay = Optional(item, "delay", 0.05f, 10.0f);
    w.fireDistance = Optional(item, "fireDistance", 1.0f, 200.0f);
    return w;
}

NpcWeaponList LoadNpcWeaponList(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A file of 65536 bytes still passes, one of 65537 does not. If the size can't be had, the
    // load below goes ahead and deals with the file itself.
    if (!error && size > MaxNpcWeaponsFileSize)
        throw Engine::DataError(path + ": field '(root)' is larger than " +
                                std::to_string(MaxNpcWeaponsFileSize) + " bytes");
    return ReadNpcWeaponList(Engine::Json::LoadFile(path, MaxNpcWeaponsFileSize), path);
}

// The case's weapons hang under its right-hand placeholder, each tuned for NPC hands.
void BuildCase(SceneObject& root, const char* name) {
    auto* weaponCase = root.AddComponent<Game::Enemy::WeaponForSmartHumanoidNPC>();
    // Held as the hero holds them: pointing forward and a little down from the hand.
    SceneObject* right = SceneObject::Create("RightHandWeapons");
    right->GetTransform().SetParent(&root.GetTransform(), false);
    right->GetTransform().SetLocalRotation(Engine::Quat::Euler(30.0f, 0.0f, 0.0f));
    SceneObject* left = SceneObject::Create("LeftHandWeapons");
    left->GetTransform().SetParent(&root.GetTransform(), false);
    weaponCase->RightHandWeaponPlaceholder = right;
    weaponCase->LeftHandWeaponPlaceholder = left;
    // Looked up only after both placeholders are linked, so a case without data still has its
    // component and two empty hands.
    const NpcWeaponCase* tuned = GameNpcWeaponList().Find(name);
    if (!tuned) {
        Engine::Debug::LogError(std::string(NpcWeaponsFile) + ": no case \"" + name +
                                "\"; its NPCs fight bare-handed");
        return;
    }
    for (const NpcCarriedWeapon& carried : tuned->weapons) {
        SceneObject* prefab = Engine::Template::Get(WeaponTemplateName(carried.weapon));
        if (!prefab) {
            Engine::Debug::LogError("NPC weapon case \"" + root.Name() + "\": no weapon \"" +
                                    WeaponTemplateName(carried.weapon) + "\"");
            // One missing weapon costs only itself; the rest of the case is still built.
            continue;
        }
        SceneObject* o = Engine::Instantiate(*prefab, &right->GetTransform());
        auto* weapon = o ? o->GetComponent<Game::Weapons::Weapon>() : nullptr;
        if (!weapon) continue;
        // Written to the new instance, not to the prefab, so the weapon's template keeps its own
        // tuning.
        if (carried.damage) weapon->Damage = *carried.damage;
        if (carried.delay) weapon->AttackDelay = *carried.delay;
        if (auto* gun = dynamic_cast<Game::Weapons::RangedWeapon*>(weapon)) {
            // Unlike the optional values, the reserve is always written: a gun listed without one
            // gets 0, whatever its template had. For a weapon that isn't ranged it is ignored.
            gun->AmmoOutOfCartridgeCount = carried.reserve;
            if (carried.fireDistance) gun->RangedFireDistanceNPC = *carried.fireDistance;
        }
    }
}

}  // namespace

// The pointer leads into the vector, so it holds only while the list lives and its cases don't
// change.
const NpcWeaponCase* NpcWeaponList::Find(const std::string& name) const {
    for (const NpcWeaponCase& c : cases)
        if (c.name == name) return &c;
    return nullptr;
}

NpcWeaponList ReadNpcWeaponList(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    const Engine::JsonReader cases = root.Child("cases");
    NpcWeaponList list;
    const size_t n = cases.Size(MaxCases);
    for (size_t i = 0; i < n; ++i) {
        const Engine::JsonReader item = cases.At(i);
        NpcWeaponCase c;
        c.name = item.Get<std::string>("name");
        bool known = false;
        for (const char* name : CaseNames) known = known || c.name == name;
        if (!known) item.Fail(item.Path() + ".name", "names no case: '" + c.name + "'");
        // The case is added to the list only at the end of the loop body, so a match here is
        // always an earlier entry.
        if (list.Find(c.name)) item.Fail(item.Path() + ".name", "is listed twice");
        const Engine::JsonReader weapons = item.Child("weapons");
        const size_t m = weapons.Size(MaxWeaponsInCase);
        for (size_t k = 0; k < m; ++k) c.weapons.push_back(ReadCarried(weapons.At(k)));
        list.cases.push_back(std::move(c));
    }
    if (root.Has("robotSmash")) {
        const Engine::JsonReader smash = root.Child("robotSmash");
        NpcSmashSettings& s = list.robotSmash;
        // Each absent field keeps its default: with only "damage": 20 given, range stays 3.5 and
        // force 300.
        s.damage = smash.GetInRange<float>("damage", s.damage, 0.0f, 1000.0f);
        s.range = smash.GetInRange<float>("range", s.range, 0.5f, 20.0f);
        s.force = smash.GetInRange<float>("force", s.force, 0.0f, 100000.0f);
    }
    return list;
}

const NpcWeaponList& GameNpcWeaponList() {
    // Initialised on the first call, so later edits to the file have no effect until the next run,
    // and a failed load isn't tried again.
    static const NpcWeaponList list = [] {
        const std::string path = DataFile(NpcWeaponsFile);
        try {
            return LoadNpcWeaponList(path);
        } catch (const Engine::DataError& e) {
            if (auto shipped = ShippedInstead(path, e, ReadNpcWeaponList))
                return std::move(*shipped);
            Engine::Debug::LogError(e.what());
            // No cases, yet the smash still works, with its default damage 12, range 3.5 and force
            // 300.
            return NpcWeaponList{};
        }
    }();
    return list;
}

void RegisterNpcWeaponTemplates() {
    for (const char* name : CaseNames)
        Engine::Template::Register(name, [name](SceneObject& root) { BuildCase(root, name); });
    Engine::Template::Register(NpcRobotSmashTemplate, [](SceneObject& root) {
        const NpcSmashSettings& s = GameNpcWeaponList().robotSmash;
        auto* blast = root.AddComponent<Game::Weapons::Explosion>();
        blast->AffectedLayerMask = Engine::LayerMask::GetMask(
            {"Character", "Ragdoll", "SmallDynamic", "BigDynamic", "Vehicle", "Default"});
        blast->ExplosionBlockerLayerMask =
            Engine::LayerMask::GetMask({"Terrain", "SimpleStaticObject", "ComplexStaticObject"});
        blast->ExplosionRange = s.range;
        blast->MaxDamage = s.damage;
        blast->MaxForce = s.force;
        // It shakes whoever stands near; it does not throw him down.
        blast->ChangeHumanOnRagdoll = false;
    });
}

void RegisterNpcStateBehaviours() {
    using Engine::StateMachineBehaviour;
    StateMachineBehaviour::Register("NPCShootingAssistant",
                                    StateMachineBehaviour::Of<Game::Enemy::NPCShootingAssistant>());
    StateMachineBehaviour::Register("NPCMeleeHitAssistant",
                                    StateMachineBehaviour::Of<Game::Enemy::NPCMeleeHitAssistant>());
    StateMachineBehaviour::Register("ForceGetOutReset",
                                    StateMachineBehaviour::Of<Game::Enemy::ForceGetOutReset>());
}

}  // namespace Content::Scenes
