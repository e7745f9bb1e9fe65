// The car radio: stations of clips played through the music player's source, switched with the
// "Radio" axis on release; each station resumes roughly where it would be had it kept playing.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::GlobalComponent {

class RadioManager : public Engine::Component {
public:
    struct RadioStation {
        std::string Name;
        Engine::SpritePtr LogoSprite;
        std::vector<Engine::AudioClipPtr> AudioClips;
        int CurrentClipIndex = 0;
        // Has played before.
        bool StationEnabled = false;
        // Fixed-step time at which the player left it, and the playback position then.
        float LastTime = 0.0f;
        float LastClipTime = 0.0f;
    };

    // No clip starts later than this before its end.
    static constexpr float ClipOffset = 1.5f;

    Engine::Ref<Engine::SceneObject> RadioPanel;
    Engine::Ref<Engine::Image> RadioLogoImage;
    Engine::Ref<Engine::Text> RadioNameText;
    std::vector<RadioStation> Stations;
    // Set while a timed quest plays its own music.
    bool BlockRadio = false;

    // The scene's radio; null when it has none.
    static RadioManager* Instance() { return instance.Get(); }

    void EnableRadio();
    void DisableRadio();
    void NextStation();
    void PrevStation();
    void NextClip();
    static int GetRandomIndex(int start, int end, int exclusion);
    void TurnClipFromPlace(float timeOffset, bool isStop);
    void EnableStation();
    void DisableStation();

    bool IsPlaying() const { return isPlay; }
    int CurrentRadioIndex() const { return currentRadioIndex; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    RadioStation* CurrentStation();

    int currentRadioIndex = 0;
    // The music player's source while the radio is on.
    Engine::Ref<Engine::AudioSource> audioSource;
    bool isPlay = false;
    // The radio axis of the previous frame.
    float prevRadioInput = 0.0f;

    static Engine::Ref<RadioManager> instance;
};

}  // namespace Game::GlobalComponent
