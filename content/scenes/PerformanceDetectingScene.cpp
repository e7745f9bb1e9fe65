/*
 * Reads the benchmark's settings and builds the scene that measures the device. BuildScene creates
 * a city to draw, the points objects drop from, a PerformanceDetecting object with its tests as
 * children, and the progress interface. That object is kept inactive until the interface has been
 * attached to it, and switching it on is the last step. The tests and the choice of quality belong
 * to PerformanceDetecting; BenchmarkReport listens to the tests' end events and logs the outcome.
 */
#include "content/scenes/PerformanceDetectingScene.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/ShippedData.h"
#include "content/scenes/Blocks.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StandInCity.h"
#include "content/ui/Layout.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "game/core/flow/LoadSceneController.h"
#include "game/core/quality/CPUTest.h"
#include "game/core/quality/FpsTest.h"
#include "game/core/quality/InstantiateTest.h"
#include "game/core/quality/PerformanceDetecting.h"
#include "game/core/quality/QualityManager.h"

namespace Content::Scenes {

namespace {
// A few groups of a few tests each; the bounds leave room for many more.
constexpr size_t MaxBenchmarkFileBytes = 64 * 1024;
constexpr size_t MaxGroups = 16;
constexpr size_t MaxTestsPerGroup = 32;
// [Units: frames per second] the thresholds of the quality levels.
constexpr float MaxThreshold = 100000.0f;
}  // namespace

// Returns complete settings or fails at the first bad field, since everything is collected in a
// local value first.
BenchmarkSettings ReadBenchmarkSettings(const Engine::JsonValue& json, const std::string& source) {
    const Engine::JsonReader root(json, source);
    BenchmarkSettings s;
    const Engine::JsonReader limits = root.Child("thresholds");
    s.ultra = limits.GetInRange<float>("ultra", -MaxThreshold, MaxThreshold);
    s.high = limits.GetInRange<float>("high", -MaxThreshold, MaxThreshold);
    s.mid = limits.GetInRange<float>("mid", -MaxThreshold, MaxThreshold);
    s.low = limits.GetInRange<float>("low", -MaxThreshold, MaxThreshold);
    // The levels must differ strictly: 60, 45, 30, 15 passes, while 60, 45, 45, 15 is refused, as
    // two levels would share one threshold.
    if (!(s.ultra > s.high && s.high > s.mid && s.mid > s.low))
        root.Fail("thresholds", "must fall from ultra to low");
    // [Units: megabytes]
    s.minRam = root.GetInRange<float>("minRam", 0.0f, 1e7f);
    s.loaderDelay = root.GetInRange<float>("loaderDelay", 0.0f, 10.0f);
    const Engine::JsonReader groups = root.Child("groups");
    const size_t groupCount = groups.Size(MaxGroups);
    for (size_t i = 0; i < groupCount; ++i) {
        const Engine::JsonReader g = groups.At(i);
        BenchmarkSettings::Group group{g.Get<std::string>("name"), {}};
        const Engine::JsonReader tests = g.Child("tests");
        const size_t testCount = tests.Size(MaxTestsPerGroup);
        for (size_t j = 0; j < testCount; ++j) {
            const Engine::JsonReader t = tests.At(j);
            // A fresh test for each entry, so values left out of the file come from the defaults
            // in BenchmarkSettings::Test and not from the test before.
            BenchmarkSettings::Test test;
            test.kind = t.Get<std::string>("kind");
            if (test.kind != "CPU" && test.kind != "Fps" && test.kind != "Instantiate")
                t.Fail(t.Path() + ".kind", "must be CPU, Fps or Instantiate");
            // Bounds keep every test finite: a test that can't end would hold the player on
            // the benchmark for good, and one that does no work would score as a fast device.
            test.detectingTime = t.Get<float>("detectingTime");
            // Checked by hand since zero itself has to be refused while 60 is still allowed.
            if (test.detectingTime <= 0.0f || test.detectingTime > 60.0f)
                t.Fail(t.Path() + ".detectingTime", "must be above 0 and at most 60 seconds");
            test.notCounted = t.Get<bool>("notCounted", false);
            // Optional, as are the numbers below: the member's own default is passed as the
            // fallback. The bounds apply whatever the kind is, so a bad value is refused even in a
            // test that doesn't use it.
            test.count = t.Get<float>("count", test.count);
            if (test.count < 1.0f || test.count > 10000.0f)
                t.Fail(t.Path() + ".count", "must be 1 to 10000");
            test.maxFps = t.Get<float>("maxFps", test.maxFps);
            if (test.maxFps <= 0.0f || test.maxFps > 1000.0f)
                t.Fail(t.Path() + ".maxFps", "must be above 0 and at most 1000");
            test.objects = t.Get<float>("objects", test.objects);
            if (test.objects < 1.0f || test.objects > 10000.0f)
                t.Fail(t.Path() + ".objects", "must be 1 to 10000");
            test.keep = t.Get<float>("keep", test.keep);
            // Has to come after objects, which is its upper bound: with 200 objects, keep may be 0
            // to 200. The default is held to the same bound when the file sets objects but not
            // keep.
            if (test.keep < 0.0f || test.keep > test.objects)
                t.Fail(t.Path() + ".keep", "must be 0 to the number of objects");
            test.result = t.GetInRange<float>("result", test.result, -MaxThreshold, MaxThreshold);
            group.tests.push_back(test);
        }
        if (group.tests.empty()) g.Fail(g.Path() + ".tests", "must hold at least one test");
        s.groups.push_back(std::move(group));
    }
    // A group of uncounted tests warms the device up; with no counted test at all the device
    // would never be measured.
    const bool counted = std::any_of(s.groups.begin(), s.groups.end(), [](const auto& g) {
        // An empty list of groups gives false here as well, so this one check also refuses a file
        // without any groups.
        return std::any_of(g.tests.begin(), g.tests.end(),
                           [](const BenchmarkSettings::Test& t) { return !t.notCounted; });
    });
    if (!counted) root.Fail("groups", "must hold at least one counted test");
    return s;
}

const BenchmarkSettings& LoadedBenchmarkSettings() {
    // Runs on the first call and keeps its result for the life of the program, so a changed file
    // is noticed at the next start.
    static const BenchmarkSettings settings = [] {
        const std::string path = DataFile("benchmark.json");
        try {
            return ReadBenchmarkSettings(Engine::Json::LoadFile(path, MaxBenchmarkFileBytes), path);
        } catch (const Engine::DataError& e) {
            // First choice after a bad file is the shipped data; just when that gives nothing is
            // the error logged and the small built-in set used.
            if (auto shipped = ShippedInstead(path, e, ReadBenchmarkSettings)) return *shipped;
            Engine::Debug::LogError(e.what());
            BenchmarkSettings fallback;
            // One processor test of 3 seconds and one graphics test of 4. Kind and time are given
            // and the other members keep their defaults.
            fallback.groups = {{"Processor", {{"CPU", 3.0f}}}, {"Graphics", {{"Fps", 4.0f}}}};
            return fallback;
        }
    }();
    return settings;
}

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector3;
using Game::GlobalComponent::PerformanceDetecting;
using Game::GlobalComponent::PerformanceTest;

// Both names are registered in RegisterPerformanceDetecting and fetched in MakeTest.
constexpr const char* CrateTemplate = "BenchmarkCrate";
constexpr const char* DrumTemplate = "BenchmarkDrum";
constexpr Color Haze{0.62f, 0.70f, 0.80f, 1.0f};

// Objects of the creation test fall from their point and turn as they go.
class Tumble : public Engine::Component {
public:
    // Picks a level push of at most 14 units per second in a random direction, with no upward or
    // downward speed, and resets what an earlier fall left in velocity.
    void OnEnable() override {
        const Engine::Vector2 d = Engine::Random::InsideUnitCircle() * 14.0f;
        velocity = {d.x, 0.0f, d.y};
    }
    void Update() override {
        const float dt = Engine::Time::DeltaTime();
        // Scaled by the frame time, so the fall looks the same at any frame rate, which matters in
        // a scene where the rate varies widely.
        velocity.y -= 9.81f * dt;
        Transform& t = GetTransform();
        // Movement ends at a height of 0.5, though the turning below goes on. From a drop point at
        // 48 the fall takes about 3.1 seconds, the square root of 2 * 47.5 / 9.81.
        if (t.Position().y > 0.5f) t.SetPosition(t.Position() + velocity * dt);
        t.Rotate({90.0f * dt, 40.0f * dt, 0.0f});
    }

private:
    Vector3 velocity{0.0f};
};

// Shared by the crate and the drum, which differ in shape and colour. Tumble is part of the
// template, so each copy falls by itself and needs nothing from the test that creates it.
void BuildCrate(SceneObject& root, Engine::PrimitiveType type, const Color& color) {
    root.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    AddShape(root, type, Paint(color));
    root.AddComponent<Tumble>();
}

// The block the frame-rate test draws, circled so that it is drawn from every side: towers
// and street props along the kerbs (small, so they go first when detail drops) under a sun.
StandInCity BenchmarkCity() {
    StandInCity c;
    c.rootName = "CityBlock";
    // A fixed seed, so that each run draws the same block and scores can be compared. The orbit
    // and the light are left at the defaults of StandInCity.
    c.seed = 1421;
    c.gridHalfCount = 5;
    c.spacing = 22.0f;
    c.width = {9.0f, 14.0f};
    c.depth = {9.0f, 14.0f};
    c.height = {6.0f, 18.0f};
    c.centreHeight = DrawRange{10.0f, 45.0f};
    c.centreReach = 7.0f;
    c.walls = {{0.74f, 0.70f, 0.64f, 1.0f},
               {0.55f, 0.60f, 0.68f, 1.0f},
               {0.80f, 0.56f, 0.42f, 1.0f},
               {0.46f, 0.50f, 0.56f, 1.0f}};
    c.wallColumnStride = 3;
    c.wallOffset = 40;
    c.props = Finish{{0.90f, 0.76f, 0.20f, 1.0f}, false};
    c.ground = {0.36f, 0.40f, 0.38f, 1.0f};
    c.haze = Haze;
    // The fog ends at 320, before the far clip plane at 400, so that towers fade out rather than
    // being cut off.
    c.fog = DrawRange{90.0f, 320.0f};
    c.farClipPlane = 400.0f;
    return c;
}

// The points the creation test drops its objects from.
std::vector<Engine::Ref<Transform>> DropPoints() {
    std::vector<Engine::Ref<Transform>> points;
    for (int i = 0; i < 8; ++i) {
        SceneObject* p = SceneObject::Create("DropPoint");
        // Eight points 45 degrees apart on a circle of radius 44. For i = 1 the point is at about
        // (31.1, 48, 31.1).
        const float a = i * Engine::Mathf::PI / 4.0f;
        p->GetTransform().SetPosition({44.0f * std::cos(a), 48.0f, 44.0f * std::sin(a)});
        points.emplace_back(&p->GetTransform());
    }
    return points;
}

// Writes the outcome to the log in one line with every score by its group, so a run shows
// what the device measured (the tests write their own scores as they end).
class BenchmarkReport : public Engine::Component {
public:
    Engine::Ref<PerformanceDetecting> Detecting;

