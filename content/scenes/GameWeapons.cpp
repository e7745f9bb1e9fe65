/*
 * Turns the weapon data file and a table of coloured boxes into weapon templates, then builds the
 * rack, the range, the effects, the ammunition pools and the hero's weapon slots, keys and button.
 * The settings are read once, on first need, and serve both the templates and the pools. Templates
 * are registered under a name derived from the weapon, and the stands and the hero find them by
 * that name, so registration must come before a weapon is built or taken. A pickup fills a slot of
 * the hero's WeaponController, the object that the keys and the HUD button also work with.
 */
#include "content/scenes/GameWeapons.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "content/Content.h"
#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameExplosives.h"
#include "content/ui/Widgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/json/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/damage/HitEntity.h"
#include "game/character/effects/GunSFX.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/combat/AmmoManager.h"
#include "game/combat/MeleeDamageTrigger.h"
#include "game/combat/MeleeWeapon.h"
#include "game/combat/RangeWeaponProjectile.h"
#include "game/combat/RangedWeapon.h"
#include "game/combat/TraceSFX.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponManager.h"
#include "game/controls/hud/ChooseWeaponPanel.h"
#include "game/controls/panels/Controls.h"
#include "game/core/flow/GameplayUtils.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/serialization/KindOf.h"
#include "game/economy/GameItemAmmo.h"
#include "game/traffic/MiniMap.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::MeleeAttackState;
using Game::Character::CharacterController::MeleeWeaponType;
using Game::Weapons::AmmoTypes;
using Game::Weapons::RangedWeapon;
using Game::Weapons::Weapon;
using Game::Weapons::WeaponController;
using Game::Weapons::WeaponSlotTypes;
using Game::Weapons::WeaponTypes;

// ---------------------------------------------------------------------------------------------
// The data file

constexpr std::pair<std::string_view, WeaponKind> Kinds[] = {
    {"Melee", WeaponKind::Melee},
    {"Ranged", WeaponKind::Ranged},
    {"Minigun", WeaponKind::Minigun},
    {"Energy", WeaponKind::Energy},
    {"Projectile", WeaponKind::Projectile}};
// These names are spelled out by hand and matched exactly, so a new enum value stays unknown to
// the data file until it gets a row here.
constexpr std::pair<std::string_view, MeleeWeaponType> MeleeTypes[] = {
    {"Hand", MeleeWeaponType::Hand},
    {"Knife", MeleeWeaponType::Knife},
    {"DoubleHand", MeleeWeaponType::DoubleHand},
    {"BattleAxe", MeleeWeaponType::BattleAxe}};
// An upper limit that is itself allowed: 64 weapons load, and a 65th makes the list fail before an
// entry is read.
constexpr size_t MaxWeapons = 64;
constexpr size_t MaxAmmoPools = 16;

// A key left out gives the fallback, while a key that is present must name a value of the enum. A
// misspelt name is therefore an error and never falls back quietly.
template <typename E>
E ReadEnum(const Engine::JsonReader& item, const std::string& key, E fallback) {
    if (!item.Has(key)) return fallback;
    const std::string name = item.Get<std::string>(key);
    const auto value = Game::GlobalComponent::EnumFromName<E>(name);
    // Relies on Fail not returning: the next line dereferences the optional, which is empty in
    // this case.
    if (!value) item.Fail(item.Path() + "." + key, "names nothing known: '" + name + "'");
    return *value;
}

// Does for a hand-written table what ReadEnum does for enums with reflected names. The table is
// taken by reference to array, so its length is deduced and new rows need no other change.
template <typename E, size_t N>
E ReadName(const Engine::JsonReader& item, const std::string& key,
           const std::pair<std::string_view, E> (&table)[N], E fallback) {
    if (!item.Has(key)) return fallback;
    const std::string name = item.Get<std::string>(key);
    for (const auto& [n, v] : table)
        if (n == name) return v;
    // No return follows because Fail has to leave by throwing; if it ever returned, the function
    // would run off its end.
    item.Fail(item.Path() + "." + key, "names nothing known: '" + name + "'");
}

// Both ends of the range are allowed. The fallback is checked as well, so a fallback outside the
// range makes the key mandatory, which the ammunition id uses. The fallback and both limits must
// have one type, since T is deduced from all three: a float field needs 0.0f, not 0.
template <typename T>
T Bounded(const Engine::JsonReader& item, const std::string& key, T fallback, T low, T high) {
    const T value = item.Get<T>(key, fallback);
    if (value < low || value > high)
        item.Fail(item.Path() + "." + key,
                  "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
    return value;
}

// Looks the clip up while loading, so a misspelt sound is refused with the path of its field
// instead of staying silent in play. A key left out means no sound.
std::string ReadSound(const Engine::JsonReader& item, const std::string& key) {
    std::string name = item.Get<std::string>(key, std::string());
    if (!name.empty() && !Content::Audio::SynthClip(name))
        item.Fail(item.Path() + "." + key, "names no sound: '" + name + "'");
    return name;
}

// Starts from the defaults of WeaponSettings and passes each one back as the fallback, so an entry
// needs to list only what differs from them. The name is the one field that must be given.
WeaponSettings ReadWeapon(const Engine::JsonReader& item) {
    WeaponSettings s;
    s.name = ReadEnum<WeaponNameList>(item, "name", WeaponNameList::None);
    // None doubles as the mark of a missing name, so an entry that spells out None is refused too.
    if (s.name == WeaponNameList::None) item.Fail(item.Path() + ".name", "is missing");
    s.kind = ReadName(item, "kind", Kinds, s.kind);
    s.type = ReadEnum(item, "type", s.type);
    s.rangedType = ReadEnum(item, "rangedType", s.rangedType);
    s.ammo = ReadEnum(item, "ammo", s.ammo);
    s.meleeType = ReadName(item, "meleeType", MeleeTypes, s.meleeType);
    s.damageType = ReadEnum(item, "damageType", s.damageType);
    // The lower limits of the damage, the delay, the magazine and the energy per shot lie above
    // zero, so a listed weapon can't have a zero in these. Reach, scatter, pellets and reload may
    // be zero.
    s.damage = Bounded(item, "damage", s.damage, 0.001f, 10000.0f);
    s.delay = Bounded(item, "delay", s.delay, 0.01f, 10.0f);
    s.reach = Bounded(item, "reach", s.reach, 0.0f, 2000.0f);
    s.scatter = Bounded(item, "scatter", s.scatter, 0.0f, 45.0f);
    s.pellets = Bounded(item, "pellets", s.pellets, 0, 32);
    s.magazine = Bounded(item, "magazine", s.magazine, 1, 1000);
    s.reload = Bounded(item, "reload", s.reload, 0.0f, 10.0f);
    s.tracer = ReadEnum(item, "tracer", s.tracer);
    s.shotEffect = ReadEnum(item, "shotEffect", s.shotEffect);
    s.kick = Bounded(item, "kick", s.kick, 0.0f, 30.0f);
    s.defenceIgnorence = Bounded(item, "defenceIgnorence", s.defenceIgnorence, 0.0f, 1.0f);
    s.attackSound = ReadSound(item, "attackSound");
    s.hitSound = ReadSound(item, "hitSound");
    s.bigGun = item.Get<bool>("bigGun", s.bigGun);
    s.energyPerShot = Bounded(item, "energyPerShot", s.energyPerShot, 0.01f, 100.0f);
    s.energyCost = Bounded(item, "energyCost", s.energyCost, 0.0f, 100.0f);
    s.rotateToShooting = Bounded(item, "rotateToShooting", s.rotateToShooting, 0.0f, 1000.0f);
    s.crankingCounter = Bounded(item, "crankingCounter", s.crankingCounter, 0.01f, 1000.0f);
    return s;
}
}  // namespace

