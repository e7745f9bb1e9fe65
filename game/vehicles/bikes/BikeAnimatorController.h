// Seats the rider on the bicycle: the rider's bones blend onto the bike's seat skeleton, the
// bike's animator plays the mount, and only then may the rider pedal; while riding it feeds the
// animator the steering, pedalling and speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
}
namespace Game::Character {
class PlayerInteractionsManager;
}

namespace Game::Vehicle {

class BikeController;

class BikeAnimatorController : public Engine::Component {
public:
    // [Units: seconds] of the mount after it starts.
    float TimeToSit = 0.5f;
    bool sit = false;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<BikeController> bikeController;
    bool isTweaking = false;
    Engine::Ref<Game::Character::PlayerInteractionsManager> playerInteractionsManager;
    float tweakingTimer = 0.0f;
    // The animator's "Speed" at top speed.
    static constexpr float maxAnimatorSpid = 4.0f;
    // [Units: seconds] of the blend onto the seat skeleton.
    static constexpr float tweakingTimeout = 0.3f;

    // At the start of a ride; the bike's animator may be null.
    virtual void Init(Engine::Animator* bikeAnimator);
    virtual void DeInit();

    void Update() override;
    void LateUpdate() override;

private:
    Engine::Routine Seating();
    bool seatingStarted = false;
};

}  // namespace Game::Vehicle