    // Subscribes to each test once, so the groups must be complete by the time this runs;
    // BuildBenchmark fills them while the object is still inactive.
    void Start() override {
        PerformanceDetecting* detecting = Detecting.Get();
        if (!detecting) return;
        // Each callback copies the group's name, because the loop variable is gone when the test
        // ends.
        for (const auto& group : detecting->TestGroups)
            for (const auto& test : group.PerformanceTests)
                if (test)
                    test->EndTestingEvent.Add(Engine::Callback<float, PerformanceTest*>(
                        this, [this, group = group.Name](float score, PerformanceTest* t) {
                            // The separator goes in front of each entry but the first, so the list
                            // needs no trimming at the end.
                            if (!scores.empty()) scores += ", ";
                            scores += Engine::Format("{0} {1} {2}", group, t->Name(), score);
                        }));
    }
    void LateUpdate() override {
        PerformanceDetecting* detecting = Detecting.Get();
        // Waits until the detection has concluded, so the mean and the quality level in the line
        // are the final ones. The flag keeps the line from being repeated in each later frame.
        if (reported || !detecting || !detecting->Concluded()) return;
        reported = true;
        using Game::GlobalComponent::Quality::QualityManager;
        Engine::Debug::Log(
            Engine::Format("Benchmark result: mean {0} of {1} scores ({2}), quality level {3}",
                           detecting->CalcResult(), detecting->RecordedScores(), scores,
                           QualityManager::QualityLevel()));
    }

private:
    bool reported = false;
    std::string scores;
};

// Creates the test as a child of the detecting object, so it stays inactive along with it until
// the scene is complete.
PerformanceTest* MakeTest(Transform& parent, const BenchmarkSettings::Test& t,
                          const std::vector<Engine::Ref<Transform>>& points) {
    SceneObject* o = SceneObject::Create(t.kind + "Test");
    o->GetTransform().SetParent(&parent);
    PerformanceTest* test = nullptr;
    if (t.kind == "CPU") {
        auto* cpu = o->AddComponent<Game::GlobalComponent::CPUTest>();
        cpu->count = t.count;
        test = cpu;
    } else if (t.kind == "Fps") {
        auto* fps = o->AddComponent<Game::GlobalComponent::FpsTest>();
        fps->MaxFps = t.maxFps;
        test = fps;
    } else {
        // Takes any kind that is neither CPU nor Fps; ReadBenchmarkSettings lets just Instantiate
        // through besides those two.
        auto* create = o->AddComponent<Game::GlobalComponent::InstantiateTest>();
        create->InstantiateObjects = {Engine::Template::Get(CrateTemplate),
                                      Engine::Template::Get(DrumTemplate)};
        create->InstantiatePoints = points;
        create->InstantiateObjectsCount = t.objects;
        create->MaxObjectOnScene = t.keep;
        create->Result = t.result;
        test = create;
    }
    // Set through the base class for each kind; test can't be null here, as each branch has
    // assigned it.
    test->DetectingTime = t.detectingTime;
    test->IsNotReturnResults = t.notCounted;
    return test;
}

// Leaves the returned object inactive. The caller must attach the interface and then switch it on,
// or no test will start.
Game::GlobalComponent::PerformanceDetecting* BuildBenchmark(
    const BenchmarkSettings& settings, const std::vector<Engine::Ref<Transform>>& points) {
    SceneObject* o = SceneObject::Create("PerformanceDetecting");
    // Switched off before the component is added, so that it can't begin its work with empty
    // groups and no progress bar.
    o->SetActive(false);
    auto* detecting = o->AddComponent<PerformanceDetecting>();
    detecting->ResultToUltraQuality = settings.ultra;
    detecting->ResultToHighQuality = settings.high;
    detecting->ResultToMidQuality = settings.mid;
    detecting->ResultToLowQuality = settings.low;
    detecting->MinRam = settings.minRam;
    // Groups and tests keep the order of the file, so a warm-up group has to stand first there.
    for (const BenchmarkSettings::Group& g : settings.groups) {
        PerformanceDetecting::TestGroup group;
        group.Name = g.name;
        for (const BenchmarkSettings::Test& t : g.tests)
            group.PerformanceTests.emplace_back(MakeTest(o->GetTransform(), t, points));
        detecting->TestGroups.push_back(std::move(group));
    }
    // Captures by reference, which is fine as the lambda is used within this function alone. The
    // loaders get objects of their own outside the inactive one.
    auto loader = [&](const char* name, Constants::Scenes scene) {
        auto* l = SceneObject::Create(name)->AddComponent<LoadSceneController>();
        l->SceneToLoad = scene;
        l->Delay = settings.loaderDelay;
        return l;
    };
    detecting->MainMenuLoader = loader("MainMenuLoader", Constants::Scenes::Menu);
    detecting->BonusGameLoader = loader("BonusGameLoader", Constants::Scenes::Game);
    // Shares the object with the detection, so both become active together.
    o->AddComponent<BenchmarkReport>()->Detecting = detecting;
    return detecting;
}

void BuildInterface(PerformanceDetecting& detecting) {
    Engine::Canvas* canvas = CreateCanvas("BenchmarkCanvas", 0);
    Transform& c = canvas->GetTransform();

    auto* shade = Node("Legibility", c, Place::Fill())->AddComponent<Gradient>();
    shade->From = {0.03f, 0.05f, 0.10f, 0.0f};
    shade->To = {0.03f, 0.05f, 0.10f, 0.85f};
    shade->RaycastTarget = false;
    Title("Title", c, Place::At({0.0f, 1.0f}, {140.0f, -130.0f}, {1000.0f, 110.0f}, {0.0f, 0.5f}),
          "OVERCITY", Metrics::TitleSize + 8, TextAnchor::MiddleLeft);
    Box("TitleBar", c, Place::At({0.0f, 1.0f}, {143.0f, -198.0f}, {120.0f, 8.0f}, {0.0f, 0.5f}),
        Palette::Accent, 4.0f)
        ->RaycastTarget = false;

    Transform& card =
        Card("ProgressCard", c, Place::At({0.5f, 0.0f}, {0.0f, 210.0f}, {1240.0f, 300.0f}))
            ->GetTransform();
    Title("Header", card, Place::At({0.0f, 1.0f}, {70.0f, -70.0f}, {900.0f, 70.0f}, {0.0f, 0.5f}),
          "Tuning the game for your device", Metrics::HeaderSize - 6, TextAnchor::MiddleLeft);
    Label("Hint", card, Place::At({0.0f, 1.0f}, {70.0f, -125.0f}, {900.0f, 44.0f}, {0.0f, 0.5f}),
          "This happens once and takes a few seconds.", Metrics::SmallSize + 4, Palette::SoftText,
          TextAnchor::MiddleLeft);
    // Stretched with the card: 1240 - 260 = 980 units wide and shifted 60 to the left, so it runs
    // from 70, in line with the header, to 1050, where the percentage begins.
    Engine::Slider* bar =
        MakeSlider("ProgressBar", card,
                   {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {-60.0f, 105.0f}, {-260.0f, 56.0f}});
    // The slider serves as a progress bar, so the player must not be able to drag it.
    bar->SetInteractable(false);
    Engine::Text* percent =
        Label("ProgressText", card, Place::At({1.0f, 0.0f}, {-110.0f, 105.0f}, {160.0f, 70.0f}),
              "0%", Metrics::HeaderSize - 8, Palette::Accent);
    Label("MemoryLabel", card,
          Place::At({0.0f, 0.0f}, {70.0f, 40.0f}, {260.0f, 40.0f}, {0.0f, 0.5f}),
          "Device memory (MB):", Metrics::SmallSize, Palette::SoftText, TextAnchor::MiddleLeft);
    Engine::Text* memory = Label(
        "Memory", card, Place::At({0.0f, 0.0f}, {330.0f, 40.0f}, {300.0f, 40.0f}, {0.0f, 0.5f}), "",
        Metrics::SmallSize, Palette::Text, TextAnchor::MiddleLeft);

    // The panel of weak devices, over everything else.
    SceneObject* panel = Node("ResultPanel", c, Place::Fill());
    panel->AddComponent<Engine::CanvasGroup>();
    panel->AddComponent<PanelFade>();
    Box("Shade", panel->GetTransform(), Place::Fill(), Palette::Shade, 0.0f);
    Transform& result = Card("Card", panel->GetTransform(),
                             Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 560.0f}))
                            ->GetTransform();
    Title("Header", result, Place::At({0.5f, 1.0f}, {0.0f, -90.0f}, {980.0f, 80.0f}),
          "Your device is below our requirements", Metrics::HeaderSize - 8,
          TextAnchor::MiddleCenter);
    Label("Message", result, Place::Fill({70.0f, 200.0f, 70.0f, 150.0f}),
          "The city may not run smoothly here. You can play anyway with the lowest graphics "
          "settings, or try the bonus game.",
          Metrics::BodySize, Palette::SoftText);
    Engine::Button* bonus =
        MakeButton("BonusGameButton", result,
                   Place::At({0.5f, 0.0f}, {-230.0f, 105.0f}, {420.0f, Metrics::ButtonHeight}),
                   "Bonus game", ButtonKind::Secondary);
    Engine::Button* anyway =
        MakeButton("PlayAnywayButton", result,
                   Place::At({0.5f, 0.0f}, {230.0f, 105.0f}, {420.0f, Metrics::ButtonHeight}),
                   "Play anyway", ButtonKind::Primary);
    OnClick(*bonus, detecting, [d = &detecting] { d->PlayBonusGame(); });
    OnClick(*anyway, detecting, [d = &detecting] { d->PlayAnyway(); });
    // Focus starts on playing anyway, the same choice that is drawn as the primary button.
    panel->AddComponent<Engine::FocusScope>()->FirstSelected = anyway;
    // Hidden once its content is complete; the detection is given the panel below and shows it for
    // a weak device.
    panel->SetActive(false);

    detecting.ProgressBar = bar;
    detecting.ProgressText = percent;
    // The field named Test takes the text that shows the device's memory, not one of the tests.
    detecting.Test = memory;
    detecting.ResultPanel = panel;
}

void BuildScene(Engine::Scene&) {
    const BenchmarkSettings& settings = LoadedBenchmarkSettings();
    BuildStandInCity(BenchmarkCity());
    const std::vector<Engine::Ref<Transform>> points = DropPoints();
    PerformanceDetecting* detecting = BuildBenchmark(settings, points);
    BuildInterface(*detecting);
    // Must stay last: it lets the detection and its tests start, and by now the city, the drop
    // points, the loaders and the interface are in place.
    detecting->GetSceneObject().SetActive(true);
}
}  // namespace

// Has to run before the scene is loaded, because MakeTest fetches both templates while the scene
// is being built.
void RegisterPerformanceDetecting() {
    Engine::Template::Register(CrateTemplate, [](SceneObject& root) {
        BuildCrate(root, Engine::PrimitiveType::Cube, {0.86f, 0.42f, 0.16f, 1.0f});
    });
    Engine::Template::Register(DrumTemplate, [](SceneObject& root) {
        BuildCrate(root, Engine::PrimitiveType::Cylinder, {0.20f, 0.55f, 0.78f, 1.0f});
    });
    Engine::SceneManager::RegisterScene("PerformanceDetecting", BuildScene);
}

}  // namespace Content::Scenes
