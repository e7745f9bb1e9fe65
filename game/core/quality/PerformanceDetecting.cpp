/*
 * Turns the reports of the test components into one mean score and a stored graphics preset. Init
 * either concludes at once on low memory or starts the first group; reports then come back through
 * EndTest, which waits, starts the next group or ends the run through Conclude. After that,
 * testEnd makes EndTest ignore late reports. The progress display runs on planned time, not on how
 * far the tests have really come.
 */
#include "game/core/quality/PerformanceDetecting.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/ui/UIFonts.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/quality/QualityManager.h"
#include "game/economy/AdsManager.h"

namespace Game::GlobalComponent {

namespace {
// PerformanceDetectingManager reads the same key as a literal, so the two must stay equal;
// otherwise the menu would keep loading the benchmark.
constexpr std::string_view PerformanceDetectedName = "PerformanceDetected";
}

void PerformanceDetecting::Start() {
    Init();
}

void PerformanceDetecting::Init() {
    startTesting = true;
    const int memory = Engine::SystemInfo::SystemMemorySize();
    if (Test) Test->SetText(std::to_string(memory));
    if (MinRam > static_cast<float>(memory)) {
        Conclude(0.0f);
        return;
    }
    index = 0;
    StartTestGrop();
    detectingTime = 0.0f;
    // Tests of a group run together, so a group lasts as long as its longest test: one group of 5
    // s and 8 s and another of 10 s give 18 s.
    for (const TestGroup& group : TestGroups) {
        float longest = 0.0f;
        for (const auto& test : group.PerformanceTests)
            if (test) longest = std::max(longest, test->DetectingTime);
        detectingTime += longest;
    }
    progressMaximum = detectingTime;
    if (ProgressBar) ProgressBar->SetMaxValue(progressMaximum);
}

float PerformanceDetecting::CalcResult() const {
    if (testResults.empty()) return std::numeric_limits<float>::quiet_NaN();
    float sum = 0.0f;
    for (const auto& [test, score] : testResults) sum += score;
    return sum / static_cast<float>(testResults.size());
}

void PerformanceDetecting::StartTestGrop() {
    // NaN is never below the threshold, so the first group always starts.
    if (index >= 0 && index < static_cast<int>(TestGroups.size()) &&
        !(CalcResult() < ResultToMidQuality)) {
        for (const auto& ref : TestGroups[static_cast<size_t>(index)].PerformanceTests) {
            PerformanceTest* test = ref.Get();
            if (!test) continue;
            test->Init();
            test->EndTestingEvent.Add(CalcOfResults::Of(this, &PerformanceDetecting::EndTest));
        }
        return;
    }
    Conclude(CalcResult());
}

void PerformanceDetecting::EndTest(float result, PerformanceTest* test) {
    if (testEnd || !test) return;
    // Keyed by test, so a second report replaces the first. A test that is not counted still takes
    // part in the waiting check below.
    if (!test->IsNotReturnResults) testResults[test] = result;
    if (index >= 0 && index < static_cast<int>(TestGroups.size())) {
        const auto& tests = TestGroups[static_cast<size_t>(index)].PerformanceTests;
        const bool waiting =
            std::any_of(tests.begin(), tests.end(), [](const auto& t) { return t && !t->IsEnd; });
        // A low mean ends the run before the group is done: after scores of 80 and 10 the mean is
        // 45, under the default 50, so StartTestGrop goes straight to Conclude.
        if (waiting && !(CalcResult() < ResultToMidQuality)) return;
    }
    ++index;
    StartTestGrop();
}

void PerformanceDetecting::Conclude(float res) {
    testEnd = true;
    detectingTime = 0.0f;
    // Level 0 means no preset, as the real ones are 6 to 9. The comparisons are strict, so with
    // the default thresholds 70 gives Mid. NaN, the mean when no score was counted, fails them all
    // and stays at 0.
    int level = 0;
    if (res > ResultToUltraQuality)
        level = Quality::QualityManager::UltraQualityLevelIndex;
    else if (res > ResultToHighQuality)
        level = Quality::QualityManager::HighQualityLevelIndex;
    else if (res > ResultToMidQuality)
        level = Quality::QualityManager::MidQualityLevelIndex;
    else if (res > ResultToLowQuality)
        level = Quality::QualityManager::LowQualityLevelIndex;

    if (level != 0) {
        // Passing false only stores the preset; QualityManager::Start applies it in a scene that
        // has a manager.
        Quality::QualityManager::ChangeQuality(level, false);
        BaseProfile::StoreValue(true, PerformanceDetectedName);
        if (ResultPanel) ResultPanel->SetActive(false);
        if (MainMenuLoader) MainMenuLoader->Load();
    } else {
        // The flag is not stored on this path, so unless PlayAnyway stores it,
        // PerformanceDetectingManager loads the benchmark again.
        if (ResultPanel) ResultPanel->SetActive(true);
        Quality::QualityManager::ChangeQuality(Quality::QualityManager::LowQualityLevelIndex,
                                               false);
    }
}

void PerformanceDetecting::PlayAnyway() {
    if (ResultPanel) ResultPanel->SetActive(false);
    BaseProfile::StoreValue(true, PerformanceDetectedName);
    AdsManager::ShowFullscreenAd();
    if (MainMenuLoader) MainMenuLoader->Load();
}

void PerformanceDetecting::PlayBonusGame() {
    if (ResultPanel) ResultPanel->SetActive(false);
    AdsManager::ShowFullscreenAd();
    if (BonusGameLoader) BonusGameLoader->Load();
}

bool PerformanceDetecting::MinimumRequirements() const {
    // True when the memory is too small: 512 against a MinRam of 600 gives true.
    return MinRam > static_cast<float>(Engine::SystemInfo::SystemMemorySize());
}

void PerformanceDetecting::FixedUpdate() {
    if (!startTesting) return;
    detectingTime -= Engine::Time::FixedDeltaTime();
    Engine::Slider* bar = ProgressBar.Get();
    // Conclude zeroes the time, so an early end also fills and hides the bar.
    if (detectingTime <= 0.0f) {
        ShowPercent(100);
        if (bar) {
            bar->SetValue(bar->MaxValue());
            bar->GetSceneObject().SetActive(false);
        }
        return;
    }
    // With 4.5 s of 18 s left the fraction is 0.75: the bar stands at 13.5 and the text reads 75%.
    const float fraction = progressMaximum > 0.0f ? 1.0f - detectingTime / progressMaximum : 0.0f;
    if (bar) bar->SetValue(fraction * progressMaximum);
    ShowPercent(static_cast<int>(fraction * 100.0f));
}

void PerformanceDetecting::ShowPercent(int percent) {
    // The text is made only when the number changes, not every step.
    if (!ProgressText || percent == shownPercent) return;
    shownPercent = percent;
    ProgressText->SetText(std::to_string(percent) + "%");
}

void PerformanceDetecting::OnGUI() {
    // The foreground draw list cannot be fetched without an ImGui context.
    if (!IsDebug || !ImGui::GetCurrentContext()) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled({15.0f, 60.0f}, {515.0f, 260.0f}, IM_COL32(128, 128, 128, 255));
    const std::string lines[] = {
        "Result: " + std::to_string(CalcResult()),
        "Test ended: " + std::to_string(testResults.size()),
        "RAM: " + (Test ? Test->GetText() : std::string()),
    };
    const float rows[] = {60.0f, 120.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        // Drawn twice as a shadow: black and larger first, then white.
        draw->AddText(Engine::UIFonts::ForSize(62.0f), 62.0f, {20.0f, rows[i]},
                      IM_COL32(0, 0, 0, 255), lines[i].c_str());
        draw->AddText(Engine::UIFonts::ForSize(60.0f), 60.0f, {22.0f, rows[i]},
                      IM_COL32(255, 255, 255, 255), lines[i].c_str());
    }
}

}  // namespace Game::GlobalComponent
