// A game scene for the sound tests: the sound service with a null device, the pool, the message
// log, the music player, the hero with its vehicle service, and clips of known lengths.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/BackgroundMusic.h"
#include "game/core/sound/SoundManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace Testing {

// SetUp prepares only the systems and services the sound objects need. The log, the music player,
// the hero and the cars are made by the helpers on request, so a derived fixture calls this SetUp
// first and then creates what it uses.
class SoundSceneTest : public ProfileWorldTest {
protected:
    // Samples per second of the test clips.
    static constexpr int Rate = 8000;

    void SetUp() override {
        // The settings object is shared by the whole process, so volumes or mutes left by an
        // earlier test would otherwise leak into this one.
        Game::Managers::SoundManager::DropInstance();
        // Fixed time moves in steps of 0.02 s while Seconds counts 60 frames to a second, so the
        // two can differ by a fraction of a step and comparisons need a tolerance.
        Engine::Time::SetFixedDeltaTime(0.02f);
        world.AddSystem<Engine::AudioSystem>(true);
        Engine::SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
        Engine::SceneObject::Create("Listener")->AddComponent<Engine::AudioListener>();
    }
    void TearDown() override { Game::Managers::SoundManager::DropInstance(); }

    // A silent clip of the given length.
    static Engine::AudioClipPtr Clip(const std::string& name, float seconds) {
        // The length is given in samples, and a fraction of a sample is cut off: 2 s gives 16000.
        return Engine::AudioClip::Create(name, static_cast<int>(seconds * Rate), 1, Rate);
    }

    // The message log with its line template.
    InGameLogManager& Log() {
        Engine::Template::Register(
            "LogLine", [](Engine::SceneObject& root) { root.AddComponent<Engine::Text>(); });
        InGameLogManager* log =
            Engine::SceneObject::Create("Log")->AddComponent<InGameLogManager>();
        log->TextSample = Engine::Template::Get("LogLine")->GetComponent<Engine::Text>();
        return *log;
    }

    BackgroundMusic& Music(std::vector<Engine::AudioClipPtr> clips = {}) {
        Engine::SceneObject* o = Engine::SceneObject::Create("BackgroundMusic");
        // Kept inactive until the clips and the source are set, so the music player wakes with
        // them in place.
        o->SetActive(false);
        Engine::AudioSource* source = o->AddComponent<Engine::AudioSource>();
        source->PlayOnAwake = false;
        BackgroundMusic* music = o->AddComponent<BackgroundMusic>();
        music->Clips = std::move(clips);
        // Tests that check the looping must wait longer than these 5 s.
        music->TimeQuestClip = Clip("TimeQuest", 5.0f);
        o->SetActive(true);
        return *music;
    }

    // The hero, the player manager that holds it and the vehicle service.
    Game::Character::PlayerInteractionsManager& Hero(const Engine::Vector3& at = {0, 0, 0}) {
        hero = Engine::SceneObject::Create("Hero");
        hero->GetTransform().SetPosition(at);
        hero->AddComponent<Game::Character::CharacterController::Player>();
        Engine::SceneObject::Create("PlayerManager")
            ->AddComponent<Game::Character::CharacterController::PlayerManager>();
        return *Engine::SceneObject::Create("PlayerInteractions")
                    ->AddComponent<Game::Character::PlayerInteractionsManager>();
    }

    // The radio is a property of the vehicle's model, not of the car itself, so a separate model
    // is made and the car points to it. Each call adds a new car and leaves earlier ones in the
    // world.
    Game::Vehicle::DrivableVehicle* Car(bool hasRadio) {
        Engine::SceneObject* model = Engine::SceneObject::Create("CarModel");
        auto* specific = model->AddComponent<Game::Vehicle::VehicleSpecific>();
        specific->HasRadio = hasRadio;
        auto* car =
            Engine::SceneObject::Create("Car")->AddComponent<Game::Vehicle::DrivableVehicle>();
        car->VehicleSpecificPrefab = specific;
        return car;
    }

    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one. 1 s gives 60 frames, and less than half a frame gives none.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Null until Hero has been called.
    Engine::SceneObject* hero = nullptr;
};

}  // namespace Testing
