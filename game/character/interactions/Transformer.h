// The robot that turns into a car and back: robot to car plays the morph, takes a car from the
// pool at the robot's place, hands it the robot's health, defence and faction and seats the
// player in it; car to robot plays the morph backwards, puts the robot beside the car and sends
// the car back to the pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Animator;
class BoxCollider;
class Rigidbody;
}  // namespace Engine

namespace Game::Character::CharacterController {
class AnimationController;
class HitEntity;
}  // namespace Game::Character::CharacterController

class DontGoThroughThings;

namespace Game::Character {

enum class TransformerForm : int { Robot = 0, Car = 1 };

class Transformer : public Engine::Component {
public:
    // [Units: metres per second] of relative speed for the collision sounds.
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;

    bool DebugLog = false;
    TransformerForm currentForm = TransformerForm::Robot;
    Engine::Ref<Engine::SceneObject> robotModel;
    Engine::Ref<Engine::SceneObject> transformationModel;
    bool transformating = false;
    // [Units: seconds] the first wait of the car morph, and the morph's length.
    float timeToTPose = 0.3f;
    float timeToTransformation = 3.54f;
    Engine::Ref<Engine::SceneObject> carTemplate;
    // [Units: metres] of the car from the robot along the robot's right, up and forward axes.
    Engine::Vector3 carOffset{0.0f};
    // Grows to the car's size during the car morph.
    Engine::Ref<Engine::BoxCollider> transformationCollider;
    bool isPlayer = true;
    float animationDirection = 1.0f;
    // Layers that block a transformation.
    Engine::LayerMask SpaceCheckMask;
    Engine::Ref<Engine::Animator> transformAnimator;
    // [Units: seconds] between two accepted attempts.
    float transformationTryCD = 1.0f;

    void Init(TransformerForm form);
    void DeInit();
    // An attempt: nothing during a morph or within the cooldown; the sound tells whether a morph
    // started.
    void Transform();
    void Transform(Engine::SceneObject* existingCar,
                   Game::Character::CharacterController::HitEntity* target);
    // Back to the robot at once, beside the car, which goes back to the pool.
    void ResetToRobotForm();
    // The car form's car went away (destroyed, back to its pool) with the robot inside: the robot
    // stands where it was, a robot again.
    void CarLost();
    bool EnoughSpaceForCar() const;
    bool EnoughSpaceForRobot() const;
    Engine::SceneObject* Car() const { return car.Get(); }
    bool Inited() const { return inited; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Engine::Routine CarRoutine();
    Engine::Routine RobotRoutine(Engine::Ref<Engine::SceneObject> existingCar);
    // Steps 3 to 5 of the way back: out of the car, beside it, the car back to the pool.
    void LeaveCar();
    // The car has a health of its own again and forgets the robot.
    void ReleaseCar(Engine::SceneObject& taken);
    // Shown, animated and physical again, in robot form.
    void StandAsRobot();
    Engine::Vector3 OffsetOnRobotAxes() const;

    Engine::Ref<Engine::Animator> mainAnimator;
    Engine::Ref<Game::Character::CharacterController::AnimationController> mainController;
    Engine::Ref<Game::Character::CharacterController::HitEntity> owner;
    Engine::Ref<::DontGoThroughThings> dontGoThroughThings;
    Engine::Ref<Engine::SceneObject> car;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Vector3 trColSize{0.0f};
    Engine::Vector3 trColCenter{0.0f};
    float transformationStartTime = 0.0f;
    bool inited = false;
    bool colliderMeasured = false;
    float hitTimer = 1.0f;
    int bigDynamicLayer = 0;
    float transformationTryTime = -1000.0f;
};

}  // namespace Game::Character
