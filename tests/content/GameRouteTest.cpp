// The GPS in the game scene as a driver meets it: a quest point gives a route line on the roads
// while the hero drives, the line follows the car and leaves with the hero when he gets out.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Character::PlayerInteractionsManager;
using Game::GPS::GPSManager;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;

class GameRouteTest : public Testing::PictureTest {
protected:
    // Along its own heading, as a short drive would take it.
    static void MoveVehicle(DrivableVehicle& vehicle, float metres) {
        const Vector3 to =
            vehicle.GetTransform().Position() + vehicle.GetTransform().Forward() * metres;
        vehicle.GetTransform().SetPosition(to);
        if (Rigidbody* body = vehicle.MainRigidbody()) {
            body->SetPosition(to);
            body->SetVelocity(Vector3{0.0f});
        }
    }
    bool Seat(DrivableVehicle& car) {
        const Transform& t = car.GetTransform();
        Vector3 at = t.Position() - t.Right() * (0.5f * car.VehicleSpecificPrefab->MaxWidth + 1.0f);
        at.y = 0.0f;
        hero->GetTransform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0.0f});
        Frames(5);
        interactions->LastDrivableVehicle = &car;
        interactions->GetIntoVehicle();
        return Until(10.0f,
                     [&] { return interactions->inVehicle && interactions->IsPossibleGetOut(); });
    }
    // The route's line is shown and drawn.
    static bool Drawn(const Game::GPS::GPSLine& line) {
        const SceneObject* o = line.RendererObject.Get();
        const auto* ribbon = o ? o->GetComponent<MeshRenderer>() : nullptr;
        return o && o->ActiveInHierarchy() && ribbon && ribbon->Enabled() && line.PathArray;
    }

    Game::Character::CharacterController::Player* hero = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
};

TEST_F(GameRouteTest, AQuestPointGivesARouteOnTheRoadsWhileTheHeroDrives) {
    hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    interactions = PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    GPSManager* gps = GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f,
                      [] { return TrafficManager::Instance().Awaked(); }));
    ASSERT_TRUE(gps->Inited());

    // On foot a quest point shows no line.
    gps->SetQwestPointPosition({30.0f, 0.0f, -54.0f});
    Frames(40);
    EXPECT_FALSE(Drawn(gps->qwestLine));

    // The car parked by the street, not one of the traffic's.
    Game::Vehicle::DrivableCar* car = nullptr;
    for (auto* c : World::Current().FindObjectsOfType<Game::Vehicle::DrivableCar>())
        if (!car ||
            glm::distance(c->GetTransform().Position(), hero->GetTransform().Position()) <
                glm::distance(car->GetTransform().Position(), hero->GetTransform().Position()))
            car = c;
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(Seat(*car));
    ASSERT_TRUE(Until(1.0f, [&] { return Drawn(gps->qwestLine); }));
    // From the quest point's foot on the south street to the car's foot on the road.
    const std::vector<Vector3>& route = *gps->qwestLine.PathArray;
    ASSERT_GE(route.size(), 3u);
    EXPECT_LT(glm::distance(route.front(), Vector3(30.0f, 0.0f, -52.0f)), 0.01f);
    EXPECT_LT(glm::distance(route.back(), car->GetTransform().Position()), 12.0f);
    const Vector3 footBefore = route.back();

    // Driving on: the line is drawn again from where the car now is.
    const int before = gps->Recalculations();
    MoveVehicle(*car, 8.0f);
    ASSERT_TRUE(Until(1.0f, [&] { return gps->Recalculations() > before; }));
    const Vector3 footAfter = gps->qwestLine.PathArray->back();
    EXPECT_GT(glm::distance(footAfter, footBefore), 4.0f);
    EXPECT_LT(glm::distance(footAfter, car->GetTransform().Position()), 12.0f);

    // The ribbon lies on the road in the driver's view, once the view has caught up with the car.
    Seconds(2.0f);
    Shoot("route-line.png");
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    int seen = 0, yellow = 0;
    const std::vector<Vector3> drawn = *gps->qwestLine.PathArray;
    for (size_t i = 1; i < drawn.size(); ++i) {
        // Points along each piece of the line, where the ribbon's middle lies.
        const Vector3 middle = 0.5f * (drawn[i - 1] + drawn[i]) + Vector3{0.0f, 0.06f, 0.0f};
        const Vector3 at = camera->WorldToScreenPoint(middle);
        if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= 1280.0f || at.y >= 720.0f)
            continue;
        ++seen;
        const Testing::Pixel p = At({at.x, at.y});
        if (p.r > 200 && p.g > 150 && p.b < 90) ++yellow;
    }
    EXPECT_GT(seen, 0) << "the route is in view";
    EXPECT_GE(yellow, std::max(1, seen / 2)) << "the route's yellow lies on the road";

    ASSERT_TRUE(Until(5.0f, [&] { return interactions->IsPossibleGetOut(); }));
    interactions->GetOutFromVehicle(false);
    ASSERT_TRUE(Until(5.0f, [&] { return !interactions->inVehicle; }));
    Frames(2);
    EXPECT_FALSE(Drawn(gps->qwestLine)) << "on foot the line is hidden";
}

}  // namespace
