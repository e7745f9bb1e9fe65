// The walking mech's ride: it reads the rider's stick and the turn and fire buttons once a
// fixed step and hands them to the mech's animation, stands the mech up and sits it down, plays
// its footsteps and idle hum, and puts the rider out when it wades into deep water. The big
// mech adds turn sounds and its side-turn buttons; the spider holds to the ground under it and
// turns its upper part with the view.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/mech/MechInputs.h"

namespace Game::Character::Input {
class InputManager;
}
namespace Game::Mech {
class DrivableMech;
class MechAnimationController;
}  // namespace Game::Mech

namespace QuelmGames::Mech {

class MechController : public Game::Vehicle::VehicleController {
public:
    static constexpr const char* HorizontalAxe = "Horizontal";
    static constexpr const char* VerticalAxe = "Vertical";
    static constexpr const char* LaserShootStateName = "Fire";
    static constexpr const char* TurnRightButton = "TurnRight";
    static constexpr const char* TurnLeftButton = "TurnLeft";

    Engine::LayerMask GroundMask{~0};
    Engine::AudioClipPtr FootStepsClip;
    Engine::AudioClipPtr IdleClip;
    Engine::AudioClipPtr StadUp;
    Engine::AudioClipPtr SitDown;
    float IdlePitch = 0.8f;
    float minMovePitch = 0.4f;
    float maxMovePitch = 1.2f;
    // [Units: seconds] left of a turn sound, during which no other sound starts.
    float timerForSpecialSound = 0.0f;

    Game::Vehicle::VehicleType GetVehicleType() const override {
        return Game::Vehicle::VehicleType::Mech;
    }
    void Init(Game::Vehicle::DrivableVehicle& vehicle) override;
    void DeInit(const std::function<void()>& callback) override;
    // Only the mech's own step: no engine to switch, no drowning but getting out.
    void FixedUpdate() override;
    virtual void Footsteps();

    static float NormalizeValue(float value, float minNew, float maxNew, float minOld,
                                float maxOld);

    const Game::Mech::MechInputs& Inputs() const { return inputs; }

protected:
    Engine::Ref<Game::Mech::DrivableMech> drivableMech;
    Engine::Ref<Game::Mech::MechAnimationController> animationController;
    Engine::Ref<Game::Character::Input::InputManager> inputManager;
    Game::Mech::MechInputs inputs;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
};

class MechBigfootController : public MechController {
public:
    // A stick pulled back this far plays the back-turn sound.
    static constexpr float turnBackInputValue = -0.8f;

    Engine::AudioClipPtr toSideRotation;
    Engine::AudioClipPtr toBackRotation;

    void Init(Game::Vehicle::DrivableVehicle& vehicle) override;
    void Footsteps() override;
};

class MechSpiderController : public MechController {
public:
    // [Units: metres] the ground ray under the body.
    static constexpr float RayDistance = 2.0f;
    // [Units: metres] the upper part looks at this far behind the camera, so it faces the view.
    static constexpr float CameraOffset = -100.0f;

    void Init(Game::Vehicle::DrivableVehicle& vehicle) override;
    void FixedUpdate() override;
    void Update() override;

    const Engine::Quaternion& TargetRotation() const { return targetRotation; }

private:
    Engine::Ref<Engine::Transform> cameraTransform;
    Engine::Quaternion targetRotation{1, 0, 0, 0};
};

}  // namespace QuelmGames::Mech
