// The process-wide sound settings: effects and music volumes (kept in the profile), three mute
// flags (never stored) and the listener lists through which every sound source follows them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {
class Component;
}

namespace Game::Managers {

class SoundManager {
public:
    enum class SoundType : int32_t {
        Sound = 0,
        Music = 1,
        GameSound = 2,
    };

    // Listeners of one level, each held for a component: a listener goes away with its
    // component and is never called after it. They run in the order they were added.
    class ValueChanged {
    public:
        using Listener = std::function<void(float)>;

        void Add(Engine::Component& owner, Listener listener);
        // Every listener held for the component.
        void Remove(const Engine::Component& owner);
        // Listeners of live components.
        size_t Count() const { return listeners.Count(); }
        bool Empty() const { return listeners.Empty(); }
        void Invoke(float level) { listeners.Invoke(level); }

    private:
        Engine::Event<float> listeners;
    };

    ValueChanged SoundChanged;
    ValueChanged GameSoundChanged;
    ValueChanged MusicChanged;

    // Reads both volumes from the profile.
    SoundManager();

    // The single object; the first call creates it.
    static SoundManager& instance();
    // The single object when it exists, else null: for leaving without creating one.
    static SoundManager* Existing() { return Slot().get(); }
    // Forgets the single object; the next use reads the profile again, unmuted.
    static void DropInstance();

    float GetSoundValue() const { return _soundValue; }
    float GetMusicValue() const { return _musicValue; }
    // The music volume for Music, the effects volume for every other type.
    float GetValueByType(SoundType type) const;

    // Tells the listeners their new effective level (0 while their flag mutes them) before the
    // value changes, then stores it.
    void SetSoundValue(float value);
    void SetMusicValue(float value);
    void SetValueByType(float value, SoundType type);
    // A type outside Sound, Music and GameSound adds nothing.
    void AddValueChangeByType(SoundType type, Engine::Component& owner,
                              ValueChanged::Listener listener);
    // The list of a type; null outside Sound, Music and GameSound.
    ValueChanged* ListOf(SoundType type);

    bool SoundMuted() const { return _soundMuted; }
    bool GameSoundMuted() const { return _gameSoundMuted; }
    bool MusicMuted() const { return _musicMuted; }
    // Each re-applies the current value, so the listeners get their new effective level.
    void SetSoundMuted(bool value);
    void SetGameSoundMuted(bool value);
    void SetMusicMuted(bool value);

    // The clip once at a world point, at the music volume for Music and the effects volume
    // otherwise; mute flags do not apply.
    static void PlaySoundAtPosition(const Engine::AudioClipPtr& clip,
                                    const Engine::Vector3& position, SoundType soundType);

private:
    static std::unique_ptr<SoundManager>& Slot();

    bool _soundMuted = false;
    bool _gameSoundMuted = false;
    bool _musicMuted = false;
    float _soundValue = -1.0f;
    float _musicValue = -1.0f;
};

}  // namespace Game::Managers
