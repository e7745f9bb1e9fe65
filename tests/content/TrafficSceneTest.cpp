// The game scene's traffic: civil cars come on the city's lanes away from the hero with their
// seated drivers and drive them; police cars come by the wanted stars with their autopilots, and
// the police count drops once per car whichever way its officer leaves it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "content/scenes/GameNpcs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/damage/DamageType.h"
#include "game/character/factions/FactionsManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/world/SectorManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/SimpleHumanoidController.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/RoadPoint.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/content/FlowFixture.h"

namespace {

using namespace Engine;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::FactionsManager;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficManager;
using Game::Vehicle::Autopilot;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DummyDriver;
using Testing::Flat;

// [Units: metres] across the ground from the car to the line of the lane its driver keeps.
float OffLane(const TrafficDriver& d, const Vector3& at) {
    const Vector3 a = d.StartLine(), b = d.Target();
    const Vector2 u = glm::normalize(Vector2{b.x - a.x, b.z - a.z});
    const Vector2 q{at.x - a.x, at.z - a.z};
    return std::fabs(u.x * q.y - u.y * q.x);
}

// [Units: metres] across the ground from the car to the way its driver follows: down the last
// lane (the next is taken a little short of its end), by the corner, into the lane it keeps and
// down that one.
float OffPath(const TrafficDriver& d, const Vector3& at) {
    const Vector3 path[] = {d.LastStartLine(), d.TurnFrom(), d.TurnCorner(), d.StartLine(),
                            d.Target()};
    const Vector2 p{at.x, at.z};
    float best = 1e9f;
    for (int i = 0; i + 1 < 5; ++i) {
        const Vector2 a{path[i].x, path[i].z}, b{path[i + 1].x, path[i + 1].z};
        const Vector2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// A rectangle of a car on the ground: its centre, its forward and right axes, its half sizes.
struct Footprint {
    Vector2 centre, forward, right;
    float halfLength, halfWidth;
};

Footprint FootprintOf(const DrivableVehicle& car) {
    const Transform& t = car.GetTransform();
    const Vector3 f = t.Forward();
    Footprint p;
    p.centre = {t.Position().x, t.Position().z};
    p.forward = glm::normalize(Vector2{f.x, f.z});
    p.right = {p.forward.y, -p.forward.x};
    const auto* specific = car.VehicleSpecificPrefab.Get();
    p.halfLength = specific ? 0.5f * specific->MaxLength : 2.1f;
    p.halfWidth = specific ? 0.5f * specific->MaxWidth : 0.95f;
    return p;
}

// How deep two footprints overlap along their least separating axis; 0 when apart.
float Overlap(const Footprint& a, const Footprint& b) {
    float least = 1e9f;
    for (const Vector2& axis : {a.forward, a.right, b.forward, b.right}) {
        auto reach = [&axis](const Footprint& p) {
            return p.halfLength * std::fabs(glm::dot(p.forward, axis)) +
                   p.halfWidth * std::fabs(glm::dot(p.right, axis));
        };
        const float gap = std::fabs(glm::dot(b.centre - a.centre, axis));
        least = std::min(least, reach(a) + reach(b) - gap);
        if (least <= 0.0f) return 0.0f;
    }
    return least;
}

// A light's stopping box: where it stands, the way into the junction across it and its width.
struct StopLine {
    const SceneObject* box;
    Vector2 at, in, across;
    float halfWidth;
};

std::vector<StopLine> StopLines(const TrafficManager& traffic) {
    std::vector<StopLine> lines;
    // The cars' stopping boxes; a walkers' light closes its crossing on another layer.
    const int carStops = LayerMask::NameToLayer(TrafficLight::TrafficObstaclesLayerName);
    for (TrafficLight* light : World::Current().FindObjectsOfType<TrafficLight>(true))
        for (const auto& entry : light->LightAndObjects) {
            if (entry.TrafficLight != TrafficLight::TrafficLightColor::Red) continue;
            for (const auto& ref : entry.Objects) {
                const SceneObject* o = ref.Get();
                const auto* box = o ? o->GetComponent<BoxCollider>() : nullptr;
                if (!box || o->Layer() != carStops) continue;
                const Vector3 p = o->GetTransform().Position();
                const RoadPoint* centre = traffic.FindClosestRoadPointFullSearch(p);
                if (!centre) continue;
                StopLine s{o, {p.x, p.z}, {}, {}, 0.0f};
                // The box is thin along the way.
                const Vector3 size = box->Size();
                const bool alongX = size.x < size.z;
                s.across = alongX ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
                s.in = alongX ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f};
                if (glm::dot(Vector2{centre->Point.x, centre->Point.z} - s.at, s.in) < 0.0f)
                    s.in = -s.in;
                s.halfWidth = 0.5f * (alongX ? size.z : size.x);
                lines.push_back(s);
            }
        }
    return lines;
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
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
    // Civil cars only: no robot-car takes a place.
    traffic.TransformersMaxCountOnHighLevel = 0;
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

// Ten minutes with the hero standing by a junction west of the city's middle: no car leaves its
// lane (by more than half a lane: away from a junction off its lane's line, at one off the way
// round the corner into its next lane), no two cars overlap, the count holds, the cars drive on,
// none runs a red light it was far enough off to stop for or stands stuck for a minute, no
// walker marches on the spot (against a kerb) and the memory stays flat. How often a car goes
// past a car of a ring of cars waiting for each other is counted and printed.
TEST_F(TrafficSceneTest, TenMinutesAtAJunction) {
    auto* hero = PlayGame();
    ASSERT_NE(hero, nullptr);
    TrafficManager& traffic = TrafficManager::Instance();
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f, [&] { return traffic.Awaked(); }));
    // By the junction west of the middle, on the pavement short of its corner.
    const Vector3 stand{-109.5f, 0.2f, 20.0f};
    hero->GetTransform().SetPosition(stand);
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(stand);
    constexpr int Count = 10;
    traffic.MaxCountVehicles = Count;
    // The city's traffic alone: no robot-car comes for the hero.
    traffic.TransformersMaxCountOnHighLevel = 0;
    std::vector<Vector2> junctions;
    for (const RoadPoint* p : traffic.RoadPoints())
        if (p->RoadLinks.size() >= 3) junctions.emplace_back(p->Point.x, p->Point.z);
    auto nearJunction = [&junctions](const Vector3& at) {
        for (const Vector2& j : junctions)
            if (glm::length(j - Vector2{at.x, at.z}) < 25.0f) return true;
        return false;
    };
    const std::vector<StopLine> stops = StopLines(traffic);
    ASSERT_FALSE(stops.empty());
    struct Track {
        float still = 0.0f;
        bool stuck = false;
        bool off = false;  // off its lane at the last sample
        std::map<const SceneObject*, float> line, firstOnRed;
    };
    std::map<const DrivableVehicle*, Track> tracks;
    int offLane = 0, offLaneTurning = 0, redCrossings = 0, ranRed = 0, overlaps = 0, stuck = 0,
        short_ = 0, samples = 0, atRed = 0;
    std::set<const DrivableVehicle*> seen, passing;
    int ringsBroken = 0;
    float worstTurn = 0.0f;  // [Units: metres] furthest off the way round a corner
    // Walkers walking without getting anywhere: [Units: seconds] each has done so.
    struct Walker {
        Vector3 at;
        float still = 0.0f;
    };
    std::map<const Game::Enemy::BaseNPC*, Walker> walkers;
    int walkersStuck = 0;
    std::vector<Game::Enemy::BaseNPC*> inUse(256);
    double memoryAtAMinute = 0.0;
    float driven = 0.0f;  // [Units: metres] by all cars
    constexpr int Step = 3;
    constexpr float StepTime = Step / 60.0f;
    for (int frame = 0; frame < 60 * 600; frame += Step) {
        Frames(Step);
        const float t = static_cast<float>(frame) / 60.0f;
        if (memoryAtAMinute == 0.0 && t >= 60.0f) memoryAtAMinute = ResidentMegabytes();
        if (frame % (5 * 60) == 0) {
            const int n =
                PoolManager::Instance().GetItemInUse<Game::Enemy::BaseNPC>(std::span(inUse));
            for (int i = 0; i < n; ++i) {
                const auto* walker = dynamic_cast<const Game::Enemy::SimpleHumanoidController*>(
                    inUse[i]->CurrentController());
                const Vector3 at = inUse[i]->GetTransform().Position();
                auto [it, added] = walkers.try_emplace(inUse[i], Walker{at});
                if (added) continue;
                const bool still = walker && walker->IsMoving() && Flat(at, it->second.at) < 0.5f;
                it->second.still = still ? it->second.still + 5.0f : 0.0f;
                it->second.at = at;
                if (it->second.still == 20.0f) {
                    ++walkersStuck;
                    std::printf("a walker walks on the spot at %.1f %.1f\n", at.x, at.z);
                }
            }
        }
        const std::vector<DrivableVehicle*> cars = Cars(traffic, false);
        ASSERT_EQ(traffic.SpawnedVehicles().size(),
                  static_cast<size_t>(traffic.CurrentVehicleCount()));
        if (t > 60.0f) {
            ++samples;
            short_ += traffic.CurrentVehicleCount() < Count - 1;
        }
        std::vector<Footprint> prints;
        for (DrivableVehicle* car : cars) {
            seen.insert(car);
            const TrafficDriver* d = car->GetComponentInChildren<TrafficDriver>();
            if (!d || !d->RootBody) continue;
            Track& track = tracks[car];
            if (!d->PassingVehicle())
                passing.erase(car);
            else if (passing.insert(car).second)
                ++ringsBroken;
            const Vector3 at = car->GetTransform().Position();
            prints.push_back(FootprintOf(*car));
            if (!d->CalculatingStartSpeed()) {
                const bool turning = nearJunction(at);
                const float off = turning ? OffPath(*d, at) : OffLane(*d, at);
                if (turning) worstTurn = std::max(worstTurn, off);
                const bool left = off > 0.5f * traffic.RoadLineSize;
                if (left) {
                    ++(turning ? offLaneTurning : offLane);
                    const RoadPoint* f = d->FromPoint();
                    const RoadPoint* to = d->ToPoint();
                    if (!track.off)
                        std::printf(
                            "left its lane %s at %.1f %.1f by %.1f m: link %.0f %.0f (%d "
                            "lanes) to %.0f %.0f (%d lanes), lane %d\n",
                            turning ? "turning" : "away from a junction", at.x, at.z, off,
                            f->Point.x, f->Point.z, f->LineCount, to->Point.x, to->Point.z,
                            to->LineCount, d->Line());
                }
                track.off = left;
            }
            const float speed = glm::length(d->RootBody->Velocity());
            driven += speed * StepTime;
            track.still = speed < 0.3f ? track.still + StepTime : 0.0f;
            if (track.still > 60.0f && !track.stuck) {
                track.stuck = true;
                ++stuck;
                std::printf("stuck at %.1f %.1f, %s\n", at.x, at.z,
                            d->BlockingVehicle() ? "waiting for a car"
                            : d->RoadBlocked()   ? "something in its box ahead"
                                                 : "nothing in its box");
            }
            const Vector2 forward = prints.back().forward;
            const Vector2 front = prints.back().centre + forward * prints.back().halfLength;
            for (const StopLine& s : stops) {
                if (!s.box->ActiveInHierarchy()) {
                    track.line.erase(s.box);
                    track.firstOnRed.erase(s.box);
                    continue;
                }
                const Vector2 d2 = front - s.at;
                // Off the way in, the car is not coming at this line: one seen again later past
                // it came round by another way.
                if (std::fabs(glm::dot(d2, s.across)) > s.halfWidth + 0.5f ||
                    glm::dot(forward, s.in) < 0.7f || glm::length(d2) > 60.0f) {
                    track.line.erase(s.box);
                    continue;
                }
                const float along = glm::dot(d2, s.in);
                if (along > -10.0f && along < 0.0f) ++atRed;
                track.firstOnRed.try_emplace(s.box, along);
                auto was = track.line.find(s.box);
                if (was != track.line.end() && was->second < -0.3f && along >= 0.0f) {
                    ++redCrossings;
                    // Far enough off when the red came to have stopped at it.
                    if (track.firstOnRed[s.box] < -15.0f) {
                        ++ranRed;
                        std::printf("ran a red at %.1f %.1f\n", at.x, at.z);
                    }
                }
                track.line[s.box] = along;
            }
        }
        for (size_t i = 0; i < prints.size(); ++i)
            for (size_t j = i + 1; j < prints.size(); ++j)
                overlaps += Overlap(prints[i], prints[j]) > 0.1f;
    }
    const double memoryAtTheEnd = ResidentMegabytes();
    std::printf(
        "ten minutes at a junction: %zu cars came and drove %.0f km; lane left in %d samples away "
        "from the junctions and %d while turning at one (%.2f m off the turn at most); %d "
        "samples short of a red light, %d red lights run "
        "of %d stopping lines crossed on red; %d overlaps; %d stuck; count short in %d of %d "
        "samples; %d rings of waiting cars broken; %d walkers walking on the spot; memory %.0f MB "
        "after a minute, %.0f MB at the end\n",
        seen.size(), driven / 1000.0f, offLane, offLaneTurning, worstTurn, atRed, ranRed,
        redCrossings, overlaps, stuck, short_, samples, ringsBroken, walkersStuck, memoryAtAMinute,
        memoryAtTheEnd);
    EXPECT_GT(driven, 1000.0f * Count) << "a kilometre a car at least";
    EXPECT_EQ(offLane, 0) << "no car leaves its lane between the junctions";
    EXPECT_EQ(offLaneTurning, 0) << "nor swings out of its turn at one";
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(ranRed, 0);
    EXPECT_EQ(stuck, 0) << "no car stands a minute";
    EXPECT_EQ(walkersStuck, 0);
    EXPECT_LT(short_, samples / 20) << "the count is held";
    EXPECT_LT(memoryAtTheEnd, memoryAtAMinute * 1.1);
}

}  // namespace

