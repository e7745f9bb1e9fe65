/*
 * Checks how spawn mixes are normalised, averaged, blended by distance and drawn from, and then
 * two users of the spawn code. A PrefabDistribution is an ordered list of templates with weights;
 * the weights needn't total 100 until Normalize is applied. VehicleDriversWeight draws from such a
 * mix to choose a vehicle's driver and falls back to a default. FastSpawnArea is tested in a
 * running physics world, because it relies on the time of the last trigger contact, held in a
 * static.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/flow/GameManager.h"
#include "game/traffic/spawn/FastSpawnArea.h"
#include "game/traffic/spawn/PrefabDistribution.h"
#include "game/traffic/spawn/VehicleDriversWeight.h"
#include "support/Restore.h"
#include "support/WorldFixture.h"

namespace {

using Engine::SceneObject;
using Game::Traffic::PrefabDistribution;

class SpawnDistributionTest : public Testing::WorldTest {
protected:
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");

    // Stores the weights exactly as given, so a test can pass totals other than 100.
    PrefabDistribution Of(std::initializer_list<std::pair<SceneObject*, float>> chances) {
        PrefabDistribution d;
        for (const auto& [prefab, percent] : chances) d.Chances.push_back({prefab, percent});
        return d;
    }
    static std::vector<float> Percents(const PrefabDistribution& d) {
        std::vector<float> p;
        for (const auto& c : d.Chances) p.push_back(c.Percent);
        return p;
    }
    static std::vector<std::string> Names(const PrefabDistribution& d) {
        std::vector<std::string> n;
        for (const auto& c : d.Chances) n.push_back(c.Prefab->Name());
        return n;
    }
};

TEST_F(SpawnDistributionTest, NormalisingGivesPercentagesToTwoDecimals) {
    struct Case {
        std::vector<float> weights, percents;
    };
    for (const Case& k : std::vector<Case>{{{1, 1, 1}, {33.33f, 33.33f, 33.33f}},
                                           {{1, 3}, {25, 75}},
                                           {{2, 0, 6}, {25, 0, 75}},
                                           // A total of 0 can't be shared out: left as it is.
                                           {{0, 0}, {0, 0}},
                                           {{}, {}}}) {
        PrefabDistribution d;
        // The same template is used for each entry because only weights matter here; entries that
        // share a template stay separate.
        for (float w : k.weights) d.Chances.push_back({a, w});
        // The singles are compared exactly. Each share is rounded by itself, so three equal
        // weights give 33.33 each and a total of 99.99.
        EXPECT_EQ(Percents(d.Normalize()), k.percents);
    }
}

TEST_F(SpawnDistributionTest, AveragingSumsTemplatesInTheOrderTheyFirstAppear) {
    const PrefabDistribution x = Of({{a, 50}, {b, 50}});
    const PrefabDistribution y = Of({{b, 100}, {c, 100}});
    const PrefabDistribution avg = PrefabDistribution::AverageDistribution({&x, &y});
    EXPECT_EQ(Names(avg), (std::vector<std::string>{"A", "B", "C"}));
    // Raw weights are summed: A 50, B 50 + 100, C 100, out of 300. Normalising each mix first
    // would give 25, 50 and 25 instead.
    EXPECT_EQ(Percents(avg), (std::vector<float>{16.67f, 50.0f, 33.33f}));
}

TEST_F(SpawnDistributionTest, BlendingWeighsNearerMixesByInverseDistance) {
    const PrefabDistribution x = Of({{a, 1}});
    const PrefabDistribution y = Of({{b, 1}});
    // X at 1 m is scaled by 0.75, Y at 3 m by 0.25.
    PrefabDistribution blend =
        PrefabDistribution::AverageDistanceDistribution({{&x, 1.0f}, {&y, 3.0f}});
    EXPECT_EQ(Names(blend), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Percents(blend), (std::vector<float>{75.0f, 25.0f}));
    // A mix whose share falls below a tenth of a percent stays listed with 0.
    blend = PrefabDistribution::AverageDistanceDistribution({{&x, 1.0f}, {&y, 10000.0f}});
    // Y's share is about 1 / 10001, or 0.01 percent, which rounding to two decimals alone would
    // keep. X then gets the full 100, not 99.99.
    EXPECT_EQ(Percents(blend), (std::vector<float>{100.0f, 0.0f}));
    // A marker on the spot counts as 1 cm away instead of dividing by zero.
    blend = PrefabDistribution::AverageDistanceDistribution({{&x, 0.0f}, {&y, 3.0f}});
    // With 0.01 m in place of 0, X's share is 3 / 3.01, or 99.67 percent.
    EXPECT_EQ(Percents(blend), (std::vector<float>{99.67f, 0.33f}));
}

TEST_F(SpawnDistributionTest, DrawsFollowTheWeightsAndEmptyOrZeroMixesDrawNothing) {
    // A fixed seed makes the 4000 draws repeatable, so the tolerances below can't fail by chance
    // from run to run.
    Engine::Random::InitState(7);
    const PrefabDistribution d = Of({{a, 10}, {b, 0}, {c, 30}});
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[d.GetRandomPrefab()->Name()];
    // Uses count because operator[] would itself add an entry for B. The weights total 40, so A is
    // expected in 10 / 40 of the draws.
    EXPECT_EQ(drawn.count("B"), 0u);
    EXPECT_NEAR(drawn["A"] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(drawn["C"] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(PrefabDistribution{}.GetRandomPrefab(), nullptr);
    EXPECT_EQ(Of({{a, 0}, {b, 0}}).GetRandomPrefab(), nullptr);
    EXPECT_EQ(Of({{a, 12.5f}, {b, 87.5f}}).GetStatusForLog(), "12.5% - A\n87.5% - B\n");
}

TEST_F(SpawnDistributionTest, ACarWithoutAnEntryOrADrawnTemplateThatIsNoDriverGetsTheDefault) {
    Testing::Restore debugs(Game::Managers::GameManager::ShowDebugs, true);
    using Game::Vehicle::DummyDriver;
    auto* weights =
        SceneObject::Create("Weights")->AddComponent<Game::Traffic::VehicleDriversWeight>();
    auto* fallback = SceneObject::Create("Default")->AddComponent<DummyDriver>();
    auto* cabbie = SceneObject::Create("Cabbie")->AddComponent<DummyDriver>();
    auto* taxi = SceneObject::Create("Taxi")->AddComponent<Game::Vehicle::DrivableVehicle>();
    auto* van = SceneObject::Create("Van")->AddComponent<Game::Vehicle::DrivableVehicle>();
    weights->DefaultDriver = fallback;
    // A single entry makes each draw certain: the taxi gets the cabbie, and the van gets A, an
    // object without a DummyDriver.
    weights->VehicleDistributions.push_back({taxi, Of({{&cabbie->GetSceneObject(), 1}})});
    weights->VehicleDistributions.push_back({van, Of({{a, 1}})});
    EXPECT_EQ(weights->GetVehicleDriver(taxi), cabbie);
    EXPECT_EQ(weights->GetVehicleDriver(van), fallback);
    EXPECT_TRUE(log.Contains("Driver for 'Van' not find"));
    auto* bus = SceneObject::Create("Bus")->AddComponent<Game::Vehicle::DrivableVehicle>();
    EXPECT_EQ(weights->GetVehicleDriver(bus), fallback);
}

TEST_F(SpawnDistributionTest, AFastSpawnZoneCountsThePlayerInForASecondAfterHeLeaves) {
    world.AddSystem<Engine::PhysicsWorld>();
    // The time is static and so shared by all zones and tests; it is set to 0 here so that an
    // earlier contact can't count.
    Testing::Restore last(FastSpawnArea::lastTimeTriggerStay, 0.0f);
    SceneObject* zone = SceneObject::Create("Zone");
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetSize({10, 10, 10});
    box->SetIsTrigger(true);
    zone->AddComponent<FastSpawnArea>();
    SceneObject* player = SceneObject::Create("Hero");
    player->SetTag("Player");
    player->GetTransform().SetPosition({0, 0, 0});
    player->AddComponent<Engine::BoxCollider>();
    // Being kinematic, the player isn't moved by the simulation and stays where the test puts him.
    player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
    Frames(10);
    EXPECT_TRUE(FastSpawnArea::PlayerInArea());
    player->GetTransform().SetPosition({100, 0, 0});
    Frames(30);  // half a second out
    EXPECT_TRUE(FastSpawnArea::PlayerInArea());
    // That makes 70 frames outside, about 1.17 seconds at 60 frames a second, so the one-second
    // grace has run out.
    Frames(40);
    EXPECT_FALSE(FastSpawnArea::PlayerInArea());
}

}  // namespace
