// The developers' tools: the cheat panel's actions, the kill key's death and the body-switch
// test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Template.h"
#include "game/character/cheats/CheatManager.h"
#include "game/character/cheats/PlayerKiller.h"
#include "game/character/cheats/PlayerSwitchTest.h"
#include "game/core/flow/GameManager.h"
#include "game/quests/BaseTask.h"
#include "game/quests/Qwest.h"
#include "game/traffic/MiniMap.h"
#include "tests/game/character/PlayerFixture.h"

namespace {

using namespace Engine;
using Game::Character::Cheats::CheatManager;
using Game::GlobalComponent::Qwest::BaseTask;
using Game::GlobalComponent::Qwest::Qwest;

// Sets up a hero on flat ground and a CheatManager on an object of its own. Tests call the panel's
// methods directly, without any input, and look for the effect in the hero's stats, the player
// info, the quest hub or the log.
class CheatsTest : public Testing::PlayerTest {
protected:
    // The hero is made before the manager and a step runs after it; by then the manager's player
    // must be this hero, which the first test asserts.
    void SetUp() override {
        PlayerTest::SetUp();
        Ground(100.0f);
        Hero();
        SceneObject* o = SceneObject::Create("Cheats");
        cheats = o->AddComponent<CheatManager>();
        Steps(1);
    }
    int Value(PlayerInfoType type) const { return info->GetInfoValue(type); }
    CheatManager* cheats = nullptr;
};

TEST_F(CheatsTest, ThePanelsActionsFillTheValuesTheyName) {
    ASSERT_EQ(cheats->player.Get(), hero);
    hero->stats.stamina.Set(3.0f);
    cheats->ResetStamina();
    EXPECT_FLOAT_EQ(hero->stats.stamina.Current, hero->stats.stamina.Max);
    cheats->AddHealth();
    // The cheat raises the maximum along with the current value, so the health is not cut back to
    // the old maximum.
    EXPECT_FLOAT_EQ(hero->Health.Max, 1000000.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 1000000.0f);

    const int money = Value(PlayerInfoType::Money), gems = Value(PlayerInfoType::Gems);
    cheats->moneyForAdd = 700;
    cheats->AddMoney();
    cheats->GetWeapon();
    // AddMoney and GetWeapon add moneyForAdd once each: 2 * 700 = 1400.
    EXPECT_EQ(Value(PlayerInfoType::Money), money + 1400) << "a weapon is money too";
    cheats->GemsForAdd = 30;
    cheats->AddGems();
    EXPECT_EQ(Value(PlayerInfoType::Gems), gems + 30);
    cheats->expForAdd = 5000;
    cheats->AddExperience();
    EXPECT_EQ(Value(PlayerInfoType::LvL), 4) << "three levels at once";
}

TEST_F(CheatsTest, CompletingATaskMovesTheMarkedQuestOn) {
    // ShowDebugs is static and would carry over into later tests; the destructor puts it back
    // however this one ends.
    struct Guard {
        bool saved = Game::Managers::GameManager::ShowDebugs;
        ~Guard() { Game::Managers::GameManager::ShowDebugs = saved; }
    } guard;
    Game::Managers::GameManager::ShowDebugs = true;
    // No quest is marked yet, so the call has nothing to complete and must get by with a log line.
    cheats->CompleteTask();
    EXPECT_TRUE(log.Contains("no marked qwest"));

    auto first = std::make_shared<BaseTask>();
    auto second = std::make_shared<BaseTask>();
    // The link gives the first task its successor. The second has none, so completing it leaves
    // the quest without a current task.
    first->NextTask = second;
    hub->MarkedQwest =
        std::make_shared<Qwest>("Errand", std::vector<std::shared_ptr<BaseTask>>{first, second});
    cheats->CompleteTask();
    EXPECT_EQ(hub->MarkedQwest->GetCurrentTask(), second.get());
    cheats->CompleteTask();
    EXPECT_EQ(hub->MarkedQwest->GetCurrentTask(), nullptr) << "past the last task";
}

TEST_F(CheatsTest, TheTeleportPutsTheHeroOnWhatLiesUnderHisMapMark) {
    SceneObject* map = SceneObject::Create("MiniMap");
    // The object stays inactive until UserMark is assigned, so the map becomes active with its
    // mark in place.
    map->SetActive(false);
    auto* miniMap = map->AddComponent<::MiniMap>();
    SceneObject* mark = SceneObject::Create("UserMark");
    // The mark lies far below the roof, so its own height can't be the answer. The roof's top is
    // 9.5 + 0.5 = 10, and the hero must stand there at the mark's x and z.
    mark->GetTransform().SetPosition({20.0f, -50.0f, 30.0f});
    miniMap->UserMark = mark;
    map->SetActive(true);
    Box("Roof", {20.0f, 9.5f, 30.0f}, {10.0f, 1.0f, 10.0f}, Testing::BodyLayers::SimpleStatic);
    // Start is called by hand because the map did not exist yet when SetUp ran its step.
    cheats->Start();
    Steps(1);
    cheats->Teleport();
    EXPECT_LT(Vec3::Distance(hero->GetTransform().Position(), {20.0f, 10.0f, 30.0f}), 1e-3f);
}

TEST_F(CheatsTest, TheKillerKillsThePlayerAndTheSwitchTestSwitchesAndComesBack) {
    auto* killer =
        SceneObject::Create("Killer")->AddComponent<Game::Character::Cheats::PlayerKiller>();
    EXPECT_EQ(killer->KillKey, KeyCode::KeypadMinus);
    killer->KillPlayer();
    EXPECT_TRUE(hero->IsDead());
    // The switch test below starts with a living hero.
    hero->Resurrect();

    Template::Register("TestSecondHero", [](SceneObject& root) { BuildHeroBody(root); });
    auto* test =
        SceneObject::Create("Switch")->AddComponent<Game::Character::Cheats::PlayerSwitchTest>();
    test->NewPlayerPref = Template::Get("TestSecondHero");
    test->StartTest();
    // StartTest must really change the current player, or coming back to the hero after StopTest
    // would prove nothing.
    EXPECT_NE(players->Player.Get(), hero);
    EXPECT_FALSE(players->IsOriginalPlayer());
    test->StopTest();
    EXPECT_EQ(players->Player.Get(), hero);
}

}  // namespace
