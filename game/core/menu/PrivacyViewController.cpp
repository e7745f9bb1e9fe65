/*
 * Decides in Start whether the consent panel appears, and carries a confirmation through to the
 * end of its sound. Awake hides the panel through its canvas group and leaves the object active,
 * so Start can still run. Confirm stores the answer and hides the panel at once, while Accept
 * keeps the object active until the sound has ended, then unmutes the music and switches the
 * object off.
 */
#include "game/core/menu/PrivacyViewController.h"

#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/sound/SoundManager.h"

using Game::Managers::SoundManager;

void PrivacyViewController::Awake() {
    ShowPanel(false);
}

void PrivacyViewController::Start() {
    const bool benchmarked = BaseProfile::ResolveValue(PerformanceDetectedName, false);
    const bool confirmed = BaseProfile::ResolveValue(ConfirmedName, false);
    // Before the benchmark has run, the panel stays away and no answer is stored, so a later menu
    // can still ask.
    if (benchmarked && !confirmed) {
        MuteMusic();
        ShowPanel(true);
    } else {
        GetSceneObject().SetActive(false);
    }
}

void PrivacyViewController::OnDestroy() {
    StopAllRoutines();
    // If the panel is destroyed before Accept ends, the unmute step there is not reached, so a
    // mute still on is lifted here.
    if (SoundManager* sounds = SoundManager::Existing(); sounds && sounds->MusicMuted())
        UnmuteMusic();
}

void PrivacyViewController::ShowPanel(bool value) {
    Engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) return;
    group->Alpha = value ? 1.0f : 0.0f;
    group->Interactable = value;
    // A hidden panel must not catch the touches meant for the menu below it.
    group->BlocksRaycasts = value;
}

void PrivacyViewController::OpenLink() {
    Engine::Device::OpenURL(m_Link);
}

void PrivacyViewController::Confirm() {
    BaseProfile::StoreValue(true, ConfirmedName);
    ShowPanel(false);
    StartRoutine(Accept());
}

void PrivacyViewController::MuteMusic() {
    SoundManager::instance().SetMusicMuted(true);
}

void PrivacyViewController::UnmuteMusic() {
    SoundManager::instance().SetMusicMuted(false);
}

Engine::Routine PrivacyViewController::Accept() {
    // Played where the listener is: the panel's own place is in screen units, far out of
    // hearing of the scene's listener.
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 at =
        camera ? camera->GetTransform().Position() : GetTransform().Position();
    SoundManager::PlaySoundAtPosition(m_AcceptSound, at, SoundManager::SoundType::Sound);
    // Counted in real time, so a time scale of 0 does not hold it up; without a clip the wait is 0
    // seconds.
    co_await Engine::WaitForSecondsRealtime(m_AcceptSound ? m_AcceptSound->Length() : 0.0f);
    UnmuteMusic();
    GetSceneObject().SetActive(false);
}
