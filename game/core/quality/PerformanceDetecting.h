// The device benchmark of the "PerformanceDetecting" scene: checks the memory, runs groups of
// tests one after another (the tests of a group side by side), stops early when the mean score
// falls below the Mid threshold, stores the preset it picks and returns to the menu. A weak
// device gets a result panel where the player may play anyway.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/quality/PerformanceTest.h"

namespace Game::GlobalComponent {

class PerformanceDetecting : public Engine::Component {
public:
    struct TestGroup {
        std::string Name;
        std::vector<Engine::Ref<PerformanceTest>> PerformanceTests;
    };

    // Scores above which a preset is chosen; at or below the Low one the result panel shows.
    float ResultToUltraQuality = 95.0f;
    float ResultToHighQuality = 70.0f;
    float ResultToMidQuality = 50.0f;
    float ResultToLowQuality = 20.0f;
    // Megabytes of memory below which no test runs.
    float MinRam = 600.0f;
    std::vector<TestGroup> TestGroups;
    Engine::Ref<Engine::SceneObject> ResultPanel;
    Engine::Ref<LoadSceneController> MainMenuLoader;
    Engine::Ref<LoadSceneController> BonusGameLoader;
    Engine::Ref<Engine::Slider> ProgressBar;
    Engine::Ref<Engine::Text> ProgressText;
    // Shows the device memory.
    Engine::Ref<Engine::Text> Test;
    bool IsDebug = false;

    void Init();
    void StartTestGrop();
    // The listener of every test.
    void EndTest(float result, PerformanceTest* test);
    // The mean of the counted scores; NaN when none is counted.
    float CalcResult() const;
    // Picks the preset for the score, or shows the result panel.
    void Conclude(float res);
    // The result panel's buttons.
    void PlayAnyway();
    void PlayBonusGame();
    bool MinimumRequirements() const;

    float DetectingTimeLeft() const { return detectingTime; }
    int CurrentGroup() const { return index; }
    bool Concluded() const { return testEnd; }
    size_t RecordedScores() const { return testResults.size(); }

    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;

private:
    void ShowPercent(int percent);

    float detectingTime = 0.0f;
    // The whole testing time, the progress bar's maximum.
    float progressMaximum = 0.0f;
    int index = 0;
    std::unordered_map<const PerformanceTest*, float> testResults;
    bool testEnd = false;
    bool startTesting = false;
    int shownPercent = -1;
};

}  // namespace Game::GlobalComponent
