/*
 * Follows a message through the in-game log, from the call that registers it to the moment its
 * line leaves the screen. Registering puts a hidden line at the end of the waiting list, frames
 * then move the lines into the shown list one at a time, and they go when their life ends or newer
 * ones push them out. The tests set spacing, lifetime or limit first, register a batch, run frames
 * and compare both lists. The lines are copies of a registered template handed out by the pool, so
 * the pool manager and the template must be there before the first message.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class InGameLogManagerTest : public Testing::WorldTest {
protected:
    // A spacing of 0.1 s and a life of 10 s let a batch appear quickly with no line expiring in a
    // short test. Tests about timing overwrite these values before they register anything.
    void SetUp() override {
        SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
        Template::Register("MessageLine", [](SceneObject& root) { root.AddComponent<Text>(); });
        log = SceneObject::Create("Log")->AddComponent<InGameLogManager>();
        log->TextSample = Template::Get("MessageLine")->GetComponent<Text>();
        log->StartedShowTime = 0.1f;
        log->MessageLifeTime = 10.0f;
    }
    // Hides the log capture of the same name in the base fixture, so tests that count logged
    // warnings or exceptions have to write Testing::WorldTest::log.
    InGameLogManager* log = nullptr;
};

// What the caller passes in text, and the finished line expected in shown.
struct FormatCase {
    MessageType type;
    const char* text;
    const char* shown;
    Color color;
};

// Every kind's preset with the caller's text in place of "{0}", in the kind's colour.
TEST_F(InGameLogManagerTest, MessagesTakeTheirPresetTextAndColour) {
    // The comparison is exact, so a preset and its row have to change together. In the last row
    // the caller's "power" does not turn up in the result: that preset is a whole sentence without
    // a placeholder.
    const FormatCase cases[] = {
        {MessageType::Money, "250", "250$", {0.8f, 1, 0.8f}},
        {MessageType::HealthPack, "25", "+25HP", {1, 0.8f, 0.8f}},
        {MessageType::Item, "Bat", "Bat", {0.7f, 0.4f, 0.7f}},
        {MessageType::Bullets, "30 pistol", "30 pistol ammo", {0.8f, 0.8f, 0.8f}},
        {MessageType::QuestItem, "Key", "Key", {0.8f, 0.8f, 1}},
        {MessageType::QuestStart, "Heist", "'Heist' starting.", {1, 1, 0.8f}},
        {MessageType::QuestFinished, "Heist", "'Heist' complete!", {1, 1, 0.8f}},
        {MessageType::QuestFailed, "Heist", "'Heist' failed!", {1, 0, 0}},
        {MessageType::SitInCar, "Sedan", "Sedan", {1, 0.8f, 0.1f}},
        {MessageType::AddQuestTime, "15", "+15 seconds", {1, 0.5f, 0.5f}},
        {MessageType::RadioName, "Harbour FM", "Harbour FM", {0, 0.5f, 1}},
        {MessageType::Enegry, "40", "+40 enegry", {1, 0.5f, 1}},
        {MessageType::Experience, "120", "+120 EXP", {0, 0.8f, 0}},
        {MessageType::Gems, "5", "+5 Gems", {1, 1, 1}},
        {MessageType::Collect, "3/10", "+3/10", {1, 1, 1}},
        {MessageType::NoTarget, "", "No target in sight", {1, 0, 0}},
        {MessageType::NotEnough, "power", "Increase the level of skill", {1, 0, 0}},
    };
    for (const FormatCase& c : cases) log->RegisterNewMessage(c.type, c.text);
    // No frame has run since the registering, so all 17 lines still wait in the order they were
    // queued and index i pairs each line with its case.
    ASSERT_EQ(log->WaitingMessages().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Text& t = *log->WaitingMessages()[i].Get();
        EXPECT_EQ(t.GetText(), cases[i].shown);
        EXPECT_EQ(t.GetColor(), cases[i].color) << cases[i].shown;
        EXPECT_EQ(InGameLogManager::ColorOf(cases[i].type), cases[i].color);
        EXPECT_FALSE(t.GetSceneObject().ActiveSelf()) << "waiting messages are hidden";
    }
}

// Ten messages of one frame appear one by one, the spacing apart, each at the start position.
TEST_F(InGameLogManagerTest, MessagesAppearTheSpacingApart) {
    log->StartedShowTime = 0.25f;
    for (int i = 0; i < 10; ++i) log->RegisterNewMessage(MessageType::Collect, std::to_string(i));
    std::vector<float> appeared;
    size_t waiting = 10;
    for (int frame = 0; frame < 240 && waiting > 0; ++frame) {
        Frames(1);
        if (log->WaitingMessages().size() < waiting) {
            appeared.push_back(Time::GetTime());
            EXPECT_EQ(log->WaitingMessages().size(), waiting - 1) << "one per frame at most";
            waiting = log->WaitingMessages().size();
            // Lines leave the queue in order: when waiting drops from 10 to 9 the text is "+0" (10
            // - 9 - 1), and at 0 it is "+9".
            EXPECT_EQ(log->ShownMessages().back()->GetText(),
                      "+" + std::to_string(10 - waiting - 1));
        }
    }
    ASSERT_EQ(appeared.size(), 10u);
    for (size_t i = 1; i < appeared.size(); ++i) {
        // A line can only appear on a frame, so a gap may run past the spacing by up to one frame
        // but never fall short of it. With half a frame of slack the gaps lie between 0.25 s and
        // 0.275 s.
        EXPECT_GT(appeared[i] - appeared[i - 1], 0.25f - 1e-4f);
        EXPECT_LT(appeared[i] - appeared[i - 1], 0.25f + 1.5f / 60.0f);
    }
}

TEST_F(InGameLogManagerTest, MessagesAppearOneByOneAndAtMostThreeStay) {
    // With the fixture's 10 s life nothing expires during these two seconds, so lines can leave
    // only because of the limit. The limit is not set here: three is the log's own default.
    for (int i = 0; i < 10; ++i) log->RegisterNewMessage(MessageType::Collect, std::to_string(i));
    Frames(1);
    EXPECT_EQ(log->ShownMessages().size(), 1u);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_LE(log->ShownMessages().size(), 3u);
    }
    EXPECT_TRUE(log->WaitingMessages().empty());
    ASSERT_EQ(log->ShownMessages().size(), 3u);
    EXPECT_EQ(log->ShownMessages().back()->GetText(), "+9");
    // A message whose life ends goes back to the pool.
    Frames(60 * 11);
    // Eleven seconds outlast the 10 s life of even the last line.
    EXPECT_TRUE(log->ShownMessages().empty());
}

// A message whose lifetime ends goes while later ones still wait their turn.
TEST_F(InGameLogManagerTest, AMessageGoesAtTheEndOfItsLifeWhileOthersWait) {
    // The spacing is longer than the life, so the screen is empty between lines: "0$" shows from 0
    // to 0.5 s, "1$" from 1.0 to 1.5 s and "2$" from 2.0 to 2.5 s. The checks fall at about 0.6,
    // 1.1 and 3.6 s.
    log->StartedShowTime = 1.0f;
    log->MessageLifeTime = 0.5f;
    for (int i = 0; i < 3; ++i) log->RegisterNewMessage(MessageType::Money, std::to_string(i));
    Frames(1);
    ASSERT_EQ(log->ShownMessages().size(), 1u);
    EXPECT_EQ(log->ShownMessages()[0]->GetText(), "0$");
    EXPECT_FALSE(log->ReadyToShow());
    world.RunSeconds(0.6f);
    EXPECT_TRUE(log->ShownMessages().empty());
    EXPECT_EQ(log->WaitingMessages().size(), 2u);
    world.RunSeconds(0.5f);
    ASSERT_EQ(log->ShownMessages().size(), 1u);
    EXPECT_EQ(log->ShownMessages()[0]->GetText(), "1$");
    world.RunSeconds(2.5f);
    EXPECT_TRUE(log->ShownMessages().empty());
    EXPECT_TRUE(log->WaitingMessages().empty());
    // The pause after the last line ended at about 3 s, so a new message could appear at once.
    EXPECT_TRUE(log->ReadyToShow());
}

TEST_F(InGameLogManagerTest, ShownMessagesSitUnderThePanelAtTheStartPosition) {
    SceneObject* panel = SceneObject::Create("Panel");
    panel->AddComponent<RectTransform>();
    SceneObject* start = SceneObject::Create("Start");
    auto* startRect = start->AddComponent<RectTransform>();
    startRect->SetParent(&panel->GetTransform(), false);
    startRect->SetAnchoredPosition({0.0f, -220.0f});
    log->InGameLogPanel = panel;
    log->StartTextPosition = startRect;
    log->RegisterNewMessage(MessageType::Gems, "5");
    Frames(1);
    ASSERT_EQ(log->ShownMessages().size(), 1u);
    const Text& line = *log->ShownMessages()[0].Get();
    EXPECT_EQ(line.GetTransform().Parent(), &panel->GetTransform());
    EXPECT_EQ(RequireRectTransform(const_cast<Text&>(line)).AnchoredPosition(),
              Vector2(0.0f, -220.0f));
    EXPECT_TRUE(line.GetSceneObject().ActiveInHierarchy());
}

// A line taken off the screen while it still waited comes back from the pool for the next
// message and would be shown twice: the second showing is reported and not recorded.
TEST_F(InGameLogManagerTest, ALineQueuedTwiceIsReportedAndShownOnce) {
    log->RegisterNewMessage(MessageType::Item, "Bat");
    // The line goes back to the pool but its entry stays in the waiting list. The next message
    // gets the same line, so both entries point to one object, which now reads "Pipe". That is why
    // the warning names "Pipe" and not "Bat".
    log->RemoveMessageImmediate(log->WaitingMessages()[0].Get());
    log->RegisterNewMessage(MessageType::Item, "Pipe");
    ASSERT_EQ(log->WaitingMessages().size(), 2u);
    ASSERT_EQ(log->WaitingMessages()[0], log->WaitingMessages()[1]);
    world.RunSeconds(0.5f);
    EXPECT_EQ(Testing::WorldTest::log.Count(
                  LogLevel::Warning, "InGameLogManager: Unexpected logic, skipping message: Pipe"),
              1);
    EXPECT_TRUE(log->WaitingMessages().empty());
}

// A limit of 0 set in a scene keeps at most the newest line, and the log never fails on it.
TEST_F(InGameLogManagerTest, AZeroLimitKeepsOnlyTheNewestLine) {
    log->MaxMessageCount = 0;
    for (int i = 0; i < 4; ++i) log->RegisterNewMessage(MessageType::Collect, std::to_string(i));
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_LE(log->ShownMessages().size(), 1u);
    }
    EXPECT_EQ(Testing::WorldTest::log.Count(LogLevel::Exception, ""), 0);
}

// Asking for the log in a world without one throws and does not return null. FAIL is reached only
// when nothing was thrown.
TEST(InGameLogManagerInstance, FailsWithoutOne) {
    World world;
    try {
        InGameLogManager::Instance();
        FAIL();
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "InGameLogManager is not initialized");
    }
}

}  // namespace
