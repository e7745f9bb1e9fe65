// The event hub's dispatch: to the running task of every active quest, to the achievements,
// over snapshots, and only to the timed quest while one runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/util/GameException.h"
#include "game/quests/GameEventManager.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

using Game::GlobalComponent::Qwest::Achievement;
using Game::GlobalComponent::Qwest::BaseTask;
using Game::GlobalComponent::Qwest::GameEventManager;
using Game::GlobalComponent::Qwest::Qwest;

// One list shared by all receivers, so a test compares the order across quests and achievements
// and not just what each one heard. SetUp empties it, since it outlives a single test.
std::vector<std::string> heard;

struct LevelTask : BaseTask {
    std::string name;
    std::function<void()> onEvent;
    explicit LevelTask(std::string n) : name(std::move(n)) {}
    void GetLevelEvent(int level) override { heard.push_back(name + " " + std::to_string(level)); }
    void NpcKilledEvent(const Vector3&, Game::Character::CharacterController::Faction,
                        Game::Character::CharacterController::HitEntity*,
                        Game::Character::CharacterController::HitEntity*) override {
        heard.push_back(name + " kill");
        // Runs after the entry is recorded, so a hook that empties the hub's lists still leaves
        // this task's own line in heard.
        if (onEvent) onEvent();
    }
};

struct Counter : Achievement {
    std::function<void()> onEvent;
    void GetLevelEvent(int level) override {
        heard.push_back(GetSceneObject().Name() + " " + std::to_string(level));
        // The hook hangs on the level event here but on the kill in LevelTask, so one test can
        // disturb the quest list and the achievement list with separate events.
        if (onEvent) onEvent();
    }
    void NpcKilledEvent(const Vector3&, Game::Character::CharacterController::Faction,
                        Game::Character::CharacterController::HitEntity*,
                        Game::Character::CharacterController::HitEntity*) override {
        heard.push_back(GetSceneObject().Name() + " kill");
    }
};

class GameEventManagerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        heard.clear();
        hub = SceneObject::Create("Hub")->AddComponent<GameEventManager>();
    }
    // The quest goes straight into the active list with a LevelTask as its single task, which is
    // why the tests may cast GetCurrentTask() to LevelTask.
    std::shared_ptr<Qwest> Start(const std::string& name) {
        auto task = std::make_shared<LevelTask>(name);
        auto qwest = std::make_shared<Qwest>(name, std::vector<std::shared_ptr<BaseTask>>{task});
        hub->ActiveQwests.push_back(qwest);
        return qwest;
    }
    Counter* Achieve(const std::string& name) {
        auto* a = SceneObject::Create(name)->AddComponent<Counter>();
        hub->activeAchievements.emplace_back(a);
        return a;
    }
    void Kill() { hub->Event->NpcKilledEvent({}, {}, nullptr, nullptr); }

    GameEventManager* hub = nullptr;
};

// A plain TEST, because the fixture's SetUp would create a hub and Instance() would then have
// something to return.
TEST(GameEventManagerInstance, AskedBeforeOneWokeItFailsWithItsMessage) {
    try {
        GameEventManager::Instance();
        FAIL() << "no hub has woken";
    } catch (const Game::GameException& e) {
        EXPECT_STREQ(e.what(), "GameEventManager is not initialized");
    }
}

TEST_F(GameEventManagerTest, KillsReachQuestsFirstThenAchievementsAndLevelsOnlyAchievements) {
    Start("Chase");
    Achieve("Butcher");
    Kill();
    hub->Event->GetLevelEvent(3);
    // LevelTask records levels too, so a level passed on to quests would show up here as "Chase
    // 3".
    EXPECT_EQ(heard, (std::vector<std::string>{"Chase kill", "Butcher kill", "Butcher 3"}));
}

TEST_F(GameEventManagerTest, WhileATimedQuestRunsOnlyItHearsEvents) {
    Start("Before");
    auto timed = Start("Race");
    timed->TimerValue = 60.0f;
    Start("After");
    hub->CurrentTimeQwest = timed;
    Kill();
    EXPECT_EQ(heard, std::vector<std::string>{"Race kill"});
    heard.clear();
    // The timed quest ends while it hears the event: the quests after it hear it too.
    static_cast<LevelTask*>(timed->GetCurrentTask())->onEvent = [this] {
        // The hub has already passed over Before by the time Race clears the field, so Before
        // stays silent while After, later in the list, is heard.
        hub->CurrentTimeQwest.reset();
    };
    Kill();
    EXPECT_EQ(heard, (std::vector<std::string>{"Race kill", "After kill"}));
}

TEST_F(GameEventManagerTest, ReceiversMayLeaveTheListsWhileAnEventIsPassedOn) {
    auto first = Start("First");
    auto second = Start("Second");
    static_cast<LevelTask*>(first->GetCurrentTask())->onEvent = [this] {
        // Second must still hear the kill although the list is empty by then. The local pointers
        // first and second keep both quests alive, so the test is about the list and not about
        // lifetime.
        hub->ActiveQwests.clear();  // both quests end
    };
    Counter* a = Achieve("A");
    Achieve("B");
    // A is at the front and removes itself, which moves B into its place. A loop by index over the
    // live list would then step past B.
    a->onEvent = [this] { hub->activeAchievements.erase(hub->activeAchievements.begin()); };
    Kill();
    hub->Event->GetLevelEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"First kill", "Second kill", "A kill", "B kill",
                                               "A 2", "B 2"}));
    heard.clear();
    // The removal counts from the next event on: A heard level 2 but not level 3.
    hub->Event->GetLevelEvent(3);
    EXPECT_EQ(heard, std::vector<std::string>{"B 3"});
}

TEST_F(GameEventManagerTest, AnAchievementDestroyedMeanwhileIsSkipped) {
    Counter* a = Achieve("A");
    Achieve("B");
    // The test does not take A out of activeAchievements itself, so the dispatch must cope with an
    // achievement that died after it was listed.
    DestroyImmediate(&a->GetSceneObject());
    hub->Event->GetLevelEvent(5);
    EXPECT_EQ(heard, std::vector<std::string>{"B 5"});
}

}  // namespace
