/*
 * Switches the listed objects together with the base timing, skipping empty references.
 */
#include "game/combat/effects/BaseGameObjectsVFX.h"

void BaseGameObjectsVFX::StartEffect() {
    ActivateFX();
    StartTiming();
}

// CheckAutoStop also ends up here, so the objects go off when the time runs out.
void BaseGameObjectsVFX::StopEffect() {
    DeactivateFX();
    StopTiming();
}

void BaseGameObjectsVFX::ActivateFX() {
    for (const auto& ref : GameObjects)
        if (Engine::SceneObject* o = ref.Get()) o->SetActive(true);
}

void BaseGameObjectsVFX::DeactivateFX() {
    for (const auto& ref : GameObjects)
        if (Engine::SceneObject* o = ref.Get()) o->SetActive(false);
}
