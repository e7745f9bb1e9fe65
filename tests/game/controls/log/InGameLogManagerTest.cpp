#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/controls/log/InGameLogManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/util/GameException.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class InGameLogManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
        Template::Register("MessageLine", [](SceneObject& root) { root.AddComponent<Text>(); });
        log = SceneObject::Create("Log")->AddComponent<InGameLogManager>();
        log->TextSample = Template::Get("MessageLine")->GetComponent<Text>();
        log->StartedShowTime = 0.1f;
        log->MessageLifeTime = 10.0f;
    }
    InGameLogManager* log = nullptr;
};

TEST_F(InGameLogManagerTest, MessagesTakeTheirPresetTextAndColour) {
    struct Case {
        MessageType type;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{MessageType::Money, "250", "250$"},
                          {MessageType::RadioName, "Harbour FM", "Harbour FM"},
                          {MessageType::QuestFailed, "Heist", "'Heist' failed!"},
                          {MessageType::NotEnough, "power", "Increase the level of skill"}};
    for (const Case& c : cases) log->RegisterNewMessage(c.type, c.text);
    ASSERT_EQ(log->WaitingMessages().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Text& t = *log->WaitingMessages()[i].Get();
        EXPECT_EQ(t.GetText(), cases[i].shown);
        EXPECT_EQ(t.GetColor(), InGameLogManager::ColorOf(cases[i].type));
        EXPECT_FALSE(t.GetSceneObject().ActiveSelf()) << "waiting messages are hidden";
    }
    EXPECT_EQ(InGameLogManager::ColorOf(MessageType::RadioName), (Color{0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST_F(InGameLogManagerTest, MessagesAppearOneByOneAndAtMostThreeStay) {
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
    EXPECT_TRUE(log->ShownMessages().empty());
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