// The pointer leads into the list's own vector: it holds while the list lives and isn't added to.
// Null means the weapon isn't listed, and callers then leave its defaults alone.
const WeaponSettings* WeaponList::Find(WeaponNameList name) const {
    for (const WeaponSettings& s : weapons)
        if (s.name == name) return &s;
    return nullptr;
}

// Reads the weapons and then the pools, and hands back a list only when both are sound. The first
// bad field throws, so a caller never sees a half-read list.
WeaponList ReadWeaponList(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    WeaponList list;
    const Engine::JsonReader weapons = root.Child("weapons");
    if (weapons.Size() > MaxWeapons)
        weapons.Fail("weapons", "lists more than " + std::to_string(MaxWeapons) + " weapons");
    for (size_t i = 0; i < weapons.Size(); ++i) {
        WeaponSettings s = ReadWeapon(weapons.At(i));
        // Checked before the entry is added, or it would find itself. Each name is held once, so
        // Find has a single answer. The search is linear, which the limit on the list's length
        // keeps short.
        if (list.Find(s.name))
            weapons.At(i).Fail(weapons.At(i).Path() + ".name", "is listed twice");
        list.weapons.push_back(std::move(s));
    }
    const Engine::JsonReader ammo = root.Child("ammo");
    if (ammo.Size() > MaxAmmoPools)
        ammo.Fail("ammo", "lists more than " + std::to_string(MaxAmmoPools) + " pools");
    for (size_t i = 0; i < ammo.Size(); ++i) {
        const Engine::JsonReader item = ammo.At(i);
        AmmoSettings a;
        a.type = ReadEnum(item, "type", AmmoTypes::None);
        if (a.type == AmmoTypes::None) item.Fail(item.Path() + ".type", "is missing");
        // The fallback of 0 lies below the lowest id of 1, so an entry without an id fails the
        // range check. The stack on the next line falls back to 1, inside its range, and may be
        // left out.
        a.id = Bounded(item, "id", 0, 1, 1000000);
        a.stack = Bounded(item, "stack", 1, 1, 10000);
        a.stamina = item.Get<bool>("stamina", false);
        // Either match is enough to refuse the entry: after a pool with id 5, another pool with id
        // 5 fails even if its ammunition type differs, and so does a second pool of the same type
        // under a new id.
        for (const AmmoSettings& other : list.ammo)
            if (other.type == a.type || other.id == a.id)
                item.Fail(item.Path(), "repeats the type or the id of another pool");
        list.ammo.push_back(a);
    }
    return list;
}

// Checks the size on disk before parsing, so an oversized file is never read into memory. A file
// of exactly the limit still loads.
WeaponList LoadWeaponList(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size can't be read, as for a file that doesn't exist, this test is passed over and
    // the loading below is left to report the problem.
    if (!error && size > MaxWeaponsFileSize)
        throw Engine::DataError(path + ": field '(root)' is larger than " +
                                std::to_string(MaxWeaponsFileSize) + " bytes");
    return ReadWeaponList(Engine::Json::LoadFile(path), path);
}

// The list is made on the first call and kept until the program ends, so later edits to the file
// aren't picked up and pointers from Find stay good.
const WeaponList& GameWeaponList() {
    static const WeaponList list = [] {
        const std::string path = DataFile(WeaponsFile);
        // Only DataError is turned into an empty list. Another exception would pass through, and
        // the static, still not initialised, would be tried again on the next call.
        try {
            return LoadWeaponList(path);
        } catch (const Engine::DataError& e) {
            // Refused whole: every weapon keeps its built-in values.
            Engine::Debug::LogError(e.what());
            // The empty list reaches further than the weapons: AddAmmo walks the same list and
            // makes no pools from it.
            return WeaponList{};
        }
    }();
    return list;
}

// Copies the shared fields first, then those that the component's real class has. The kind in the
// settings decides nothing here but the ammunition type; the class was already chosen by the
// caller, so a setting that the class has no field for is dropped.
void ApplyWeaponSettings(const WeaponSettings& s, Weapon& weapon) {
    weapon.WeaponNameInList = s.name;
    weapon.Name = std::string(Game::GlobalComponent::EnumName(s.name));
    weapon.Type = s.type;
    // A hand weapon gets None whatever ammunition its entry names, so it is never tied to a pool.
    weapon.AmmoType = s.kind == WeaponKind::Melee ? AmmoTypes::None : s.ammo;
    weapon.Damage = s.damage;
    weapon.AttackDelay = s.delay;
    weapon.AttackDistance = s.reach;
    weapon.WeaponDamageType = s.damageType;
    weapon.DefenceIgnorence = s.defenceIgnorence;
    // Without a name the clip is set to null outright, which also clears a sound the component may
    // have had as its default.
    weapon.SoundAttack = s.attackSound.empty() ? nullptr : Content::Audio::SynthClip(s.attackSound);
    weapon.SoundHit = s.hitSound.empty() ? nullptr : Content::Audio::SynthClip(s.hitSound);
    if (auto* melee = dynamic_cast<Game::Weapons::MeleeWeapon*>(&weapon)) {
        melee->MeleeType = s.meleeType;
        return;
    }
    // The cast also covers a weapon that is neither melee nor ranged: it keeps the shared fields
    // set above and nothing more.
    auto* gun = dynamic_cast<RangedWeapon*>(&weapon);
    if (!gun) return;
    gun->RangedWeaponType = s.rangedType;
    gun->ShotgunBulletsCount = s.pellets;
    gun->AmmoCartridgeCapacity = s.magazine;
    gun->RechargeDelay = s.reload;
    gun->ScatterAngle = s.scatter;
    gun->TracerType = s.tracer;
    gun->ShotSfx = s.shotEffect;
    gun->FireKickPower = s.kick;
    gun->BigGun = s.bigGun;
    gun->EnergyCost = s.energyCost;
    // One reload sound for all guns; the data file has no field for it.
    gun->RechargeSound = Content::Audio::SynthClip("Reload");
    if (auto* energy = dynamic_cast<Game::Weapons::EnergyAmmoRangedWeapon*>(gun))
        energy->EnergyPerShot = s.energyPerShot;
    if (auto* minigun = dynamic_cast<Game::Weapons::MinigunRangedWeapon*>(gun)) {
        minigun->RotateToShooting = s.rotateToShooting;
        minigun->CrankingCounter = s.crankingCounter;
    }
}

// Registration, the stands, the fists and TakeWeapon all form the name here, so the lookups keep
// matching what was registered if the pattern changes.
std::string WeaponTemplateName(WeaponNameList name) {
    return "Weapon" + std::string(Game::GlobalComponent::EnumName(name));
}

