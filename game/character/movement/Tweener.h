// Moves or turns transforms to a target over a fixed time, stepped in the fixed step, and calls
// back when each is there: the short moves of climbing (turning to face an obstacle, getting over
// the top of a wall).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game::Character::CharacterController {

class Tween {
public:
    using OnFinish = std::function<void()>;

    virtual ~Tween() = default;
    // One fixed step further; the transform takes the pose of the elapsed fraction.
    virtual void Advance(float deltaTime) = 0;

    Engine::Ref<Engine::Transform> Transform;
    // [Units: seconds] how long the tween takes, and how long it has run.
    float Time = 0.0f;
    float Timeout = 0.0f;
    // May be empty.
    OnFinish callback;

protected:
    // The elapsed fraction, at most 1.
    float Fraction() const { return Time > 0.0f ? Engine::Mathf::Clamp01(Timeout / Time) : 1.0f; }
};

class TweenPos : public Tween {
public:
    void Advance(float deltaTime) override;
    Engine::Vector3 TargetPos{0.0f};
    Engine::Vector3 StartPos{0.0f};
};

class TweenRot : public Tween {
public:
    void Advance(float deltaTime) override;
    Engine::Quaternion TargetRot{1, 0, 0, 0};
    Engine::Quaternion StartRot{1, 0, 0, 0};
};

class Tweener : public Engine::Component {
public:
    // The live tweener; when there is none, an object "Tweener" with one is made under the
    // camera root. Null outside a running world.
    static Tweener* Instance();

    // From the transform's current position or rotation, starting now.
    void MoveTo(Engine::Transform& trans, const Engine::Vector3& targetPos, float time,
                Tween::OnFinish onFinish = {});
    void RotateTo(Engine::Transform& trans, const Engine::Quaternion& rot, float time,
                  Tween::OnFinish onFinish = {});
    int Count() const { return static_cast<int>(tweens.size()); }

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    static Engine::Ref<Tweener> instance;
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<Tween*> finishedTweens;
};

}  // namespace Game::Character::CharacterController
