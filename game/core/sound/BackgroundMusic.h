// The one music player, kept across scene loads: random menu clips in "Menu" once the device
// benchmark is done, the looping clip of a timed quest, and the source the car radio plays
// through.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class BackgroundMusic : public Engine::Component {
public:
    static Engine::Ref<BackgroundMusic> instance;

    // The menu clips.
    std::vector<Engine::AudioClipPtr> Clips;
    Engine::AudioClipPtr TimeQuestClip;
    float MusicVolumeFactor = 0.5f;

    // Its source, looked up when not yet known.
    Engine::AudioSource* GetAudioSource();
    // A timed quest started: the radio goes off and stays blocked while its clip loops.
    void PlayTimeQuestClip();
    // The timed quest ended: the radio comes back when the player sits in a car that has one.
    void StopTimeQuestClip();
    // A random menu clip, never the one just played unless there is only one.
    void PlayOther();
    // Menu clips are due in "Menu" once "PerformanceDetected" is stored as true.
    void HasPlayClips();
    bool PlaysClips() const { return playClips; }

    void Awake() override;
    void FixedUpdate() override;

private:
    Engine::Ref<Engine::AudioSource> _thisAudio;
    bool playClips = false;
};
