// The enemy robot-cars of the game scene: the traffic sends one by the hero's level, in its own
// look, after him; it stops by him, the robot turns out of it and fights him, and the robot's
// going back to the pool frees the car's slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "content/scenes/GameNpcs.h"
#include "content/scenes/GameTransformers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/damage/DamageType.h"
#include "game/character/interactions/Transformer.h"
#include "game/character/player/Player.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/TransformerAutopilot.h"
#include "game/vehicles/VehicleStatus.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::Transformer;
using Game::Character::TransformerForm;
using Game::Character::CharacterController::Faction;
using Game::Enemy::BaseNPC;
using Game::Enemy::HumanoidStatusNPC;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::TransformerAutopilot;
using Testing::Flat;

class EnemyTransformerSceneTest : public Testing::PictureTest {
protected:
    // The game with the hero at the port's kerb of the waterfront avenue (x metres along it),
    // looking west down it, where the robot-cars come along the road, nothing between them and
    // him.
    void Play(bool headless, float x) {
        hero = PlayGame(headless);
        ASSERT_NE(hero, nullptr);
        const Vector3 stand{x, 0.0f, -11.0f};
        const Quaternion west = Quat::Euler(0.0f, -105.0f, 0.0f);
        hero->GetTransform().SetPositionAndRotation(stand, west);
        hero->GetComponent<Rigidbody>()->SetPosition(stand);
        hero->GetComponent<Rigidbody>()->SetRotation(west);
        traffic = &TrafficManager::Instance();
        // One civil car until the first robot-car may come: the kind is chosen as a car is
        // spawned, so the next car to come is the robot-car.
        traffic->MaxCountVehicles = 1;
    }
    // The robot-car the traffic drives, once one is out; most counts the robot-cars seen at once.
    DrivableVehicle* WaitForRobotCar() {
        DrivableVehicle* car = nullptr;
        Until(Content::Scenes::TransformerSpawnCooldown + 15.0f, [&] {
            Count();
            // Then room for more cars than the hero's level allows robot-cars.
            if (Engine::Time::GetTime() > Content::Scenes::TransformerSpawnCooldown)
                traffic->MaxCountVehicles = 3;
            for (const auto& ref : traffic->SpawnedVehicles())
                if (DrivableVehicle* c = ref.Get())
                    if (c->GetComponentInChildren<TransformerAutopilot>()) car = c;
            return car != nullptr;
        });
        return car;
    }
    // The robot that turned out of a robot-car stopped by the hero, and the car. One that drives
    // out of the active sectors goes back to the pool, and another comes after the cool-down.
    SceneObject* WaitForRobot(DrivableVehicle*& stopped) {
        std::vector<std::pair<Engine::Ref<TransformerAutopilot>, DrivableVehicle*>> seen;
        SceneObject* robot = nullptr;
        Until(300.0f, [&] {
            Count();
            for (const auto& ref : traffic->SpawnedVehicles())
                if (DrivableVehicle* c = ref.Get())
                    if (auto* p = c->GetComponentInChildren<TransformerAutopilot>();
                        p && std::none_of(seen.begin(), seen.end(), [p, c](const auto& e) {
                            return e.first.Get() == p && e.second == c;
                        }))
                        seen.emplace_back(p, c);
            for (const auto& [p, c] : seen)
                if (p && p->transformer.Get()) robot = p->transformer.Get(), stopped = c;
            return robot != nullptr;
        });
        return robot;
    }
    void Count() { most = std::max(most, traffic->CurrentTransformersCount()); }
    Vector3 HeroAt() const { return hero->GetTransform().Position(); }

    Game::Character::CharacterController::Player* hero = nullptr;
    TrafficManager* traffic = nullptr;
    int most = 0;
};

