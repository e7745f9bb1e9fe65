// The NPC drivers in the game scene: the one the hero pulls out of the car he takes, the one
// shot dead at the wheel, the rider knocked off a motorbike, the driver who drowns with the
// car, and the police car's siren that runs while its driver sits in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/GameDrivers.h"
#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameVehicles.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/damage/DamageType.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/DriverStatus.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Player;
using Game::Enemy::BaseNPC;
using Game::Enemy::HumanoidStatusNPC;
using Game::Vehicle::DrivableCar;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DummyDriver;
using Testing::Flat;

class DriverSceneTest : public Testing::PictureTest {
protected:
    void Play(bool headless = true) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        interactions = PlayerInteractionsManager::Instance();
        ASSERT_NE(interactions, nullptr);
    }
    template <typename T>
    static T& Parked() {
        T* vehicle = World::Current().FindObjectOfType<T>();
        EXPECT_NE(vehicle, nullptr);
        return *vehicle;
    }
    static DummyDriver& Seat(DrivableVehicle& vehicle,
                             const char* driverTemplate = Content::Scenes::DummyDriverTemplate) {
        DummyDriver* driver = Content::Scenes::SeatDriver(vehicle, driverTemplate);
        EXPECT_NE(driver, nullptr);
        EXPECT_TRUE(driver->HaveDriver());
        return *driver;
    }
    // The pedestrian who took the seated driver's place, once it stepped out.
    static HumanoidStatusNPC* SteppedOut(const DummyDriver& driver) {
        return driver.InitedStatusNPC();
    }
    // The NPC lying as a ragdoll nearest the point, thrown out of a seat.
    static HumanoidStatusNPC* Fallen(const Vector3& near) {
        HumanoidStatusNPC* best = nullptr;
        float bestDistance = 10.0f;
        for (HumanoidStatusNPC* npc : World::Current().FindObjectsOfType<HumanoidStatusNPC>(true)) {
            const SceneObject* ragdoll = npc->CurrentRagdoll();
            if (!ragdoll || !ragdoll->ActiveInHierarchy()) continue;
            const float d = Vec3::Distance(ragdoll->GetTransform().Position(), near);
            if (d < bestDistance) bestDistance = d, best = npc;
        }
        return best;
    }
    static Vector3 Point(const DrivableVehicle& vehicle, size_t index) {
        return vehicle.VehiclePoints.EnterFromPositions[index]->Position();
    }

    Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

// The hero takes a car with a driver at the wheel: the driver is pulled out at the thrown-out
// point, keeps the health it had, stands in its forced exit for the model's time and then turns
// on the hero; the theft is a crime.
TEST_F(DriverSceneTest, TheHeroPullsTheDriverOutOfTheCarHeTakes) {
    Play();
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    ASSERT_NE(car.CurrentDriver.Get(), nullptr) << "the seated driver drives";
    EXPECT_EQ(car.DummyDriver.Get(), &driver);
    driver.DriverStatus->Health.Current = 37.0f;
    const Vector3 side = car.GetTransform().Position() - car.GetTransform().Right() * 2.5f;
    hero->GetTransform().SetPosition({side.x, 0.0f, side.z});
    Frames(5);
    interactions->LastDrivableVehicle = &car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(Until(10.0f, [&] { return SteppedOut(driver) != nullptr; }));
    HumanoidStatusNPC* npc = SteppedOut(driver);
    Frames(2);
    EXPECT_LT(Flat(npc->GetTransform().Position(), Point(car, 2)), 0.3f)
        << "a pulled-out driver lands at the thrown-out point";
    EXPECT_FLOAT_EQ(npc->Health.Current, 37.0f) << "the health is carried over";
    EXPECT_FALSE(driver.HaveDriver()) << "the seated model is gone";
    auto* body = npc->GetComponent<BaseNPC>();
    ASSERT_NE(body, nullptr);
    const auto* fight =
        dynamic_cast<Game::Enemy::SmartHumanoidController*>(body->CurrentController());
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(fight->GetSceneObject().ActiveSelf()) << "no decisions during the exit";
    Seconds(2.5f);
    EXPECT_FALSE(fight->GetSceneObject().ActiveSelf()) << "the forced exit lasts 3 s";
    Seconds(1.0f);
    EXPECT_TRUE(fight->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(fight->AnimationController->CantMove()) << "its animator let it go";
    EXPECT_EQ(npc->GetTransform().Parent(), nullptr) << "out of the car";
    // The thief sits at the wheel: his seat's proxy stands for him.
    const Game::Character::CharacterController::HitEntity* thief = car.CurrentDriver.Get();
    const auto& targets = fight->PersonalTargets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) {
        return t.Get() == hero || (thief && t.Get() == thief);
    })) << "it goes for the thief";
    EXPECT_FALSE(driver.GetSceneObject().ActiveSelf()) << "the driver object is back in its pool";
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
    EXPECT_TRUE(interactions->inVehicle);
}

