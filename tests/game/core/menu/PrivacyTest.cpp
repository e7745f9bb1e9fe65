/*
 * Tests two consent steps: a manager that sits in a scene of its own and opens the menu scene once
 * consent is stored, and a panel that fades in over the game and mutes the music until it is
 * confirmed. The first fixture puts stub scenes and a recording URL opener in place, so results
 * are read from the active scene's name and the recorded links. What carries a decision from one
 * start to the next is the stored value, so the tests imitate a later start by building a new
 * component over the same storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/PhoneBridge.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/menu/PrivacyPolicyManager.h"
#include "game/core/menu/PrivacyViewController.h"
#include "game/core/profile/BaseProfile.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Engine;
using Zorvik::Top::Common::PrivacyPolicy::PrivacyPolicyManager;

namespace {

// Fixture for the manager. PhoneBridge, Device and the scene registry are reached through static
// calls, so SetUp must put them in a known state and TearDown must undo what could outlive the
// test.
class PrivacyTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        PhoneBridge::ResetForTests();
        // Both names must be registered before Manager() loads the first and consent leads to the
        // second.
        for (const char* name : {"Consent", "Menu"})
            SceneManager::RegisterScene(name, [](Scene&) { SceneObject::Create("content"); });
        // The opener captures this fixture, which is why TearDown replaces it before the fixture
        // is gone.
        Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Device::SetUrlOpener({});
        PhoneBridge::ResetForTests();
        SoundWorldTest::TearDown();
    }
    // Imitates one start of the consent scene. The frame after the load lets the scene change take
    // effect before the object is made, and the object stays inactive until its link is set, so
    // the manager wakes with its field filled in.
    PrivacyPolicyManager* Manager() {
        SceneManager::LoadScene("Consent");
        Frames(1);
        SceneObject* o = SceneObject::Create("privacy");
        o->SetActive(false);
        auto* m = o->AddComponent<PrivacyPolicyManager>();
        m->policyLink = "https://overcity.example/privacy";
        o->SetActive(true);
        return m;
    }
    static std::string Active() { return SceneManager::GetActiveScene().Name(); }
    std::vector<std::string> opened;
};

TEST_F(PrivacyTest, AcceptingStoresTheConsentAndLoadsTheMenuAndLaterStartsGoStraightThere) {
    PrivacyPolicyManager* m = Manager();
    // Two frames are one more than the menu needs to load once consent is there, so a wrong jump
    // would show by now.
    Frames(2);
    EXPECT_EQ(Active(), "Consent") << "no consent yet: the scene stays";
    m->ShowPrivatePolicyClicked();
    EXPECT_EQ(opened, std::vector<std::string>{"https://overcity.example/privacy"});
    m->AcceptButtonClicked();
    Frames(1);
    EXPECT_EQ(Active(), "Menu");
    prefs.Reopen();  // saved at once
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_FALSE(Prefs::HasKey("v1_3_PrivacyPolicyAcceptedKey")) << "a plain entry, no profile";

    // A second start: the Consent scene is loaded again, and the stored 1 alone brings the menu
    // after a frame, with no button clicked.
    Manager();
    Frames(1);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(PrivacyTest, OnlyTheValueOneCountsAsConsent) {
    // 2 and -1 are there because a plain test for non-zero would take them for consent.
    for (int stored : {0, 2, -1}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("PrivacyPolicyAcceptedKey", stored);
        Manager();
        Frames(2);
        EXPECT_EQ(Active(), "Consent");
    }
    Prefs::SetString("PrivacyPolicyAcceptedKey", "1");
    Manager();
    Frames(2);
    EXPECT_EQ(Active(), "Consent") << "a text is not the integer 1";
}

// PrintTo makes GoogleTest name the API level in a failure instead of dumping the bytes of the
// struct.
struct DeclineCase {
    int apiLevel;
    bool quits;
    friend void PrintTo(const DeclineCase& c, std::ostream* os) { *os << "API " << c.apiLevel; }
};
class DeclineTest : public PrivacyTest, public ::testing::WithParamInterface<DeclineCase> {};

// The two ways out exclude each other: at 25 the app asks to quit and the move count stays 0, at
// 26 nothing quits and the count becomes 1.
TEST_P(DeclineTest, DecliningQuitsBelowApiLevel26AndGoesToTheBackgroundFromIt) {
    PhoneBridge::SetApiLevel(GetParam().apiLevel);
    PrivacyPolicyManager* m = Manager();
    m->CloseButtonClicked();
    EXPECT_EQ(world.QuitRequested(), GetParam().quits);
    EXPECT_EQ(PhoneBridge::MoveTaskToBackCount(), GetParam().quits ? 0 : 1);
    Frames(1);
    EXPECT_EQ(Active(), "Consent") << "declining never loads the menu";
    EXPECT_FALSE(Prefs::HasKey("PrivacyPolicyAcceptedKey"));
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, DeclineTest,
                         ::testing::Values(DeclineCase{21, true}, DeclineCase{25, true},
                                           DeclineCase{26, false}, DeclineCase{33, false}),
                         [](const auto& info) {
                             // GoogleTest wants unique suffixes without spaces or punctuation;
                             // this yields Api21, Api25 and so on.
                             return "Api" + std::to_string(info.param.apiLevel);
                         });

class PrivacyPanelTest : public Testing::SoundWorldTest {
protected:
    void SetUp() override {
        SoundWorldTest::SetUp();
        world.AddSystem<AudioSystem>(true);
    }
    // Builds a panel that wakes with its group and sound already set. The clip length is given in
    // samples: 0.4 s at 48000 per second makes 19200. Each call points group at the newest panel's
    // canvas group.
    PrivacyViewController* Panel(float acceptSeconds = 0.4f) {
        SceneObject* o = SceneObject::Create("panel");
        o->SetActive(false);
        group = o->AddComponent<CanvasGroup>();
        auto* p = o->AddComponent<PrivacyViewController>();
        p->m_CanvasGroup = group;
        p->m_AcceptSound =
            AudioClip::Create("accept", static_cast<int>(acceptSeconds * 48000), 1, 48000);
        o->SetActive(true);
        return p;
    }
    CanvasGroup* group = nullptr;
};

TEST_F(PrivacyPanelTest, ShownOnceAfterTheBenchmarkWithTheMusicMuted) {
    struct Case {
        const char* what;
        bool benchmarked, confirmed, shown;
    };
    const Case cases[] = {
        {"first visit, no benchmark yet", false, false, false},
        {"after the benchmark", true, false, true},
        {"already confirmed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are stored before the panel exists, as it decides from them whether to show.
        BaseProfile::StoreValue(c.benchmarked, "PerformanceDetected");
        BaseProfile::StoreValue(c.confirmed, "PPConfirmed");
        PrivacyViewController* p = Panel();
        EXPECT_FLOAT_EQ(group->Alpha, 0.0f) << "hidden when it wakes";
        Frames(1);
        EXPECT_EQ(p->GetSceneObject().ActiveSelf(), c.shown);
        EXPECT_EQ(Sounds().MusicMuted(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
            EXPECT_TRUE(group->Interactable);
        }
        // Ends the case with the music on again, so a mute left by the shown panel cannot leak
        // into the next case.
        DestroyImmediate(&p->GetSceneObject());
        EXPECT_FALSE(Sounds().MusicMuted()) << "leaving unmutes";
    }
}

TEST_F(PrivacyPanelTest, ConfirmingStoresItAndUnmutesAfterTheAcceptSoundInRealTime) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    PrivacyViewController* p = Panel(0.4f);
    Frames(1);
    ASSERT_TRUE(Sounds().MusicMuted());
    // With the scale at zero, a wait counted in scaled time would never end.
    Time::SetTimeScale(0.0f);  // real time runs on
    p->Confirm();
    EXPECT_TRUE(BaseProfile::ResolveValue("PPConfirmed", false));
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts) << "the hidden panel lets touches through";
    // 0.3 s falls short of the 0.4 s clip, and the next 0.15 s brings the total to 0.45 s, just
    // past it.
    world.RunSeconds(0.3f);
    EXPECT_TRUE(Sounds().MusicMuted());
    EXPECT_TRUE(p->GetSceneObject().ActiveSelf());
    world.RunSeconds(0.15f);
    EXPECT_FALSE(Sounds().MusicMuted());
    EXPECT_FALSE(p->GetSceneObject().ActiveSelf());
    Time::SetTimeScale(1.0f);

    // The benchmark value is still true, so it is the stored confirmation that keeps this panel
    // hidden.
    PrivacyViewController* again = Panel();
    Frames(1);
    EXPECT_FALSE(again->GetSceneObject().ActiveSelf()) << "never again after confirmation";
}

}  // namespace
