// The pedestrians the traffic manager keeps around the viewer: each sector's mix from the
// district markers, the half-second top-up held at the count, never close to the viewer nor on
// a blocked spot, walkers on their sidewalk line, hostile ones after the player, and the count
// following the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "game/traffic/spawn/CivilianWeightObject.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/game/npc/NpcFixture.h"

namespace {

using namespace Engine;
using Game::Enemy::BaseNPC;
using Game::Enemy::HumanoidStatusNPC;
using Game::Traffic::CivilianWeightObject;
using Game::Traffic::PrefabDistribution;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficManager;
using ControllerType = BaseNPC::NPCControllerType;

// A grid of 10 by 10 sectors of 100 m round the origin; sector (x, z) of column x and row z.
constexpr float Sector = 100.0f;
// Row by row, ten sectors to a row: column 6 of row 5 is 6 + 5 * 10 = 56.
int SectorAt(int x, int z) {
    return x + z * 10;
}
// The grid runs from -500 to 500 on both axes, so column 0 is centred at -450 and CentreOf(5, 5)
// is (50, 0, 50).
Vector3 CentreOf(int x, int z) {
    return {-450.0f + Sector * static_cast<float>(x), 0.0f,
            -450.0f + Sector * static_cast<float>(z)};
}

using Testing::NpcParameters;

// A test lays out its world with Sidewalk, Marker and, where needed, Hero, and calls Start last:
// Start writes the collected sidewalks to a file, wakes the manager on it and runs the simulation
// just past the delayed start. What is added to walks after that has no effect.
class PedestrianPopulationTest : public Testing::BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // Gangs and police stand at the hostile threshold towards the player. That is what gives
        // the Ganger and the Officer the Smart controller when they spawn, while civilians get the
        // Pedestrian one.
        Factions(CityTable(), {{Faction::Gang, PlayerRelations::HostileRelationsTreshold},
                               {Faction::Police, PlayerRelations::HostileRelationsTreshold}});
        // PopWalker and PopSmart are registered ahead of the four pedestrian kinds, whose builder
        // looks both up by name.
        Template::Register("PopWalker", [](SceneObject& r) {
            auto* w = r.AddComponent<Game::Enemy::PedestrianHumanoidController>();
            SceneObject* s = SceneObject::Create("Sensor");
            s->GetTransform().SetParent(&r.GetTransform(), false);
            w->ObstacleSensor = s->AddComponent<Game::Enemy::DummyNPCSensor>();
        });
        Template::Register("PopSmart", [](SceneObject& r) {
            auto* driver = r.AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
            driver->GroundLayerMask = LayerMask::Of(Testing::BodyLayers::Terrain);
            r.AddComponent<Game::Enemy::SmartHumanoidController>()->AnimationController = driver;
        });
        // Civilian and Tourist share a faction and differ in name alone, so a mix can hold two
        // peaceful prefabs that Percent can still tell apart.
        for (auto [name, faction] :
             {std::pair{"Civilian", Faction::Civilian}, std::pair{"Ganger", Faction::Gang},
              std::pair{"Officer", Faction::Police}, std::pair{"Tourist", Faction::Civilian}})
            Template::Register(name,
                               [faction = faction](SceneObject& o) { Pedestrian(o, faction); });
        SceneObject* grid = SceneObject::Create("Sectors");
        // Kept inactive until size and line count are set, so that the sector manager wakes with
        // this grid and not with its defaults.
        grid->SetActive(false);
        sectors = grid->AddComponent<SectorManager>();
        sectors->SectorSize = Sector;
        sectors->SectorLineCount = 10;
        grid->SetActive(true);
        viewer = SceneObject::Create("Viewer");
        viewer->GetTransform().SetPosition(CentreOf(5, 5));
        sectors->SetViewer(&viewer->GetTransform());
        markers = SceneObject::Create("CiviliansWeightPoints");
        Ground(600.0f);
    }
    void TearDown() override {
        std::filesystem::remove(graphFile);
        BodyTest::TearDown();
    }

    // A pedestrian body of the faction walking the sidewalks when quiet.
    static void Pedestrian(SceneObject& o, Faction faction) {
        o.SetLayer(Testing::BodyLayers::Character);
        auto* capsule = o.AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        // Half the height of 1.8, so the capsule's bottom is at the object's origin and a body
        // placed at y = 0 stands on the ground.
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = o.AddComponent<Rigidbody>();
        // Without this the physics could tip the upright capsule over.
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* animator = o.AddComponent<Animator>();
        animator->SetController(NpcParameters());
        auto* npc = o.AddComponent<BaseNPC>();
        npc->NPCAnimator = animator;
        npc->NPCRigidbody = body;
        npc->SpecificNpcLinks = o.AddComponent<Game::Enemy::SpecificNPCLinks>();
        // Both controllers are taken from templates. Which one is running is what the tests read
        // back through CurrentControllerType.
        npc->Controllers = {
            {ControllerType::Pedestrian,
             Template::Get("PopWalker")->GetComponent<Game::Enemy::BaseControllerNPC>()},
            {ControllerType::Smart,
             Template::Get("PopSmart")->GetComponent<Game::Enemy::BaseControllerNPC>()}};
        npc->QuietControllerType = ControllerType::Pedestrian;
        auto* status = o.AddComponent<HumanoidStatusNPC>();
        status->Faction = faction;
        status->MainCollider = capsule;
        npc->StatusNpc = status;
    }

    void Marker(const Vector3& at, std::vector<std::pair<const char*, float>> chances) {
        SceneObject* o = SceneObject::Create("Marker");
        o->GetTransform().SetParent(&markers->GetTransform(), false);
        // Set after the parent, so the position holds in world space wherever the markers' root
        // is.
        o->GetTransform().SetPosition(at);
        auto* marker = o->AddComponent<CivilianWeightObject>();
        // Percentages are taken as given and need not add up to 100; one test gives a marker 200
        // in total. The name must already be registered.
        for (auto [name, percent] : chances)
            marker->Distribution.Chances.push_back({Template::Get(name), percent});
    }

    // A sidewalk of one straight link of two walking lines, 20 m along x at `at`.
    void Sidewalk(const Vector3& at) { walks.push_back(at); }

    // The graph written as the game ships it, the manager woken and its deferred start run.
    TrafficManager& Start(int count = 3) {
        Game::Traffic::RoadGraph graph;
        for (const Vector3& at : walks) {
            RoadPoint* a = graph.Make();
            RoadPoint* b = graph.Make();
            // The ends lie 10 m either side of the centre. For sector (6, 6) that is x = 140 and x
            // = 160, both well inside the sector's 100 to 200, so a sidewalk belongs to one
            // sector.
            a->Point = at - Vector3{10.0f, 0.0f, 0.0f};
            b->Point = at + Vector3{10.0f, 0.0f, 0.0f};
            a->LineCount = b->LineCount = 2;
            // Linked in both directions, so a walker reaching either end has a way back.
            a->RoadLinks.push_back({b, 0.0f});
            b->RoadLinks.push_back({a, 0.0f});
            graph.Points.push_back(a);
            graph.Points.push_back(b);
        }
        // Each test its own file: the tests may run side by side.
        graphFile = (std::filesystem::temp_directory_path() /
                     (std::string("overcity-walks-") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                        .string();
        std::string error;
        EXPECT_TRUE(Game::Traffic::RoadGraphText::WriteFile(graphFile, graph.Points, &error))
            << error;
        SceneObject* o = SceneObject::Create("TrafficManager");
        // The manager must not wake before its files, markers, mask and count are set, as the
        // fields below are what it starts from.
        o->SetActive(false);
        auto* traffic = o->AddComponent<TrafficManager>();
        traffic->SerializedMapForVehicle = graphFile;
        traffic->SerializedMapForPedestrian = graphFile;
        traffic->CiviliansWeightPoints = markers;
        // Just static obstacles count as blocking. The pedestrians are on the Character layer, so
        // they do not block spawn spots for each other.
        traffic->CollisionDetectionLayes = LayerMask::Of(Testing::BodyLayers::SimpleStatic);
        traffic->MaxCountPedestrians = count;
        o->SetActive(true);
        // The extra 0.05 s carries the run past the delay but stays far below the half-second
        // interval, so tests find the result of the first update alone.
        StepSeconds(TrafficManager::StartDelay + 0.05f);
        EXPECT_TRUE(traffic->Awaked());
        return *traffic;
    }

    // Returns -1 when the sector has no mix at all and 0 when the mix lacks the prefab, so a
    // failed check shows which of the two happened. Entries without a prefab are skipped.
    static float Percent(const PrefabDistribution* mix, const char* name) {
        if (!mix) return -1.0f;
        for (const auto& c : mix->Chances)
            if (c.Prefab && c.Prefab->Name() == name) return c.Percent;
        return 0.0f;
    }

    SectorManager* sectors = nullptr;
    SceneObject* viewer = nullptr;
    SceneObject* markers = nullptr;
    std::vector<Vector3> walks;
    std::string graphFile;
};

// ---------------------------------------------------------------------------------------------
// The mix of each sector

TEST_F(PedestrianPopulationTest, NeighbouringMarkersShareTheSectorsAroundBothAndFarSectorsBlend) {
    // A sidewalk in each sector of row 5, since a sector without one gets no mix. Row 6 stays
    // empty for the last check.
    for (int x = 0; x < 10; ++x) Sidewalk(CentreOf(x, 5));
    // Two neighbours in the west, three more in a row further east.
    Marker(CentreOf(1, 5), {{"Civilian", 50.0f}, {"Tourist", 50.0f}});
    // Adds up to 200 on purpose, to show where the mix is scaled to 100 and where it is left
    // alone.
    Marker(CentreOf(2, 5), {{"Tourist", 100.0f}, {"Ganger", 100.0f}});
    TrafficManager& traffic = Start();

    EXPECT_EQ(Percent(traffic.SectorPedestrianDistribution(SectorAt(0, 5)), "Civilian"), 50.0f)
        << "next to the first only: its own mix";
    const PrefabDistribution* both = traffic.SectorPedestrianDistribution(SectorAt(1, 5));
    // The two markers' chances are added as written and then scaled: Civilian 50, Tourist 150 and
    // Ganger 100 out of 300 give 16.67, 50 and 33.33, rounded to two decimals.
    EXPECT_FLOAT_EQ(Percent(both, "Civilian"), 16.67f);
    EXPECT_FLOAT_EQ(Percent(both, "Tourist"), 50.0f);
    EXPECT_FLOAT_EQ(Percent(both, "Ganger"), 33.33f);
    EXPECT_FLOAT_EQ(Percent(traffic.SectorPedestrianDistribution(SectorAt(2, 5)), "Civilian"),
                    16.67f);
    EXPECT_FLOAT_EQ(Percent(traffic.SectorPedestrianDistribution(SectorAt(3, 5)), "Ganger"), 100.0f)
        << "next to the second only: its own mix as authored";
    // Far from both: the two blended by the inverse of their distance (5 and 4 sectors).
    const PrefabDistribution* far = traffic.SectorPedestrianDistribution(SectorAt(6, 5));
    // In the far blend each marker is first scaled to 100, so the second one counts Ganger as
    // half. Civilian gets 50 * 0.2 / 0.45 = 22.22 and Ganger 50 * 0.25 / 0.45 = 27.78. The
    // tolerance leaves room for the rounding.
    const float w1 = 1.0f / 5.0f, w2 = 1.0f / 4.0f;
    EXPECT_NEAR(Percent(far, "Civilian"), 100.0f * 0.5f * w1 / (w1 + w2), 0.02f);
    EXPECT_NEAR(Percent(far, "Ganger"), 100.0f * 0.5f * w2 / (w1 + w2), 0.02f);
    EXPECT_EQ(traffic.SectorPedestrianDistribution(SectorAt(6, 6)), nullptr) << "no sidewalk there";
}

TEST_F(PedestrianPopulationTest, WithFiveMarkersAFarSectorTakesTheNearestThree) {
    for (int x = 0; x < 10; ++x) Sidewalk(CentreOf(x, 5));
    // The three near markers each hold a different prefab, so every percentage below belongs to
    // one marker's weight.
    const char* kinds[] = {"Civilian", "Tourist", "Ganger"};
    // The western pair also holds Civilian, so if they were blended in, Civilian would rise from
    // about 29 to about 52 percent.
    Marker(CentreOf(0, 5), {{"Civilian", 100.0f}});
    Marker(CentreOf(0, 6), {{"Civilian", 100.0f}});
    Marker(CentreOf(3, 1), {{kinds[0], 100.0f}});
    Marker(CentreOf(4, 1), {{kinds[1], 100.0f}});
    Marker(CentreOf(5, 1), {{kinds[2], 100.0f}});
    TrafficManager& traffic = Start();
    // Sector (8, 5): the markers at (5, 1), (4, 1) and (3, 1) are 5, 5.66 and 6.40 sectors away;
    // the two in the west 8 and 8.06.
    const float d[] = {std::hypot(5.0f, 4.0f), std::hypot(4.0f, 4.0f), std::hypot(3.0f, 4.0f)};
    // The distances are in the order Civilian, Tourist, Ganger. Their inverses 0.156, 0.177 and
    // 0.2 add up to 0.533, which gives about 29.3, 33.2 and 37.5 percent.
    float total = 0.0f;
    for (float v : d) total += 1.0f / v;
    const PrefabDistribution* far = traffic.SectorPedestrianDistribution(SectorAt(8, 5));
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(Percent(far, "Civilian"), 100.0f * (1.0f / d[0]) / total, 0.05f);
    EXPECT_NEAR(Percent(far, "Tourist"), 100.0f * (1.0f / d[1]) / total, 0.05f);
    EXPECT_NEAR(Percent(far, "Ganger"), 100.0f * (1.0f / d[2]) / total, 0.05f);
}

// ---------------------------------------------------------------------------------------------
// The population loop

TEST_F(PedestrianPopulationTest, WalkersComeOneEachHalfSecondAwayFromTheViewerUpToTheCount) {
    // A decoy 30 m from the viewer: it has a sidewalk and lies under the marker, so distance is
    // the reason nobody may appear there. The far one has its nearer end about 134 m away.
    const Vector3 near = CentreOf(5, 5) + Vector3{30.0f, 0.0f, 0.0f};
    const Vector3 far = CentreOf(6, 6);
    Sidewalk(near);
    Sidewalk(far);
    Marker(CentreOf(5, 5), {{"Civilian", 100.0f}});
    TrafficManager& traffic = Start(3);
    // The start's own update spawns the first; then one every half second.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 2);
    // Time for several more top-ups than the one still needed, so the count has to be what stops
    // them.
    StepSeconds(3.0f);
    ASSERT_EQ(traffic.CurrentPedestrianCount(), 3) << "held at the count";
    ASSERT_EQ(traffic.SpawnedNpcs().size(), 3u);
    for (const auto& npc : traffic.SpawnedNpcs()) {
        const Vector3 at = npc->GetTransform().Position();
        EXPECT_GT(glm::distance(at, viewer->GetTransform().Position()), Sector) << "not near";
        // A spawn at an end is 10 m from the centre, which leaves a few metres for the line's
        // offset and the walking since.
        EXPECT_LT(glm::distance(at, far), 15.0f);
        EXPECT_EQ(npc->CurrentControllerType(), ControllerType::Pedestrian);
        auto* walker =
            dynamic_cast<Game::Enemy::PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(walker, nullptr);
        EXPECT_NE(walker->CurrentToPoint(), nullptr) << "on its sidewalk line";
    }
    // One goes back to the pool: the next top-up replaces it.
    pool->ReturnToPool(traffic.SpawnedNpcs().front().Get());
    // The test does nothing but return the body to the pool. Both the count and the list must
    // follow from that alone.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 2);
    EXPECT_EQ(traffic.SpawnedNpcs().size(), 2u);
    // Just over one interval, so a single top-up is enough to refill the gap.
    StepSeconds(0.55f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 3);
    // A driver who got out takes a slot until he is gone: no walker comes meanwhile.
    traffic.TakePedestrianSlot(nullptr);
    pool->ReturnToPool(traffic.SpawnedNpcs().front().Get());
    StepSeconds(1.0f);
    // Two walkers and the taken slot make three, so the population counts as full although one
    // walker has left.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 3);
    EXPECT_EQ(traffic.SpawnedNpcs().size(), 2u);
    // Giving the slot back drops the count to two, and the next top-up brings the third walker.
    traffic.FreePedestrianSlot();
    StepSeconds(0.55f);
    EXPECT_EQ(traffic.SpawnedNpcs().size(), 3u);
}

TEST_F(PedestrianPopulationTest,
       ABlockedSidewalkSpawnsNobodyAndAHostilePedestrianGoesForThePlayer) {
    const Vector3 far = CentreOf(6, 6);
    Sidewalk(far);
    // Both line starts of both ends within 2 m of a wall.
    SceneObject* wall = SceneObject::Create("Wall");
    wall->SetLayer(Testing::BodyLayers::SimpleStatic);
    wall->GetTransform().SetPosition(far);
    // The wall spans x = 138 to 162 along the sidewalk, whose ends are at 140 and 160, so it
    // covers both.
    wall->AddComponent<BoxCollider>()->SetSize({24.0f, 3.0f, 1.0f});
    Marker(CentreOf(5, 5), {{"Ganger", 100.0f}});
    // Placed before Start, so that a hostile pedestrian finds the player when it spawns.
    Hero(CentreOf(5, 5));
    TrafficManager& traffic = Start(3);
    StepSeconds(2.0f);
    // Several tries have failed by now, and none of them may keep a slot.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
    Destroy(wall);
    StepSeconds(0.6f);
    // Exactly one: the tries lost to the wall are not made up for in a burst.
    ASSERT_EQ(traffic.CurrentPedestrianCount(), 1);
    BaseNPC* ganger = traffic.SpawnedNpcs().front().Get();
    EXPECT_EQ(ganger->CurrentControllerType(), ControllerType::Smart);
    auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(ganger->CurrentController());
    ASSERT_NE(smart, nullptr);
    const auto& targets = smart->PrimaryTargets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) {
        return t.Get() == hero;
    })) << "the player is its target";
}

