/*
 * Runs the siren sound, two lamps and two markers for as long as a seated driver is in the car.
 * Init only sets the clip and a short delay; the effects start once a driver is found, and that
 * driver's exit event leads to DeInit, which silences and darkens everything. The lamps swap on a
 * fixed-step timer, the markers on a count of rendered frames.
 */
#include "game/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

namespace Game::Vehicle {

namespace {
void Show(Engine::SceneObject* o, bool shown) {
    // Skips a missing object and one already in the wanted state.
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void PoliceSiren::Awake() {
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { ChangeLight(); }, ChangeLightTime);
    DeInit();
}

void PoliceSiren::Init() {
    if (SirenSound)
        if (Engine::AudioSource* source = SirenAudioSource.Get()) source->SetClip(SirenSound);
    // The driver is looked up 0.2 s later, so one seated shortly after this call is still found.
    InvokeAfter([this] { InitDummyDriver(); }, 0.2f);
}

void PoliceSiren::InitDummyDriver() {
    const DrivableVehicle* car = GetSceneObject().GetComponentInParent<DrivableVehicle>();
    const Engine::SceneObject& root = car ? car->GetSceneObject() : GetSceneObject();
    DummyDriver* driver = root.GetComponentInChildren<DummyDriver>();
    if (!driver || !driver->HaveDriver()) return;
    currentDummyDriver = driver;
    // The driver may outlive the siren, so its event holds a reference that is tested when the
    // event fires.
    Engine::Ref<PoliceSiren> self = this;
    driver->DummyExitEvent = [self] {
        if (PoliceSiren* siren = self.Get()) siren->DeInit();
    };
    if (Engine::AudioSource* source = SirenAudioSource.Get()) source->Play();
    markRoutine = StartRoutine(MarkRoutine());
    working = true;
}

void PoliceSiren::FixedUpdate() {
    if (working && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PoliceSiren::ChangeLight() {
    activeRedLight = !activeRedLight;
    Show(RedLight.Get(), activeRedLight);
    Show(BlueLight.Get(), !activeRedLight);
}

Engine::Routine PoliceSiren::MarkRoutine() {
    for (int frame = 0;; ++frame) {
        co_await Engine::WaitForEndOfFrame();
        // With a wait of 10, for example, the markers swap on frames 0, 10 and 20.
        if (frame % ChangeMarkerWaitingFrame != 0) continue;
        activeRedMark = !activeRedMark;
        Show(RedMark.Get(), activeRedMark);
        Show(BlueMark.Get(), !activeRedMark);
    }
}

void PoliceSiren::DeInit() {
    if (Engine::AudioSource* source = SirenAudioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    Show(RedLight.Get(), false);
    Show(BlueLight.Get(), false);
    Show(RedMark.Get(), false);
    Show(BlueMark.Get(), false);
    working = false;
    currentDummyDriver.Reset();
    // The marker loop has no end of its own; left running, it would switch the markers on again.
    StopRoutine(markRoutine);
}

}  // namespace Game::Vehicle
