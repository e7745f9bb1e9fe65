// The first start of the game: consent, then the menu; later starts skip the consent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "game/core/profile/BaseProfile.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Testing::FlowTest;

// Ends in a slash so that a child's name can be added to it: "AcceptButton" gives
// "ConsentCanvas/ConsentCard/AcceptButton". It is wrapped in std::string at each use because two
// char pointers can't be added.
constexpr const char* Card = "ConsentCanvas/ConsentCard/";

// Puts a recorder in place of the device's URL opener, so a tapped link lands in `opened` for the
// test to read.
class StartupFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Engine::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds `this` and is set through a static call, so it is cleared before the
        // fixture goes away.
        Engine::Device::SetUrlOpener({});
        FlowTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(StartupFlowTest, AFirstStartShowsTheConsentAndAcceptingOpensTheMenuForGood) {
    Start(Content::FirstScene());
    ASSERT_EQ(Active(), Content::Scenes::ConsentSceneName);
    Seconds(2.0f);
    EXPECT_EQ(Active(), Content::Scenes::ConsentSceneName) << "it waits for the player";
    EXPECT_NE(Game::Character::PlayerInfoManager::Instance(), nullptr)
        << "the player's values live from the first scene on";

    Tap(std::string(Card) + "PrivacyLink");
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with https.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    EXPECT_EQ(Active(), Content::Scenes::ConsentSceneName);

    Tap(std::string(Card) + "AcceptButton");
    EXPECT_EQ(Active(), "Menu");
    EXPECT_NE(Game::Character::PlayerInfoManager::Instance(), nullptr) << "it came along";
    EXPECT_EQ(Engine::Prefs::GetInt("PrivacyPolicyAcceptedKey"), 1);

    // The second round shows that a start which skips the consent leaves the stored acceptance in
    // place.
    for (int start = 0; start < 2; ++start) {
        Start(Content::FirstScene());
        EXPECT_EQ(Active(), "Menu") << "a later start skips the consent";
    }
}

TEST_F(StartupFlowTest, APlayerWhoJustAcceptedIsNotAskedAgainAfterTheBenchmark) {
    Start(Content::FirstScene());
    Tap(std::string(Card) + "AcceptButton");
    ASSERT_EQ(Active(), "Menu");
    // The first menu visit measures the device and comes back to the menu.
    ASSERT_TRUE(Until(60.0f, [] {
        // The menu is already active when the wait begins, so the scene's name alone would end it
        // at once; the flag holds it until the measuring is done.
        return Active() == "Menu" && BaseProfile::ResolveValue("PerformanceDetected", false);
    }));
    Seconds(1.0f);
    EXPECT_FALSE(Shown("MenuCanvas/PrivacyPanel")) << "the policy was accepted a moment ago";
}

// Counts the interface passes that would draw the consent screen.
class ConsentWatch : public Engine::Component {
public:
    // Must be set before the first interface pass, since calling an empty std::function throws.
    std::function<bool()> shown;
    int passes = 0, drawn = 0;
    void OnGUI() override {
        ++passes;
        drawn += shown();
    }
};

TEST_F(StartupFlowTest, ALaterStartDrawsNoFrameOfTheConsent) {
    Engine::Prefs::SetInt("PrivacyPolicyAcceptedKey", 1);
    // The world is built by hand because the watcher has to be there before the first scene loads.
    world = std::make_unique<Engine::World>();
    Content::InstallSystems(*world, true);
    Engine::SceneObject* watcher = Engine::SceneObject::Create("ConsentWatch");
    // Keeps the watcher alive, with its counts, when the scene changes.
    Engine::DontDestroyOnLoad(watcher);
    auto* watch = watcher->AddComponent<ConsentWatch>();
    watch->shown = [] { return Shown("ConsentCanvas"); };
    Engine::SceneManager::LoadScene(Content::FirstScene());
    Frames(3);
    EXPECT_EQ(Active(), "Menu");
    // Without this, a watcher that never ran would also report zero drawn passes.
    EXPECT_GE(watch->passes, 3);
    EXPECT_EQ(watch->drawn, 0);
}

struct DeclineCase {
    int apiLevel;
    bool quits;
    friend void PrintTo(const DeclineCase& c, std::ostream* os) { *os << "API " << c.apiLevel; }
};
class DeclineFlowTest : public FlowTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineFlowTest, DecliningQuitsOnOldPhonesAndGoesToTheBackgroundOnNewOnes) {
    Engine::PhoneBridge::SetApiLevel(GetParam().apiLevel);
    Start(Content::FirstScene());
    Tap(std::string(Card) + "DeclineButton");
    // One outcome excludes the other: level 25 quits with no move to the background, level 26
    // moves there once and keeps running.
    EXPECT_EQ(world->QuitRequested(), GetParam().quits);
    EXPECT_EQ(Engine::PhoneBridge::MoveTaskToBackCount(), GetParam().quits ? 0 : 1);
    EXPECT_EQ(Active(), Content::Scenes::ConsentSceneName) << "back on resume: the consent again";
    EXPECT_FALSE(Engine::Prefs::HasKey("PrivacyPolicyAcceptedKey"));
    if (!GetParam().quits) {
        Start(Content::FirstScene());
        EXPECT_EQ(Active(), Content::Scenes::ConsentSceneName);
    }
}

// The two neighbouring levels pin the exact point where the behaviour changes.
INSTANTIATE_TEST_SUITE_P(ApiLevels, DeclineFlowTest,
                         ::testing::Values(DeclineCase{25, true}, DeclineCase{26, false}),
                         [](const auto& info) {
                             // Test names allow no spaces, so this gives "Api25" where PrintTo
                             // writes "API 25".
                             return "Api" + std::to_string(info.param.apiLevel);
                         });

}  // namespace