namespace {

// ---------------------------------------------------------------------------------------------
// Models and pictures

// One box of a model, in the weapon's space: x right, y up, z along the barrel; the grip at the
// origin.
struct Part {
    // The position is the box's centre and the size its full extent, so it reaches half the size
    // to each side. The bat's club, at z 0.5 and 0.6 long, runs from 0.2 to 0.8.
    Vector3 at, size;
    Color color;
};

// The table below fills this by position in braces, so inserting or swapping fields shifts the
// values of its rows. The kind picks the component class in BuildWeapon.
struct WeaponLook {
    WeaponNameList name;
    WeaponKind kind;
    std::vector<Part> parts;
    // [Units: metres] where the shots leave, in the weapon's space.
    Vector3 muzzle;
    // The parts from this index on spin (a minigun's barrels).
    size_t spinningFrom = 0;
    // The picture of a weapon that has no model of its own (the fists).
    std::vector<Part> picture = {};
};

constexpr Color Steel{0.18f, 0.19f, 0.21f, 1.0f};
constexpr Color Wood{0.45f, 0.28f, 0.14f, 1.0f};
constexpr Color Olive{0.28f, 0.33f, 0.2f, 1.0f};
constexpr Color Glow{0.25f, 0.85f, 1.0f, 1.0f};
constexpr Color Violet{0.75f, 0.35f, 1.0f, 1.0f};
constexpr Color Skin{0.72f, 0.52f, 0.38f, 1.0f};
constexpr Color Crease{0.5f, 0.33f, 0.22f, 1.0f};
constexpr Color Sleeve{0.12f, 0.25f, 0.6f, 1.0f};
constexpr Color Blade{0.62f, 0.65f, 0.7f, 1.0f};

// The registered builders and LookOf refer straight to the elements of this table, so it must stay
// unchanged once made. A weapon needs a row here to get a template, even if the data file lists
// it.
const std::vector<WeaponLook>& Looks() {
    static const std::vector<WeaponLook> looks = {
        {WeaponNameList::Fists,
         WeaponKind::Melee,
         {},
         {},
         0,
         {{{0, 0.0f, -0.08f}, {0.08f, 0.07f, 0.08f}, Sleeve},
          {{0, 0.0f, 0.03f}, {0.09f, 0.09f, 0.11f}, Skin},
          {{0, 0.022f, 0.075f}, {0.09f, 0.005f, 0.02f}, Crease},
          {{0, 0.0f, 0.075f}, {0.09f, 0.005f, 0.02f}, Crease},
          {{0, -0.022f, 0.075f}, {0.09f, 0.005f, 0.02f}, Crease},
          {{0, -0.035f, 0.02f}, {0.03f, 0.025f, 0.07f}, Skin}}},
        // Held at the grip, the blade or the club along +z.
        {WeaponNameList::Bat,
         WeaponKind::Melee,
         {{{0, 0, 0.08f}, {0.035f, 0.035f, 0.24f}, Color{0.3f, 0.18f, 0.09f, 1.0f}},
          {{0, 0, 0.5f}, {0.07f, 0.07f, 0.6f}, Wood}},
         {}},
        {WeaponNameList::Knife,
         WeaponKind::Melee,
         {{{0, 0, 0.03f}, {0.03f, 0.035f, 0.12f}, Steel},
          {{0, 0, 0.09f}, {0.05f, 0.06f, 0.01f}, Steel},
          {{0, 0.005f, 0.2f}, {0.012f, 0.04f, 0.22f}, Blade}},
         {}},
        {WeaponNameList::Glock,
         WeaponKind::Ranged,
         {{{0, 0.02f, 0.08f}, {0.04f, 0.05f, 0.2f}, Steel},
          {{0, -0.05f, 0.0f}, {0.035f, 0.1f, 0.05f}, Steel}},
         {0, 0.02f, 0.19f}},
        {WeaponNameList::Shotgun,
         WeaponKind::Ranged,
         {{{0, 0.02f, 0.3f}, {0.05f, 0.05f, 0.75f}, Steel},
          {{0, -0.01f, -0.12f}, {0.06f, 0.09f, 0.3f}, Wood},
          {{0, -0.02f, 0.35f}, {0.05f, 0.04f, 0.25f}, Wood}},
         {0, 0.02f, 0.68f}},
        {WeaponNameList::Ak74,
         WeaponKind::Ranged,
         {{{0, 0.02f, 0.25f}, {0.05f, 0.07f, 0.6f}, Steel},
          {{0, -0.01f, -0.15f}, {0.05f, 0.09f, 0.25f}, Wood},
          {{0, -0.09f, 0.12f}, {0.04f, 0.14f, 0.06f}, Steel}},
         {0, 0.03f, 0.56f}},
        {WeaponNameList::Minigun,
         WeaponKind::Minigun,
         {{{0, 0.0f, 0.1f}, {0.16f, 0.16f, 0.4f}, Olive},
          {{0, 0.0f, 0.55f}, {0.07f, 0.07f, 0.6f}, Steel},
          {{0.05f, 0.0f, 0.55f}, {0.03f, 0.03f, 0.6f}, Steel},
          {{-0.05f, 0.0f, 0.55f}, {0.03f, 0.03f, 0.6f}, Steel},
          {{0, 0.05f, 0.55f}, {0.03f, 0.03f, 0.6f}, Steel},
          {{0, -0.05f, 0.55f}, {0.03f, 0.03f, 0.6f}, Steel}},
         {0, 0.0f, 0.87f},
         1},
        {WeaponNameList::RPG,
         WeaponKind::Projectile,
         {{{0, 0.08f, 0.2f}, {0.11f, 0.11f, 1.0f}, Olive},
          {{0, 0.08f, 0.75f}, {0.16f, 0.16f, 0.2f}, Olive}},
         {0, 0.08f, 0.86f}},
        {WeaponNameList::Launcher,
         WeaponKind::Projectile,
         {{{0, 0.05f, 0.25f}, {0.09f, 0.09f, 0.5f}, Olive},
          {{0, 0.0f, 0.02f}, {0.14f, 0.14f, 0.14f}, Steel},
          {{0, -0.07f, -0.1f}, {0.04f, 0.12f, 0.06f}, Wood}},
         {0, 0.05f, 0.5f}},
        {WeaponNameList::Blaster,
         WeaponKind::Energy,
         {{{0, 0.02f, 0.1f}, {0.06f, 0.07f, 0.24f}, Violet},
          {{0, 0.02f, 0.24f}, {0.03f, 0.03f, 0.06f}, Glow},
          {{0, -0.05f, 0.0f}, {0.04f, 0.1f, 0.05f}, Steel}},
         {0, 0.02f, 0.28f}},
        {WeaponNameList::Lasergun,
         WeaponKind::Ranged,
         {{{0, 0.02f, 0.25f}, {0.07f, 0.08f, 0.6f}, Color{0.85f, 0.87f, 0.9f, 1.0f}},
          {{0, 0.02f, 0.58f}, {0.04f, 0.04f, 0.08f}, Glow},
          {{0, -0.06f, 0.05f}, {0.04f, 0.12f, 0.06f}, Steel}},
         {0, 0.02f, 0.63f}},
    };
    return looks;
}

const WeaponLook* LookOf(WeaponNameList name) {
    for (const WeaponLook& look : Looks())
        if (look.name == name) return &look;
    return nullptr;
}

// The weapon seen from its left side, in the colours of its parts, fitted to the picture.
Engine::SpritePtr Picture(const WeaponLook& look) {
    constexpr int W = 128, H = 64;
    auto texture = std::make_shared<Engine::Texture2D>(W, H);
    // The fists have no parts, as the hands of the body serve as their model, so their button
    // picture comes from the separate list.
    const std::vector<Part>& parts = look.parts.empty() ? look.picture : look.parts;
    // The bounds start at the grip rather than at the first part, so the origin is always within
    // the picture. The starting 0.01 keeps both spans above zero, and the divisions below never
    // divide by zero.
    float minZ = 0, maxZ = 0.01f, minY = 0, maxY = 0.01f;
    for (const Part& p : parts) {
        minZ = std::min(minZ, p.at.z - 0.5f * p.size.z);
        maxZ = std::max(maxZ, p.at.z + 0.5f * p.size.z);
        minY = std::min(minY, p.at.y - 0.5f * p.size.y);
        maxY = std::max(maxY, p.at.y + 0.5f * p.size.y);
    }
    // One scale for both axes keeps the proportions, with a margin of at least 4 pixels a side.
    // The Glock spans 0.205 along z and 0.145 along y: 120 / 0.205 is about 585, 56 / 0.145 about
    // 386, so the height decides. The offsets then centre it, about 24 pixels in from the sides
    // and 4 from the top and bottom.
    const float scale = std::min((W - 8) / (maxZ - minZ), (H - 8) / (maxY - minY));
    const float offX = 0.5f * (W - scale * (maxZ - minZ)),
                offY = 0.5f * (H - scale * (maxY - minY));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Goes backwards from the pixel to the weapon's space, taking the middle of the pixel.
            // The barrel points towards higher x, and row 0 holds the lowest part of the weapon.
            const float z = minZ + (static_cast<float>(x) + 0.5f - offX) / scale;
            const float v = minY + (static_cast<float>(y) + 0.5f - offY) / scale;
            Color c{0, 0, 0, 0};
            // There is no break: where boxes overlap, the last one listed wins, whatever its
            // sideways position. That is how the creases show on top of the fist. Colours are
            // raised by 0.25 and capped at 1, so dark steel at 0.18 is drawn at 0.43.
            for (const Part& p : parts)
                if (std::abs(z - p.at.z) <= 0.5f * p.size.z &&
                    std::abs(v - p.at.y) <= 0.5f * p.size.y)
                    c = Color{std::min(1.0f, p.color.r + 0.25f), std::min(1.0f, p.color.g + 0.25f),
                              std::min(1.0f, p.color.b + 0.25f), 1.0f};
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return Engine::Sprite::Create(texture,
                                  {0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)});
}