// Shot dead at the wheel: the car stops with the driver slumped; let out, the corpse comes out
// at its own point and falls as a ragdoll that stays down after 1.7 s; a second call is ignored.
TEST_F(DriverSceneTest, ADriverShotDeadSlumpsAndFallsOutAtTheCorpsePoint) {
    Play();
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    Transform* hips = driver.SeatedModel()->GetTransform().Find("metarig/hips");
    ASSERT_NE(hips, nullptr);
    const Quaternion seated = hips->LocalRotation();
    driver.DriverStatus->OnHit(DamageType::Bullet, nullptr, 10000.0f, hips->Position(),
                               Vec3::Forward, 0.0f);
    EXPECT_TRUE(driver.DriverDead);
    EXPECT_GT(Quat::Angle(hips->LocalRotation(), seated), 20.0f) << "slumped over the wheel";
    driver.InitOutOfVehicle(false, nullptr, false);
    driver.InitOutOfVehicle(true, hero, false);
    Frames(2);
    HumanoidStatusNPC* npc = SteppedOut(driver);
    ASSERT_NE(npc, nullptr);
    EXPECT_LT(Flat(npc->GetTransform().Position(), Point(car, 4)), 0.3f)
        << "the first call holds: unforced and dead, point 4";
    Seconds(1.5f);
    EXPECT_EQ(npc->CurrentRagdoll(), nullptr);
    Seconds(0.4f);
    EXPECT_NE(npc->CurrentRagdoll(), nullptr) << "after 1.7 s the corpse falls";
}

// A living driver let out without force steps out of its own door after 2.8 s.
TEST_F(DriverSceneTest, ADriverLetOutUsesItsDoorAndItsOwnExitTime) {
    Play();
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    driver.InitOutOfVehicle(false, nullptr, false);
    Frames(2);
    HumanoidStatusNPC* npc = SteppedOut(driver);
    ASSERT_NE(npc, nullptr);
    EXPECT_LT(Flat(npc->GetTransform().Position(), Point(car, 0)), 0.3f);
    Seconds(2.6f);
    EXPECT_NE(npc->GetTransform().Parent(), nullptr) << "still getting out";
    Seconds(0.4f);
    EXPECT_EQ(npc->GetTransform().Parent(), nullptr);
    EXPECT_EQ(npc->CurrentRagdoll(), nullptr) << "it stands";
}

// A driver whose NPC has no fighting controller still steps out at the door and goes about its
// quiet business; its seat and the driver object are freed, not left holding a pooled NPC that
// stands nowhere.
TEST_F(DriverSceneTest, ADriverWithoutAFightingControllerStillStepsOutAndFreesItsSeat) {
    Play();
    Template::Register("TestQuietDriver", [](SceneObject& root) {
        root.AddComponent<Rigidbody>();
        root.AddComponent<CapsuleCollider>();
        auto* npc = root.AddComponent<BaseNPC>();
        npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
        npc->Controllers = {{BaseNPC::NPCControllerType::Simple,
                             Template::Get(Content::Scenes::NpcSimpleControllerTemplate)
                                 ->GetComponent<Game::Enemy::BaseControllerNPC>()}};
        auto* status = root.AddComponent<HumanoidStatusNPC>();
        status->Ragdollable = false;
        npc->StatusNpc = status;
    });
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    driver.DriverNPC = Template::Get("TestQuietDriver");
    driver.InitOutOfVehicle(true, hero, false);
    Frames(2);
    BaseNPC* npc = nullptr;
    for (BaseNPC* n : World::Current().FindObjectsOfType<BaseNPC>())
        if (n->GetSceneObject().Name().starts_with("TestQuietDriver")) npc = n;
    ASSERT_NE(npc, nullptr) << "the NPC is out in the street";
    EXPECT_LT(Flat(npc->GetTransform().Position(), Point(car, 2)), 0.3f);
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Simple);
    EXPECT_EQ(npc->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(driver.HaveDriver()) << "no seated model stays behind";
    EXPECT_FALSE(driver.GetSceneObject().ActiveSelf()) << "the driver object is back in its pool";
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
}

