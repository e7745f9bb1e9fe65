// The weapons city NPCs fight with: the cases a fighting NPC's model carries, tuned for NPC hands
// by their data file, and the state behaviours of the NPC animator that release its shots and
// blows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/economy/WeaponNameList.h"

namespace Content::Scenes {

// A pistol with two cartridges in reserve, and a bat.
inline constexpr const char* NpcGunCaseTemplate = "NpcGunCase";
// The boss's: a bat, then the guns it draws as its health falls: a pistol, a shotgun, a rifle.
inline constexpr const char* NpcBossCaseTemplate = "NpcBossCase";
// A bat alone.
inline constexpr const char* NpcBatCaseTemplate = "NpcBatCase";
// The robot's: a bat, for a blow when its smash would not do.
inline constexpr const char* NpcRobotCaseTemplate = "NpcRobotCase";
// The blast of the robot's smash at its feet.
inline constexpr const char* NpcRobotSmashTemplate = "NpcRobotSmash";

inline constexpr const char* NpcWeaponsFile = "npc_weapons.json";
// [Units: bytes] an NPC weapons' file past this is refused unread.
inline constexpr size_t MaxNpcWeaponsFileSize = 64 * 1024;

// One weapon of a case as an NPC carries it. What is not given stays as the weapon's own tuning
// (the hero's, from the weapons' file).
struct NpcCarriedWeapon {
    WeaponNameList weapon = WeaponNameList::None;
    // [Units: shots] [Limits: 0..10000] a gun's reserve.
    int reserve = 0;
    // [Limits: 0.001..10000] per hit; per pellet of a shotgun.
    std::optional<float> damage;
    // [Units: seconds] [Limits: 0.05..10] between two attacks.
    std::optional<float> delay;
    // [Units: metres] [Limits: 1..200] from which an NPC fires this gun.
    std::optional<float> fireDistance;
};

struct NpcWeaponCase {
    std::string name;
    std::vector<NpcCarriedWeapon> weapons;
};

// The robot's smash: a blast in front of it that spares the robot.
struct NpcSmashSettings {
    // [Units: damage] [Limits: 0..1000] at the centre.
    float damage = 12.0f;
    // [Units: metres] [Limits: 0.5..20]
    float range = 3.5f;
    // [Units: newton seconds] [Limits: 0..100000] at the centre.
    float force = 300.0f;
};

struct NpcWeaponList {
    std::vector<NpcWeaponCase> cases;
    NpcSmashSettings robotSmash;
    // The case of the name, or null.
    const NpcWeaponCase* Find(const std::string& name) const;
};

// The whole list or a DataError naming the source and the field.
NpcWeaponList ReadNpcWeaponList(const Engine::JsonValue& json, const std::string& source);
// The game's list, read once: the shipped copy when the content's is refused, else no cases (the
// NPCs then fight bare-handed in their combat behaviour).
const NpcWeaponList& GameNpcWeaponList();

void RegisterNpcWeaponTemplates();
// Before the NPC animator's file is read: it names them.
void RegisterNpcStateBehaviours();

}  // namespace Content::Scenes