// Each picture is drawn once and shared from then on. A null is remembered as well, so a weapon
// without a look or without boxes isn't searched for again.
Engine::SpritePtr PictureOf(WeaponNameList name) {
    static std::vector<std::pair<WeaponNameList, Engine::SpritePtr>> made;
    for (const auto& [n, sprite] : made)
        if (n == name) return sprite;
    const WeaponLook* look = LookOf(name);
    Engine::SpritePtr sprite =
        look && !(look->parts.empty() && look->picture.empty()) ? Picture(*look) : nullptr;
    made.emplace_back(name, sprite);
    return sprite;
}

// With no spinning object the whole model hangs on t, which is how the rack shows the minigun with
// still barrels. Otherwise the parts from spinningFrom on go under that object and turn with it.
void BuildParts(Transform& t, const WeaponLook& look, SceneObject* spinning) {
    for (size_t i = 0; i < look.parts.size(); ++i) {
        const Part& p = look.parts[i];
        const bool spins = spinning && i >= look.spinningFrom;
        Vector3 at = p.at;
        // The pivot is raised to the barrels' height, so that height is taken off again to leave
        // the part where the table puts it: with a pivot at 0.1, a part at 0.12 gets a local
        // height of 0.02. The pivot has no x or z offset, so these need no correction.
        if (spins) at.y -= spinning->GetTransform().LocalPosition().y;
        Block("Part", spins ? spinning->GetTransform() : t, Paint(p.color), at, p.size);
    }
}

// [Units: seconds] the hero's blows as his animator plays them at speed 1.
constexpr float PunchLength = 0.45f;
constexpr float SwingLength = 0.65f;

// A closed damage trigger on the shape's object.
Game::Weapons::MeleeDamageTrigger* DamageTrigger(Engine::Collider& shape) {
    // A trigger reports overlaps instead of pushing bodies aside. It starts disabled, so a weapon
    // merely carried past somebody doesn't count as a blow.
    shape.SetIsTrigger(true);
    shape.SetEnabled(false);
    return shape.GetSceneObject().AddComponent<Game::Weapons::MeleeDamageTrigger>();
}

// A hand weapon's one blow: swung down on the hero's swing, its trigger around the whole of it
// a little wider, so a blow that sweeps past a body between two steps still meets it.
void AddBlow(Game::Weapons::MeleeWeapon& weapon, const WeaponLook& look) {
    // The bounds start inside out so that the first part sets both. The look must have at least
    // one part, or the box would come out with a huge negative size; BuildWeapon calls this only
    // when there are parts.
    Vector3 low{1e9f}, high{-1e9f};
    for (const Part& p : look.parts) {
        low = glm::min(low, p.at - 0.5f * p.size);
        high = glm::max(high, p.at + 0.5f * p.size);
    }
    SceneObject* o = SceneObject::Create("DamageTrigger");
    o->GetTransform().SetParent(&weapon.GetTransform(), false);
    o->GetTransform().SetLocalPosition(0.5f * (low + high));
    auto* box = o->AddComponent<Engine::BoxCollider>();
    // The added size is split over both sides. The bat runs from z -0.04 to 0.8, so its box is
    // centred at 0.38 and is 0.84 + 0.1 = 0.94 long, while its 0.07 width becomes 0.19.
    box->SetSize(high - low + Vector3{0.12f, 0.12f, 0.1f});
    auto* trigger = DamageTrigger(*box);
    // Reads MeleeType, so the settings must have been applied before this runs. Hand weapons other
    // than a knife use the two-armed blow.
    const auto state = weapon.MeleeType == MeleeWeaponType::Knife
                           ? Game::Weapons::MeleeWeapon::MeleeAttackState::StabRight1
                           : Game::Weapons::MeleeWeapon::MeleeAttackState::DoubleArmHit1;
    // Replaces the list, so the weapon has exactly this one blow, whatever its class began with.
    weapon.MeleeAnimations = {{state, SwingLength, trigger}};
}

// What a launcher fires.
const char* ProjectileOf(WeaponNameList name) {
    return name == WeaponNameList::Launcher ? AreaGrenadeTemplate : RocketTemplate;
}

