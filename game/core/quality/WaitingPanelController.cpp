/*
 * StartWaiting shows the panel and starts two independent countdowns: a routine that runs the
 * callback after two end-of-frame waits, and a frame number that LateUpdate compares in order to
 * hide the panel.
 */
#include "game/core/quality/WaitingPanelController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

Engine::Ref<WaitingPanelController> WaitingPanelController::instance;

WaitingPanelController* WaitingPanelController::Instance() {
    if (!instance) {
        if (Engine::World* world = Engine::World::CurrentOrNull())
            instance = world->FindObjectOfType<WaitingPanelController>();
    }
    return instance.Get();
}

void WaitingPanelController::Awake() {
    if (!instance) instance = this;  // a second one never replaces the first
}

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    if (PanelWaiting) PanelWaiting->SetActive(true);
    // A second request moves the one shared deadline: requests at frames 100 and 105 hide the
    // panel at 115, while each starts its own routine for its callback.
    timer = Engine::Time::FrameCount() + 10;
    StartRoutine(RunLater(std::move(callback)));
}

Engine::Routine WaitingPanelController::RunLater(std::function<void()> callback) {
    co_await Engine::WaitForEndOfFrame();
    co_await Engine::WaitForEndOfFrame();
    if (callback) callback();
}

void WaitingPanelController::LateUpdate() {
    if (timer != 0 && timer <= Engine::Time::FrameCount()) {
        if (PanelWaiting) PanelWaiting->SetActive(false);
        timer = 0;
    }
}
