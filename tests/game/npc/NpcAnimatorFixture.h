// The parameters a city NPC's animator carries, on one idle state: enough for the controllers,
// the body driver and the weapon use to write to without a full animator.
#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Testing {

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

}  // namespace Testing
