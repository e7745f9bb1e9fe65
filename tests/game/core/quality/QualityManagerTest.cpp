/*
 * Checks how quality presets are stored in the profile, applied to the platform, camera, fog and
 * traffic, and mirrored by the settings controls. The quality calls are mostly static and work on
 * the stored values, so many tests need no scene. Those that watch the applied result first build
 * one with GameScene and then let frames run, because a waiting panel delays the apply step. The
 * platform and render settings are global to the process and are reset around each test.
 * Components that need fields or child objects before they start are added to an inactive object,
 * which is activated last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/quality/QualityButton.h"
#include "game/core/quality/QualityManager.h"
#include "game/core/quality/QualitySlider.h"
#include "game/core/quality/WaitingPanelController.h"
#include "game/core/util/GameException.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/TrafficSlider.h"
#include "tests/game/core/profile/ProfileFixture.h"

using namespace Engine;
using Game::GlobalComponent::Quality::QualityButton;
using Game::GlobalComponent::Quality::QualityLvls;
using Game::GlobalComponent::Quality::QualityManager;
using Game::GlobalComponent::Quality::QualitySlider;
using Game::Traffic::TrafficManager;
using Game::Traffic::TrafficSlider;

namespace {

// What the stored preset values read back as.
struct Stored {
    // The initialisers in the tests depend on this order: {6, 50, 3, 5} would be level 6, far clip
    // 50, 3 vehicles and 5 pedestrians. Vehicles come before pedestrians, although the tests often
    // set the pedestrians first.
    int level;
    int farClip;
    int vehicles;
    int pedestrians;
    bool operator==(const Stored&) const = default;
};
// Reads through the manager's getters, so out-of-range numbers in the store show up here already
// limited to their bounds, not as the raw stored values.
Stored ReadStored() {
    return {QualityManager::QualityLevel(), QualityManager::FarClipPlane(),
            QualityManager::CountVehicles(), QualityManager::CountPedestrians()};
}
// GoogleTest finds this by argument-dependent lookup and uses it to name the four numbers when a
// comparison fails, so it has to stay in the same namespace as the struct.
void PrintTo(const Stored& s, std::ostream* os) {
    *os << "level " << s.level << ", far clip " << s.farClip << ", vehicles " << s.vehicles
        << ", pedestrians " << s.pedestrians;
}

class QualityManagerTest : public Testing::ProfileWorldTest {
protected:
    // Both settings are static, so a level or fog left by an earlier test would otherwise show
    // here. After the reset the platform stands at level 9, which several tests rely on as the
    // sign that nothing was applied.
    void SetUp() override {
        QualitySettings::Reset();
        RenderSettings::Reset();
    }
    void TearDown() override {
        QualitySettings::Reset();
        RenderSettings::Reset();
    }

    // The object is active when the component is added, so this suits components that need no
    // setup. Where fields must be filled in first, the tests build an inactive object by hand
    // instead.
    template <typename T>
    T* Make(const char* name) {
        return SceneObject::Create(name)->AddComponent<T>();
    }
    // The game scene's part: the rig with its camera, the waiting panel, the traffic manager.
    void GameScene() {
        SceneObject* rig = SceneObject::Create("CameraRig");
        camera = rig->AddComponent<Camera>();
        // Differs from the far clip of each preset (50, 250, 450, 650), so a camera that was not
        // updated can be told from one that was.
        camera->FarClipPlane = 1000.0f;
        rig->AddComponent<CameraManager>();
        panel = SceneObject::Create("PanelWaiting");
        panel->SetActive(false);
        SceneObject* waitingObject = SceneObject::Create("WaitingPanel");
        // Kept inactive until PanelWaiting is assigned, so that the controller does not come to
        // life without its panel.
        waitingObject->SetActive(false);
        waiting = waitingObject->AddComponent<WaitingPanelController>();
        waiting->PanelWaiting = panel;
        waitingObject->SetActive(true);
        traffic = Make<TrafficManager>("Traffic");
    }

    // These stay null until GameScene has run. They are plain pointers to scene objects and own
    // nothing.
    Camera* camera = nullptr;
    SceneObject* panel = nullptr;
    WaitingPanelController* waiting = nullptr;
    TrafficManager* traffic = nullptr;
};

TEST_F(QualityManagerTest, AFreshProfileGivesLowAndTheFirstGameStartAppliesIt) {
    // The counts start at 5 although the level already reads as Low: the defaults are not the
    // result of applying the Low preset, which would have made them 3.
    EXPECT_EQ(ReadStored(), (Stored{6, 50, 5, 5}));
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);

    GameScene();
    Make<QualityManager>("QualityManager");
    // The preset reaches the platform at the end of the frame after the request, so one frame
    // would be too few here.
    Frames(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 6);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(camera->FarClipPlane, 50.0f);
    // Starting the manager applies Low in full, and that also rewrites the stored counts from 5 to
    // 3.
    EXPECT_EQ(ReadStored(), (Stored{6, 50, 3, 3}));
    EXPECT_EQ(traffic->MaxCountVehicles, 3);
    EXPECT_EQ(traffic->MaxCountPedestrians, 3);
}

TEST_F(QualityManagerTest, InstanceWithoutAManagerFails) {
    // Written as try and catch because the message is compared as well as the type. FAIL returns
    // from the test, so it is not caught below.
    try {
        QualityManager::Instance();
        FAIL() << "no manager, yet an instance";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "QualityManager is not initialized");
    }
}

TEST_F(QualityManagerTest, PlatformLevelsSelectTheirPresetsAndEverythingElseSelectsLow) {
    struct Case {
        int asked;
        int level;
        int farClip;
        QualityLvls lvl;
    };
    // The integer overload takes a platform level. 7, 8 and 9 select their own presets, while 5,
    // 0, 42 and -1 end up as 6 with far clip 50, so the number asked for is not stored as it came.
    const Case cases[] = {
        {6, 6, 50, QualityLvls::Low},   {5, 6, 50, QualityLvls::Low},
        {0, 6, 50, QualityLvls::Low},   {42, 6, 50, QualityLvls::Low},
        {-1, 6, 50, QualityLvls::Low},  {7, 7, 250, QualityLvls::Mid},
        {8, 8, 450, QualityLvls::High}, {9, 9, 650, QualityLvls::Ultra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        QualityManager::ChangeQuality(c.asked, false);
        EXPECT_EQ(QualityManager::QualityLevel(), c.level);
        EXPECT_EQ(QualityManager::FarClipPlane(), c.farClip);
        EXPECT_EQ(QualityManager::QualityLvl(), c.lvl);
    }
    // Stored only: the platform keeps its level.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9);
}

TEST_F(QualityManagerTest, PresetsByNameAndStoredLevelsOutsideTheRangeShowAsLow) {
    const std::pair<QualityLvls, int> presets[] = {{QualityLvls::Low, 6},
                                                   {QualityLvls::Mid, 7},
                                                   {QualityLvls::High, 8},
                                                   {QualityLvls::Ultra, 9}};
    for (auto [lvl, level] : presets) {
        QualityManager::ChangeQuality(lvl, false);
        EXPECT_EQ(QualityManager::QualityLevel(), level);
        EXPECT_EQ(QualityManager::QualityLvl(), lvl);
    }
    // The cast picks the enumeration overload. As a plain integer 7 would mean the Mid level, but
    // as a preset it is unknown, so the 9 left by Ultra in the loop above stays.
    QualityManager::ChangeQuality(static_cast<QualityLvls>(7), false);
    EXPECT_EQ(QualityManager::QualityLevel(), 9) << "an unknown preset changes nothing";

    for (int stored : {3, 10, 100}) {
        // This setter stores the level without mapping it to a preset. The fallback to Low happens
        // when QualityLvl translates the stored number.
        QualityManager::SetQualityLevel(stored);
        EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low) << stored;
    }
}

TEST_F(QualityManagerTest, CountsAreStoredClampedAndReachTheTrafficManagerUnclamped) {
    struct Case {
        int value;
        int stored;
    };
    // The stored range is 3 to 10: 12 is kept as 10 and -4 as 3, while 7 passes unchanged.
    const Case cases[] = {{1, 3}, {3, 3}, {7, 7}, {10, 10}, {12, 10}, {-4, 3}};
    // In the menu there is no traffic manager: the setters still store.
    for (const Case& c : cases) {
        QualityManager::SetCountPedestrians(c.value);
        QualityManager::SetCountVehicles(c.value);
        EXPECT_EQ(QualityManager::CountPedestrians(), c.stored) << c.value;
        EXPECT_EQ(QualityManager::CountVehicles(), c.stored) << c.value;
    }
    // Created after the first loop on purpose, so the same setters are tried both without and with
    // a traffic manager.
    TrafficManager* manager = Make<TrafficManager>("Traffic");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QualityManager::SetCountPedestrians(c.value);
        // One more than the pedestrians, so that mixing up the two fields would be noticed: for 7
        // the manager must hold 7 pedestrians and 8 vehicles. For 12 it receives 12 and 13, though
        // the store keeps 10.
        QualityManager::SetCountVehicles(c.value + 1);
        EXPECT_EQ(manager->MaxCountPedestrians, c.value);
        EXPECT_EQ(manager->MaxCountVehicles, c.value + 1);
        EXPECT_EQ(QualityManager::CountPedestrians(), c.stored);
    }
}

// Stored numbers out of their bounds (a hand-edited or damaged store) read as the nearest bound:
// the far clip plane the camera gets and the counts the traffic gets.
TEST_F(QualityManagerTest, StoredNumbersOutOfTheirBoundsReadAsTheNearestBound) {
    struct Case {
        const char* name;
        int64_t stored;
        int read;
    };
    // The last row needs 64 bits. The low 32 bits of 1 << 40 are zero, so narrowing to int before
    // limiting would give 0 and then 3; the expected 10 holds only if the limit is applied to the
    // full number.
    const Case cases[] = {
        {"FarClipPlane", -50, 50},   {"FarClipPlane", 1000000, 650},
        {"FarClipPlane", 300, 300},  {"MaxCountVehicles", 99, 10},
        {"MaxCountVehicles", -7, 3}, {"MaxCountPedestrians", int64_t{1} << 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        // Writes straight to the profile and so passes by the setters, which would have limited
        // the counts on the way in.
        BaseProfile::StoreValue(c.stored, c.name);
        const Stored s = ReadStored();
        EXPECT_EQ(std::string(c.name) == "FarClipPlane"       ? s.farClip
                  : std::string(c.name) == "MaxCountVehicles" ? s.vehicles
                                                              : s.pedestrians,
                  c.read);
    }
    BaseProfile::StoreValue(-50, "FarClipPlane");
    BaseProfile::StoreValue(99, "MaxCountVehicles");
    // Level 8 has a preset far clip of 450, yet the camera must end at 50. At start the manager
    // therefore uses the stored far clip, limited to its bounds, and not the one of the preset.
    BaseProfile::StoreValue(8, "QualityLevel");
    GameScene();
    Make<QualityManager>("Quality");
    Frames(30);
    EXPECT_FLOAT_EQ(camera->FarClipPlane, 50.0f) << "the world is not blanked";
    EXPECT_EQ(traffic->MaxCountVehicles, 10);
}

// Switching presets is not symmetrical. High leaves 9 vehicles and 8 pedestrians alone, Low
// overwrites both with 3, and Ultra afterwards does not bring the old counts back.
TEST_F(QualityManagerTest, LowLowersTheStoredCountsAndLaterPresetsKeepThem) {
    QualityManager::SetCountPedestrians(8);
    QualityManager::SetCountVehicles(9);
    QualityManager::ChangeQuality(QualityLvls::High, false);
    EXPECT_EQ(ReadStored(), (Stored{8, 450, 9, 8}));
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(ReadStored(), (Stored{6, 50, 3, 3}));
    QualityManager::ChangeQuality(QualityLvls::Ultra, false);
    EXPECT_EQ(ReadStored(), (Stored{9, 650, 3, 3}));
}

TEST_F(QualityManagerTest, FogRunsFromAQuarterOfTheFarClipToItUnlessLowOrDisabled) {
    struct Case {
        int level;
        int farClip;
        bool disable;
        bool fog;
        float start;
        float end;
    };
    // The start is a whole-number quarter: 450 / 4 gives 112, 650 / 4 gives 162 and 101 / 4 gives
    // 25. Being whole, the distances can be compared exactly. Low has no fog even at far clip 650.
    const Case cases[] = {
        {8, 450, false, true, 112.0f, 450.0f}, {9, 650, false, true, 162.0f, 650.0f},
        {7, 250, false, true, 62.0f, 250.0f},  {7, 101, false, true, 25.0f, 101.0f},
        {6, 650, false, false, 0, 0},          {9, 650, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 1000 + c.farClip);
        // Clears the fog of the previous case, so that a case expecting none cannot be affected by
        // it.
        RenderSettings::Reset();
        QualityManager::SetQualityLevel(c.level);
        QualityManager::SetFarClipPlane(c.farClip);
        QualityManager::ChangeFog(c.disable);
        EXPECT_EQ(RenderSettings::Fog(), c.fog);
        // With fog off the distances are not compared; the zeros in the table only fill the row.
        if (!c.fog) continue;
        EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
        EXPECT_EQ(RenderSettings::FogStartDistance(), c.start);
        EXPECT_EQ(RenderSettings::FogEndDistance(), c.end);
    }
}

// The preset goes to the platform at the end of the frame after the one that asked for it
// (the end of that frame, then the end of the next), while the panel is already drawn.
TEST_F(QualityManagerTest, ApplyingShowsThePanelForTenFramesAndAppliesAtTheEndOfTheNextFrame) {
    GameScene();
    SceneObject* managerObject = SceneObject::Create("QualityManager");
    // Inactive while Mid is stored, so the manager's start in the scene finds Mid and not the
    // fresh profile's Low.
    managerObject->SetActive(false);
    managerObject->AddComponent<QualityManager>();
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    Frames(1);

    // It starts in the next frame and asks for the stored Mid preset.
    managerObject->SetActive(true);
    Frames(1);
    // Frame 0 for the steps below is the one in which the manager started and asked for the
    // preset: the panel is up, but the platform is still at its old level.
    const int64_t asked = Time::FrameCount();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::LevelCount - 1);
    struct Step {
        int64_t frame;
        bool applied;
        bool panelShown;
    };
    // Offsets must ascend, as the loop can only run time forward. The preset shows from offset 1,
    // and the panel stays up through 9 and is gone at 10.
    const Step steps[] = {{0, false, true}, {1, true, true},   {2, true, true},
                          {9, true, true},  {10, true, false}, {12, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        while (Time::FrameCount() < asked + s.frame) Frames(1);
        // Comparing the equality with a flag checks both directions: the new value must be absent
        // before the step as well as present after it. Level, camera and fog have to change in the
        // same frame.
        EXPECT_EQ(QualitySettings::GetQualityLevel() == 7, s.applied);
        EXPECT_EQ(camera->FarClipPlane == 250.0f, s.applied);
        EXPECT_EQ(RenderSettings::Fog(), s.applied);
        EXPECT_EQ(panel->ActiveSelf(), s.panelShown);
    }
    EXPECT_EQ(RenderSettings::FogStartDistance(), 62.0f);
}

TEST_F(QualityManagerTest, WithoutAWaitingPanelThePresetIsAppliedAtOnce) {
    SceneObject* rig = SceneObject::Create("CameraRig");
    Camera* view = rig->AddComponent<Camera>();
    rig->AddComponent<CameraManager>();
    // No frame runs between this call and the checks, and there is no manager object in the scene
    // either: the static call does the whole work itself.
    QualityManager::SetQuality(8, 450, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 8);
    EXPECT_EQ(view->FarClipPlane, 450.0f);
    EXPECT_TRUE(RenderSettings::Fog());
}

TEST_F(QualityManagerTest, AButtonWithoutApplyNowStoresAndShowsAtOnceAndLeavesThePlatform) {
    GameScene();
    struct Row {
        QualityLvls lvl;
        QualityButton* button;
        SceneObject* on;
        SceneObject* off;
    };
    std::vector<Row> rows;
    for (QualityLvls lvl :
         {QualityLvls::Low, QualityLvls::Mid, QualityLvls::High, QualityLvls::Ultra}) {
        SceneObject* o = SceneObject::Create("QualityButton");
        // The button reads its preset and its two state objects when it comes alive, so activation
        // waits until they are set and the click is connected.
        o->SetActive(false);
        Row row{lvl, o->AddComponent<QualityButton>(), SceneObject::Create("On"),
                SceneObject::Create("Off")};
        row.button->QualityLvl = lvl;
        row.button->OnStateObject = row.on;
        row.button->OffStateObject = row.off;
        Button* click = o->AddComponent<Button>();
        click->OnClick.Add(Callback<>::Of(row.button, &QualityButton::SetQualityLvl));
        o->SetActive(true);
        rows.push_back(row);
    }
    auto shown = [&](QualityLvls current) {
        for (const Row& r : rows) {
            EXPECT_EQ(r.on->ActiveSelf(), r.lvl == current);
            EXPECT_EQ(r.off->ActiveSelf(), r.lvl != current);
        }
    };
    // A fresh profile reads as Low, so activation alone must light the Low button and darken the
    // other three.
    shown(QualityLvls::Low);
    rows[2].button->GetSceneObject().GetComponent<Button>()->OnClick.Invoke();
    EXPECT_EQ(ReadStored().level, 8);
    shown(QualityLvls::High);
    // Longer than the ten frames the panel would stay, so a delayed apply would have shown itself
    // by now.
    Frames(12);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9) << "the platform is not touched";
    EXPECT_FALSE(panel->ActiveSelf());

    // A destroyed button is no longer told.
    DestroyImmediate(&rows[0].button->GetSceneObject());
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_FALSE(rows[0].on->ActiveSelf());
}

TEST_F(QualityManagerTest, FarClipSliderSpansItsRangeAndShowingLowsFiftyStoresNothing) {
    SceneObject* holder = SceneObject::Create("FarClip");
    holder->SetActive(false);
    QualitySlider* control = holder->AddComponent<QualitySlider>();
    SceneObject* sliderObject = SceneObject::Create("Slider");
    // The control is given no reference to the slider, so the slider has to be in place as a child
    // before the holder is activated.
    sliderObject->GetTransform().SetParent(&holder->GetTransform());
    Slider* slider = sliderObject->AddComponent<Slider>();
    holder->SetActive(true);

    EXPECT_EQ(slider->MinValue(), 100.0f);
    EXPECT_EQ(slider->MaxValue(), 650.0f);
    // Low's 50 is below the range: the slider shows its minimum, the store keeps 50.
    EXPECT_EQ(slider->Value(), 100.0f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 50);

    // The fraction is dropped, not rounded: 333.7 is stored as 333.
    slider->SetValue(333.7f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 333);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(slider->Value(), 250.0f);

    control->ApplyNow = true;
    EXPECT_THROW(control->ChangeValue(400.0f), Game::GameException) << "ApplyNow needs a manager";
    GameScene();
    // Any level but Low allows fog, so the far clip of 400 below gives a fog start of 400 / 4 =
    // 100.
    QualityManager::SetQualityLevel(8);
    Make<QualityManager>("QualityManager");
    // Applied within the call: no frame runs before the checks. The manager can be reached as soon
    // as its component has been added.
    control->ChangeValue(400.9f);
    EXPECT_EQ(camera->FarClipPlane, 400.0f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 400);
    EXPECT_EQ(RenderSettings::FogStartDistance(), 100.0f);
}

TEST_F(QualityManagerTest, TheDensitySliderSetsBothCountsToItsWholeValue) {
    SceneObject* o = SceneObject::Create("Density");
    o->SetActive(false);
    Slider* slider = o->AddComponent<Slider>();
    // The range matches the limits of the stored counts, so what the slider shows and what the
    // store keeps agree at both ends.
    slider->SetMinValue(3.0f);
    slider->SetMaxValue(10.0f);
    TrafficSlider* density = o->AddComponent<TrafficSlider>();
    slider->OnValueChanged.Add(Callback<float>::Of(density, &TrafficSlider::ChangeDensity));
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(slider->Value(), 5.0f) << "shows the stored pedestrian count";

    // 7.9 becomes 7 for both counts, through the callback connected above.
    slider->SetValue(7.9f);
    EXPECT_EQ(QualityManager::CountPedestrians(), 7);
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
    // A preset that lowers the counts moves the slider with them.
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(slider->Value(), 3.0f);
}

}  // namespace
