// Bends the motorbike rider's arms, spine and chest with the handlebar: each bone's pose is
// blended from its middle pose towards its full-right or full-left pose by the handlebar's
// share of its lock. The poses are recorded and previewed by the authoring operations.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Vehicle {

class MotorcicleHandsPositionController : public Engine::Component {
public:
    // A recorded pose of one bone; its rotation is worked out once, on first use.
    struct BoneState {
        // [Units: degrees] local Euler angles.
        Engine::Vector3 rotation{0.0f};
        const Engine::Quaternion& QRotation() const;
        void Set(const Engine::Vector3& euler) {
            rotation = euler;
            quaternion.reset();
        }

    private:
        mutable std::optional<Engine::Quaternion> quaternion;
    };
    struct BoneHandler {
        BoneState curState;
        Engine::Ref<Engine::Transform> bone;
        BoneState TurnLeftState;
        BoneState MiddleState;
        BoneState TurnRightState;
    };
    struct Arm {
        BoneHandler Upperarm;
        BoneHandler Forearm;
    };
    struct Spine {
        Engine::Ref<Engine::Transform> spineTransform;
        // [Units: degrees] local Euler angles at full lock and in the middle.
        Engine::Vector3 maxSpinePosition{0.0f};
        Engine::Vector3 zeroSpinePosition{0.0f};
        Engine::Ref<Engine::Transform> chestTransform;
        Engine::Vector3 maxChestPosition{0.0f};
        Engine::Vector3 zeroChestPosition{0.0f};
    };

    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    // The handlebar, whose local z angle is read.
    Engine::Ref<Engine::Transform> SteeringWheel;
    // [Units: degrees] the handlebar's lock and its middle angle.
    float MaxSteeringAngle = 40.0f;
    float ZeroSteeringAngle = 0.0f;

    // Authoring: record the bones' current poses as the middle, right or left one.
    void SetMiddlePosition();
    void SetRightPosition();
    void SetLeftPosition();
    // Authoring: show the recorded poses, turning the handlebar to match.
    void SetCharacterMiddlePosition();
    void SetCharacterRightPosition();
    void SetCharacterLeftPosition();
    void SetArms(Engine::Transform* leftUpper, Engine::Transform* leftFore,
                 Engine::Transform* rightUpper, Engine::Transform* rightFore);
    void SetSpine(Engine::Transform* spineBone, Engine::Transform* chestBone);

    // [Limits: -1..1] the handlebar's share of its lock, right positive.
    float SteeringShare() const;

    void Update() override;

private:
    enum class Pose { Middle, Right, Left };
    std::array<BoneHandler*, 4> Bones() {
        return {&LeftArm.Upperarm, &LeftArm.Forearm, &RightArm.Upperarm, &RightArm.Forearm};
    }
    void Record(Pose pose);
    void Show(Pose pose);
};

}  // namespace Game::Vehicle
