/*
 * Spins a pick-up's visible part each frame and, on taking, reports it to the manager before
 * putting the object away.
 */
#include "game/economy/PickUp.h"

#include "engine/core/Template.h"
#include "game/core/pool/PoolManager.h"
#include "game/economy/PickUpManager.h"

namespace Game::PickUps {

void PickUp::TakePickUp() {
    // The record comes first because it needs the live pick-up's instance ID, and ReturnPickup may
    // destroy the object.
    PickUpManager::Instance().OnTakedPickup(this);
    ReturnPickup();
}

void PickUp::ReturnPickup() {
    if (!PoolManager::Instance().ReturnToPool(&GetSceneObject()))
        Engine::Destroy(&GetSceneObject());
}

void PickUp::Update() {
    // One degree a rendered frame, whatever the frame's length.
    if (Engine::SceneObject* center = RotateCenter.Get())
        center->GetTransform().Rotate({0.0f, 1.0f, 0.0f});
}

}  // namespace Game::PickUps
