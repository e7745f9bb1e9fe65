// The "PerformanceDetecting" scene run for real: from the first menu visit to the stored preset
// and back to the menu, the weak device's panel, the scene drawn while it measures, and its
// data files. Pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/PerformanceDetectingScene.h"
#include "content/scenes/QualityLevels.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Window.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"
#include "tests/content/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using Game::GlobalComponent::Quality::QualityManager;

// Drives the menu, benchmark and game scenes through the flow fixture, then checks the reader
// functions on the data files without it. State passes between scenes through stored values: the
// "PerformanceDetected" flag decides whether a menu visit leads to the benchmark, and the preset,
// far clip plane and traffic counts kept by QualityManager are picked up when "Game" starts. The
// active level in Engine::QualitySettings is separate from the stored preset, so the tests read
// both. Overrides and environment variables have to be set before the scene that reads them
// starts.
bool Detected() {
    return BaseProfile::ResolveValue("PerformanceDetected", false);
}

class BenchmarkSceneTest : public Testing::FlowTest {
protected:
    void TearDown() override {
        // The memory override is static and outlives the fixture, so the 512 set by the weak
        // device's test must not reach the next test.
        Engine::SystemInfo::OverrideSystemMemorySize(0);
        FlowTest::TearDown();
        // The active quality level is static as well: whatever preset a test had applied, the next
        // one begins from level 9.
        Engine::QualitySettings::SetQualityLevel(9);
    }
    // Runs until the scene is active again after another one, or the time is up.
    bool RunUntil(const std::string& scene, float seconds) {
        // Time moves on before each check, so a scene that is active only at the moment of the
        // call does not count. With 5 seconds this makes at most 20 steps of 0.25.
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            Seconds(0.25f);
            if (Active() == scene) return true;
        }
        return false;
    }
};

