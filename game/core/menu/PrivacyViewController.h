// The menu's consent panel: shown once after the device benchmark has run, with the music
// muted while it is up, until the player confirms.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class CanvasGroup;
}

class PrivacyViewController : public Engine::Component {
public:
    static constexpr std::string_view ConfirmedName = "PPConfirmed";
    static constexpr std::string_view PerformanceDetectedName = "PerformanceDetected";

    std::string m_Link;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    Engine::AudioClipPtr m_AcceptSound;

    void ShowPanel(bool value);
    void OpenLink();
    void Confirm();
    void MuteMusic();
    void UnmuteMusic();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Accept();
};
