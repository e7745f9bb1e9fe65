/*
 * Hides the cloak while the player sits in a vehicle, and restarts its cloth. CloakController
 * compares the cloth object's own active flag with the sitting state on each update and switches
 * it only when the two call for it. CloakResetter disables the cloth when enabled itself, then
 * counts updates before turning it on again.
 */
#include "game/character/flight/CloakController.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "game/character/interactions/PlayerInteractionsManager.h"

namespace {
bool PlayerSitsInVehicle() {
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    return interactions && interactions->sitInVehicle;
}
}  // namespace

void CloakController::OnEnable() {
    if (Engine::Cloth* c = cloth.Get()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
}

void CloakController::Update() {
    Engine::Cloth* c = cloth.Get();
    if (!c) return;
    isHiden = !c->GetSceneObject().ActiveSelf();
    const bool sitting = PlayerSitsInVehicle();
    if (!isHiden && sitting)
        Hide();
    else if (isHiden && !sitting)
        UnHide();
}

void CloakController::Hide() {
    if (Engine::Cloth* c = cloth.Get()) c->GetSceneObject().SetActive(false);
}

void CloakController::UnHide() {
    if (Engine::Cloth* c = cloth.Get()) c->GetSceneObject().SetActive(true);
}

void CloakResetter::Start() {
    if (!cloak) cloak = GetSceneObject().GetComponent<Engine::Cloth>();
}

void CloakResetter::OnEnable() {
    Engine::Cloth* c = cloak.Get();
    if (!c) return;
    c->SetEnabled(false);
    reseted = false;
    framesToWait = Frames;
}

void CloakResetter::Update() {
    if (reseted) return;
    Engine::Cloth* c = cloak.Get();
    if (!c) return;
    // With Frames at 1 the first update reaches 0 and enables the cloth; with 3 it is the third.
    // Zero or less also acts on the first.
    if (framesToWait > 0) --framesToWait;
    if (framesToWait > 0) return;
    c->SetEnabled(true);
    reseted = true;
    if (DebugLog) Engine::Debug::Log("Cloak reseted");
}
