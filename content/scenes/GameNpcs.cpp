#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameNpcWeapons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <memory>

#include "content/Content.h"
#include "content/audio/SynthClips.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/GameBodies.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/character/player/PlayerManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/stash/ObjectRespawner.h"
#include "game/core/world/SectorManager.h"
#include "game/economy/PickUp.h"
#include "game/economy/PickUpManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/BossHumanoidController.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/NPCSensor.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/npc/SimpleHumanoidController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidCollisionTrigger.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "game/npc/weapons/SmartHumanoidWeaponController.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"
#include "game/traffic/TrafficManager.h"

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

struct Look {
    const char* name;
    Color clothes;
};

// Shirts of the city's passers-by, apart from the dummy's orange overalls.
constexpr std::array<Look, PedestrianLookCount> Looks{{
    {"Teal", {0.10f, 0.55f, 0.55f, 1.0f}},
    {"Plum", {0.50f, 0.22f, 0.55f, 1.0f}},
    {"Olive", {0.45f, 0.50f, 0.18f, 1.0f}},
    {"Slate", {0.30f, 0.35f, 0.45f, 1.0f}},
}};

const Look& LookOf(int look) {
    const int n = static_cast<int>(Looks.size());
    return Looks[static_cast<size_t>(((look % n) + n) % n)];
}

using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;

// The NPC animator: standing and the quiet walk by "Walk", the combat moves by "Forward".
std::shared_ptr<const Engine::AnimatorController> NpcAnimator() {
    static std::shared_ptr<const Engine::AnimatorController> controller = [] {
        // The file names the humanoid clips and the state behaviours.
        Engine::HumanoidClips::RegisterAll();
        RegisterNpcStateBehaviours();
        try {
            return std::shared_ptr<const Engine::AnimatorController>(
                Engine::AnimatorController::LoadFile(DataFile(NpcAnimatorFile)));
        } catch (const std::exception& e) {
            // The pedestrians still stand and fall, in the plain locomotion of the humanoids.
            Engine::Debug::LogError(e.what());
            return Engine::HumanoidClips::LocomotionController();
        }
    }();
    return controller;
}

// The trigger ahead of a walker at chest height: other bodies, walls and cars stop it, the
// ground does not.
void AddObstacleSensor(SceneObject& root, Game::Enemy::SimpleHumanoidController& walker) {
    SceneObject* o = SceneObject::Create("ObstacleSensor");
    o->SetLayer(Engine::LayerMask::NameToLayer("CollisionSensor"));
    o->GetTransform().SetParent(&root.GetTransform(), false);
    o->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.75f});
    auto* sphere = o->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.25f);
    walker.ObstacleSensor = o->AddComponent<Game::Enemy::DummyNPCSensor>();
}

void BuildSimpleController(SceneObject& root) {
    AddObstacleSensor(root, *root.AddComponent<Game::Enemy::SimpleHumanoidController>());
}

void BuildPedestrianController(SceneObject& root) {
    AddObstacleSensor(root, *root.AddComponent<Game::Enemy::PedestrianHumanoidController>());
}

void BuildSmartController(SceneObject& root) {
    auto* driver = root.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
    driver->GroundLayerMask = WalkableLayers();
    static const auto zero = Engine::PhysicMaterial::Create("ZeroFriction", 0.0f, 0.0f, 0.0f);
    static const auto high = Engine::PhysicMaterial::Create("HighFriction", 1.0f, 1.0f, 0.0f);
    driver->ZeroFrictionMaterial = zero;
    driver->HighFrictionMaterial = high;
    root.AddComponent<Game::Enemy::SmartHumanoidController>()->AnimationController = driver;
}

template <typename T>
Engine::Ref<Game::Enemy::BaseControllerNPC> ControllerOf(const char* name) {
    return Engine::Template::Get(name)->GetComponent<T>();
}

// ---- the gang of the prop yard and the voices of the street

