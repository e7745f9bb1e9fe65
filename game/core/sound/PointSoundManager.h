// The scene's player of one-shot sounds at world points: by kind, by configured name or as a
// given clip, each through a pooled sound object that goes back to the pool after the clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/sound/TypeOfSound.h"

namespace Game::GlobalComponent {

class PointSoundManager : public Engine::Component {
public:
    // One configured point sound.
    struct AudioClipConfig {
        std::string name;
        // The pooled sound object to play it through; none means pointSound.
        Engine::Ref<Engine::SceneObject> specificPointSound;
        Engine::AudioClipPtr clip;
        // Factor on the point-sound level.
        float volume = 1.0f;
        TypeOfSound type = TypeOfSound::None;
    };

    // The default pooled sound object (a template with an audio source).
    Engine::Ref<Engine::SceneObject> pointSound;
    // The pooled sound object set up for 3D sound.
    Engine::Ref<Engine::SceneObject> SamplePointSound3D;
    // Factor of all point sounds against the effects volume.
    float Volume = 1.0f;
    std::vector<AudioClipConfig> AudioClips;
    // The point-sound level.
    float currentVolume = 0.0f;

    // The registered player; without one, logs "PointSoundManager is no initialized" and gives
    // null, and the caller plays nothing.
    static PointSoundManager* Instance();

    // A random configured clip of the kind.
    void PlaySoundAtPoint(const Engine::Vector3& position, TypeOfSound type);
    // The configured clip of that name; the last entry of the name wins.
    void PlaySoundAtPoint(const Engine::Vector3& position, std::string_view soundName);
    void PlaySoundAtPoint(const Engine::Vector3& position, const Engine::AudioClipPtr& clip,
                          float soundVolume);
    void PlayCustomClipAtPoint(const Engine::Vector3& position, const Engine::AudioClipPtr& clip,
                               Engine::SceneObject* specificPointSound = nullptr);
    void Play3DSoundOnPoint(const Engine::Vector3& position, const Engine::AudioClipPtr& clip);
    // What every form ends in: a pooled sound object at the position plays the clip once.
    void PlaySound(const Engine::AudioClipPtr& clip, const Engine::Vector3& position, float volume,
                   Engine::SceneObject* specificPointSound);

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<PointSoundManager> instance;
};

}  // namespace Game::GlobalComponent