// A car sinking with its driver drops the driver as a drowning ragdoll whose water lies 1.6 m
// below the car's.
TEST_F(DriverSceneTest, ADriverDrownsWithTheCarInTheWaterBelowIt) {
    Play();
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    driver.DropRagdoll(nullptr, Vec3::Zero, false, true, 3.0f);
    HumanoidStatusNPC* npc = Fallen(car.GetTransform().Position());
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->IsInWater);
    EXPECT_FLOAT_EQ(npc->LastWaterHeight, 1.4f);
    EXPECT_NE(npc->CurrentRagdoll(), nullptr);
    EXPECT_FALSE(driver.HaveDriver());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr) << "the empty car has no driver";
}

// A car deep in water throws its seated driver out as a drowning ragdoll, and the empty car
// belongs to no one.
TEST_F(DriverSceneTest, ACarDeepInWaterDropsItsSeatedDriverDrowning) {
    Play();
    auto& car = Parked<DrivableCar>();
    DummyDriver& driver = Seat(car);
    // Held deep in water until a fixed step has seen it (the water check alone would find none).
    for (int frame = 0; frame < 4 && driver.HaveDriver(); ++frame) {
        car.DeepInWater = true;
        Frames(1);
    }
    EXPECT_FALSE(driver.HaveDriver());
    HumanoidStatusNPC* npc = Fallen(car.GetTransform().Position());
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->IsInWater);
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(car.GetVehicleStatus()->Faction,
              Game::Character::CharacterController::Faction::NoneFaction);
}

// A motorbike's NPC rider is thrown off by a crash faster than 5 m/s and by a hit on its seat.
TEST_F(DriverSceneTest, AMotorbikesRiderIsThrownOffAtSixMetresASecondNotFour) {
    Play();
    auto& bike = Parked<Game::Vehicle::DrivableMotorcycle>();
    for (auto [speed, thrown] : {std::pair{4.0f, false}, {6.0f, true}}) {
        SCOPED_TRACE(speed);
        DummyDriver& rider = Seat(bike);
        Collision hit;
        ContactPoint contact;
        contact.point = bike.GetTransform().Position();
        contact.normal = Vec3::Right;
        hit.contacts.push_back(contact);
        hit.relativeVelocity = Vec3::Right * speed;
        bike.OnCollisionEnter(hit);
        EXPECT_EQ(!rider.HaveDriver(), thrown);
        if (thrown) {
            EXPECT_NE(Fallen(bike.GetTransform().Position()), nullptr);
        }
        if (rider.HaveDriver()) PoolManager::Instance().ReturnToPool(&rider.GetSceneObject());
        Frames(2);
    }
    DummyDriver& rider = Seat(bike);
    rider.DriverStatus->OnHit(DamageType::Bullet, hero, 5.0f, bike.GetTransform().Position(),
                              Vec3::Forward, 0.0f);
    EXPECT_FALSE(rider.HaveDriver()) << "a shot at the rider knocks it off";
}