// The gang's red jackets and their boss's white suit.
constexpr Color GangClothes{0.62f, 0.08f, 0.10f, 1.0f};
constexpr Color BossClothes{0.92f, 0.92f, 0.88f, 1.0f};
constexpr Color RobotSteel{0.45f, 0.50f, 0.56f, 1.0f};
constexpr Color PoliceClothes{0.10f, 0.14f, 0.36f, 1.0f};
constexpr const char* RobotTag = "Robot";
// [Units: degrees] about up: they watch the way in from the port.
constexpr float GangHeading = 180.0f;

// A voice on the body's own object, so the hero's sensor finds it through the body's capsule.
void AddVoice(SceneObject& root, std::vector<Game::Enemy::TalkingObject::Phrase> phrases) {
    auto* source = root.AddComponent<Engine::AudioSource>();
    source->PlayOnAwake = false;
    source->SpatialBlend = 1.0f;
    auto* voice = root.AddComponent<Game::Enemy::TalkingObject>();
    voice->Phrases = std::move(phrases);
    root.GetComponent<Game::Enemy::BaseNPC>()->NPCPhrases = voice;
}

Game::Enemy::TalkingObject::Phrase Say(Game::Enemy::TalkingObject::PhraseType type,
                                       const char* clip, float chance) {
    return {type, {Content::Audio::SynthClip(clip)}, chance};
}

// A city NPC's body in its clothes: the humanoid parts and animator, walking by the animation's
// own motion, and its NPC component linked to them.
Game::Enemy::BaseNPC* AddNpcBody(SceneObject& root, const Color& clothes, bool robot = false) {
    AddHumanoidParts(root, clothes, NpcAnimator());
    auto* animator = root.GetComponent<Engine::Animator>();
    animator->ApplyRootMotion = true;
    // A robot's body answers its smash animation.
    Game::Enemy::BaseNPC* npc = robot ? root.AddComponent<Game::Enemy::HumanoidNPC>()
                                      : root.AddComponent<Game::Enemy::BaseNPC>();
    npc->SpecificNpcLinks = root.AddComponent<Game::Enemy::SpecificNPCLinks>();
    npc->RootModel = &root.GetTransform().Find("Model")->GetSceneObject();
    npc->NPCAnimator = animator;
    npc->NPCRigidbody = root.GetComponent<Engine::Rigidbody>();
    return npc;
}

// The NPC's hit entity: its capsule is what hits it; it starts at full health and falls into the
// named ragdoll, whose corpse lies a while.
Game::Enemy::HumanoidStatusNPC* AddNpcStatus(SceneObject& root, Game::Enemy::BaseNPC& npc,
                                             Game::Character::CharacterController::Faction faction,
                                             float health, float experience,
                                             const std::string& ragdoll) {
    auto* status = root.AddComponent<Game::Enemy::HumanoidStatusNPC>();
    status->MainCollider = root.GetComponent<Engine::CapsuleCollider>();
    status->Faction = faction;
    status->Health.Max = health;
    // Authored full: a seated driver's hit box, and so the driver who gets out, start from it.
    status->Health.Current = health;
    status->ExperienceForAKill = experience;
    status->Ragdoll = Engine::Template::Get(ragdoll);
    status->RagdollWakeUper = Engine::Template::Get(RagdollWakeUperTemplate);
    status->RagdollDestroyTime = PedestrianCorpseTime;
    npc.StatusNpc = status;
    return status;
}

// A fighter's hit entity: as any NPC's, and it shoots from its chest.
void AddFighterStatus(SceneObject& root, Game::Enemy::BaseNPC& npc,
                      Game::Character::CharacterController::Faction faction, float health,
                      float experience, const char* ragdoll) {
    AddNpcStatus(root, npc, faction, health, experience, ragdoll)->NpcShootVectorOffset = {
        0.0f, 1.3f, 0.0f};
}