// Any template of the mix may be drawn for every walker, and each walks with the walking
// controller: their pools make room for the count at the start and for each rise of it.
TEST_F(PedestrianPopulationTest, TheWalkersPoolsHoldTheCountUpFrontAndDoNotGrowAsTheyComeAndGo) {
    Sidewalk(CentreOf(6, 6));
    Marker(CentreOf(5, 5), {{"Civilian", 50.0f}, {"Tourist", 50.0f}});
    TrafficManager& traffic = Start(3);
    // Waiting items are children of the pool's wrapper and those in use are counted apart, so the
    // sum is what the pool has made, whoever is out walking. A prefab without a pool gives 0.
    auto held = [this](const char* name) {
        const PoolManager::PoolConfig* c = pool->GetConfig(name);
        return c ? c->Wrapper()->GetTransform().ChildCount() + c->ItemsInUse() : 0;
    };
    // What each pool starts with, before the room for the count.
    const std::pair<const char*, int> pools[] = {{"Civilian", TrafficManager::MarkerPoolCount},
                                                 {"Tourist", TrafficManager::MarkerPoolCount},
                                                 {"PopWalker", TrafficManager::PoolCount}};
    // Each of the two prefabs has room for the full count, not a share of it, since the draw could
    // pick the same one each time.
    for (const auto& [name, stock] : pools) EXPECT_EQ(held(name), stock + 3) << name;
    EXPECT_EQ(held("PopSmart"), TrafficManager::PoolCount) << "only hostile walkers fight";
    // Changed on the running manager; one interval later the pools must have grown to match.
    traffic.MaxCountPedestrians = 8;
    StepSeconds(0.55f);
    for (const auto& [name, stock] : pools)
        EXPECT_EQ(held(name), stock + 8) << name << " once the count rose";
    // Taken after the pools have grown for eight, so anything made later is a failure of that
    // reserve.
    const int made = pool->TotalItemsCount;
    int returned = 0;
    for (int second = 0; second < 20; ++second) {
        StepSeconds(1.0f);
        if (!traffic.SpawnedNpcs().empty()) {
            // One leaves each second while two top-ups can come, so the population keeps up and
            // bodies are used again and again.
            pool->ReturnToPool(traffic.SpawnedNpcs().front().Get());
            ++returned;
        }
    }
    // Guards the check below, which would pass for nothing if hardly anyone had come and gone.
    EXPECT_GT(returned, 15);
    EXPECT_EQ(pool->TotalItemsCount, made) << "nothing was made as they came and went";
}

// Wanted by the police, an officer spawned goes for the player; calmed down, he walks again.
TEST_F(PedestrianPopulationTest, CalmedDownPolicePedestriansGoBackToWalking) {
    Sidewalk(CentreOf(6, 6));
    Marker(CentreOf(5, 5), {{"Officer", 100.0f}});
    Hero(CentreOf(5, 5));
    TrafficManager& traffic = Start(1);
    // With a count of one, the start's own update already fills the population, so no further
    // stepping is needed.
    ASSERT_EQ(traffic.SpawnedNpcs().size(), 1u);
    BaseNPC* officer = traffic.SpawnedNpcs().front().Get();
    EXPECT_EQ(officer->CurrentControllerType(), ControllerType::Smart);
    traffic.CalmDownCops();
    // Checked without a step in between: the switch to the quiet controller happens within the
    // call.
    EXPECT_EQ(officer->CurrentControllerType(), ControllerType::Pedestrian);
}

}  // namespace