TEST_F(BenchmarkSceneTest, TheFirstMenuVisitMeasuresTheDeviceStoresAPresetAndReturns) {
    Start("Menu");
    ASSERT_TRUE(RunUntil("PerformanceDetecting", 5.0f)) << "the benchmark did not start";
    // Entering the benchmark must not set the flag yet; it belongs to a finished measurement, or
    // to the player's choice on the weak device's panel.
    EXPECT_FALSE(Detected());
    ASSERT_TRUE(RunUntil("Menu", 30.0f)) << "the benchmark did not return to the menu";
    EXPECT_TRUE(Detected());
    const int level = QualityManager::QualityLevel();
    EXPECT_GE(level, 6);
    EXPECT_LE(level, 9);
    // The far clip plane follows from the preset: level 6 gives 50, 7 gives 250, 8 gives 450 and 9
    // gives 650.
    EXPECT_EQ(QualityManager::FarClipPlane(), 50 + 200 * (level - 6));

    // What the device measured, as the run's log says it: every score once, in one line.
    for (const Engine::LogEntry& e : log.Entries())
        if (e.message.rfind("Benchmark", 0) == 0) std::cout << "  " << e.message << "\n";
    // Exactly one, so a benchmark that ran twice or reported its result twice fails here.
    EXPECT_EQ(log.Count("Benchmark result: mean"), 1);
    for (const char* test : {"Processor CPUTest", "Graphics FpsTest", "Graphics InstantiateTest"})
        EXPECT_EQ(log.Count(test), 1) << test;

    // Measured once: the next visits stay in the menu.
    Start("Menu");
    Seconds(3.0f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(BenchmarkSceneTest, AWeakDeviceGetsThePanelAndMayPlayAnyway) {
    // Set before the scene starts, so that it finds 512 from its first frame. That is below the
    // shipped minRam of 600, which the data test further down pins.
    Engine::SystemInfo::OverrideSystemMemorySize(512);
    Start("PerformanceDetecting");
    Frames(5);
    EXPECT_TRUE(Shown("BenchmarkCanvas/ResultPanel"));
    // The lowest preset is already in force while the flag is still unset: the device counts as
    // measured only once the player has answered the panel.
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_FALSE(Detected());
    Seconds(2.0f);
    EXPECT_EQ(Active(), "PerformanceDetecting") << "waits for the player";
    EXPECT_EQ(
        Find("BenchmarkCanvas/ProgressCard/ProgressText")->GetComponent<Engine::Text>()->GetText(),
        "100%");

    Tap("BenchmarkCanvas/ResultPanel/Card/PlayAnywayButton");
    // The flag has to be stored on this way out too, or the menu visit that follows would lead
    // straight back to the benchmark.
    EXPECT_TRUE(Detected());
    ASSERT_TRUE(RunUntil("Menu", 5.0f));
}

TEST_F(BenchmarkSceneTest, WhileItMeasuresTheBarFillsOverTheDrawnCity) {
    // SDL reads this variable when its video starts, so it has to be set before Start opens the
    // window. The offscreen driver lets the test draw without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset here. The process id in the temporary name
    // keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = keep && *keep ? fs::path(keep)
                                       : fs::temp_directory_path() / ("overcity-benchmark-shots-" +
                                                                      std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "benchmark.png").string();
    // A picture left by an earlier run would otherwise load below and hide a capture that failed.
    fs::remove(path);

    Start("PerformanceDetecting", false);
    Engine::Window* window = world->GetSystem<Engine::Window>();
    ASSERT_TRUE(window && window->IsOpen()) << (window ? window->Error() : "no window");
    // Together with the two frames after the capture request this makes 150, or 2.5 seconds at 60
    // frames a second, the time the bar is checked against.
    Frames(148);
    Engine::ScreenCapture::CaptureScreenshot(path);
    Frames(2);
    int w = 0, h = 0, n = 0;
    stbi_uc* image = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(image, nullptr) << path;
    // Takes a point counted from the bottom left, while the loaded picture's rows start at the
    // top: in a picture 720 high, y 420 reads row 299. Each pixel takes four bytes because
    // stbi_load was asked for four channels. The point must lie inside the picture.
    auto at = [&](float x, float y) {
        const stbi_uc* p =
            image +
            (static_cast<size_t>(h - 1 - static_cast<int>(y)) * w + static_cast<int>(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Two and a half seconds of seven: the fill covers a third of the track.
    auto* bar = Find("BenchmarkCanvas/ProgressCard/ProgressBar")->GetComponent<Engine::Slider>();
    // 2.5 / 7 is about 0.357; the tolerance of 0.02 allows some 0.14 seconds, or eight frames,
    // either way.
    EXPECT_NEAR(bar->NormalizedValue(), 2.5f / 7.0f, 0.02f);
    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(
        Find("BenchmarkCanvas/ProgressCard/ProgressBar/Track")->GetTransform())
        .GetWorldCorners(c);
    // Corners 0 and 1 are the two ends of the left edge and 0 and 3 those of the bottom edge, so
    // this is the track's middle height and c[3].x - c[0].x its width.
    const float y = 0.5f * (c[0].y + c[1].y);
    // With the fill ending near 36% of the track, 10% lies well inside it and 90% well beyond it.
    const std::vector<int> filled = at(c[0].x + 0.1f * (c[3].x - c[0].x), y);
    const std::vector<int> empty = at(c[0].x + 0.9f * (c[3].x - c[0].x), y);
    EXPECT_TRUE(filled[0] > 190 && filled[1] > 130 && filled[2] < 90)
        << "amber fill: " << filled[0] << " " << filled[1] << " " << filled[2];
    EXPECT_TRUE(empty[0] < 90 && empty[2] > empty[0]) << "track: " << empty[0] << " " << empty[2];
    // The city is drawn above the card: not one flat colour.
    int distinct = 0;
    std::vector<int> last;
    // Takes 22 samples along one row and counts changes between neighbours, not different colours:
    // A, B, A counts three. The first sample counts too, as last starts empty, so a flat picture
    // gives 1.
    for (float x = 100.0f; x < 1200.0f; x += 50.0f) {
        std::vector<int> p = at(x, 420.0f);
        if (p != last) ++distinct;
        last = p;
    }
    EXPECT_GT(distinct, 8);
    stbi_image_free(image);
    if (!keep) fs::remove_all(dir);
}

TEST_F(BenchmarkSceneTest, TheSettingsStoreAPresetAndTheTrafficDensityForTheGame) {
    // The checks below need this starting point: a menu that stays open instead of leaving for the
    // benchmark, and Low as the stored preset.
    SettledDevice();
    Start("Menu");
    Frames(5);
    Tap("MenuCanvas/Panels/MainPanel/SettingsButton");
    const std::string row = "MenuCanvas/Panels/SettingsPanel/Card/SettingsContent/";
    EXPECT_TRUE(Shown(row + "QualityRow/Low/On"));
    EXPECT_FALSE(Shown(row + "QualityRow/Ultra/On"));
    // Remembered before the tap, to show that choosing a preset only stores it and leaves the
    // active level alone until the game scene starts.
    const int platform = Engine::QualitySettings::GetQualityLevel();

    Tap(row + "QualityRow/Ultra");
    EXPECT_EQ(QualityManager::QualityLevel(), 9);
    EXPECT_EQ(QualityManager::FarClipPlane(), 650);
    EXPECT_TRUE(Shown(row + "QualityRow/Ultra/On"));
    EXPECT_FALSE(Shown(row + "QualityRow/Low/On"));
    EXPECT_TRUE(Shown(row + "QualityRow/Low/Off"));
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), platform) << "applied by the game scene";

    // Near the right end of the density track: both counts follow the slider's whole value.
    Engine::SceneObject* slider = Find(row + "TrafficRow/DensitySlider");
    ASSERT_NE(slider, nullptr);
    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(slider->GetTransform()).GetWorldCorners(c);
    Tap(Engine::Vector2{c[0].x + 0.92f * (c[3].x - c[0].x), 0.5f * (c[0].y + c[1].y)});
    // A lower bound, not an exact count, because the tap lands near the end of the track and not
    // on a chosen value.
    EXPECT_GE(QualityManager::CountPedestrians(), 9);
    EXPECT_EQ(QualityManager::CountVehicles(), QualityManager::CountPedestrians());
    EXPECT_EQ(Find(row + "TrafficRow/Value")->GetComponent<Engine::Text>()->GetText(),
              std::to_string(QualityManager::CountPedestrians()));

    // The game scene applies what the menu stored.
    Start("Game");
    Frames(4);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 9);
}

// The graphics settings' view distance: a slider over the far clip plane's range with the stored
// value beside it (the Low preset's 50 below the range), kept for the game scene's camera.
TEST_F(BenchmarkSceneTest, TheViewDistanceSliderStoresTheFarClipPlaneForTheGame) {
    SettledDevice();
    Start("Menu");
    Frames(5);
    Tap("MenuCanvas/Panels/MainPanel/SettingsButton");
    const std::string row = "MenuCanvas/Panels/SettingsPanel/Card/SettingsContent/";
    Engine::SceneObject* track = Find(row + "FarClipRow/FarClipSlider");
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(track->ActiveInHierarchy());
    auto* slider = track->GetComponent<Engine::Slider>();
    auto shown = [&] {
        return Find(row + "FarClipRow/Value")->GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(slider->MinValue(), 100.0f);
    EXPECT_EQ(slider->MaxValue(), 650.0f);
    EXPECT_EQ(slider->Value(), 100.0f) << "the Low preset's 50 rests at the left end";
    EXPECT_EQ(shown(), "50");
    // The knob is held at 100, the slider's minimum, but that value must not be written back as
    // though the player had moved it.
    EXPECT_EQ(QualityManager::FarClipPlane(), 50) << "showing it stores nothing";

    Tap(row + "QualityRow/Ultra");
    EXPECT_EQ(slider->Value(), 650.0f) << "a preset moves the knob";
    EXPECT_EQ(shown(), "650");

    Engine::Vector3 c[4];
    static_cast<Engine::RectTransform&>(track->GetTransform()).GetWorldCorners(c);
    // A quarter of the way along 100 to 650 is 237.5. The limits of 150 and 350 leave room for
    // rounding and for how the knob sits on the track.
    Tap(Engine::Vector2{c[0].x + 0.25f * (c[3].x - c[0].x), 0.5f * (c[0].y + c[1].y)});
    const int chosen = QualityManager::FarClipPlane();
    EXPECT_GT(chosen, 150);
    EXPECT_LT(chosen, 350);
    EXPECT_EQ(static_cast<int>(slider->Value()), chosen);
    EXPECT_EQ(shown(), std::to_string(chosen));
    // Preset and view distance are stored apart: the distance no longer matches Ultra's 650, yet
    // the level is still 9.
    EXPECT_EQ(QualityManager::QualityLevel(), 9) << "the preset stays";

    Start("Game");
    WaitUntilPlayable();
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    // Exact equality holds because a whole number this small converts to float without rounding.
    EXPECT_EQ(Engine::Camera::Main()->FarClipPlane, static_cast<float>(chosen));
}

TEST(BenchmarkDataTest, TheShippedFilesLoadAndLowIsCheaperThanUltraInEverySetting) {
    Content::RegisterAll();
    const Content::Scenes::BenchmarkSettings& s = Content::Scenes::LoadedBenchmarkSettings();
    ASSERT_EQ(s.groups.size(), 2u);
    EXPECT_EQ(s.groups[0].tests[0].kind, "CPU");
    EXPECT_EQ(s.ultra, 95.0f);
    EXPECT_EQ(s.minRam, 600.0f);

    // The levels are static, so they are reset first; what is compared below then comes from
    // ApplyQualityLevels and not from an earlier test.
    Engine::QualitySettings::Reset();
    Content::Scenes::ApplyQualityLevels();
    const Engine::QualityLevel& low = Engine::QualitySettings::GetLevel(6);
    const Engine::QualityLevel& ultra = Engine::QualitySettings::GetLevel(9);
    EXPECT_EQ(low.Name, "Low");
    EXPECT_EQ(ultra.Name, "Ultra");
    EXPECT_LT(low.RenderScale, ultra.RenderScale);
    EXPECT_LT(low.ParticleBudget, ultra.ParticleBudget);
    EXPECT_LT(low.DetailDistance, ultra.DetailDistance);
    EXPECT_LT(low.PixelLightCount, ultra.PixelLightCount);
    EXPECT_FALSE(low.FogAllowed);
    EXPECT_TRUE(ultra.FogAllowed);
    // Neighbouring presets may share a particle budget, hence "at most" here, while the two ends
    // must differ as checked above.
    for (int i = 6; i < 9; ++i)
        EXPECT_LE(Engine::QualitySettings::GetLevel(i).ParticleBudget,
                  Engine::QualitySettings::GetLevel(i + 1).ParticleBudget);
}

// The reader refuses the text with a message naming the file and the field.
template <typename Read>
void ExpectRefused(Read read, const std::string& json, const std::string& source,
                   const std::string& field) {
    SCOPED_TRACE(json);
    try {
        // Only a DataError counts as a refusal; another type of exception leaves the helper and
        // fails the test.
        read(Engine::Json::Parse(json), source);
        ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& e) {
        // The closing quote is part of the match, so an error about 'groups[0].tests' does not
        // pass for one about 'groups'.
        EXPECT_NE(std::string(e.what()).find(source + ": field '" + field + "'"), std::string::npos)
            << e.what();
    }
}

TEST(BenchmarkDataTest, BadFilesAreRefusedNamingTheField) {
    // The valid members shared by most cases, without braces, so that each case can add its own
    // groups and go wrong in one place only.
    const std::string limits =
        R"("minRam": 600, "loaderDelay": 0.5, "thresholds": {"ultra": 95, "high": 70, "mid": 50, "low": 20})";
    // Each pair is a text and the field its error must name. Two cases also have empty groups but
    // expect "thresholds" and "loaderDelay", so those must be reported ahead of the groups. 1e39
    // is a valid JSON number but beyond the largest float, about 3.4e38, and a keep of 20 exceeds
    // its 10 objects.
    const std::pair<std::string, std::string> benchmark[] = {
        {"{" + limits + "}", "groups"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "GPU", "detectingTime": 1}]}]})",
         "groups[0].tests[0].kind"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "CPU", "detectingTime": 0}]}]})",
         "groups[0].tests[0].detectingTime"},
        {"{" + limits + R"(, "groups": [{"name": "A", "tests": [{"kind": "Fps"}]}]})",
         "groups[0].tests[0].detectingTime"},
        {R"({"minRam": 600, "loaderDelay": 0.5, "groups": [],
             "thresholds": {"ultra": 50, "high": 70, "mid": 50, "low": 20}})",
         "thresholds"},
        // Values that would hold the player on the benchmark for good or score no work.
        {"{" + limits + R"(, "groups": [{"name": "A", "tests": []}]})", "groups[0].tests"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "Fps", "detectingTime": 1, "notCounted": true}]}]})",
         "groups"},
        {"{" + limits + R"(, "groups": []})", "groups"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "CPU", "detectingTime": 1, "count": 1e12}]}]})",
         "groups[0].tests[0].count"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "Instantiate", "detectingTime": 1, "objects": 1e12}]}]})",
         "groups[0].tests[0].objects"},
        {"{" + limits +
             R"(, "groups": [{"name": "A", "tests": [{"kind": "Instantiate", "detectingTime": 1, "objects": 10, "keep": 20}]}]})",
         "groups[0].tests[0].keep"},
        {R"({"minRam": 600, "loaderDelay": 1e39, "groups": [],
             "thresholds": {"ultra": 95, "high": 70, "mid": 50, "low": 20}})",
         "loaderDelay"},
    };
    for (const auto& [json, field] : benchmark)
        ExpectRefused(Content::Scenes::ReadBenchmarkSettings, json, "benchmark.json", field);
    // A warm-up group whose tests are not counted, before one that is, is a good file.
    const Content::Scenes::BenchmarkSettings warm = Content::Scenes::ReadBenchmarkSettings(
        Engine::Json::Parse(
            "{" + limits +
            R"(, "groups": [{"name": "Warm-up", "tests": [{"kind": "Fps", "detectingTime": 1, "notCounted": true}]},
                            {"name": "Graphics", "tests": [{"kind": "Fps", "detectingTime": 2}]}]})"),
        "benchmark.json");
    ASSERT_EQ(warm.groups.size(), 2u);
    EXPECT_TRUE(warm.groups[0].tests[0].notCounted);
    EXPECT_FALSE(warm.groups[1].tests[0].notCounted);

    // The last entry gives valid values for the members before fogAllowed, so the reader gets as
    // far as the text "yes" where a boolean belongs. The second leaves out later members, yet the
    // error must name renderScale.
    const std::pair<std::string, std::string> levels[] = {
        {R"({"levels": [{"index": 5}]})", "levels[0].index"},
        {R"({"levels": [{"index": 6, "name": "Low", "renderScale": 4}]})", "levels[0].renderScale"},
        {R"({"levels": [{"index": 7, "name": "Mid", "renderScale": 1, "particleBudget": 10,
              "detailDistance": 1, "detailSize": 1, "fogAllowed": "yes"}]})",
         "levels[0].fogAllowed"},
    };
    for (const auto& [json, field] : levels)
        ExpectRefused(Content::Scenes::ReadQualityLevels, json, "quality_levels.json", field);
}

}  // namespace