// The order matters: the component comes first, then its settings, since the blow depends on the
// melee type, and then the barrels' pivot, since the parts hang on it. The muzzle is made for guns
// alone.
void BuildWeapon(SceneObject& root, const WeaponLook& look) {
    Transform& t = root.GetTransform();
    Weapon* weapon = nullptr;
    switch (look.kind) {
        case WeaponKind::Melee:
            weapon = root.AddComponent<Game::Weapons::MeleeWeapon>();
            break;
        case WeaponKind::Minigun:
            weapon = root.AddComponent<Game::Weapons::MinigunRangedWeapon>();
            break;
        case WeaponKind::Energy:
            weapon = root.AddComponent<Game::Weapons::EnergyAmmoRangedWeapon>();
            break;
        case WeaponKind::Projectile: {
            auto* launcher = root.AddComponent<Game::Weapons::RangeWeaponProjectile>();
            // Looked up while the weapon is being built, so the rocket and grenade templates have
            // to be registered by then.
            launcher->Projectile = Engine::Template::Get(ProjectileOf(look.name));
            weapon = launcher;
            break;
        }
        default:
            weapon = root.AddComponent<RangedWeapon>();
            break;
    }
    // A weapon missing from the data file skips this and keeps the defaults of its component
    // class.
    if (const WeaponSettings* s = GameWeaponList().Find(look.name))
        ApplyWeaponSettings(*s, *weapon);
    // Set again outside the branch, because a weapon without settings would otherwise not carry
    // its own name.
    weapon->WeaponNameInList = look.name;
    weapon->image = PictureOf(look.name);
    SceneObject* spinning = nullptr;
    // Zero stands for no spinning parts, so the first part can never spin. The minigun has 1 here:
    // of its six parts, the olive body stays still and the five steel ones turn.
    if (look.spinningFrom > 0 && look.spinningFrom < look.parts.size()) {
        spinning = SceneObject::Create("Barrels");
        spinning->GetTransform().SetParent(&t, false);
        spinning->GetTransform().SetLocalPosition({0, look.parts[look.spinningFrom].at.y, 0});
    }
    BuildParts(t, look, spinning);
    // The fists have no parts, so they leave here without a blow; AddHeroWeapons adds their
    // triggers on the hero's hands. The cast holds because the same kind chose the component
    // above.
    if (look.kind == WeaponKind::Melee) {
        if (!look.parts.empty()) AddBlow(*static_cast<Game::Weapons::MeleeWeapon*>(weapon), look);
        return;
    }
    SceneObject* muzzle = SceneObject::Create(RangedWeapon::MuzzleName);
    muzzle->GetTransform().SetParent(&t, false);
    muzzle->GetTransform().SetLocalPosition(look.muzzle);
    // An unchecked cast: a new kind in the switch has to add a RangedWeapon or a class derived
    // from it, unless it returns earlier as the melee kind does.
    auto* gun = static_cast<RangedWeapon*>(weapon);
    gun->Muzzle = &muzzle->GetTransform();
    if (auto* minigun = dynamic_cast<Game::Weapons::MinigunRangedWeapon*>(gun); minigun && spinning)
        minigun->RotatedObject = spinning;
}

// ---------------------------------------------------------------------------------------------
// The rack and the range

// A target on the range: it tints when hit, falls when its health is gone and stands up again.
class RangeDummy : public HitEntity {
public:
    // [Units: seconds] lying down before it stands up again.
    static constexpr float StandUpDelay = 3.0f;
    Engine::Ref<Engine::Renderer> Body;
    Color Colour{0.85f, 0.75f, 0.45f, 1.0f};

    // The upright rotation is taken in world space. AddRange places the dummy under the turned
    // range before adding this component, so the range's turn is part of it and survives each
    // fall.
    void Awake() override {
        HitEntity::Awake();
        ExperienceForAKill = 0.0f;
        standing = GetTransform().Rotation();
    }
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction) override {
        HitEntity::OnHit(type, owner, damage, hitPos, hitVector, defenceReduction);
        // Each new hit starts the time afresh, so steady fire keeps the dummy red until 0.12
        // seconds after the last hit.
        flash = 0.12f;
        Paint(Color{1.0f, 0.25f, 0.2f, 1.0f});
    }
    void OnDie() override {
        HitEntity::OnDie();
        // Multiplied on the right, so the dummy tips about its own sideways axis whichever way the
        // range faces.
        GetTransform().SetRotation(standing * Engine::Quat::Euler(-80.0f, 0.0f, 0.0f));
        down = StandUpDelay;
    }
    void Update() override {
        const float dt = Engine::Time::DeltaTime();
        // The first test stops a timer that has run out from firing again, so the colour is put
        // back once per flash. With steps of 0.05 the 0.12 goes to 0.07, 0.02 and -0.03, and the
        // third update repaints. The fall's timer below works the same way.
        if (flash > 0.0f && (flash -= dt) <= 0.0f) Paint(Colour);
        if (down > 0.0f && (down -= dt) <= 0.0f) {
            GetTransform().SetRotation(standing);
            Initialization(true);
        }
    }

private:
    void Paint(const Color& c) {
        if (Engine::Renderer* body = Body.Get()) body->SharedMaterial()->SetColor(c);
    }
    Engine::Quaternion standing = Engine::Quat::Identity;
    // [Units: seconds] both count down the time left; zero or less means not running.
    float flash = 0.0f;
    float down = 0.0f;
};

// A stand of the rack: the hero who steps up to it takes its gun and one stack of its
// ammunition.
class GunRackStand : public Engine::Component {
public:
    // Set by AddRack right after the component is added. While it is None the stand has no weapon
    // of its own to offer.
    WeaponNameList Gun = WeaponNameList::None;

    // Runs on each entry, so stepping out and back in brings another stack even when the gun is
    // already held. The stack is also given when TakeWeapon then refuses, as it does while the
    // weapon set is locked.
    void OnTriggerEnter(Engine::Collider& other) override {
        // The body's own collider only: its sensors and limbs enter too.
        auto* hero =
            other.GetSceneObject().GetComponent<Game::Character::CharacterController::Player>();
        WeaponController* weapons = hero ? hero->GetWeaponController() : nullptr;
        if (!weapons) return;
        // The stack first, so the gun is drawn loaded.
        const SceneObject* prefab = Engine::Template::Get(WeaponTemplateName(Gun));
        // Reads the ammunition type from the template itself, so no weapon has to be made just to
        // ask.
        const Weapon* model = prefab ? prefab->GetComponent<Weapon>() : nullptr;
        if (!model) return;
        if (AmmoManager* ammo = AmmoManager::Instance()) ammo->AddAmmo(model->AmmoType);
        TakeWeapon(*weapons, Gun);
    }
};

// West to east: the hand weapons, then the guns, the pistol's stand the one nearest the start.
// The guns' stands keep their places whatever stands west of them.
constexpr WeaponNameList RackWeapons[] = {WeaponNameList::Bat,     WeaponNameList::Knife,
                                          WeaponNameList::Glock,   WeaponNameList::Shotgun,
                                          WeaponNameList::Ak74,    WeaponNameList::Minigun,
                                          WeaponNameList::RPG,     WeaponNameList::Launcher,
                                          WeaponNameList::Blaster, WeaponNameList::Lasergun};
// Must equal the number of hand weapons at the head of RackWeapons. AddRack uses it to centre the
// guns, so adding a hand weapon without raising it would shift them.
constexpr int RackHandWeapons = 2;