// The police car's siren: dark without a driver; with one, red and blue take turns every half
// second and the map marks every 15 frames; when the driver gets out it all stops at once.
TEST_F(DriverSceneTest, ThePoliceSirenRunsOnlyWhileADriverSits) {
    Play(false);
    PoolManager& pool = PoolManager::Instance();
    SceneObject& prefab = *Template::Get(Content::Scenes::PoliceCarTemplate);
    const Transform& h = hero->GetTransform();
    const Vector3 at = h.Position() + h.Forward() * 9.0f + h.Right() * 3.5f;
    SceneObject* empty = pool.GetFromPool(prefab, at, Quat::Identity);
    ASSERT_NE(empty, nullptr);
    auto* quiet = empty->GetComponent<Game::Vehicle::PoliceSiren>();
    Seconds(1.0f);
    EXPECT_FALSE(quiet->Working());
    EXPECT_FALSE(quiet->RedLight->ActiveSelf());
    EXPECT_FALSE(quiet->BlueLight->ActiveSelf());
    pool.ReturnToPool(empty);

    SceneObject* car = pool.GetFromPool(prefab, at, Quat::Euler(0.0f, 90.0f, 0.0f) * h.Rotation());
    DummyDriver& driver = Seat(*car->GetComponent<DrivableVehicle>());
    auto* siren = car->GetComponent<Game::Vehicle::PoliceSiren>();
    Seconds(0.3f);
    ASSERT_TRUE(siren->Working());
    ASSERT_TRUE(siren->SirenAudioSource->IsPlaying());
    // Four seconds: eight half-second turns, four red and four blue.
    std::vector<int> turns;
    int red = 0, blue = 0, markChanges = 0;
    bool lastRed = siren->RedLight->ActiveSelf();
    bool lastMark = siren->RedMark->ActiveSelf();
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const bool nowRed = siren->RedLight->ActiveSelf();
        EXPECT_NE(nowRed, siren->BlueLight->ActiveSelf()) << "one light at a time";
        if (nowRed != lastRed) {
            (nowRed ? red : blue) += 1;
            turns.push_back(frame);
        }
        lastRed = nowRed;
        if (siren->RedMark->ActiveSelf() != lastMark) ++markChanges;
        lastMark = siren->RedMark->ActiveSelf();
    }
    EXPECT_EQ(red, 4);
    EXPECT_EQ(blue, 4);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], 30, 1);
    EXPECT_NEAR(markChanges, 16, 1) << "the marks change every 15 frames";
    Shoot("police-siren.png");
    driver.InitOutOfVehicle(false, nullptr, false);
    Seconds(3.0f);
    EXPECT_FALSE(siren->Working());
    EXPECT_FALSE(siren->SirenAudioSource->IsPlaying());
    EXPECT_FALSE(siren->RedLight->ActiveSelf() || siren->BlueLight->ActiveSelf() ||
                 siren->RedMark->ActiveSelf() || siren->BlueMark->ActiveSelf());
}

// A police driver shot dead at the wheel of a chasing car: the autopilot stops the car at once,
// counts the driver as killed and lets the body out.
TEST_F(DriverSceneTest, APoliceDriverKilledAtTheWheelStopsTheChaseAndFallsOut) {
    Play();
    const Transform& h = hero->GetTransform();
    SceneObject* taken =
        PoolManager::Instance().GetFromPool(*Template::Get(Content::Scenes::PoliceCarTemplate),
                                            h.Position() + h.Forward() * 40.0f, h.Rotation());
    ASSERT_NE(taken, nullptr);
    auto& car = *taken->GetComponent<DrivableVehicle>();
    DummyDriver& officer = Seat(car, Content::Scenes::PoliceDriverTemplate);
    Game::Vehicle::Autopilot* pilot = Content::Scenes::StartChase(car);
    ASSERT_NE(pilot, nullptr);
    Frames(3);
    ASSERT_TRUE(pilot->IsWorking());
    officer.DriverStatus->OnHit(DamageType::Bullet, hero, 10000.0f, car.GetTransform().Position(),
                                Vec3::Forward, 0.0f);
    EXPECT_TRUE(pilot->DriverExit);
    EXPECT_TRUE(pilot->DriverWasKilled);
    EXPECT_FALSE(pilot->IsWorking());
    EXPECT_LT(Vec3::Magnitude(car.MainRigidbody()->Velocity()), 0.5f) << "the car stops";
    auto* corpse = dynamic_cast<HumanoidStatusNPC*>(pilot->InstanceDriver());
    ASSERT_NE(corpse, nullptr);
    Engine::Ref<HumanoidStatusNPC> held = corpse;
    Seconds(2.0f);
    ASSERT_TRUE(held);
    EXPECT_NE(corpse->CurrentRagdoll(), nullptr) << "the body falls out";
}

