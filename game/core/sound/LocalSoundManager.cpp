/*
 * Passes volumes straight to the shared SoundManager; Start sends the manager's own current values
 * back through the same setters, leaving the settings as they were.
 */
#include "game/core/sound/LocalSoundManager.h"

#include "game/core/sound/SoundManager.h"

using Game::Managers::SoundManager;

void LocalSoundManager::SetSoundVolume(float value) {
    SoundManager::instance().SetSoundValue(value);
}

void LocalSoundManager::SetMusicVolume(float value) {
    SoundManager::instance().SetMusicValue(value);
}

void LocalSoundManager::Start() {
    SoundManager& sounds = SoundManager::instance();
    SetSoundVolume(sounds.GetSoundValue());
    SetMusicVolume(sounds.GetMusicValue());
}