// The desktop's weapon keys: a number key takes the weapon of that slot (1 the fists), the mouse
// wheel and the pad's Start step to the next slot that holds one. A slot with nothing in it is
// passed over, as the choice panel's empty buttons are; nothing changes while paused or seated.
// The wheel turned up steps back.
class WeaponKeys : public Engine::Component {
public:
    // The checks run before any button is read, so a press made while they hold is dropped, not
    // saved for later. The slot keys act before the wheel, and a step then starts from the slot
    // just chosen.
    void Update() override {
        if (GameplayUtils::OnPause()) return;
        const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        if (interactions && interactions->inVehicle) return;
        // The wheel zooms the full map while it is open.
        if (::MiniMap::IsFullMapOpen()) return;
        WeaponController* weapons = Current();
        if (!weapons) return;
        for (int i = 0; i < static_cast<int>(std::size(SlotButtons)); ++i)
            if (Controls::GetButtonDown(SlotButtons[i])) Choose(*weapons, i);
        // The wheel and the button share one step per frame. If both come together, the wheel's
        // direction counts; the button alone leaves the wheel at zero and so steps forward.
        const float wheel = Controls::GetAxis(WheelAxis);
        if (wheel != 0.0f || Controls::GetButtonDown(NextButton))
            Step(*weapons, wheel > 0.0f ? -1 : 1);
    }

private:
    // The position in this array is the slot's index, so it follows the order in which
    // AddHeroWeapons adds the slots: fists, melee, additional, main, heavy.
    static constexpr const char* SlotButtons[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4",
                                                  "Weapon5"};
    static constexpr const char* WheelAxis = "Mouse ScrollWheel";
    static constexpr const char* NextButton = "NextWeapon";

    // The current body's, as the choice panel's buttons serve it.
    WeaponController* Current() const {
        // Asked anew each frame, so the keys follow the player when the body changes. Without a
        // current player, or one with a controller, the controller on this component's own object
        // serves.
        auto* players = Game::Character::CharacterController::PlayerManager::Instance();
        auto* player = players ? players->Player.Get() : nullptr;
        if (player && player->GetWeaponController()) return player->GetWeaponController();
        return GetComponent<WeaponController>();
    }
    // The laser eyes have a key of their own and no button on the choice panel.
    static bool Holds(const WeaponController& weapons, int slot) {
        // The range is tested first, since a key can ask for a slot that the current body's set
        // doesn't have.
        if (slot < 0 || slot >= static_cast<int>(weapons.WeaponSet.Slots.size())) return false;
        const WeaponController::WeaponSlot& s = weapons.WeaponSet.Slots[static_cast<size_t>(slot)];
        return s.WeaponInstance && s.WeaponSlotType != WeaponSlotTypes::FireEyes;
    }
    // The slot in hand: the one last chosen, or the fists' after a switch to them.
    static int InHand(const WeaponController& weapons) {
        // Empty slots are passed over before comparing, so having no current weapon can't be
        // mistaken for an empty slot. If nothing matches, the controller's own index is used.
        const auto& slots = weapons.WeaponSet.Slots;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].WeaponInstance && slots[i].WeaponInstance.Get() == weapons.CurrentWeapon())
                return static_cast<int>(i);
        return weapons.CurrentSlotIndex();
    }
    static void Choose(WeaponController& weapons, int slot) {
        // Pressing the key of the weapon already in hand does nothing, so it isn't drawn a second
        // time.
        if (Holds(weapons, slot) && InHand(weapons) != slot) weapons.ChooseSlot(slot);
    }
    // Tries every other slot once, in the given direction, and stops at the first that holds a
    // weapon. If none does, the weapon in hand stays. With no slots the loop doesn't run, so there
    // is no division by zero.
    static void Step(WeaponController& weapons, int direction) {
        const int count = static_cast<int>(weapons.WeaponSet.Slots.size());
        const int from = InHand(weapons);
        for (int n = 1; n < count; ++n) {
            // The remainder of a negative number is negative in C++, hence the added count. One
            // step back from slot 0 of 5 gives -1, then 4, the last slot.
            const int slot = ((from + direction * n) % count + count) % count;
            if (Holds(weapons, slot)) {
                weapons.ChooseSlot(slot);
                return;
            }
        }
    }
};

void AddRack() {
    Transform& rack = SceneObject::Create("GunRack")->GetTransform();
    rack.SetPosition(GunRackPosition);
    const int guns = static_cast<int>(std::size(RackWeapons)) - RackHandWeapons;
    for (int i = 0; i < static_cast<int>(std::size(RackWeapons)); ++i) {
        // The guns are centred on the rack and the hand weapons carry on to the west. With 8 guns
        // the first gun, at index 2, stands at -3.5 * 1.6 = -5.6 and the last at 5.6, while the
        // bat, at index 0, stands at -8.8.
        const float x = (i - RackHandWeapons - 0.5f * (guns - 1)) * 1.6f;
        SceneObject* stand = SceneObject::Create(WeaponTemplateName(RackWeapons[i]) + "Stand");
        stand->GetTransform().SetParent(&rack, false);
        stand->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        Block("Table", stand->GetTransform(), Paint({0.35f, 0.3f, 0.26f, 1.0f}), {0, 0.45f, 0.6f},
              {1.2f, 0.9f, 0.5f})
            ->AddComponent<Engine::BoxCollider>();
        // A model on the table, turned to lie across it.
        if (const WeaponLook* look = LookOf(RackWeapons[i])) {
            // Boxes only, without a weapon component, so the one on show can't be fired or used up
            // and stays on the table after a pickup.
            SceneObject* model = SceneObject::Create("Model");
            model->GetTransform().SetParent(&stand->GetTransform(), false);
            model->GetTransform().SetLocalPositionAndRotation({0, 1.0f, 0.6f},
                                                              Engine::Quat::Euler(0, 90.0f, 0));
            BuildParts(model->GetTransform(), *look, nullptr);
        }
        SceneObject* zone = SceneObject::Create("PickZone");
        zone->GetTransform().SetParent(&stand->GetTransform(), false);
        // The zone lies in front of the table: it runs from z -0.8 to 0.2, and the table begins at
        // 0.35. It is 1.2 wide with stands 1.6 apart, so neighbouring zones leave a gap of 0.4 and
        // one spot never gives two guns.
        zone->GetTransform().SetLocalPosition({0, 1.0f, -0.3f});
        auto* trigger = zone->AddComponent<Engine::BoxCollider>();
        trigger->SetSize({1.2f, 2.0f, 1.0f});
        trigger->SetIsTrigger(true);
        zone->AddComponent<GunRackStand>()->Gun = RackWeapons[i];
    }
}

void AddRange() {
    Transform& range = SceneObject::Create("DummyRange")->GetTransform();
    // Facing the rack.
    range.SetPositionAndRotation(GunRackPosition + Vector3{DummyRangeDistance, 0, 0},
                                 Engine::Quat::Euler(0.0f, -90.0f, 0.0f));
    const int character = Engine::LayerMask::NameToLayer("Character");
    for (int i = 0; i < 5; ++i) {
        SceneObject* dummy = SceneObject::Create("Dummy" + std::to_string(i + 1));
        // The layer is set on the dummy, its body and its head one by one; the post keeps the
        // layer it was made with.
        dummy->SetLayer(character);
        dummy->GetTransform().SetParent(&range, false);
        dummy->GetTransform().SetLocalPosition({(i - 2) * 1.2f, 0.0f, 0.0f});
        SceneObject* body = Block("Body", dummy->GetTransform(), Paint({0.85f, 0.75f, 0.45f, 1.0f}),
                                  {0, 1.0f, 0}, {0.6f, 1.4f, 0.35f});
        body->SetLayer(character);
        SceneObject* head = Block("Head", dummy->GetTransform(), Paint({0.9f, 0.85f, 0.6f, 1.0f}),
                                  {0, 1.95f, 0}, {0.35f, 0.35f, 0.35f});
        head->SetLayer(character);
        Block("Post", dummy->GetTransform(), Paint({0.3f, 0.3f, 0.3f, 1.0f}), {0, 0.15f, 0},
              {0.1f, 0.3f, 0.1f});
        // One capsule serves as the shape of the whole dummy. At 2.1 high and centred at 1.1 it
        // reaches from 0.05 to 2.15, just over the head's top at 2.125.
        auto* capsule = dummy->AddComponent<Engine::CapsuleCollider>();
        capsule->SetHeight(2.1f);
        capsule->SetRadius(0.35f);
        capsule->SetCenter({0, 1.1f, 0});
        auto* target = dummy->AddComponent<RangeDummy>();
        // Only the body's renderer is handed over, so a hit tints the body and leaves the head as
        // it is.
        target->Body = body->GetComponent<Engine::Renderer>();
        target->NpcShootVectorOffset = {0, 1.2f, 0};
        target->Health.Max = target->Health.Current = 100.0f;
    }
}

