/*
 * Scrolls credit lines from a start point, fades them by age and starts over after a pause. Awake
 * completes the list and works out a line's lifetime, OnEnable puts up the first line, and Update
 * adds, moves, fades and removes lines. Each entry of initedTexts pairs a line with its creation
 * time, from which the fade is computed.
 */
#include "game/core/menu/CreditsManager.h"

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/sound/BackgroundMusic.h"

namespace Game::GlobalComponent {

void CreditsManager::Awake() {
    AddMusicName();
    // A ScrollSpeed of 2 with a fixed step of 0.02 s gives 100 units a second, so a path of 1000
    // units makes a lifetime of 10 s.
    const float perSecond = ScrollSpeed / Engine::Time::FixedDeltaTime();
    if (StartTextPosition && EndTextPosition && perSecond > 0.0f)
        textLifeTime =
            Engine::Vec3::Distance(StartTextPosition->Position(), EndTextPosition->Position()) /
            perSecond;
}

void CreditsManager::AddMusicName() {
    CreditsLines.push_back(" ");
    CreditsLines.push_back("Used music:");
    // The world is searched only when no music is registered.
    BackgroundMusic* music = BackgroundMusic::instance.Get();
    if (!music)
        if (Engine::World* world = Engine::World::CurrentOrNull())
            music = world->FindObjectOfType<BackgroundMusic>(true);
    std::string current;
    if (music) {
        if (Engine::AudioSource* source = music->GetAudioSource())
            if (source->Clip()) {
                // The current clip is listed first, and its name is then left out of the lists
                // below; other repeated names are not filtered.
                current = source->Clip()->Name();
                CreditsLines.push_back(current);
            }
        for (const Engine::AudioClipPtr& clip : music->Clips)
            if (clip && clip->Name() != current) CreditsLines.push_back(clip->Name());
    }
    if (const RadioManager* radio = RadioManagerPrefub.Get())
        for (const RadioManager::RadioStation& station : radio->Stations)
            for (const Engine::AudioClipPtr& clip : station.AudioClips)
                if (clip && clip->Name() != current) CreditsLines.push_back(clip->Name());
    CreditsLines.push_back(" ");
}

void CreditsManager::OnEnable() {
    lastInitedText = nullptr;
    currentLineIndex = 0;
    waitTimer = 0.0f;
    if (!CreditsLines.empty()) CreateNewStringLine(CreditsLines.front());
    currentLineIndex = 1;
}

void CreditsManager::OnDisable() {
    // A line may already have been destroyed elsewhere, so each reference is checked first.
    for (auto& [line, created] : initedTexts)
        if (line) Engine::Destroy(&line->GetSceneObject());
    initedTexts.clear();
}

void CreditsManager::CreateNewStringLine(const std::string& newString) {
    if (!TextSample) return;
    Engine::Transform* parent = CreditsPanel ? &CreditsPanel->GetTransform() : nullptr;
    Engine::SceneObject* copy = Engine::Instantiate(TextSample->GetSceneObject(), parent);
    Engine::Text* line = copy ? copy->GetComponent<Engine::Text>() : nullptr;
    if (!line) return;
    copy->SetActive(true);
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Set as a world position after parenting, so the panel's own placement does not shift the
    // start.
    if (StartTextPosition) copy->GetTransform().SetPosition(StartTextPosition->Position());
    line->SetText(newString);
    initedTexts.emplace_back(line, Engine::Time::GetTime());
    lastInitedText = line;
}

std::vector<Engine::Text*> CreditsManager::Lines() const {
    std::vector<Engine::Text*> out;
    for (const auto& [line, created] : initedTexts)
        if (line) out.push_back(line.Get());
    return out;
}

void CreditsManager::Update() {
    // The pause holds back only new lines; those on screen keep moving and fading below.
    if (waitTimer > 0.0f) {
        waitTimer -= Engine::Time::DeltaTime();
    } else if (!CreditsLines.empty() && StartTextPosition && TextSample) {
        // A newest line that is already gone counts as far away, or the credits would stop.
        const Engine::Text* newest = lastInitedText.Get();
        const float height = TextSample->GetRectTransform().Size().y;
        // With a sample height of 30, the next line waits until the newest is more than 30 units
        // from the start, so the two do not overlap.
        if (!newest || Engine::Vec3::Distance(newest->GetTransform().Position(),
                                              StartTextPosition->Position()) > height) {
            // OnEnable leaves the index at 1 even for a list of one line, where it would point
            // past the end.
            if (currentLineIndex >= static_cast<int>(CreditsLines.size())) currentLineIndex = 0;
            CreateNewStringLine(CreditsLines[static_cast<size_t>(currentLineIndex)]);
            ++currentLineIndex;
            if (currentLineIndex >= static_cast<int>(CreditsLines.size())) {
                currentLineIndex = 0;
                // The pause starts when the last line is put up, not when it has faded.
                waitTimer = WaitTimeAfterFinishedLines;
            }
        }
    }
    const float now = Engine::Time::GetTime();
    for (auto it = initedTexts.begin(); it != initedTexts.end(); ++it) {
        Engine::Text* line = it->first.Get();
        if (!line) continue;
        Engine::Transform& t = line->GetTransform();
        t.SetPosition(t.Position() + Engine::Vector3{0.0f, ScrollSpeed, 0.0f});
        const float alpha = textLifeTime > 0.0f ? 1.0f - (now - it->second) / textLifeTime : 0.0f;
        Engine::Color c = line->GetColor();
        c.a = alpha;
        line->SetColor(c);
        if (alpha < 0.1f) {
            Engine::Destroy(&line->GetSceneObject());
            initedTexts.erase(it);
            // The erase made the iterator invalid, so the loop must stop here; at most one line is
            // removed in a frame.
            break;
        }
    }
}

}  // namespace Game::GlobalComponent
