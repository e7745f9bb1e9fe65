// The roof lights, siren and flashing map mark of a police car: on while an NPC driver sits in
// it, off when the driver gets out or the car goes back to the pool.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/core/pool/IInitable.h"
#include "game/core/util/SlowUpdateProc.h"

namespace Engine {
class AudioSource;
}

namespace Game::Vehicle {

class DummyDriver;

class PoliceSiren : public Engine::Component, public IInitable {
public:
    // Frames between the map mark's changes.
    static constexpr int ChangeMarkerWaitingFrame = 15;

    Engine::Ref<Engine::SceneObject> BlueLight;
    Engine::Ref<Engine::SceneObject> RedLight;
    Engine::Ref<Engine::SceneObject> BlueMark;
    Engine::Ref<Engine::SceneObject> RedMark;
    // [Limits: value > 0] [Units: seconds] between the lights' changes.
    float ChangeLightTime = 0.5f;
    Engine::Ref<Engine::AudioSource> SirenAudioSource;
    // The siren's clip, when the source should not keep its own.
    Engine::AudioClipPtr SirenSound;

    bool Working() const { return working; }
    // Starts the siren for the driver seated in the car; a car without one stays dark.
    void InitDummyDriver();

    void Awake() override;
    void Init() override;
    void DeInit() override;
    void FixedUpdate() override;

private:
    void ChangeLight();
    Engine::Routine MarkRoutine();

    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    Engine::Ref<DummyDriver> currentDummyDriver;
    Engine::RoutineHandle markRoutine;
};

}  // namespace Game::Vehicle