void BuildPedestrian(SceneObject& root, int look) {
    Game::Enemy::BaseNPC* npc = AddNpcBody(root, LookOf(look).clothes);
    npc->QuietControllerType = ControllerType::Pedestrian;
    npc->Controllers = {
        {ControllerType::Simple,
         ControllerOf<Game::Enemy::SimpleHumanoidController>(NpcSimpleControllerTemplate)},
        {ControllerType::Pedestrian,
         ControllerOf<Game::Enemy::PedestrianHumanoidController>(NpcPedestrianControllerTemplate)},
        {ControllerType::Smart,
         ControllerOf<Game::Enemy::SmartHumanoidController>(NpcSmartControllerTemplate)}};
    auto* status = AddNpcStatus(root, *npc, Game::Character::CharacterController::Faction::Civilian,
                                60.0f, 20.0f, PedestrianRagdollTemplate(look));
    static const auto zero = Engine::PhysicMaterial::Create("ZeroFriction", 0.0f, 0.0f, 0.0f);
    status->MainCollider->SetSharedMaterial(zero);
    using Type = Game::Enemy::TalkingObject::PhraseType;
    AddVoice(root, {Say(Type::Greeting, "Greeting", 0.8f), Say(Type::Alarm, "Shout", 0.4f),
                    Say(Type::RunOut, "Scream", 0.7f)});
}

