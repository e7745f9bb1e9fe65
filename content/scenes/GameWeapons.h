// What the weapons add to the game scene: their tuning from the weapons' data file, their
// templates and pictures, the hero's weapon slots and fists, the ammunition pools, the tracers
// and muzzle effects, the HUD's weapon button with its ammunition text, the desktop's weapon
// keys, and a rack of hand weapons and guns beside the start with a range of dummies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "game/character/damage/DamageType.h"
#include "game/character/movement/AttackState.h"
#include "game/combat/TraceSFX.h"
#include "game/combat/WeaponTypes.h"
#include "game/economy/WeaponNameList.h"

namespace Game::Weapons {
class Weapon;
class WeaponController;
}  // namespace Game::Weapons

namespace Content::Scenes {

inline constexpr const char* WeaponsFile = "weapons.json";
// [Units: bytes] a weapons' file past this is refused unread.
inline constexpr size_t MaxWeaponsFileSize = 256 * 1024;

// How a weapon is built: which class it is of.
enum class WeaponKind : int { Melee, Ranged, Minigun, Energy, Projectile };

// One weapon's tuning; the defaults are the built-ins a weapon keeps when the file is refused.
struct WeaponSettings {
    WeaponNameList name = WeaponNameList::None;
    WeaponKind kind = WeaponKind::Ranged;
    Game::Weapons::WeaponTypes type = Game::Weapons::WeaponTypes::Pistol;
    Game::Weapons::RangedWeaponType rangedType = Game::Weapons::RangedWeaponType::Pistol;
    Game::Weapons::AmmoTypes ammo = Game::Weapons::AmmoTypes::None;
    Game::Character::CharacterController::MeleeWeaponType meleeType =
        Game::Character::CharacterController::MeleeWeaponType::Hand;
    Game::Character::CharacterController::DamageType damageType =
        Game::Character::CharacterController::DamageType::Bullet;
    // [Limits: 0 < value <= 10000]
    float damage = 10.0f;
    // [Units: seconds] [Limits: 0.01..10] between two attacks.
    float delay = 0.5f;
    // [Units: metres] [Limits: 0..2000] 0: a melee weapon's 1, a gun's far clip distance.
    float reach = 0.0f;
    // [Units: degrees] [Limits: 0..45] half-angle of the scatter cone.
    float scatter = 0.0f;
    // [Units: pellets] [Limits: 0..32] of a shotgun's shot.
    int pellets = 8;
    // [Units: shots] [Limits: 1..1000] the cartridge.
    int magazine = 10;
    // [Units: seconds] [Limits: 0..10]
    float reload = 1.0f;
    Game::Weapons::TraceSFX::TracerType tracer = Game::Weapons::TraceSFX::TracerType::None;
    Game::Weapons::ShotSFXType shotEffect = Game::Weapons::ShotSFXType::Gun;
    // [Units: degrees] [Limits: 0..30] the camera kick of the hero's shot.
    float kick = 0.0f;
    // [Limits: 0..1]
    float defenceIgnorence = 0.0f;
    // Names of the synthesised clips; empty: silent.
    std::string attackSound, hitSound;
    bool bigGun = false;
    // [Units: stamina per shot] [Limits: 0..100] an energy gun's, and a gun's on stamina.
    float energyPerShot = 1.0f;
    float energyCost = 0.0f;
    // [Units: degrees per step, and per step per second] [Limits: 0..1000] a minigun's spin.
    float rotateToShooting = 10.0f;
    float crankingCounter = 1.0f;
};

// One ammunition pool: its shop item and stack.
struct AmmoSettings {
    Game::Weapons::AmmoTypes type = Game::Weapons::AmmoTypes::None;
    // [Limits: 1..1000000] the shop item's ID, which keys the stored count.
    int id = 0;
    // [Units: shots] [Limits: 1..10000] of one purchase or pick-up.
    int stack = 1;
    // The hero's stamina is the pool's count.
    bool stamina = false;
};

struct WeaponList {
    std::vector<WeaponSettings> weapons;
    std::vector<AmmoSettings> ammo;

    // The entry of the weapon, or null.
    const WeaponSettings* Find(WeaponNameList name) const;
};

// The whole list or a DataError naming the source and the field.
WeaponList ReadWeaponList(const Engine::JsonValue& json, const std::string& source);
WeaponList LoadWeaponList(const std::string& path);
// The game's list, read once; empty (every weapon on its built-ins) when refused.
const WeaponList& GameWeaponList();
// The weapon takes the settings' values its class has.
void ApplyWeaponSettings(const WeaponSettings& settings, Game::Weapons::Weapon& weapon);
// The template of a weapon: "Weapon" followed by its name.
std::string WeaponTemplateName(WeaponNameList name);

void RegisterWeaponTemplates();
// The hero's slots (fists, melee, side arm, main, heavy) at his right hand, fists in hand: a
// trigger on each hand for the jab and the cross.
void AddHeroWeapons(Engine::SceneObject& hero, Game::Weapons::WeaponController& weapons);
// The weapon of the template into the slot its type goes to, then into the hero's hands.
bool TakeWeapon(Game::Weapons::WeaponController& weapons, WeaponNameList name);
// Everything above but the hero's own slots; the HUD's weapon button goes on the game canvas.
void AddWeapons(Engine::Scene& scene);

// Where the gun rack stands: on the street south of the start, clear of the port, the quay, the
// barrels and the parked vehicles, its stands in a row along +x.
inline constexpr Engine::Vector3 GunRackPosition{-36.0f, 0.0f, -53.0f};
// The dummies of the range stand across the street this far east of the rack, short of the kerb.
inline constexpr float DummyRangeDistance = 16.0f;

}  // namespace Content::Scenes