// The tracers: fast bright sparks along each shot.
Engine::ParticleEmitter* Tracer(Transform& parent, const char* name, const Color& color) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    auto* e = o->AddComponent<Engine::ParticleEmitter>();
    // Off by itself, so nothing streams from it while no shot is fired. The equal minimum and
    // maximum below make all sparks of a tracer alike, and their velocity runs along +z, the axis
    // of the barrels.
    e->Emitting = false;
    e->ParticleColor = color;
    e->MinSize = e->MaxSize = 0.09f;
    e->MinEnergy = e->MaxEnergy = 0.35f;
    e->LocalVelocity = {0.0f, 0.0f, 90.0f};
    e->MaxParticles = 256;
    return e;
}

Game::Character::CharacterController::GunSFX* ShotEffect(Transform& parent, const char* name,
                                                         const Color& color) {
    // The emitter sits on a child and the GunSFX on the parent, which is added last, when the
    // child is already in place. As with the tracers, the emitter doesn't run by itself.
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform().SetParent(&parent, false);
    SceneObject* sparks = SceneObject::Create("Sparks");
    sparks->GetTransform().SetParent(&o->GetTransform(), false);
    auto* e = sparks->AddComponent<Engine::ParticleEmitter>();
    e->Emitting = false;
    e->ParticleColor = color;
    e->MinEmission = 5;
    e->MaxEmission = 8;
    e->MinSize = 0.05f;
    e->MaxSize = 0.12f;
    e->MinEnergy = 0.05f;
    e->MaxEnergy = 0.12f;
    e->LocalVelocity = {0, 0, 4.0f};
    e->RndVelocity = {1.5f, 1.5f, 1.5f};
    e->MaxParticles = 64;
    return o->AddComponent<Game::Character::CharacterController::GunSFX>();
}

void AddEffects() {
    Transform& effects = SceneObject::Create("WeaponEffects")->GetTransform();
    auto* tracers = effects.GetSceneObject().AddComponent<Game::Weapons::TraceSFX>();
    tracers->GunTracer = Tracer(effects, "GunTracer", {1.0f, 0.9f, 0.55f, 1.0f});
    tracers->BlasterTracer = Tracer(effects, "BlasterTracer", {0.85f, 0.4f, 1.0f, 1.0f});
    tracers->LaserTracer = Tracer(effects, "LaserTracer", {0.3f, 0.9f, 1.0f, 1.0f});

    // A manager that already exists is reused, so the flash light and the shot effects are hung on
    // the one that Instance gives to the rest of the game.
    Game::Weapons::WeaponManager* manager = Game::Weapons::WeaponManager::Instance();
    if (!manager)
        manager =
            SceneObject::Create("WeaponManager")->AddComponent<Game::Weapons::WeaponManager>();
    Transform& home = manager->GetTransform();
    SceneObject* flash = SceneObject::Create("MuzzleFlash");
    flash->GetTransform().SetParent(&home, false);
    auto* light = flash->AddComponent<Engine::Light>();
    light->LightColor = {1.0f, 0.8f, 0.45f, 1.0f};
    light->Range = 6.0f;
    // The light is dark at rest, so the flash isn't seen until something raises its intensity.
    light->Intensity = 0.0f;
    manager->FlashLight = light;
    manager->GunShotSfx = ShotEffect(home, "GunShotSfx", {1.0f, 0.8f, 0.4f, 1.0f});
    manager->LaserShotSfx = ShotEffect(home, "LaserShotSfx", {0.85f, 0.4f, 1.0f, 1.0f});
    manager->AlternativeLaserShotSfx =
        ShotEffect(home, "AlternativeLaserShotSfx", {0.3f, 0.9f, 1.0f, 1.0f});
}

void AddAmmo() {
    SceneObject* o = SceneObject::Create("AmmoManager");
    // Kept inactive while it is filled, so the manager and its pools wake only at the end, with
    // their ids, types and containers set. Activated sooner, the manager would start without its
    // pools.
    o->SetActive(false);
    o->AddComponent<AmmoManager>();
    for (const AmmoSettings& a : GameWeaponList().ammo) {
        SceneObject* pool =
            SceneObject::Create(std::string(Game::GlobalComponent::EnumName(a.type)));
        pool->GetTransform().SetParent(&o->GetTransform(), false);
        auto* item = pool->AddComponent<Game::Items::GameItemAmmo>();
        item->ID = a.id;
        item->AmmoType = a.type;
        item->ShopVariables.PerStackAmount = a.stack;
        // A pool marked as stamina gets the energy container, the others the plain one. The
        // pointer has the base type in both cases, hence the cast below to reach IsPlayer.
        JointAmmoContainer* container = a.stamina ? pool->AddComponent<EnergyAmmoContainer>()
                                                  : pool->AddComponent<JointAmmoContainer>();
        if (auto* energy = dynamic_cast<EnergyAmmoContainer*>(container)) energy->IsPlayer = true;
        container->GameItemAmmo = item;
    }
    o->SetActive(true);
}

// The weapon button serves the hero on foot and in the air. In a vehicle its corner belongs to
// the ride's own controls (the pedals, the stick, the guns' fire buttons), so it steps aside.
class HiddenInVehicles : public Engine::Component {
public:
    Engine::CanvasGroup* Group = nullptr;

    // Runs after the frame's updates, so getting in or out during them shows in the same frame.
    // Without an interactions manager the hero counts as on foot.
    void LateUpdate() override {
        if (!Group) return;
        const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
        const bool shown = !(interactions && interactions->inVehicle);
        // Hidden through the group and not by deactivating the object: this component sits on that
        // same object and would stop running, so it could never show the button again. An
        // invisible button must also let touches through to the ride's controls, hence the two
        // flags.
        Group->Alpha = shown ? 1.0f : 0.0f;
        Group->Interactable = shown;
        Group->BlocksRaycasts = shown;
    }
};