// At the first level one robot-car comes, driven by the transformer autopilot with the robot's
// health and no seated driver; it chases the hero and stops by him, the robot turns out of it
// in 3.54 s and fights him, and the robot's slot stays taken until the robot goes back to the
// pool (killed, it goes at once, and a ragdoll lies in its place).
TEST_F(EnemyTransformerSceneTest, ARobotCarStopsByTheHeroAndItsRobotTurnsOutToFightHim) {
    Play(true, -150.0f);
    Game::Character::PlayerInfoManager::SetLevel(1);
    ASSERT_LE(Game::Character::PlayerInfoManager::Level(), 8);
    ASSERT_EQ(traffic->TransformersMaxCount(), 1);
    DrivableVehicle* car = WaitForRobotCar();
    ASSERT_NE(car, nullptr) << "a robot-car comes";
    EXPECT_GT(Engine::Time::GetTime(), Content::Scenes::TransformerSpawnCooldown)
        << "not before the first cool-down";
    auto* pilot = car->GetComponentInChildren<TransformerAutopilot>();
    EXPECT_TRUE(pilot->IsWorking()) << "chasing";
    EXPECT_EQ(car->GetComponentInChildren<Game::Vehicle::DummyDriver>(), nullptr)
        << "the robot is the car: nobody sits in it";
    const auto* marker = car->GetComponent<Game::Vehicle::CarTransformer>();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->NPCRobotPrefab.Get(), nullptr);
    const float robotHealth = marker->NPCRobotPrefab->GetComponent<HumanoidStatusNPC>()->Health.Max;
    const Game::Vehicle::VehicleStatus* carStatus = car->GetVehicleStatus();
    EXPECT_FLOAT_EQ(carStatus->Health.Max, robotHealth) << "the car has the robot's health";
    EXPECT_FLOAT_EQ(carStatus->Health.Current, robotHealth);
    EXPECT_EQ(carStatus->Faction, Faction::Transformer);

    DrivableVehicle* stopped = nullptr;
    SceneObject* robot = WaitForRobot(stopped);
    ASSERT_NE(robot, nullptr) << "a robot-car stopped and its robot turned out";
    EXPECT_EQ(most, 1) << "one robot-car at a time at the first level, though there was room";
    EXPECT_FALSE(stopped->GetSceneObject().ActiveSelf()) << "the car is the robot now";
    EXPECT_EQ(traffic->CurrentTransformersCount(), 1) << "the robot holds the slot";
    auto* morph = robot->GetComponent<Transformer>();
    ASSERT_NE(morph, nullptr);
    auto* status = robot->GetComponent<HumanoidStatusNPC>();
    EXPECT_EQ(status->Faction, Faction::Transformer);
    EXPECT_LT(Flat(robot->GetTransform().Position(), HeroAt()), pilot->MaxDistanceToDrop + 5.0f)
        << "where the car stopped, near the hero";
    EXPECT_TRUE(morph->transformationModel->ActiveSelf()) << "the morph plays";
    EXPECT_FALSE(morph->robotModel->ActiveSelf());
    ASSERT_TRUE(Until(morph->timeToTransformation + 0.5f,
                      [&] { return morph->currentForm == TransformerForm::Robot; }));
    EXPECT_TRUE(morph->robotModel->ActiveSelf()) << "a robot again";
    EXPECT_FALSE(morph->transformationModel->ActiveSelf());
    auto* npc = robot->GetComponent<BaseNPC>();
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Smart) << "it fights";
    const float health = hero->Health.Current;
    ASSERT_TRUE(Until(20.0f, [&] { return hero->Health.Current < health - 10.0f; }))
        << "it comes at the hero and hits him";
    EXPECT_LT(Flat(robot->GetTransform().Position(), HeroAt()), 3.0f);

    // No new robot-car to fill the slot again, so the count shows the robot's going alone.
    traffic->TransformersMaxCountOnHighLevel = 0;
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, hero,
                  10.0f * robotHealth, robot->GetTransform().Position(), Vec3::Forward, 0.0f);
    ASSERT_TRUE(status->Dead);
    EXPECT_FALSE(robot->ActiveSelf()) << "its body goes back to the pool, a ragdoll lies there";
    EXPECT_EQ(traffic->CurrentTransformersCount(), 0) << "and frees the slot";
    EXPECT_FALSE(morph->Inited());
}

// Drawn: a robot-car set on the hero comes down the avenue at him in its steel and red, and the
// robot stands out of it in the street.
TEST_F(EnemyTransformerSceneTest, TheRobotCarAndItsRobotAreDrawn) {
    Play(false, -100.0f);
    Seconds(1.0f);
    SceneObject* taken =
        PoolManager::Instance().GetFromPool(*Template::Get(Content::Scenes::EnemyRobotCarTemplate),
                                            {-215.0f, 0.5f, -4.0f}, Quat::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_NE(taken, nullptr);
    auto& car = *taken->GetComponent<DrivableVehicle>();
    SceneObject* pilotObject = PoolManager::Instance().GetFromPool(
        *Template::Get(Content::Scenes::TransformerAutopilotTemplate));
    ASSERT_NE(pilotObject, nullptr);
    pilotObject->GetTransform().SetParent(&car.GetTransform(), false);
    pilotObject->GetTransform().SetLocalPosition(Vector3(0.0f));
    auto* pilot = pilotObject->GetComponent<TransformerAutopilot>();
    pilot->InitChase(*car.MainRigidbody());
    const Camera& camera = *CameraManager::Instance()->ViewCamera.Get();
    // In the picture where the camera sees it, and how many of the pixels round it are of the
    // paints.
    const auto onScreen = [&](const Vector3& at, bool (*paint)(Testing::Pixel)) {
        const Vector3 s = camera.WorldToScreenPoint(at);
        EXPECT_GT(s.z, 0.0f) << "in front of the camera";
        EXPECT_TRUE(s.x > 30.0f && s.x < width - 30.0f && s.y > 30.0f && s.y < height - 30.0f)
            << s.x << "," << s.y;
        int n = 0;
        for (int y = static_cast<int>(s.y) - 14; y <= static_cast<int>(s.y) + 14; ++y)
            for (int x = static_cast<int>(s.x) - 18; x <= static_cast<int>(s.x) + 18; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    n += paint(At({static_cast<float>(x), static_cast<float>(y)}));
        return n;
    };
    const auto carAt = [&] { return car.GetTransform().Position(); };
    Until(20.0f, [&] { return Flat(carAt(), HeroAt()) < 26.0f; });
    Face(carAt, 0.15f);
    Shoot("robot-car-coming.png");
    const int red = onScreen(car.GetTransform().Position() + Vec3::Up * 1.0f,
                             [](Testing::Pixel p) { return p.r > 120 && p.g < 70 && p.b < 70; });
    EXPECT_GT(red, 20) << "its red cabin shows";
    ASSERT_TRUE(Until(30.0f, [&] { return pilot->transformer.Get() != nullptr; }))
        << "it stops by the hero";
    SceneObject* robot = pilot->transformer.Get();
    auto* morph = robot->GetComponent<Transformer>();
    ASSERT_TRUE(Until(morph->timeToTransformation + 0.5f,
                      [&] { return morph->currentForm == TransformerForm::Robot; }));
    Face([&] { return robot->GetTransform().Position(); }, 0.15f);
    Shoot("robot-out-of-the-car.png");
    const int steel =
        onScreen(robot->GetTransform().Position() + Vec3::Up * 1.2f, [](Testing::Pixel p) {
            return p.r > 70 && p.r < 170 && std::abs(p.b - p.r) < 40 && std::abs(p.g - p.r) < 40;
        });
    EXPECT_GT(steel, 20) << "the steel robot stands in the street";
}

}  // namespace