// A police car set on the hero comes down the avenue at him, stops near him while he stands, and
// its officer gets out, comes at him and fights him; the siren stops as the officer leaves.
TEST_F(DriverSceneTest, APoliceCarChasesTheHeroStopsAndItsOfficerGetsOutToFight) {
    Play(false);
    // The hero at the port's kerb of the waterfront avenue, looking west down it a little to the
    // left of where the car comes from, so his back does not hide it: nothing stands between.
    const Vector3 stand{-100.0f, 0.0f, -11.0f};
    const Quaternion west = Quat::Euler(0.0f, -105.0f, 0.0f);
    hero->GetTransform().SetPositionAndRotation(stand, west);
    hero->GetComponent<Rigidbody>()->SetPosition(stand);
    hero->GetComponent<Rigidbody>()->SetRotation(west);
    Seconds(1.0f);
    Look(-0.1f);
    const Transform& h = hero->GetTransform();
    SceneObject* taken =
        PoolManager::Instance().GetFromPool(*Template::Get(Content::Scenes::PoliceCarTemplate),
                                            {-215.0f, 0.5f, -4.0f}, Quat::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_NE(taken, nullptr);
    auto& car = *taken->GetComponent<DrivableVehicle>();
    DummyDriver& officer = Seat(car, Content::Scenes::PoliceDriverTemplate);
    Game::Vehicle::Autopilot* pilot = Content::Scenes::StartChase(car);
    ASSERT_NE(pilot, nullptr);
    auto* siren = taken->GetComponent<Game::Vehicle::PoliceSiren>();
    const float start = Flat(car.GetTransform().Position(), h.Position());
    const auto police = [&] { return car.GetTransform().Position(); };
    Until(5.0f, [&] { return Flat(police(), h.Position()) < 36.0f || pilot->DriverExit; });
    EXPECT_TRUE(siren->Working());
    Shoot("chase-1-coming.png");
    {
        // The white police car in the picture where the camera sees it.
        const Camera& camera = *CameraManager::Instance()->ViewCamera.Get();
        const Vector3 s = camera.WorldToScreenPoint(police() + Vec3::Up * 0.8f);
        ASSERT_GT(s.z, 0.0f) << "in front of the camera";
        ASSERT_TRUE(s.x > 30.0f && s.x < width - 30.0f && s.y > 30.0f && s.y < height - 30.0f)
            << s.x << "," << s.y;
        // Nothing stands between the view and the car: not the hero, a tree or a lamp post.
        RaycastHit hit;
        const Vector3 eye = camera.GetTransform().Position();
        EXPECT_TRUE(Physics::Linecast(eye, police() + Vec3::Up * 0.8f, hit,
                                      Physics::DefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore) &&
                    hit.collider->AttachedRigidbody() == car.MainRigidbody())
            << "the view of the car is blocked";
        int white = 0;
        for (int y = static_cast<int>(s.y) - 12; y <= static_cast<int>(s.y) + 12; ++y)
            for (int x = static_cast<int>(s.x) - 16; x <= static_cast<int>(s.x) + 16; ++x) {
                const Testing::Pixel p = At({static_cast<float>(x), static_cast<float>(y)});
                white += p.r > 200 && p.g > 200 && p.b > 200;
            }
        EXPECT_GT(white, 30) << "the car shows at " << s.x << "," << s.y;
    }
    ASSERT_TRUE(Until(30.0f, [&] { return pilot->DriverExit; })) << "it stops by the hero";
    const float stopped = Flat(police(), h.Position());
    EXPECT_LT(stopped, start);
    EXPECT_LT(stopped, pilot->MaxDistanceToDrop + 5.0f);
    auto* npc = dynamic_cast<HumanoidStatusNPC*>(pilot->InstanceDriver());
    ASSERT_NE(npc, nullptr) << "the officer steps out";
    Engine::Ref<HumanoidStatusNPC> held = npc;
    EXPECT_EQ(npc->Faction, Game::Character::CharacterController::Faction::Police);
    EXPECT_FLOAT_EQ(npc->Health.Current, npc->Health.Max) << "he steps out unhurt";
    EXPECT_GT(npc->Health.Max, 0.0f);
    ASSERT_TRUE(Until(4.0f, [&] { return !officer.GetSceneObject().ActiveSelf(); }));
    EXPECT_FALSE(siren->Working()) << "the siren stops as the officer leaves";
    ASSERT_TRUE(held);
    auto* body = npc->GetComponent<BaseNPC>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->CurrentControllerType(), BaseNPC::NPCControllerType::Smart) << "it fights";
    // The hero steps back along the kerb, away from the car: the officer comes after him, not
    // away, and hurts him.
    const Vector3 back = stand + Vec3::Right * 12.0f;
    hero->GetTransform().SetPosition(back);
    hero->GetComponent<Rigidbody>()->SetPosition(back);
    Frames(2);
    const float out = Flat(npc->GetTransform().Position(), h.Position());
    float nearest = out, last = hero->Health.Current;
    bool hurt = false;
    Until(10.0f, [&] {
        nearest = std::min(nearest, Flat(npc->GetTransform().Position(), h.Position()));
        hurt = hurt || hero->Health.Current < last - 0.01f;
        last = hero->Health.Current;
        return hurt && nearest < out - 3.0f;
    });
    ASSERT_TRUE(held);
    EXPECT_LT(nearest, out - 3.0f) << "he closes in from " << out << " m";
    EXPECT_TRUE(hurt) << "he hurts the hero";
    Face([&] { return npc->GetTransform().Position(); }, 0.15f);
    Shoot("chase-2-officer-fights.png");
}

}  // namespace
