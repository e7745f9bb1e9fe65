/*
 * Reduces every request to a clip, a position, a volume and an optional sound object, and passes
 * these to PlaySound, which borrows an object from the pool and schedules its return. The level
 * follows the in-game effects setting and is read when a sound starts, so a later change does not
 * alter sounds already playing.
 */
#include "game/core/sound/PointSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/sound/SoundManager.h"

namespace Game::GlobalComponent {

using Game::Managers::SoundManager;

Engine::Ref<PointSoundManager> PointSoundManager::instance;

PointSoundManager* PointSoundManager::Instance() {
    PointSoundManager* player = instance.Get();
    if (!player) Engine::Debug::LogError("PointSoundManager is no initialized");
    return player;
}

void PointSoundManager::Awake() {
    // A later one is not destroyed; it just does not replace the live one.
    if (!instance) instance = this;
    SoundManager& sounds = SoundManager::instance();
    currentVolume = sounds.GetSoundValue() * Volume;
    sounds.GameSoundChanged.Add(*this, [this](float level) { currentVolume = Volume * level; });
}

void PointSoundManager::OnDestroy() {
    // The manager may already be gone at this point, and then there is no list to leave.
    if (SoundManager* sounds = SoundManager::Existing()) sounds->GameSoundChanged.Remove(*this);
}

void PointSoundManager::PlaySoundAtPoint(const Engine::Vector3& position, TypeOfSound type) {
    // Two passes over the list instead of a list of matches: sounds are frequent.
    int matches = 0;
    for (const AudioClipConfig& c : AudioClips)
        if (c.type == type) ++matches;
    if (matches == 0) {
        Engine::Debug::LogError("Wrong type");
        return;
    }
    // The upper bound is exclusive, so pick is the number of matching entries to pass over.
    int pick = Engine::Random::Range(0, matches);
    for (const AudioClipConfig& c : AudioClips) {
        // The type test comes first, so only matches count down pick. With kinds A, B, A and a
        // pick of 1 for A, the first A lowers it to 0, B leaves it alone and the second A plays.
        if (c.type != type || pick-- > 0) continue;
        PlaySound(c.clip, position, currentVolume * c.volume, c.specificPointSound.Get());
        return;
    }
}

void PointSoundManager::PlaySoundAtPoint(const Engine::Vector3& position,
                                         std::string_view soundName) {
    const AudioClipConfig* picked = nullptr;
    // Runs to the end without a break, which is what lets the last entry of a name win.
    for (const AudioClipConfig& c : AudioClips)
        if (c.name == soundName) picked = &c;
    // An entry without a clip is reported just like an unknown name.
    if (!picked || !picked->clip) {
        Engine::Debug::LogError("Wrong sound name");
        return;
    }
    PlaySound(picked->clip, position, currentVolume * picked->volume,
              picked->specificPointSound.Get());
}

void PointSoundManager::PlaySoundAtPoint(const Engine::Vector3& position,
                                         const Engine::AudioClipPtr& clip, float soundVolume) {
    PlaySound(clip, position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(const Engine::Vector3& position,
                                              const Engine::AudioClipPtr& clip,
                                              Engine::SceneObject* specificPointSound) {
    PlaySound(clip, position, currentVolume, specificPointSound);
}

void PointSoundManager::Play3DSoundOnPoint(const Engine::Vector3& position,
                                           const Engine::AudioClipPtr& clip) {
    PlaySound(clip, position, currentVolume, SamplePointSound3D.Get());
}

void PointSoundManager::PlaySound(const Engine::AudioClipPtr& clip, const Engine::Vector3& position,
                                  float volume, Engine::SceneObject* specificPointSound) {
    // Also protects the return step below, which reads the clip's length.
    if (!clip) return;
    Engine::SceneObject* prefab =
        Engine::IsUsable(specificPointSound) ? specificPointSound : pointSound.Get();
    if (!prefab) return;
    PoolManager& pool = PoolManager::Instance();
    Engine::SceneObject* sound = pool.GetFromPool(*prefab, position, Engine::Quat::Identity);
    if (!sound) return;
    if (auto* source = sound->GetComponent<Engine::AudioSource>()) {
        source->SetClip(clip);
        source->Volume = volume;
        source->Play();
    }
    // Done even when the object has no audio source, so a borrowed object goes back in either
    // case. The delay is the clip's full length, which lets the sound finish first.
    pool.ReturnToPoolWithDelay(sound, clip->Length());
}

}  // namespace Game::GlobalComponent
