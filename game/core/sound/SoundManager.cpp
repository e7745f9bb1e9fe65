/*
 * Holds the volumes and pushes each change to the listeners. Setters send the lists concerned
 * their effective level, then keep the unmuted value and write it to the profile, so lifting a
 * mute brings the old level back. Sound and GameSound share one volume but have separate lists and
 * flags.
 */
#include "game/core/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/core/profile/BaseProfile.h"

namespace Game::Managers {

namespace {
using Entry = Engine::Callback<float>;

// The key of every listener a component holds in a list: the component and the list.
Entry KeyOf(const Engine::Component& owner, const void* list) {
    return Entry::Keyed(&owner, list, [](float) {});
}
}  // namespace

void SoundManager::ValueChanged::Add(Engine::Component& owner, Listener listener) {
    if (!listener) return;
    Entry entry = Entry::Keyed(&owner, this, std::move(listener));
    // The weak owner handle keeps a destroyed component's listener from ever running.
    entry.SetOwner(&owner);
    listeners.Add(std::move(entry));
}

void SoundManager::ValueChanged::Remove(const Engine::Component& owner) {
    const Entry key = KeyOf(owner, this);
    // Repeats until nothing matches, since a component may have added several listeners under the
    // same key.
    while (listeners.Remove(key)) {
    }
}

SoundManager::SoundManager() {
    _soundValue = BaseProfile::SoundVolume();
    _musicValue = BaseProfile::MusicVolume();
}

std::unique_ptr<SoundManager>& SoundManager::Slot() {
    // Local static, so the slot is built on first use, whatever the start order of other globals.
    static std::unique_ptr<SoundManager> slot;
    return slot;
}

SoundManager& SoundManager::instance() {
    std::unique_ptr<SoundManager>& slot = Slot();
    if (!slot) slot = std::make_unique<SoundManager>();
    return *slot;
}

void SoundManager::DropInstance() {
    // The listener lists go with the object, so components must subscribe again to the next one.
    Slot().reset();
}

float SoundManager::GetValueByType(SoundType type) const {
    return type == SoundType::Music ? _musicValue : _soundValue;
}

void SoundManager::SetSoundValue(float value) {
    // With 0.7 and only _gameSoundMuted set, SoundChanged gets 0.7, GameSoundChanged gets 0, and
    // 0.7 is stored. A listener that calls GetSoundValue here still reads the previous value.
    SoundChanged.Invoke(_soundMuted ? 0.0f : value);
    GameSoundChanged.Invoke(_gameSoundMuted ? 0.0f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.Invoke(_musicMuted ? 0.0f : value);
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music)
        SetMusicValue(value);
    else
        SetSoundValue(value);
}

SoundManager::ValueChanged* SoundManager::ListOf(SoundType type) {
    switch (type) {
        case SoundType::Sound:
            return &SoundChanged;
        case SoundType::Music:
            return &MusicChanged;
        case SoundType::GameSound:
            return &GameSoundChanged;
    }
    // Reached only by a number cast to the enum that matches no case.
    return nullptr;
}

void SoundManager::AddValueChangeByType(SoundType type, Engine::Component& owner,
                                        ValueChanged::Listener listener) {
    if (ValueChanged* list = ListOf(type)) list->Add(owner, std::move(listener));
}

void SoundManager::SetSoundMuted(bool value) {
    // The flag is set first because SetSoundValue reads it.
    _soundMuted = value;
    SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool value) {
    _gameSoundMuted = value;
    SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool value) {
    _musicMuted = value;
    SetMusicValue(_musicValue);
}

void SoundManager::PlaySoundAtPosition(const Engine::AudioClipPtr& clip,
                                       const Engine::Vector3& position, SoundType soundType) {
    if (!clip) return;
    Engine::AudioSource::PlayClipAtPoint(clip, position, instance().GetValueByType(soundType));
}

}  // namespace Game::Managers
