/*
 * Tunes a shared audio source between stations and keeps each one's place. Switching on picks a
 * random station, and EnableStation then decides whether to carry on with the clip last heard or
 * draw another, leaving the start to TurnClipFromPlace. A station change first writes the clock
 * and playback position into the station being left, so that the next visit can work out how far
 * it would have moved on. While the radio is on, Update watches the axis and FixedUpdate starts
 * another clip once the source falls silent.
 */
#include "game/core/sound/RadioManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/controls/panels/Controls.h"
#include "game/core/sound/BackgroundMusic.h"

namespace Game::GlobalComponent {

Engine::Ref<RadioManager> RadioManager::instance;

void RadioManager::Awake() {
    if (!instance) instance = this;  // a second one never replaces the first
}

// Null when the index is outside the list, as with no stations at all; callers test for that
// instead of checking the index themselves.
RadioManager::RadioStation* RadioManager::CurrentStation() {
    if (currentRadioIndex < 0 || currentRadioIndex >= static_cast<int>(Stations.size()))
        return nullptr;
    return &Stations[static_cast<size_t>(currentRadioIndex)];
}

void RadioManager::EnableRadio() {
    if (BlockRadio) return;
    if (RadioPanel) RadioPanel->SetActive(true);
    isPlay = true;
    BackgroundMusic* music = BackgroundMusic::instance.Get();
    audioSource = music ? music->GetAudioSource() : nullptr;
    currentRadioIndex = Engine::Random::Range(0, static_cast<int>(Stations.size()));
    EnableStation();
}

void RadioManager::EnableStation() {
    RadioStation* station = CurrentStation();
    if (!station) return;
    if (RadioLogoImage) RadioLogoImage->SetSprite(station->LogoSprite);
    if (RadioNameText) RadioNameText->SetText(station->Name);
    InGameLogManager::Instance().RegisterNewMessage(MessageType::RadioName, station->Name);
    if (station->AudioClips.empty()) {
        TurnClipFromPlace(0.0f, true);
        return;
    }
    const int count = static_cast<int>(station->AudioClips.size());
    const int clipIndex = std::clamp(station->CurrentClipIndex, 0, count - 1);
    const float elapsed = Engine::Time::FixedTime() - station->LastTime;
    const float remaining =
        station->AudioClips[static_cast<size_t>(clipIndex)]->Length() - station->LastClipTime;
    float offset = 0.0f;
    bool continued = false;
    // A clip of 180 s left at 60 s has 120 s remaining. After 50 s away, 50 + 1.5 < 120, so it
    // resumes at 110 s; after 119 s the sum is 120.5, so another clip is drawn and the offset
    // stays 0.
    if (elapsed + ClipOffset < remaining) {
        offset = elapsed + station->LastClipTime;
        if (station->StationEnabled) {
            TurnClipFromPlace(offset, false);
            continued = true;
        }
    }
    if (!continued) {
        station->CurrentClipIndex = GetRandomIndex(0, count, station->CurrentClipIndex);
        TurnClipFromPlace(offset, false);
    }
    station->StationEnabled = true;
}

void RadioManager::TurnClipFromPlace(float timeOffset, bool isStop) {
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (isStop) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    RadioStation* station = CurrentStation();
    if (!station || station->AudioClips.empty()) return;
    const Engine::AudioClipPtr& clip =
        station->AudioClips[static_cast<size_t>(station->CurrentClipIndex)];
    const float latestStart = std::max(0.0f, clip->Length() - ClipOffset);
    // An offset of exactly 0 asks for a random start, so a newly drawn clip can join midway. Clips
    // shorter than ClipOffset give latestStart 0 and start at the beginning.
    const float start = timeOffset != 0.0f ? std::clamp(timeOffset, 0.0f, latestStart)
                                           : Engine::Random::Range(0.0f, latestStart);
    source->SetClip(clip);
    source->SetTime(start);
    if (!source->IsPlaying()) source->Play();
}

int RadioManager::GetRandomIndex(int start, int end, int exclusion) {
    // With one candidate equal to the exclusion the loop below would never end, so ranges of none
    // or one return at once.
    if (end == start || end == start + 1) return 0;
    int index = exclusion;
    while (index == exclusion) index = Engine::Random::Range(start, end);
    return index;
}

// Must run before currentRadioIndex moves, since it writes to the station that index names. The
// source keeps playing; EnableStation then replaces or stops its clip.
void RadioManager::DisableStation() {
    RadioStation* station = CurrentStation();
    Engine::AudioSource* source = audioSource.Get();
    if (!station) return;
    station->LastTime = Engine::Time::FixedTime();
    station->LastClipTime = source ? source->GetTime() : 0.0f;
}

void RadioManager::NextStation() {
    DisableStation();
    const int count = static_cast<int>(Stations.size());
    // Wraps round: with 5 stations, 4 goes to 0.
    currentRadioIndex = currentRadioIndex + 1 >= count ? 0 : currentRadioIndex + 1;
    EnableStation();
}

void RadioManager::PrevStation() {
    DisableStation();
    const int count = static_cast<int>(Stations.size());
    currentRadioIndex = currentRadioIndex - 1 < 0 ? count - 1 : currentRadioIndex - 1;
    EnableStation();
}

void RadioManager::Update() {
    if (!isPlay) return;
    const float input = Controls::GetAxis("Radio");
    // The switch happens when the axis is let go.
    if (input == 0.0f && prevRadioInput > 0.0f)
        NextStation();
    else if (input == 0.0f && prevRadioInput < 0.0f)
        PrevStation();
    prevRadioInput = input;
}

void RadioManager::FixedUpdate() {
    if (isPlay) NextClip();
}

void RadioManager::NextClip() {
    Engine::AudioSource* source = audioSource.Get();
    RadioStation* station = CurrentStation();
    if (!source || !station || station->AudioClips.empty() || source->IsPlaying()) return;
    const int count = static_cast<int>(station->AudioClips.size());
    station->CurrentClipIndex = GetRandomIndex(0, count, station->CurrentClipIndex);
    source->SetClip(station->AudioClips[static_cast<size_t>(station->CurrentClipIndex)]);
    source->SetTime(0.0f);
    source->Play();
}

void RadioManager::DisableRadio() {
    if (!isPlay) return;
    if (RadioPanel) RadioPanel->SetActive(false);
    isPlay = false;
    if (Engine::AudioSource* source = audioSource.Get())
        if (source->IsPlaying()) source->Stop();
}

}  // namespace Game::GlobalComponent
