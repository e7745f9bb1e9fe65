// What the city's NPCs add to the game scene: pooled pedestrians of several looks with their
// quiet walkers, sidewalk walkers and combat controllers, each falling into a ragdoll of its own
// clothes that gets up again or stays as a corpse, the coins the dead leave, a few pedestrians
// standing about the plaza who greet the hero, pedestrians walking the sidewalks, and the gang
// of the prop yard with its boss.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {
class SceneObject;
}

namespace Game::Enemy {
class HumanoidStatusNPC;
}

namespace Content::Scenes {

inline constexpr int PedestrianLookCount = 4;
// [Units: seconds] a corpse lies before it goes back to the pool.
inline constexpr float PedestrianCorpseTime = 10.0f;
// The coins a dead NPC leaves.
inline constexpr const char* CoinTemplate = "Coin";
// The NPCs' pooled controllers.
inline constexpr const char* NpcSimpleControllerTemplate = "NpcSimpleController";
inline constexpr const char* NpcPedestrianControllerTemplate = "NpcPedestrianController";
inline constexpr const char* NpcSmartControllerTemplate = "NpcSmartController";
inline constexpr const char* NpcAnimatorFile = "npc_animator.json";
// How many pedestrians walk the sidewalks once their graph is loaded.
inline constexpr int SidewalkPedestrianCount = 8;

// The gang of the prop yard: four in red who stand guard and fight whoever comes near, and their
// boss in white behind them.
inline constexpr int GangSize = 4;
inline constexpr const char* GangMemberTemplate = "GangMember";
inline constexpr const char* GangBossTemplate = "GangBoss";
inline constexpr const char* GangRagdollTemplate = "GangRagdoll";
inline constexpr const char* GangBossRagdollTemplate = "GangBossRagdoll";
inline constexpr const char* GangControllerTemplate = "NpcGangController";
inline constexpr const char* GangBossControllerTemplate = "NpcGangBossController";
// [Units: metres] how near someone comes before the gang, and its boss, notice him.
inline constexpr float GangSight = 8.0f;
inline constexpr float GangBossSight = 10.0f;
// [Units: metres] from the boss's spot (the robot's), beyond which the hero is away and the
// gang's missing (the robot) come back to their spots.
inline constexpr float GuardReturnDistance = 40.0f;
// [Units: seconds] after one of them was killed before its spot may place another.
inline constexpr float GuardRespawnTime = 60.0f;
// Where each of the gang stands, and the boss behind them.
Engine::Vector3 GangPosition(int member);
Engine::Vector3 GangBossPosition();

// A steel robot of the gang that stands guard on its own, away from the yard, and smashes the
// ground about whoever comes near (8 m).
inline constexpr const char* RobotTemplate = "GangRobot";
inline constexpr const char* RobotRagdollTemplate = "GangRobotRagdoll";
inline constexpr const char* RobotControllerTemplate = "NpcRobotController";
inline constexpr Engine::Vector3 RobotPosition{0.0f, 0.0f, -75.0f};
// That robot's body, fighter and health built on a template's root.
void BuildRobotNpc(Engine::SceneObject& root);

// The police car's officer in navy, who gets out to fight and notices within his sight only those
// hostile to the police.
inline constexpr const char* PoliceOfficerTemplate = "PoliceOfficer";
inline constexpr const char* PoliceOfficerRagdollTemplate = "PoliceOfficerRagdoll";
inline constexpr const char* PoliceControllerTemplate = "NpcPoliceController";
// [Units: metres]
inline constexpr float PoliceSight = 10.0f;

// The pedestrian template and its ragdoll's, by look (wrapping around the looks).
std::string PedestrianTemplate(int look);
std::string PedestrianRagdollTemplate(int look);

void RegisterNpcTemplates();
// A pedestrian of the look, taken from the pool at the place and heading (degrees about up),
// walking the sidewalk graph (or standing, without one near).
Game::Enemy::HumanoidStatusNPC* SpawnPedestrian(int look, const Engine::Vector3& at, float heading);
// The same, standing where it is put until something happens.
Game::Enemy::HumanoidStatusNPC* SpawnStandingPedestrian(int look, const Engine::Vector3& at,
                                                        float heading);
// Every walker takes a copy of the one walking controller, whose pool holds a hundred copies by
// default; the quality levels keep walkers to ten. Gives the pool room for this many walkers
// (for runs that set the population far above the game's levels).
void MakeRoomForWalkers(int walkers);
// Adds them as build steps of the game scene.
void AddNpcs();

}  // namespace Content::Scenes