// 40 cars and 100 walkers kept spawned while the hero moves from crossing to crossing over the
// city, so that they keep going back to their pools and coming again: after the first minute the
// process keeps within a tenth of its size. The suite runs five minutes; an hour runs with
// OVERCITY_LONG_RUNS set.
TEST_F(TrafficSceneTest, FortyCarsAndAHundredWalkersComeAndGoWhileTheMemoryStaysFlat) {
    const char* longRuns = std::getenv("OVERCITY_LONG_RUNS");
    const float minutes = longRuns && *longRuns ? 60.0f : 5.0f;
    auto* hero = PlayGame();
    ASSERT_NE(hero, nullptr);
    TrafficManager& traffic = TrafficManager::Instance();
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f, [&] { return traffic.Awaked(); }));
    traffic.MaxCountVehicles = 40;
    traffic.MaxCountPedestrians = 100;
    Content::Scenes::MakeRoomForWalkers(100);
    // Every fifth junction of the city, the hero on its north-east corner's pavement.
    std::vector<Vector3> spots;
    int junction = 0;
    for (const RoadPoint* p : traffic.RoadPoints())
        if (p->RoadLinks.size() >= 3 && junction++ % 5 == 0)
            spots.push_back(p->Point + Vector3{10.6f, 0.2f, 10.6f});
    ASSERT_GE(spots.size(), 4u);
    // [Units: seconds] long enough for the counts to fill up after each move.
    constexpr float StayAtASpot = 90.0f;
    std::set<const void*> carsIn, walkersIn;
    int carsCame = 0, carsLeft = 0, walkersCame = 0, walkersLeft = 0, samples = 0;
    double carsSum = 0.0, walkersSum = 0.0;
    std::vector<Game::Enemy::BaseNPC*> inUse(512);
    double memoryAtAMinute = 0.0, most = 0.0;
    size_t spot = 0;
    constexpr int Step = 30;  // frames: half a second
    for (int frame = 0; frame < static_cast<int>(minutes * 60.0f * 60.0f); frame += Step) {
        const float t = static_cast<float>(frame) / 60.0f;
        if (frame % static_cast<int>(StayAtASpot * 60.0f) == 0) {
            const Vector3 at = spots[spot++ % spots.size()];
            hero->GetTransform().SetPosition(at);
            if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(at);
        }
        Frames(Step);
        std::set<const void*> cars;
        for (const auto& ref : traffic.SpawnedVehicles())
            if (const DrivableVehicle* car = ref.Get()) cars.insert(car);
        const int n = PoolManager::Instance().GetItemInUse<Game::Enemy::BaseNPC>(std::span(inUse));
        std::set<const void*> walkers(inUse.begin(), inUse.begin() + n);
        auto count = [](const std::set<const void*>& before, const std::set<const void*>& now,
                        int& came, int& left) {
            for (const void* p : now) came += !before.count(p);
            for (const void* p : before) left += !now.count(p);
        };
        ++samples;
        carsSum += traffic.CurrentVehicleCount();
        walkersSum += traffic.CurrentPedestrianCount();
        count(carsIn, cars, carsCame, carsLeft);
        count(walkersIn, walkers, walkersCame, walkersLeft);
        carsIn = std::move(cars);
        walkersIn = std::move(walkers);
        if (t >= 60.0f) {
            const double now = ResidentMegabytes();
            if (memoryAtAMinute == 0.0) memoryAtAMinute = now;
            most = std::max(most, now);
        }
    }
    const double memoryAtTheEnd = ResidentMegabytes();
    std::printf(
        "%.0f minutes of 40 cars and 100 walkers: %.1f cars and %.1f walkers about on average; "
        "%d cars came and %d went back, %d walkers came and %d went back; memory %.0f MB after a "
        "minute, at most %.0f MB, %.0f MB at the end\n",
        minutes, carsSum / samples, walkersSum / samples, carsCame, carsLeft, walkersCame,
        walkersLeft, memoryAtAMinute, most, memoryAtTheEnd);
    EXPECT_GT(carsLeft, 40) << "the cars came and went, not only stood";
    EXPECT_GT(walkersLeft, 100);
    EXPECT_LT(most, memoryAtAMinute * 1.1);
}
