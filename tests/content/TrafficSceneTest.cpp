// The game scene's traffic: civil cars come on the city's lanes away from the hero with their
// seated drivers and drive them; police cars come by the wanted stars with their autopilots, and
// the police count drops once per car whichever way its officer leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/DamageType.h"
#include "game/character/factions/FactionsManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/DriverStatus.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficManager;
using Game::Vehicle::Autopilot;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DummyDriver;

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2{a.x - b.x, a.z - b.z});
}

// [Units: metres] across the ground from the car to the line of the lane its driver keeps.
float OffLane(const TrafficDriver& d, const Vector3& at) {
    const Vector3 a = d.StartLine(), b = d.Target();
    const Vector2 u = glm::normalize(Vector2{b.x - a.x, b.z - a.z});
    const Vector2 q{at.x - a.x, at.z - a.z};
    return std::fabs(u.x * q.y - u.y * q.x);
}

class TrafficSceneTest : public Testing::FlowTest {
protected:
    TrafficManager& Started() {
        PlayGame();
        TrafficManager& t = TrafficManager::Instance();
        EXPECT_TRUE(Until(TrafficManager::StartDelay + 2.0f, [&] { return t.Awaked(); }));
        return t;
    }
    static std::vector<DrivableVehicle*> Cars(const TrafficManager& t, bool police) {
        std::vector<DrivableVehicle*> out;
        for (const auto& ref : t.SpawnedVehicles())
            if (DrivableVehicle* car = ref.Get())
                if ((car->GetComponentInChildren<Autopilot>() != nullptr) == police)
                    out.push_back(car);
        return out;
    }
    // A crime restarts the police's cool-down; the relation is then set to the value.
    static void Wanted(float value) {
        FactionsManager& f = FactionsManager::Instance();
        f.CommitedACrime();
        f.FindPlayerRelations(Faction::Police).RelationValue = value;
    }
};

TEST_F(TrafficSceneTest, CivilCarsComeOnTheCitysLanesFarFromTheHeroWithTheirDriversAndDriveThem) {
    TrafficManager& traffic = Started();
    traffic.MaxCountVehicles = 8;
    SectorManager& grid = SectorManager::Instance();
    struct Seen {
        Vector3 first;
        float farthest = 0.0f;
    };
    std::map<const DrivableVehicle*, Seen> seen;
    int most = 0;
    for (int i = 0; i < 30 * 10; ++i) {
        Frames(6);
        most = std::max(most, traffic.CurrentVehicleCount());
        for (DrivableVehicle* car : Cars(traffic, false)) {
            const Vector3 at = car->GetTransform().Position();
            auto [it, added] = seen.try_emplace(car, Seen{at});
            if (added) {
                // The point is beyond the viewer's zone; its lane starts up to a junction's
                // pull-back of 12 m and two lanes aside nearer.
                EXPECT_GT(Flat(at, grid.DynamicWorldCenter()), grid.DynamicSectorSize() - 15.0f)
                    << "never spawned near the viewer";
                const TrafficDriver* d = car->GetComponentInChildren<TrafficDriver>();
                ASSERT_NE(d, nullptr);
                EXPECT_TRUE(d->IsControlled);
                EXPECT_LT(OffLane(*d, at), 0.5f) << "on its lane's line";
                const DummyDriver* seated = car->GetComponentInChildren<DummyDriver>();
                ASSERT_NE(seated, nullptr) << "a driver shows in the seat";
                EXPECT_TRUE(seated->HaveDriver());
                ASSERT_NE(seated->DriverStatus.Get(), nullptr);
                EXPECT_EQ(car->GetVehicleStatus()->Faction, seated->DriverStatus->Faction);
            }
            it->second.farthest = std::max(it->second.farthest, Flat(at, it->second.first));
        }
    }
    EXPECT_EQ(traffic.CurrentVehicleCount(), 8) << "held at the setting";
    EXPECT_EQ(most, 8) << "never above it";
    EXPECT_EQ(static_cast<int>(Cars(traffic, false).size()), 8);
    int drove = 0;
    for (const auto& [car, s] : seen) drove += s.farthest > 60.0f;
    EXPECT_GE(drove, 6) << "most cars drove on, some wait at a red light";
}

