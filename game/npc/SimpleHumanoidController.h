// The quiet walker of a humanoid NPC: it turns the body towards one move point and switches the
// animator's walk on until it is there; the walk is the animation's root motion. A hit hands the
// NPC to its combat controller.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/npc/BaseControllerNPC.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class DummyNPCSensor;

class SimpleHumanoidController : public BaseControllerNPC {
public:
    // [Units: metres] a move point nearer than this means standing still: the body neither walks
    // nor turns to a point under its own feet.
    static constexpr float StandStillDistance = 0.05f;

    bool DebugLog_SimpleHumanoidController = false;
    // [Units: metres] [Limits: >= 0] the NPC stops within this distance of the move point.
    float StoppingDistance = 1.0f;
    // [Units: turn fractions per second] [Limits: > 0]
    float RotateSpeed = 1.0f;
    Engine::Ref<DummyNPCSensor> ObstacleSensor;
    Engine::Vector3 MovePoint{0.0f};

    void SetMovePoint(const Engine::Vector3& point) { MovePoint = point; }
    bool IsMoving() const { return isMoving; }

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void Update() override;

protected:
    bool SensorAllowsMoving() const;

    bool isMoving = false;

private:
    void BecomeSmartOnHit(Game::Character::CharacterController::HitEntity* disturber);

    int walkHash = 0;
};

}  // namespace Game::Enemy
