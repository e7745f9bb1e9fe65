/*
 * Runs timed moves and turns of transforms. MoveTo and RotateTo record the present pose as the
 * start and add a tween to one list; FixedUpdate advances the tweens, calls back those whose time
 * is up and then removes them. Instance reaches the tweener through a static reference that Awake
 * sets and OnDestroy clears.
 */
#include "game/character/movement/Tweener.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/camera/utils/CameraInstance.h"

namespace Game::Character::CharacterController {

Engine::Ref<Tweener> Tweener::instance;

// Time runs on even when the transform is gone, so the callback still comes. With Time 0.05 and
// steps of 0.02 the fractions are 0.4, 0.8 and 1 (clamped from 1.2), so the last step lands on the
// target.
void TweenPos::Advance(float deltaTime) {
    Timeout += deltaTime;
    if (Engine::Transform* t = Transform.Get())
        t->SetPosition(Engine::Vec3::Lerp(StartPos, TargetPos, Fraction()));
}

void TweenRot::Advance(float deltaTime) {
    Timeout += deltaTime;
    if (Engine::Transform* t = Transform.Get())
        t->SetRotation(Engine::Quat::Slerp(StartRot, TargetRot, Fraction()));
}

Tweener* Tweener::Instance() {
    if (Tweener* live = instance.Get()) return live;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    return Game::Character::Utils::CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::Awake() {
    instance = this;
    // Climbs start a tween or two at a time.
    tweens.reserve(8);
    finishedTweens.reserve(8);
}

void Tweener::OnDestroy() {
    // Only the tweener on record clears it, so destroying an older one leaves its successor in
    // place.
    if (instance.Get() == this) instance = nullptr;
}

// A time of zero still waits for the next fixed step, which both reaches the target and calls
// back.
void Tweener::MoveTo(Engine::Transform& trans, const Engine::Vector3& targetPos, float time,
                     Tween::OnFinish onFinish) {
    auto tween = std::make_unique<TweenPos>();
    tween->Transform = &trans;
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tween->StartPos = trans.Position();
    tween->TargetPos = targetPos;
    tweens.push_back(std::move(tween));
}

void Tweener::RotateTo(Engine::Transform& trans, const Engine::Quaternion& rot, float time,
                       Tween::OnFinish onFinish) {
    auto tween = std::make_unique<TweenRot>();
    tween->Transform = &trans;
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tween->StartRot = trans.Rotation();
    tween->TargetRot = rot;
    tweens.push_back(std::move(tween));
}

void Tweener::FixedUpdate() {
    const float dt = Engine::Time::DeltaTime();
    // A tween a callback starts joins from the next step; the pass covers those it began with.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference outlives a callback that adds a tween: the list may reallocate, but the
        // tween itself stays on the heap.
        Tween& t = *tweens[i];
        t.Advance(dt);
        if (t.Time <= t.Timeout) {
            if (t.callback) t.callback();
            finishedTweens.push_back(&t);
        }
    }
    if (finishedTweens.empty()) return;
    std::erase_if(tweens, [this](const std::unique_ptr<Tween>& t) {
        return std::find(finishedTweens.begin(), finishedTweens.end(), t.get()) !=
               finishedTweens.end();
    });
    finishedTweens.clear();
}

}  // namespace Game::Character::CharacterController
