// Scrolls the credits lines up a panel, fading each out over its life, and appends the names of
// the music in use.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/sound/RadioManager.h"

namespace Game::GlobalComponent {

class CreditsManager : public Engine::Component {
public:
    static constexpr float WaitTimeAfterFinishedLines = 3.0f;

    // Set in the scene; the music lines are appended when it wakes.
    std::vector<std::string> CreditsLines;
    // Units per frame.
    float ScrollSpeed = 1.0f;
    Engine::Ref<Engine::Text> TextSample;
    Engine::Ref<Engine::RectTransform> StartTextPosition;
    Engine::Ref<Engine::RectTransform> EndTextPosition;
    Engine::Ref<Engine::SceneObject> CreditsPanel;
    // The radio's template, read for its station clips.
    Engine::Ref<RadioManager> RadioManagerPrefub;

    void AddMusicName();
    void CreateNewStringLine(const std::string& newString);

    // The lines on screen, oldest first.
    std::vector<Engine::Text*> Lines() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float textLifeTime = 0.0f;
    Engine::Ref<Engine::Text> lastInitedText;
    int currentLineIndex = 0;
    float waitTimer = 0.0f;
    // Each line with the time it was created, oldest first.
    std::vector<std::pair<Engine::Ref<Engine::Text>, float>> initedTexts;
};

}  // namespace Game::GlobalComponent
