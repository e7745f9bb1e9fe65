// What the NPC tests build alike: the parameters a city NPC's animator carries, and a gang member
// put straight into its combat behaviour with a quiet walker to go back to.
#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/interactions/Transformer.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/weapons/WeaponForSmartHumanoidNPC.h"
#include "tests/game/character/BodyFixture.h"

namespace Testing {

// On one idle state: enough for the controllers, the body driver and the weapon use to write to
// without a full animator.
inline std::shared_ptr<Engine::AnimatorController> NpcParameters() {
    using Engine::AnimatorControllerParameterType;
    auto c = std::make_shared<Engine::AnimatorController>();
    for (const char* b : {"Walk", "OnGround", "Strafe", "IsMoving", "DoMelee", "DoSmash",
                          "RangedWeaponShoot", "RangedWeaponRecharge", "ForceGet", "DeadInCar"})
        c->AddParameter(b, AnimatorControllerParameterType::Bool);
    for (const char* f : {"Forward", "Turn", "StrafeDir", "ShootSpeed"})
        c->AddParameter(f, AnimatorControllerParameterType::Float);
    for (const char* i : {"Melee", "MeleeWeaponType", "RangedWeaponType", "VehicleType"})
        c->AddParameter(i, AnimatorControllerParameterType::Int);
    c->AddParameter("StartInCar", AnimatorControllerParameterType::Trigger);
    Engine::AnimatorControllerLayer layer;
    layer.stateMachine.states.push_back(Engine::AnimatorState{"Idle"});
    c->layers.push_back(layer);
    return c;
}

struct GangFighter {
    Engine::Vector3 at{0.0f};
    Game::Enemy::ActionType temper = Game::Enemy::ActionType::Agressive;
    // Templates of the quiet walker and of the combat controller.
    const char* quietController = "TestQuiet";
    const char* combatController = "TestFighter";
    Game::Enemy::WeaponForSmartHumanoidNPC* weapons = nullptr;
    // A humanoid body with a skeleton under "Model", for what hangs on its hands.
    bool humanoid = false;
    // A transformer robot.
    bool transformer = false;
};

// A gang member of 90 health in its combat behaviour, on the character layer.
inline Game::Enemy::HumanoidStatusNPC& SpawnGangFighter(const GangFighter& f) {
    using namespace Engine;
    using ControllerType = Game::Enemy::BaseNPC::NPCControllerType;
    SceneObject* o = SceneObject::Create("Gangster");
    o->SetActive(false);
    o->SetLayer(BodyLayers::Character);
    o->GetTransform().SetPosition(f.at);
    SceneObject* model = nullptr;
    if (f.humanoid) {
        model = SceneObject::Create("Model");
        model->GetTransform().SetParent(&o->GetTransform(), false);
    }
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* body = o->AddComponent<Rigidbody>();
    body->SetConstraints(FreezeRotation);
    auto* animator = o->AddComponent<Animator>();
    if (model) animator->SetAvatar(HumanoidSkeleton::Build(model->GetTransform()));
    animator->SetController(NpcParameters());
    Game::Enemy::BaseNPC* npc = f.humanoid ? o->AddComponent<Game::Enemy::HumanoidNPC>()
                                           : o->AddComponent<Game::Enemy::BaseNPC>();
    npc->NPCAnimator = animator;
    npc->NPCRigidbody = body;
    npc->SpecificNpcLinks = o->AddComponent<Game::Enemy::SpecificNPCLinks>();
    npc->SpecificNpcLinks->SmartActionType = f.temper;
    npc->SpecificNpcLinks->UsingWeapons = f.weapons;
    npc->Controllers = {
        {ControllerType::Simple,
         Template::Get(f.quietController)->GetComponent<Game::Enemy::BaseControllerNPC>()},
        {ControllerType::Smart,
         Template::Get(f.combatController)->GetComponent<Game::Enemy::BaseControllerNPC>()}};
    npc->QuietControllerType = ControllerType::Simple;
    if (f.transformer) o->AddComponent<Game::Character::Transformer>();
    auto* status = o->AddComponent<Game::Enemy::HumanoidStatusNPC>();
    status->Faction = Game::Character::CharacterController::Faction::Gang;
    status->MainCollider = capsule;
    status->Health.Max = 90.0f;
    npc->StatusNpc = status;
    o->SetActive(true);
    status->Init();
    npc->Init();
    npc->ChangeController(ControllerType::Smart);
    return *status;
}

}  // namespace Testing
