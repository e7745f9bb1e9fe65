/*
 * Counts down from each switch-on and turns the object off in the same update that uses up the
 * delay.
 */
#include "game/combat/effects/particles/TurnOffIn10sec.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void TurnOffIn10sec::OnEnable() {
    timer = timeDelay;
    isTimerOn = true;
}

void TurnOffIn10sec::Update() {
    if (!isTimerOn) return;
    timer -= Engine::Time::DeltaTime();
    if (timer > 0.0f) return;
    isTimerOn = false;
    timer = timeDelay;
    GetSceneObject().SetActive(false);
}
