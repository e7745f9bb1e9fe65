// The hero's body on the real physics for the movement driver's tests: the player's body with its
// driver, the animator playing a small controller of every parameter the driver writes (grounded
// and airborne locomotion, the two obstacle climbs ending on their clip events, clinging to
// walls, and a state that is none of them), ground and wall sensors, on terrain. A pilot hands
// the driver the test's Input every fixed step. The terrain's top is at y = 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/ClimbingSensors.h"
#include "game/character/player/Player.h"
#include "tests/game/character/BodyFixture.h"

namespace Testing {

// The driver with its inner state and steps open to the tests.
struct OpenDriver : Game::Character::CharacterController::AnimationController {
    using AnimationController::animState;
    using AnimationController::climbingSensors;
    using AnimationController::collisionNormal;
    using AnimationController::forwardAmount;
    using AnimationController::input;
    using AnimationController::isAiming;
    using AnimationController::lastAirTime;
    using AnimationController::reverseTurn;
    using AnimationController::ropeIsActive;
    using AnimationController::strafeAmount;
    using AnimationController::turnAmount;
    using AnimationController::turnAnimMult;
    using AnimationController::UpdateAnimState;
    using AnimationController::velocity;
    using AnimationController::WallNormal;
};

// Hands the driver the test's input every fixed step, and keeps what the body's velocity was
// before and right after the driver's step.
class Pilot : public Engine::Component {
public:
    Engine::Ref<Game::Character::CharacterController::AnimationController> Driver;
    Game::Character::CharacterController::AnimationController::Input Input;
    Game::Character::CharacterController::AttackState Attack;
    bool Steering = true;
    Engine::Vector3 Before{0.0f};
    Engine::Vector3 After{0.0f};

    void FixedUpdate() override;
};

class MovementTest : public BodyTest {
protected:
    using AnimationController = Game::Character::CharacterController::AnimationController;
    using AnimState = Game::Character::CharacterController::AnimState;
    using Player = Game::Character::CharacterController::Player;
    using ClimbingSensors = Game::Character::CharacterController::ClimbingSensors;

    // Every parameter the driver writes, with its kind.
    static const std::vector<std::pair<std::string, Engine::AnimatorControllerParameterType>>&
    DriverParameters();
    // "Grounded" (idle to sprint by "Forward"), "Airborne" (by "Jump"), "ClimbLow" and
    // "ClimbMedium" (their triggers from any state; "ClimbStart" and "ClimbEnd" at clip times),
    // "WallClimbing" (on "NearWall"; hang, climb up and down, shift aside by "StrafeDir" and
    // "Forward") and "Busy" (only by Play).
    static std::shared_ptr<const Engine::AnimatorController> TestController();

    // The hero standing at the place, facing along the heading (degrees about up), settled on
    // the ground; with its wall feelers and the wall-climb power when asked.
    OpenDriver& Hero(const Engine::Vector3& at = {0, 0, 0}, float heading = 0.0f,
                     bool climbWalls = false, bool settle = true);
    Engine::Rigidbody& Body() { return *driver->GetComponent<Engine::Rigidbody>(); }
    Engine::Vector3 At() const { return driver->GetTransform().Position(); }
    // The base layer's state by the test controller's names; "?" for none of them.
    std::string State() const;
    // The input for the coming steps: a push along world axes as a camera-relative move with
    // the stick's matching values, the look point far ahead along the body.
    void Push(const Engine::Vector3& move);
    void Press(bool jump) { pilot->Input.jump = jump; }
    // One step with the jump pressed, then released.
    void Jump();
    // Whether the step leaves the driver in the state within the seconds.
    bool StepUntil(float seconds, const std::function<bool()>& done);

    // A static box of the "SimpleStaticObject" layer, its base at y = 0 (or at the given height).
    Engine::SceneObject* Solid(const Engine::Vector3& centreXZ, const Engine::Vector3& size,
                               float base = 0.0f);

    Engine::SceneObject* terrain = nullptr;
    OpenDriver* driver = nullptr;
    Pilot* pilot = nullptr;
    Player* player = nullptr;
    int jumps = 0;
};

}  // namespace Testing
