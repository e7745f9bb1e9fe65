// An ambient zone of the city, a sphere or a box, whose looping sources fade in while the
// player is near and fade out when the player leaves or stands inside a nested zone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"

namespace Game::GlobalComponent {

class AmbientSoundPoint : public Engine::Component {
public:
    enum class ZoneType { Sphere = 0, Box = 1 };

    // One looping source of the zone.
    struct AmbientPoint {
        std::string Name;
        Engine::Ref<Engine::AudioSource> AudioSource;
        Engine::AudioMixerGroup* AudioMixer = nullptr;
        // The fade level, between the two bounds.
        float CurrentVolume = 0.0f;
        Engine::AudioClipPtr AmbientSound;
        float MaxVolume = 1.0f;
        float MinVolume = 0.0f;
    };

    static constexpr std::string_view AmbiantSoundLayerName = "AmbiantSound";
    static constexpr std::string_view PointsParetName = "AudioSorses";
    static constexpr float MuteLerpSpeed = 0.5f;
    static constexpr float DetectTimeOut = 0.5f;
    static constexpr float MuteLerpSensitivity = 0.9f;
    static constexpr float SwithOfset = 20.0f;

    // -1 until looked up.
    static int ambiantSoundLayer;

    ZoneType CurrZoneType = ZoneType::Sphere;
    // Added at set-up for a box zone.
    Engine::Ref<Engine::BoxCollider> BoxTrigger;
    float SwitchingDistance = 10.0f;
    Engine::Vector3 BoxRect{1.0f, 1.0f, 1.0f};
    // The pooled audio source template.
    Engine::Ref<Engine::SceneObject> AmbiantPointTemplate;
    std::vector<AmbientPoint> AmbientPoints;
    bool IsPlaing = false;

    void Init();
    // True when this zone should fade down: the player is away or inside a playing nested zone.
    bool CheckChildsPoints() const;
    void PlayStopSounds(bool play);
    // One fade step of every point toward its bound; true while every point is still fading.
    bool Mute(bool mute);

    bool Muting() const { return muting; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine Detect();
    Engine::Routine SoftStop();
    float DistanceToPlayer() const;

    Engine::Ref<Engine::Transform> player;
    Engine::Ref<Engine::Transform> pointsParent;
    bool muting = false;
    // Every zone among this zone's children, itself included.
    std::vector<Engine::Ref<AmbientSoundPoint>> ambientSoundPoints;
    // The effects level.
    float currentVolume = 1.0f;
};

}  // namespace Game::GlobalComponent
