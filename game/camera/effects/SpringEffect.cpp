/*
 * Resets the spring in Init, loads the tuning fields into it in OnPlay and advances it in
 * StepSpring, which subclasses call before reading Offset().
 */
#include "game/camera/effects/SpringEffect.h"

#include "engine/core/Time.h"

namespace Game::Character::Effects {

void SpringEffect::Init() {
    CameraEffect::Init();
    spring = Spring();
}

void SpringEffect::OnPlay() {
    spring.Setup(Mass, Distance, Strength, Damping);
}

float SpringEffect::StepSpring() {
    spring.Calculate(Engine::Time::DeltaTime());
    return SpringFactor(spring.distance);
}

}  // namespace Game::Character::Effects