TEST_F(TrafficSceneTest, PoliceCarsComeOnePerWantedStarAndChaseTheHero) {
    TrafficManager& traffic = Started();
    traffic.MaxCountVehicles = 2;
    Wanted(-1.9f);
    Seconds(3.0f);
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0) << "-1.9 is no star yet";
    EXPECT_TRUE(Cars(traffic, true).empty());
    // Police cars come in the top-up of the cars, so only while there is room.
    Wanted(-5.0f);
    traffic.MaxCountVehicles = 4;
    ASSERT_TRUE(Until(8.0f, [&] { return traffic.CurrentCopsVehicleCount() == 2; }));
    Seconds(2.0f);
    EXPECT_EQ(traffic.CurrStarsCount(), 2);
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 2) << "one a star";
    const std::vector<DrivableVehicle*> police = Cars(traffic, true);
    ASSERT_EQ(police.size(), 2u);
    for (DrivableVehicle* car : police) {
        const Autopilot* pilot = car->GetComponentInChildren<Autopilot>();
        EXPECT_TRUE(pilot->IsWorking()) << "chasing";
        EXPECT_NE(car->GetComponentInChildren<DummyDriver>(), nullptr) << "an officer at the wheel";
        EXPECT_EQ(car->GetComponentInChildren<TrafficDriver>(), nullptr);
    }
}

// However its officer leaves a police car, the count falls by one: at once for an officer dead
// at the wheel, when the officer who got out is gone, else when the car goes back to the pool.
enum class Ending { StaysInTheCar, DiesAtTheWheel, GetsOutAndIsGone };

class PoliceCountTest : public TrafficSceneTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(PoliceCountTest, TheCountDropsOncePerPoliceCar) {
    TrafficManager& traffic = Started();
    traffic.MaxCountVehicles = 3;
    // The walkers are held, so only the officer changes their count.
    traffic.MaxCountPedestrians = 0;
    Wanted(-2.0f);
    ASSERT_TRUE(Until(8.0f, [&] { return traffic.CurrentCopsVehicleCount() == 1; }));
    std::vector<DrivableVehicle*> police = Cars(traffic, true);
    ASSERT_EQ(police.size(), 1u);
    DrivableVehicle* car = police.front();
    Autopilot* pilot = car->GetComponentInChildren<Autopilot>();
    DummyDriver* officer = car->GetComponentInChildren<DummyDriver>();
    ASSERT_NE(officer, nullptr);
    const int walkers = traffic.CurrentPedestrianCount();
    // No new police car while this one is counted out: the stars go.
    traffic.CopsPerStar = 0;
    PoolManager& pool = PoolManager::Instance();
    switch (GetParam()) {
        case Ending::StaysInTheCar:
            break;
        case Ending::DiesAtTheWheel:
            officer->DriverStatus->OnHit(Game::Character::CharacterController::DamageType::Bullet,
                                         nullptr, 100000.0f, car->GetTransform().Position(),
                                         Vec3::Forward, 0.0f);
            EXPECT_TRUE(pilot->DriverWasKilled);
            EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0) << "at once";
            Seconds(2.0f);
            EXPECT_EQ(traffic.CurrentPedestrianCount(), walkers) << "a corpse takes no slot";
            break;
        case Ending::GetsOutAndIsGone: {
            pilot->DropPassangers();
            EXPECT_TRUE(pilot->DriverExit);
            Frames(2);
            auto* npc = pilot->InstanceDriver();
            ASSERT_NE(npc, nullptr);
            EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 1) << "while the officer is about";
            EXPECT_EQ(traffic.CurrentPedestrianCount(), walkers + 1) << "he walks in a slot";
            Seconds(3.5f);
            pool.ReturnToPool(npc);
            EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0) << "once he is gone";
            EXPECT_EQ(traffic.CurrentPedestrianCount(), walkers) << "and his slot is free";
            break;
        }
    }
    pool.ReturnToPool(car);
    Frames(2);
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 0) << "exactly once";
    EXPECT_FALSE(pilot->IsWorking());
}

INSTANTIATE_TEST_SUITE_P(Endings, PoliceCountTest,
                         ::testing::Values(Ending::StaysInTheCar, Ending::DiesAtTheWheel,
                                           Ending::GetsOutAndIsGone));

}  // namespace
