/*
 * Throws the wheels off a wreck and later puts them back, so that the pooled object can be used
 * again. Init has to run before the delay of DeInitWithDelay ends, because the return restores the
 * places that Init recorded. That record stays with the wreck through the pool.
 */
#include "game/vehicles/DestroyedCar.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/pool/PoolManager.h"

namespace Game::Vehicle {

void DestroyedCar::Init() {
    Engine::Transform& wreck = GetTransform();
    // Filled only while the list is empty: later calls keep the first places, measured before any
    // wheel was detached.
    if (startedTranforms.empty())
        for (const auto* side : {&LeftWheels, &RightWheels})
            for (const auto& wheel : *side)
                if (Engine::Rigidbody* body = wheel.Get())
                    startedTranforms.push_back({&body->GetSceneObject(),
                                                body->GetTransform().LocalPosition(),
                                                body->GetTransform().LocalRotation()});
    const Engine::Vector3 right = wreck.Right();
    for (const auto* side : {&LeftWheels, &RightWheels}) {
        const float sign = side == &LeftWheels ? -1.0f : 1.0f;
        for (const auto& wheel : *side) {
            Engine::Rigidbody* body = wheel.Get();
            if (!body) continue;
            // Detached before the push, so the wheel flies on its own instead of following the
            // wreck.
            body->GetTransform().SetParent(nullptr, true);
            body->AddForce(right * (sign * WheelPushStrength));
        }
    }
}

void DestroyedCar::DeInitWithDelay(float delay) {
    StartRoutine(ReturnAfter(delay));
}

Engine::Routine DestroyedCar::ReturnAfter(float delay) {
    co_await Engine::WaitForSeconds(delay);
    for (const StartedTranform& placed : startedTranforms) {
        Engine::SceneObject* wheel = placed.Object.Get();
        if (!wheel) continue;
        Engine::Transform& t = wheel->GetTransform();
        t.SetParent(&GetTransform(), false);
        t.SetLocalPosition(placed.LocalPosition);
        t.SetLocalRotation(placed.LocalRotation);
        if (auto* body = wheel->GetComponent<Engine::Rigidbody>()) {
            // Without this the body would carry its flight speed and spin into the next use.
            body->SetVelocity(Engine::Vec3::Zero);
            body->SetAngularVelocity(Engine::Vec3::Zero);
        }
    }
    PoolManager::Instance().ReturnToPool(&GetSceneObject());
}

}  // namespace Game::Vehicle
