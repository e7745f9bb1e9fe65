// Drives the mech's animator from its rider's inputs: walking and turning by the stick, one
// 90 degree turn per press of a side button, a turn round when the stick is pulled fully back,
// and the shooting pose while it stands still and its gun accepts the view's direction. Its
// animator's root motion moves the mech's rigid body.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "game/core/util/SlowUpdateProc.h"
#include "game/vehicles/mech/MechInputs.h"

namespace Engine {
class Animator;
}

namespace Game::Mech {

class DrivableMech;

class MechAnimationController : public Engine::Component {
public:
    // A stick pulled back this far turns the mech round.
    static constexpr float turnBackInputValue = -0.9f;
    // [Units: seconds] from sitting down to the animator's stop.
    static constexpr float DisableAnimatorDelay = 2.8f;
    // [Units: seconds] between ground tests.
    static constexpr float GroundCheckPeriod = 0.1f;
    // [Units: metres] below the body's origin that still counts as standing.
    static constexpr float GroundRayLength = 0.5f;

    bool isSpider = false;
    Engine::LayerMask groundLayerMask{~0};
    bool OnGround = true;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<DrivableMech> drivableMech;
    float forwardValue = 0.5f;
    float turnLeftValue = -0.5f;
    float turnRightValue = 0.5f;

    void Move(const MechInputs& inputs);
    // Stands the mech upright and up from its seat.
    void StandUp();
    // Sits the mech down; its animator stops once it sits.
    void Down();
    void ResetMechPosition();
    void DisableAnimator();

    bool MakeShoot() const { return makeShoot; }
    bool ButtonsAvailableForUse() const { return buttonsAvailableForUse; }

    void Awake() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;

private:
    void CheckGround();

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    int forwardHash = 0;
    int turnHash = 0;
    int upHash = 0;
    int downHash = 0;
    int right90Hash = 0;
    int left90Hash = 0;
    int turn180Hash = 0;
    int makeShootHash = 0;
    bool makeShoot = false;
    bool buttonsAvailableForUse = true;
};

}  // namespace Game::Mech