void BuildCoin(SceneObject& root) {
    auto* coin = root.AddComponent<Game::PickUps::MoneyPickup>();
    SceneObject* face = SceneObject::Create("Face");
    face->GetTransform().SetParent(&root.GetTransform(), false);
    face->GetTransform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    face->GetTransform().SetLocalRotation(Engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    face->GetTransform().SetLocalScale({0.35f, 0.04f, 0.35f});
    AddShape(*face, Engine::PrimitiveType::Cylinder, Paint({0.98f, 0.80f, 0.15f, 1.0f}));
    coin->RotateCenter = face;
}

void AddPickUps() {
    // The scene's own pick-up service, unless another part of the scene brought one.
    if (SceneObject::Find("PickUpManager")) return;
    SceneObject* o = SceneObject::Create("PickUpManager");
    o->SetActive(false);
    auto* manager = o->AddComponent<PickUpManager>();
    manager->Pickups.emplace_back(
        Engine::Template::Get(CoinTemplate)->GetComponent<Game::PickUps::PickUp>());
    o->SetActive(true);
}

// Room in the pools for the figures of these templates taken at once, with whatever each takes
// for itself (its controllers and its weapons): a pool that runs dry queues a refill that then
// grows it, a copy at a time, in the middle of play.
void MakeRoomForNpcs(const std::vector<SceneObject*>& templates) {
    std::vector<SceneObject*> takes;
    for (SceneObject* o : templates) {
        const auto* npc = o ? o->GetComponent<Game::Enemy::BaseNPC>() : nullptr;
        if (!npc) continue;
        takes.push_back(o);
        for (const auto& link : npc->Controllers)
            if (auto* controller = link.Controller.Get())
                takes.push_back(&controller->GetSceneObject());
        if (const auto* links = npc->SpecificNpcLinks.Get())
            if (auto* weapons = links->UsingWeapons.Get())
                takes.push_back(&weapons->GetSceneObject());
    }
    PoolManager::Instance().MakeRoomForEach(takes);
}

void MakeRoomForPedestrians(int looks) {
    std::vector<SceneObject*> templates;
    for (int look = 0; look < looks; ++look)
        templates.push_back(Engine::Template::Get(PedestrianTemplate(look)));
    MakeRoomForNpcs(templates);
}

// Takes the plaza's standing pedestrians from the pool once the pool has woken.
class PedestrianSpots : public Engine::Component {
public:
    struct Spot {
        Vector3 at;
        // [Units: degrees] about up.
        float heading = 0.0f;
    };
    std::vector<Spot> Spots;

    void Start() override {
        MakeRoomForPedestrians(static_cast<int>(Spots.size()));
        for (size_t i = 0; i < Spots.size(); ++i)
            SpawnStandingPedestrian(static_cast<int>(i), Spots[i].at, Spots[i].heading);
    }
};

// Puts pedestrians on the sidewalks once the traffic manager has loaded their graph.
class SidewalkPedestrians : public Engine::Component {
public:
    int Count = SidewalkPedestrianCount;

    void Update() override {
        Game::Traffic::TrafficManager* traffic = Traffic();
        if (!traffic || !traffic->Awaked()) return;
        SetEnabled(false);
        std::vector<Game::Traffic::RoadPoint*> near;
        // Only where the sectors are active: elsewhere they would go straight back to the pool.
        for (Game::Traffic::RoadPoint* p : traffic->SidewalkPoints())
            if (!p->RoadLinks.empty() && p->RoadLinks.front().Link && Active(p->Point))
                near.push_back(p);
        if (near.empty()) return;
        MakeRoomForPedestrians(Count);
        for (int i = 0; i < Count; ++i) {
            Game::Traffic::RoadPoint* from = near[static_cast<size_t>(i) % near.size()];
            Game::Traffic::RoadPoint* to = from->RoadLinks.front().Link;
            const int line = 1 + i % std::max(1, from->LineCount);
            Vector3 start{0.0f}, end{0.0f};
            traffic->CalcTargetSidewalkPoint(*from, *to, line, start, end);
            // Spread along their lines, so they do not start in a crowd.
            const float f = 0.15f + 0.7f * static_cast<float>(i / near.size() + 1) /
                                        static_cast<float>(Count / near.size() + 2);
            const Vector3 at = start + (end - start) * f;
            if (!Active(at)) continue;
            const Vector3 d = end - start;
            Game::Enemy::HumanoidStatusNPC* npc =
                SpawnPedestrian(i, at, std::atan2(d.x, d.z) * Engine::Mathf::Rad2Deg);
            Game::Enemy::BaseNPC* root = npc ? npc->BaseNPC.Get() : nullptr;
            // As the traffic manager sets a spawned pedestrian on its way.
            if (auto* walker = root ? dynamic_cast<Game::Enemy::PedestrianHumanoidController*>(
                                          root->CurrentController())
                                    : nullptr)
                walker->InitPedestrianPath(from, to, line);
        }
    }

private:
    static bool Active(const Vector3& at) {
        try {
            return SectorManager::Instance().IsInActiveSector(at);
        } catch (const std::exception&) {
            return true;
        }
    }
    static Game::Traffic::TrafficManager* Traffic() {
        try {
            return &Game::Traffic::TrafficManager::Instance();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
};

void AddPlazaPedestrians() {
    // Passers-by standing about the dummy's plaza.
    auto* spots = SceneObject::Create("Pedestrians")->AddComponent<PedestrianSpots>();
    spots->Spots = {{PlazaPasserBy, 200.0f},
                    {{PlazaX - 6.5f, 0.0f, PlazaZ + 4.0f}, 160.0f},
                    {{PlazaX + 4.5f, 0.0f, PlazaZ - 2.0f}, 240.0f}};
    SceneObject::Create("SidewalkPedestrians")->AddComponent<SidewalkPedestrians>();
}

Game::Enemy::HumanoidStatusNPC* Spawn(int look, const Vector3& at, float heading,
                                      ControllerType quiet) {
    SceneObject* prefab = Engine::Template::Get(PedestrianTemplate(look));
    if (!prefab) return nullptr;
    SceneObject* o = PoolManager::Instance().GetFromPool(*prefab, at, Engine::Quat::Identity);
    if (!o) return nullptr;
    // Turned and given its quiet controller where it stands: a pooled copy keeps what its last
    // use set.
    o->GetTransform().SetRotation(Engine::Quat::Euler(0.0f, heading, 0.0f));
    if (auto* body = o->GetComponent<Engine::Rigidbody>())
        body->SetRotation(o->GetTransform().Rotation());
    auto* npc = o->GetComponent<Game::Enemy::BaseNPC>();
    if (npc && npc->QuietControllerType != quiet) {
        npc->QuietControllerType = quiet;
        npc->ChangeController(quiet);
    }
    return o->GetComponent<Game::Enemy::HumanoidStatusNPC>();
}

// A small trigger at chest height beside a fighter that tells it what blocks its way.
void AddObstacleTrigger(SceneObject& root, Game::Enemy::SmartHumanoidController& fighter,
                        Game::Enemy::SmartHumanoidCollisionTrigger::HumanoidSensorType type,
                        const Vector3& at) {
    SceneObject* o = SceneObject::Create("ObstacleTrigger");
    o->SetLayer(Engine::LayerMask::NameToLayer("CollisionSensor"));
    o->GetTransform().SetParent(&root.GetTransform(), false);
    o->GetTransform().SetLocalPosition(at);
    auto* sphere = o->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
    auto* trigger = o->AddComponent<Game::Enemy::SmartHumanoidCollisionTrigger>();
    trigger->SensorType = type;
    trigger->HumanoidController = &fighter;
}

enum class Guard { Member, Boss, Robot, Police };

// The combat controller of the yard's gang, of the robot and of the police: it notices anyone
// but a friend who comes within its sight (the police only those hostile to the law), finds its
// way on the city's walking mesh and steps round what stands in it. The robot's smashes the
// ground where a punch would not reach.
void BuildFighterController(SceneObject& root, Guard guard) {
    const bool boss = guard == Guard::Boss;
    auto* driver = root.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
    driver->GroundLayerMask = WalkableLayers();
    static const auto zero = Engine::PhysicMaterial::Create("ZeroFriction", 0.0f, 0.0f, 0.0f);
    static const auto high = Engine::PhysicMaterial::Create("HighFriction", 1.0f, 1.0f, 0.0f);
    driver->ZeroFrictionMaterial = zero;
    driver->HighFrictionMaterial = high;
    if (guard == Guard::Robot) {
        root.SetTag(RobotTag);
        driver->SmashPrefab = Engine::Template::Get(NpcRobotSmashTemplate);
    }
    auto* agent = root.AddComponent<Engine::NavMeshAgent>();
    agent->Radius = 0.3f;
    Game::Enemy::SmartHumanoidController* fighter =
        boss ? root.AddComponent<Game::Enemy::BossHumanoidController>()
             : root.AddComponent<Game::Enemy::SmartHumanoidController>();
    fighter->AnimationController = driver;
    fighter->PathAgent = agent;
    auto* weapons = root.AddComponent<Game::Enemy::SmartHumanoidWeaponController>();
    auto* weaponAudio = root.AddComponent<Engine::AudioSource>();
    weaponAudio->PlayOnAwake = false;
    weaponAudio->SpatialBlend = 1.0f;
    weapons->WeaponAudio = weaponAudio;
    fighter->WeaponController = weapons;
    // The yard is their turf: whoever is not one of them is fought.
    fighter->IsFCKingManiac = guard != Guard::Police;
    SceneObject* sight = SceneObject::Create("Sight");
    sight->SetLayer(Engine::LayerMask::NameToLayer("CollisionSensor"));
    sight->GetTransform().SetParent(&root.GetTransform(), false);
    auto* sphere = sight->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(boss ? GangBossSight : (guard == Guard::Police ? PoliceSight : GangSight));
    sight->AddComponent<Game::Enemy::NPCSensor>()->SmartNpcController = fighter;
    using Side = Game::Enemy::SmartHumanoidCollisionTrigger::HumanoidSensorType;
    AddObstacleTrigger(root, *fighter, Side::Front, {0.0f, 1.0f, 0.75f});
    AddObstacleTrigger(root, *fighter, Side::Right, {0.75f, 1.0f, 0.2f});
    AddObstacleTrigger(root, *fighter, Side::Left, {-0.75f, 1.0f, 0.2f});
}

// Arms a fighter: how it fights, the weapons it carries, and its controllers: standing, the
// fighting one of the template named, and the walker's when it calms down into one.
void ArmFighter(Game::Enemy::BaseNPC& npc, Game::Enemy::ActionType action, const char* weapons,
                const char* fighting, ControllerType quiet) {
    npc.SpecificNpcLinks->SmartActionType = action;
    npc.SpecificNpcLinks->UsingWeapons =
        Engine::Template::Get(weapons)->GetComponent<Game::Enemy::WeaponForSmartHumanoidNPC>();
    npc.QuietControllerType = quiet;
    npc.Controllers = {
        {ControllerType::Simple,
         ControllerOf<Game::Enemy::SimpleHumanoidController>(NpcSimpleControllerTemplate)},
        {ControllerType::Smart, ControllerOf<Game::Enemy::SmartHumanoidController>(fighting)}};
    if (quiet == ControllerType::Pedestrian)
        npc.Controllers.push_back(
            {ControllerType::Pedestrian, ControllerOf<Game::Enemy::PedestrianHumanoidController>(
                                             NpcPedestrianControllerTemplate)});
}

void BuildGangMember(SceneObject& root, bool boss) {
    Game::Enemy::BaseNPC* npc = AddNpcBody(root, boss ? BossClothes : GangClothes);
    // The gang fights until badly hurt, then runs; the boss never runs. They stand guard in their
    // combat behaviour from the start; after a fight that alarmed them their spawn point has them
    // calm down into the quiet walker.
    ArmFighter(*npc, boss ? Game::Enemy::ActionType::Agressive : Game::Enemy::ActionType::Neutral,
               boss ? NpcBossCaseTemplate : NpcGunCaseTemplate,
               boss ? GangBossControllerTemplate : GangControllerTemplate, ControllerType::Smart);
    AddFighterStatus(root, *npc, Game::Character::CharacterController::Faction::Gang,
                     boss ? 300.0f : 80.0f, boss ? 200.0f : 50.0f,
                     boss ? GangBossRagdollTemplate : GangRagdollTemplate);
    using Type = Game::Enemy::TalkingObject::PhraseType;
    AddVoice(root, {Say(Type::Alarm, "Shout", 0.8f), Say(Type::Attack, "Shout", 0.3f),
                    Say(Type::RunOut, "Scream", 1.0f)});
}

// A police officer: the police car's driver, who gets out to fight whoever the car chased. He
// holds his ground (no running), and once calm again walks the sidewalks.
void BuildPoliceOfficer(SceneObject& root) {
    Game::Enemy::BaseNPC* npc = AddNpcBody(root, PoliceClothes);
    ArmFighter(*npc, Game::Enemy::ActionType::Agressive, NpcGunCaseTemplate,
               PoliceControllerTemplate, ControllerType::Pedestrian);
    AddFighterStatus(root, *npc, Game::Character::CharacterController::Faction::Police, 100.0f,
                     50.0f, PoliceOfficerRagdollTemplate);
    using Type = Game::Enemy::TalkingObject::PhraseType;
    AddVoice(root, {Say(Type::Alarm, "Shout", 0.8f), Say(Type::Attack, "Shout", 0.3f)});
}

// A steel robot that stands guard on its own and smashes whoever comes near.
void BuildRobot(SceneObject& root) {
    root.SetTag(RobotTag);
    Game::Enemy::BaseNPC* npc = AddNpcBody(root, RobotSteel, true);
    ArmFighter(*npc, Game::Enemy::ActionType::Agressive, NpcRobotCaseTemplate,
               RobotControllerTemplate, ControllerType::Smart);
    AddFighterStatus(root, *npc, Game::Character::CharacterController::Faction::Gang, 200.0f,
                     150.0f, RobotRagdollTemplate);
}

// Keeps guards at their spots (the yard's gang, the robot): the spawn points place them once the
// pool has woken, and again, while the hero is away from the centre, each that went: one killed
// after its spawn point's wait, one the hero's death cleared away, or one no longer on guard at
// its spot, at once.
class GuardSpots : public Engine::Component {
public:
    std::vector<Engine::Ref<ObjectRespawner>> Spawns;
    Vector3 Centre{0.0f};

    void Start() override {
        std::vector<SceneObject*> templates;
        for (const Engine::Ref<ObjectRespawner>& spawn : Spawns)
            if (spawn) templates.push_back(spawn->ObjectPrefab.Get());
        MakeRoomForNpcs(templates);
        for (const Engine::Ref<ObjectRespawner>& spawn : Spawns)
            if (spawn) SwitchOn(*spawn.Get());
    }
    void FixedUpdate() override {
        timer -= Engine::Time::FixedDeltaTime();
        if (timer > 0.0f) return;
        timer = CheckPeriod;
        if (!HeroAway()) return;
        for (const Engine::Ref<ObjectRespawner>& spawn : Spawns) {
            if (!spawn) continue;
            // One that ran, chased someone off or calmed down elsewhere goes, and its spot
            // places it again on guard.
            if (SceneObject* o = spawn->ControlledObject(); o && !OnGuard(*o, *spawn.Get()))
                PoolManager::Instance().ReturnToPool(o);
            if (!spawn->ControlledObject()) SwitchOn(*spawn.Get());
        }
    }

private:
    // [Units: seconds] between two looks at the spawn points.
    static constexpr float CheckPeriod = 1.0f;
    // [Units: metres] within which one of the gang stands at its spot.
    static constexpr float GuardSpotRadius = 2.0f;

    bool HeroAway() const {
        auto* players = Game::Character::CharacterController::PlayerManager::Instance();
        const auto* hero = players ? players->Player.Get() : nullptr;
        // Not while he lies dead: his death is still clearing the spots.
        if (!hero || hero->Dead) return false;
        Vector3 d = hero->GetTransform().Position() - Centre;
        d.y = 0.0f;
        return Engine::Vec3::SqrMagnitude(d) > GuardReturnDistance * GuardReturnDistance;
    }
    // In its combat behaviour, calm, at its spot.
    static bool OnGuard(const SceneObject& o, const ObjectRespawner& spawn) {
        const auto* npc = o.GetComponent<Game::Enemy::BaseNPC>();
        const auto* fighter = npc ? dynamic_cast<const Game::Enemy::SmartHumanoidController*>(
                                        npc->CurrentController())
                                  : nullptr;
        if (!fighter || fighter->CurrentActionState() != Game::Enemy::ActionState::None)
            return false;
        Vector3 d = o.GetTransform().Position() - spawn.GetTransform().Position();
        d.y = 0.0f;
        return Engine::Vec3::SqrMagnitude(d) < GuardSpotRadius * GuardSpotRadius;
    }
    // A spawn point places its NPC as it is switched on.
    static void SwitchOn(ObjectRespawner& spawn) {
        spawn.GetSceneObject().SetActive(false);
        spawn.GetSceneObject().SetActive(true);
        // Turned as it stands guard: a pooled copy's body keeps the heading of its last use.
        if (SceneObject* o = spawn.ControlledObject())
            if (auto* body = o->GetComponent<Engine::Rigidbody>())
                body->SetRotation(spawn.GetTransform().Rotation());
    }

    float timer = CheckPeriod;
};

// A guard's spawn point stands switched off until its spots switch it on, after the pool has
// woken.
Engine::Ref<ObjectRespawner> AddGuardSpawn(const char* name, const Vector3& at) {
    SceneObject* o = SceneObject::Create(std::string(name) + "Spawn");
    o->SetActive(false);
    o->GetTransform().SetPositionAndRotation(at, Engine::Quat::Euler(0.0f, GangHeading, 0.0f));
    auto* spawn = o->AddComponent<ObjectRespawner>();
    spawn->ObjectPrefab = Engine::Template::Get(name);
    spawn->ObjectType = RespawnedObjectType::Entity;
    spawn->SpawnGuardNpc = true;
    spawn->RespawnTime = GuardRespawnTime;
    return spawn;
}

void AddGang() {
    auto* yard = SceneObject::Create("Gang")->AddComponent<GuardSpots>();
    yard->Centre = GangBossPosition();
    for (int i = 0; i < GangSize; ++i)
        yard->Spawns.push_back(AddGuardSpawn(GangMemberTemplate, GangPosition(i)));
    yard->Spawns.push_back(AddGuardSpawn(GangBossTemplate, GangBossPosition()));
    auto* robot = SceneObject::Create("Robot")->AddComponent<GuardSpots>();
    robot->Centre = RobotPosition;
    robot->Spawns.push_back(AddGuardSpawn(RobotTemplate, RobotPosition));
}

}  // namespace

Vector3 GangPosition(int member) {
    // In a loose line on the open ground north of the yard's crates, clear of the pool.
    constexpr std::array<Vector3, GangSize> Spots{{{-37.0f, 0.0f, -13.0f},
                                                   {-34.0f, 0.0f, -12.0f},
                                                   {-31.0f, 0.0f, -13.0f},
                                                   {-35.0f, 0.0f, -10.0f}}};
    return Spots[static_cast<size_t>(((member % GangSize) + GangSize) % GangSize)];
}

Vector3 GangBossPosition() {
    return {-34.0f, 0.0f, -6.0f};
}

std::string PedestrianTemplate(int look) {
    return std::string("Pedestrian") + LookOf(look).name;
}

std::string PedestrianRagdollTemplate(int look) {
    return std::string("PedestrianRagdoll") + LookOf(look).name;
}

void RegisterNpcTemplates() {
    Engine::Template::Register(CoinTemplate, BuildCoin);
    Engine::Template::Register(NpcSimpleControllerTemplate, BuildSimpleController);
    Engine::Template::Register(NpcPedestrianControllerTemplate, BuildPedestrianController);
    Engine::Template::Register(NpcSmartControllerTemplate, BuildSmartController);
    Engine::Template::Register(GangControllerTemplate, [](SceneObject& root) {
        BuildFighterController(root, Guard::Member);
    });
    Engine::Template::Register(GangBossControllerTemplate, [](SceneObject& root) {
        BuildFighterController(root, Guard::Boss);
    });
    Engine::Template::Register(RobotControllerTemplate, [](SceneObject& root) {
        BuildFighterController(root, Guard::Robot);
    });
    Engine::Template::Register(PoliceControllerTemplate, [](SceneObject& root) {
        BuildFighterController(root, Guard::Police);
    });
    Engine::Template::Register(PoliceOfficerRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, PoliceClothes); });
    Engine::Template::Register(PoliceOfficerTemplate, BuildPoliceOfficer);
    Engine::Template::Register(RobotRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, RobotSteel); });
    Engine::Template::Register(RobotTemplate, BuildRobot);
    Engine::Template::Register(GangRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, GangClothes); });
    Engine::Template::Register(GangBossRagdollTemplate,
                               [](SceneObject& root) { BuildRagdoll(root, BossClothes); });
    Engine::Template::Register(GangMemberTemplate,
                               [](SceneObject& root) { BuildGangMember(root, false); });
    Engine::Template::Register(GangBossTemplate,
                               [](SceneObject& root) { BuildGangMember(root, true); });
    for (int look = 0; look < PedestrianLookCount; ++look) {
        Engine::Template::Register(PedestrianRagdollTemplate(look), [look](SceneObject& root) {
            BuildRagdoll(root, LookOf(look).clothes);
        });
        Engine::Template::Register(PedestrianTemplate(look),
                                   [look](SceneObject& root) { BuildPedestrian(root, look); });
    }
}

void BuildRobotNpc(SceneObject& root) {
    BuildRobot(root);
}

Game::Enemy::HumanoidStatusNPC* SpawnPedestrian(int look, const Vector3& at, float heading) {
    return Spawn(look, at, heading, ControllerType::Pedestrian);
}

Game::Enemy::HumanoidStatusNPC* SpawnStandingPedestrian(int look, const Vector3& at,
                                                        float heading) {
    return Spawn(look, at, heading, ControllerType::Simple);
}

void MakeRoomForWalkers(int walkers) {
    SceneObject* controller = Engine::Template::Get(NpcPedestrianControllerTemplate);
    if (!controller) return;
    PoolManager& pool = PoolManager::Instance();
    pool.InitPoolingPrefab(*controller, 2);
    PoolManager::PoolConfig* config = pool.GetConfig(*controller);
    // The fighters who calm down walk with one too.
    if (config) config->MaximumCount = std::max(config->MaximumCount, 2 * walkers);
}

void AddNpcs() {
    Engine::SceneManager::AddBuildStep(AddPickUps);
    Engine::SceneManager::AddBuildStep(AddPlazaPedestrians);
    Engine::SceneManager::AddBuildStep(AddGang);
}

}  // namespace Content::Scenes
