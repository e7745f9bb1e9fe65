/*
 * Shares one audio source between menu clips and the timed quest clip, and survives scene loads.
 * Awake keeps the first player and destroys later ones, then follows the music level and scene
 * changes. FixedUpdate starts another menu clip whenever clips are due and the source has gone
 * quiet.
 */
#include "game/core/sound/BackgroundMusic.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/sound/RadioManager.h"
#include "game/core/sound/SoundManager.h"

using Game::GlobalComponent::RadioManager;
using Game::Managers::SoundManager;

Engine::Ref<BackgroundMusic> BackgroundMusic::instance;

Engine::AudioSource* BackgroundMusic::GetAudioSource() {
    if (!_thisAudio) _thisAudio = GetComponent<Engine::AudioSource>();
    return _thisAudio.Get();
}

void BackgroundMusic::HasPlayClips() {
    playClips = Engine::SceneManager::GetActiveScene().Name() == "Menu" &&
                BaseProfile::ResolveValue("PerformanceDetected", false);
}

void BackgroundMusic::Awake() {
    HasPlayClips();
    if (instance && instance.Get() != this) {
        // A duplicate leaves before it subscribes to anything, so only the kept player reacts to
        // level and scene changes.
        Engine::Destroy(&GetSceneObject());
        return;
    }
    Engine::DontDestroyOnLoad(&GetSceneObject());
    SoundManager& sound = SoundManager::instance();
    // This call also fills _thisAudio, which the handlers below and FixedUpdate read without
    // looking it up.
    if (Engine::AudioSource* source = GetAudioSource())
        source->Volume = MusicVolumeFactor * sound.GetMusicValue();
    sound.MusicChanged.Add(*this, [this](float level) {
        if (Engine::AudioSource* source = _thisAudio.Get())
            source->Volume = MusicVolumeFactor * level;
    });
    Engine::SceneManager::SceneLoaded().Add(Engine::Callback<Engine::Scene&, Engine::LoadSceneMode>(
        this, [this](Engine::Scene&, Engine::LoadSceneMode) {
            HasPlayClips();
            // Silences whatever the previous scene was playing; in the menu FixedUpdate then picks
            // a fresh clip.
            if (Engine::AudioSource* source = _thisAudio.Get()) source->Stop();
        }));
    instance = this;
}

void BackgroundMusic::FixedUpdate() {
    Engine::AudioSource* source = _thisAudio.Get();
    if (playClips && source && !source->IsPlaying()) PlayOther();
}

void BackgroundMusic::PlayOther() {
    Engine::AudioSource* source = GetAudioSource();
    if (!source || Clips.empty()) return;
    const int count = static_cast<int>(Clips.size());
    int index = Engine::Random::Range(0, count);
    // Moves on to the next clip when the draw repeats the current one: with 3 clips, a repeated 2
    // becomes 0. A single clip maps to itself and plays again.
    if (Clips[static_cast<size_t>(index)] == source->Clip()) index = (index + 1) % count;
    source->SetClip(Clips[static_cast<size_t>(index)]);
    source->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    Engine::AudioSource* source = GetAudioSource();
    if (!source) return;
    source->SetClip(TimeQuestClip);
    source->Loop = true;
    if (!source->IsPlaying()) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    RadioManager* radio = RadioManager::Instance();
    if (radio) radio->BlockRadio = false;
    if (Engine::AudioSource* source = GetAudioSource()) {
        // The source is stopped before the radio is enabled, since the radio plays through it and
        // would be cut off by a later stop. Looping is turned off because FixedUpdate waits for a
        // clip to end before it picks another.
        source->Stop();
        source->Loop = false;
    }
    using Game::Character::PlayerInteractionsManager;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (radio && interactions && interactions->inVehicle &&
        PlayerInteractionsManager::HasRadio(interactions->LastDrivableVehicle.Get()))
        radio->EnableRadio();
}
