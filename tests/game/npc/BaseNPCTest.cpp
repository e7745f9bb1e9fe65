// The NPC root's controller swap and its answer to alarms.
#include <gtest/gtest.h>

#include "tests/game/character/CombatFixture.h"

using namespace Engine;

namespace {

using Game::Enemy::BaseNPC;

// Adds the faction relations to the combat fixture, as whether an alarm leads to a fight depends
// on them.
class BaseNPCTest : public Testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Factions();
    }
};

// Follows one controller through its whole time on an NPC: attached as a child and set up, then
// released and switched off.
TEST_F(BaseNPCTest, TakenFromThePoolItGetsItsQuietControllerAndGivesItBackOnReturn) {
    NPC& walker = Walker(Faction::Civilian, {2, 0, 0});
    BaseNPC& npc = *walker.BaseNPC;
    auto* calm = dynamic_cast<Testing::CalmController*>(npc.CurrentController());
    ASSERT_NE(calm, nullptr);
    EXPECT_TRUE(calm->IsInited());
    EXPECT_EQ(calm->CurrentControlledNpc(), &npc);
    EXPECT_EQ(calm->GetTransform().Parent(), &npc.GetTransform());
    // The calm pointer is still used after the return: the controller is given back and
    // deactivated, not destroyed.
    pool->ReturnToPool(&walker);
    EXPECT_EQ(npc.CurrentController(), nullptr);
    EXPECT_EQ(npc.CurrentControllerType(), ControllerType::None);
    EXPECT_FALSE(calm->IsInited());
    EXPECT_FALSE(calm->GetSceneObject().ActiveSelf());
}

TEST_F(BaseNPCTest, AskingForTheActiveTypeKeepsTheSameController) {
    BaseNPC& npc = *Walker(Faction::Civilian, {2, 0, 0}).BaseNPC;
    Game::Enemy::BaseControllerNPC* calm = npc.CurrentController();
    // A change that released the controller and fetched it again would interrupt the walk, so the
    // same pointer must come back still set up.
    EXPECT_EQ(npc.ChangeController(ControllerType::Simple), calm);
    EXPECT_TRUE(calm->IsInited());
    Game::Enemy::BaseControllerNPC* fight = npc.ChangeController(ControllerType::Smart);
    ASSERT_NE(dynamic_cast<Testing::FightController*>(fight), nullptr);
    // Only one controller drives the NPC, so the swap has to shut down the quiet one.
    EXPECT_FALSE(calm->IsInited());
}

TEST_F(BaseNPCTest, AControllerTypeWithoutALinkIsLoggedAndLeavesNone) {
    NPC& walker = Walker(Faction::Civilian, {2, 0, 0});
    // The quiet controller is not kept as a fallback: after the failed request the pointer is null
    // and the type is None.
    EXPECT_EQ(walker.BaseNPC->ChangeController(ControllerType::Pedestrian), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Controller type 'Pedestrian' for NPC 'TestPedestrian(Clone)' not "
                        "assigned!"),
              1);
    EXPECT_EQ(walker.BaseNPC->CurrentControllerType(), ControllerType::None);
}

TEST_F(BaseNPCTest, OnlyAnUnfriendlyDisturberMakesItFight) {
    NPC& walker = Walker(Faction::Civilian, {2, 0, 0});
    // Police count as friends of a civilian, so the alarm leaves the quiet controller running; the
    // stranger from the Rednecks does not.
    HitEntity& officer = Body("Officer", Faction::Police);
    walker.OnStatusAlarm(&officer);
    EXPECT_EQ(Mood(walker), ControllerType::Simple);
    HitEntity& stranger = Body("Stranger", Faction::Rednecks);
    walker.OnStatusAlarm(&stranger);
    EXPECT_EQ(Mood(walker), ControllerType::Smart);
}

TEST_F(BaseNPCTest, ANpcsDeathSendsItBackToThePool) {
    NPC& walker = Walker(Faction::Civilian, {2, 0, 0});
    walker.Die();
    EXPECT_TRUE(walker.IsDead());
    // Death goes the same way as a return to the pool, so the body is off and its controller is
    // released.
    EXPECT_FALSE(walker.GetSceneObject().ActiveSelf());
    EXPECT_EQ(walker.BaseNPC->CurrentController(), nullptr);
}

}  // namespace