// The weapon button of the HUD: the picture of the gun in hand over its ammunition count; a
// press opens the weapon choice.
void AddWeaponButton(WeaponController& weapons, Transform& canvas) {
    Engine::Button* button =
        MakeButton("WeaponButton", canvas, Place::At({1, 0}, {-380.0f, 120.0f}, {240.0f, 150.0f}),
                   "", ButtonKind::Secondary);
    auto* picture = Node("WeaponImage", button->GetTransform(), Place::Fill({18, 44, 18, 12}))
                        ->AddComponent<Engine::Image>();
    // The picture and the text lie over the button, so they ignore touches and leave the press to
    // it.
    picture->RaycastTarget = false;
    picture->PreserveAspect = true;
    Engine::Text* ammo =
        Label("AmmoText", button->GetTransform(), Place::At({0.5f, 0}, {0, 24.0f}, {220.0f, 40.0f}),
              "", Metrics::SmallSize, Palette::Text);
    ammo->RaycastTarget = false;
    ammo->Alignment = Engine::TextAnchor::MiddleCenter;
    weapons.WeaponImage = picture;
    weapons.AmmoText = ammo;
    // The right side of an assignment is evaluated first, so the canvas group is on the button
    // before the component that drives it is added.
    button->GetSceneObject().AddComponent<HiddenInVehicles>()->Group =
        button->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    // The manager and its panel are looked up at each press, so the panel may be made after this
    // button. If one of them is missing, the press does nothing.
    OnClick(*button, *button, [] {
        if (auto* manager = Game::Weapons::WeaponManager::Instance())
            if (SceneObject* panel = manager->chooseWeaponPanel.Get())
                if (auto* choice = panel->GetComponent<ChooseWeaponPanel>()) choice->OpenPanel();
    });
}
}  // namespace

// The builder keeps a reference to its row in Looks(), which holds because that table is a static
// that lasts as long as the program.
void RegisterWeaponTemplates() {
    for (const WeaponLook& look : Looks())
        Engine::Template::Register(WeaponTemplateName(look.name),
                                   [&look](SceneObject& root) { BuildWeapon(root, look); });
}

// Expects a weapon set without slots, as it adds its own at the end and then takes slot 0 for the
// fists. The fists' template must already be registered, since it is dereferenced without a check.
void AddHeroWeapons(SceneObject& hero, WeaponController& weapons) {
    // The guns hang at the right hand's height in front of the body, along the hero's view.
    SceneObject* hold = SceneObject::Create("WeaponHold");
    hold->GetTransform().SetParent(&hero.GetTransform(), false);
    hold->GetTransform().SetLocalPosition({0.25f, 1.25f, 0.35f});
    // The order fixes the slot indices: 0 is the fists' and the number keys count on the rest. A
    // new type belongs at the end, or the keys would point to other slots.
    constexpr WeaponSlotTypes types[] = {WeaponSlotTypes::None, WeaponSlotTypes::Melee,
                                         WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
                                         WeaponSlotTypes::Heavy};
    // A hand weapon is held in the right hand, so it follows the swing; pointing forward and a
    // little down while the arm hangs.
    Transform* rightHand = hero.GetTransform().FindDeep("hand.R");
    SceneObject* grip = SceneObject::Create("MeleeHold");
    // A body without that bone still gets its hand weapons, held at the guns' place instead; they
    // just don't follow the swing.
    grip->GetTransform().SetParent(rightHand ? rightHand : &hold->GetTransform(), false);
    grip->GetTransform().SetLocalRotation(Engine::Quat::Euler(30.0f, 0.0f, 0.0f));
    for (WeaponSlotTypes type : types) {
        WeaponController::WeaponSlot slot;
        slot.WeaponSlotType = type;
        slot.Placeholder = type == WeaponSlotTypes::Melee ? grip : hold;
        weapons.WeaponSet.Slots.push_back(slot);
    }
    // The fists belong to the body: they never go back to a pool.
    SceneObject* fists = Engine::Instantiate(
        *Engine::Template::Get(WeaponTemplateName(WeaponNameList::Fists)), &hold->GetTransform());
    fists->SetName("Fists");
    fists->SetActive(false);
    auto* hands = fists->GetComponent<Game::Weapons::MeleeWeapon>();
    weapons.WeaponSet.Slots[0].WeaponInstance = hands;
    // The jab lands the left fist, the cross the right one: each opens the trigger on its hand.
    constexpr std::pair<const char*, MeleeAttackState> blows[] = {
        {"hand.L", MeleeAttackState::PunchLeft1}, {"hand.R", MeleeAttackState::PunchRight1}};
    for (const auto& [bone, state] : blows) {
        // A body lacking one of the bones loses only that hand's blow, and the other still works.
        Transform* hand = hero.GetTransform().FindDeep(bone);
        if (!hand) continue;
        SceneObject* o = SceneObject::Create("FistTrigger");
        // The trigger takes the hero's own layer, so it collides by the same layer rules as the
        // body it belongs to.
        o->SetLayer(hero.Layer());
        o->GetTransform().SetParent(hand, false);
        auto* sphere = o->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(0.15f);
        hands->MeleeAnimations.push_back({state, PunchLength, DamageTrigger(*sphere)});
        o->SetActive(false);
    }
}

// Puts the weapon in the slot meant for its type, in place of what was there, and draws it. It
// returns false, with nothing changed, when the template is unknown or has no weapon, the set is
// locked, or no slot fits.
bool TakeWeapon(WeaponController& weapons, WeaponNameList name) {
    SceneObject* prefab = Engine::Template::Get(WeaponTemplateName(name));
    const Weapon* model = prefab ? prefab->GetComponent<Weapon>() : nullptr;
    if (!model || weapons.WeaponSet.Locked) return false;
    const WeaponSlotTypes type = WeaponController::GetTargetSlot(model);
    int index = weapons.WeaponSet.FirstSlotOfType(type);
    // A universal slot is only the second choice, used when the set has no slot of the weapon's
    // own type.
    if (index < 0) index = weapons.WeaponSet.FirstSlotOfType(WeaponSlotTypes::Universal);
    if (index < 0) return false;
    // If the slot in hand is about to be refilled, the hero goes to his fists first, so the old
    // weapon is put away before its slot changes.
    if (index == weapons.CurrentSlotIndex()) weapons.ActivateFists();
    // The template goes in before the slot is refreshed, and the slot is chosen last, so what is
    // drawn is the new weapon and not the one it replaces.
    weapons.WeaponSet.Slots[static_cast<size_t>(index)].WeaponPrefab = prefab;
    weapons.UpdateWeaponSlotPlaceholder(index);
    weapons.ChooseSlot(index);
    return true;
}

void AddWeapons(Engine::Scene& scene) {
    // The scene is still being built: its objects are found through its roots.
    auto find = [&scene](std::string_view root, std::string_view path) -> SceneObject* {
        // A root of the right name that lacks the path doesn't end the search; a later root of the
        // same name may still have it. Null comes back only when no root fits.
        for (SceneObject* r : scene.GetRootGameObjects()) {
            if (r->Name() != root) continue;
            if (path.empty()) return r;
            if (Transform* t = r->GetTransform().Find(path)) return &t->GetSceneObject();
        }
        return nullptr;
    };
    AddAmmo();
    AddEffects();
    AddRack();
    AddRange();
    SceneObject* hero = find("Hero", "");
    SceneObject* canvas = find("UI", "Canvas/Game");
    WeaponController* weapons = hero ? hero->GetComponent<WeaponController>() : nullptr;
    // The button needs both the canvas and the hero's controller, while the keys need only the
    // hero, as they look for the current player's controller while running.
    if (weapons && canvas) AddWeaponButton(*weapons, canvas->GetTransform());
    if (hero) hero->AddComponent<WeaponKeys>();
}

}  // namespace Content::Scenes
