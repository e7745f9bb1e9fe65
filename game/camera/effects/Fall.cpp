/*
 * Lowers the view by a spring that is pushed, stepped and then capped once a frame, so OnPlay has
 * to set the spring and the push counter first.
 */
#include "game/camera/effects/Fall.h"

#include <algorithm>

namespace Game::Character::Effects {

void Fall::Init() {
    SpringEffect::Init();
    // SpringEffect::Init leaves a spring of zero stiffness. This qualified call loads the effect's
    // own constants without arming the push counter.
    SpringEffect::OnPlay();
}

void Fall::OnPlay() {
    SpringEffect::OnPlay();
    frameCounter = ForceFrames;
}

void Fall::OnUpdate() {
    if (frameCounter > 0) {
        spring.AddForce(Force);
        --frameCounter;
    }
    const float b = StepSpring();
    // A landing at 5 m/s allows 2 × 0.5 = 1 m.
    distanceMax = 2.0f * Engine::Mathf::Clamp01(ImpactVelocity / 10.0f);
    if (Engine::Camera* camera = viewCamera.Get()) {
        Engine::Transform& view = camera->GetTransform();
        view.SetPosition(view.Position() -
                         Engine::Vec3::Up * (std::min(Offset(), distanceMax) * b));
    }
}

}  // namespace Game::Character::Effects
