// The click-to-walk controller of the camera demos: a humanoid walks to the clicked point (or
// where the RPG stick points) on its path agent and fights an enemy clicked on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/controls/input/InputFilter.h"

namespace Engine {
class NavMeshAgent;
}

namespace Game::Character::CharacterController {
class AnimationController;
class HitEntity;
class Human;
}  // namespace Game::Character::CharacterController

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character {

class AIController : public Engine::Component {
public:
    // [Units: metres] an enemy nearer than this is attacked.
    float AttackDistance = 5.0f;
    // [Units: metres] a new target nearer than this to the old one is ignored.
    float TargetChangeTolerance = 1.0f;
    // Not read: the path agent's own speed moves the body.
    float Speed = 100.0f;
    // [Units: metres] height of the look point above the feet.
    float TargetLookOffset = 1.4f;

    // Switches the controller and its agent together; the body stays where it is.
    void Activate(bool status);
    // A new destination, unless it is within the tolerance of the current one.
    void SetTarget(const Engine::Vector3& point);

    const Engine::Vector3& TargetPos() const { return targetPos; }
    CharacterController::HitEntity* EnemyTarget() const { return enemyTarget.Get(); }
    bool AttackEnemy() const { return attackEnemy; }
    bool StickMove() const { return stickMove; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void UpdateInput(Input::InputManager& hub);
    void UpdateEnemy();
    void Drive();
    Engine::Vector3 Smooth(const Engine::Vector3& direction);

    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<CharacterController::AnimationController> animationController;
    Engine::Ref<Input::InputManager> inputManager;
    Engine::Ref<CharacterController::Human> human;
    Input::InputFilter velocityFilter{10, 1.0f};
    Engine::Vector3 targetPos{0.0f};
    Engine::Ref<CharacterController::HitEntity> enemyTarget;
    bool attackEnemy = false;
    bool stickMove = false;
    bool resetPending = false;
};

}  // namespace Game::Character
