/*
 * Sets the source's volume once in Awake and again on each change of the one level it follows.
 * With a factor of 0.5, an effects level of 0.8 and a music volume of 0.5, a music player ends at
 * 0.2.
 */
#include "game/core/sound/BaseSoundController.h"

#include "engine/audio/AudioSource.h"
#include "game/core/sound/SoundManager.h"

using Game::Managers::SoundManager;

void BaseSoundController::Awake() {
    source = GetComponent<Engine::AudioSource>();
    Engine::AudioSource* s = source.Get();
    // Without a source there is nothing to adjust, so no subscription is made.
    if (!s) return;
    SoundManager& sounds = SoundManager::instance();
    float volume = sounds.GetSoundValue() * VolumeEffect;
    if (IsMusicPlayer) volume *= sounds.GetMusicValue();
    s->Volume = volume;
    SoundManager::ValueChanged& list =
        IsInGameSound ? sounds.GameSoundChanged : sounds.SoundChanged;
    list.Add(*this, [this](float level) { OnLevelChanged(level); });
}

void BaseSoundController::OnLevelChanged(float level) {
    Engine::AudioSource* s = source.Get();
    if (!s) return;
    float volume = VolumeEffect * level;
    // Only the effects level is followed; a change of the music volume alone does not come here.
    if (IsMusicPlayer) volume *= SoundManager::instance().GetMusicValue();
    s->Volume = volume;
}

// Leaves both lists, so it need not know which one Awake chose.
void BaseSoundController::OnDestroy() {
    if (SoundManager* sounds = SoundManager::Existing()) {
        sounds->SoundChanged.Remove(*this);
        sounds->GameSoundChanged.Remove(*this);
    }
}
