// A busy crossing of the city, drawn: cars held at a red light while walkers cross in front of
// them on their green, then the cars' turn. The traffic comes far from the viewer (never within a
// sector of him) and wanders the streets at random, so a crossing by the hero is seldom busy:
// the test lets it fill the city first, then takes the hero to the crossing where cars wait.
// The pictures stay in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/traffic/TrafficDriver.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/RoadPoint.h"
#include "game/vehicles/DrivableVehicle.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;
using Testing::Flat;

class TrafficPicturesTest : public Testing::PictureTest {
protected:
    // A way into a lit junction and what stands at it now.
    struct Crossing {
        Vector3 centre{0.0f}, stop{0.0f};
        // Cars held by the way's stopping box, walkers on the road in front of them.
        std::vector<DrivableVehicle*> waiting;
        std::vector<Game::Enemy::BaseNPC*> crossing;
    };

    // The cars' stopping boxes lit now, each with the junction it belongs to.
    std::vector<std::pair<const SceneObject*, Vector3>> RedStops() const {
        std::vector<std::pair<const SceneObject*, Vector3>> out;
        const int carStops = LayerMask::NameToLayer(TrafficLight::TrafficObstaclesLayerName);
        for (TrafficLight* light : World::Current().FindObjectsOfType<TrafficLight>())
            for (const auto& entry : light->LightAndObjects) {
                if (entry.TrafficLight != TrafficLight::TrafficLightColor::Red) continue;
                for (const auto& ref : entry.Objects) {
                    const SceneObject* o = ref.Get();
                    if (!o || o->Layer() != carStops || !o->ActiveInHierarchy()) continue;
                    const RoadPoint* j =
                        traffic().FindClosestRoadPointFullSearch(o->GetTransform().Position());
                    if (j) out.emplace_back(o, j->Point);
                }
            }
        return out;
    }
    static TrafficManager& traffic() { return TrafficManager::Instance(); }

    // Every way in where cars wait at the red now, with the walkers crossing in front of them.
    std::vector<Crossing> Crossings() {
        std::vector<Crossing> out;
        std::vector<Game::Enemy::BaseNPC*> npcs(256);
        const int n = PoolManager::Instance().GetItemInUse<Game::Enemy::BaseNPC>(std::span(npcs));
        for (const auto& [box, centre] : RedStops()) {
            Crossing c{centre, box->GetTransform().Position()};
            // The first car stands with the stopping box in its box ahead, the others queue
            // behind it.
            DrivableVehicle* first = nullptr;
            std::vector<DrivableVehicle*> queue;
            for (const auto& ref : traffic().SpawnedVehicles()) {
                DrivableVehicle* car = ref.Get();
                const TrafficDriver* d =
                    car ? car->GetComponentInChildren<TrafficDriver>() : nullptr;
                if (!d || !d->RoadBlocked()) continue;
                const Vector3 at = car->GetTransform().Position();
                // Facing into the junction over this way's stopping line.
                Vector3 in = centre - c.stop;
                in.y = 0.0f;
                if (glm::dot(car->GetTransform().Forward(), glm::normalize(in)) < 0.7f) continue;
                if (!d->BlockingVehicle() &&
                    Flat(at + car->GetTransform().Forward() * 2.1f, c.stop) < 5.0f)
                    first = car;
                else if (d->BlockingVehicle() && Flat(at, c.stop) < 16.0f)
                    queue.push_back(car);
            }
            if (!first) continue;
            c.waiting.push_back(first);
            c.waiting.insert(c.waiting.end(), queue.begin(), queue.end());
            for (int i = 0; i < n; ++i) {
                const Vector3 at = npcs[i]->GetTransform().Position();
                // Down on the road between the stopping line and the junction's square.
                if (at.y < 0.08f && Flat(at, c.stop) < 9.0f &&
                    Flat(at, centre) < Flat(c.stop, centre))
                    c.crossing.push_back(npcs[i]);
            }
            out.push_back(std::move(c));
        }
        return out;
    }

    // From the junction's side of the crossing, a little aside and up, at the cars behind it.
    void LookAt(const Crossing& c) {
        SceneObject* rig = Find("GameCamera/Camera");
        ASSERT_NE(rig, nullptr);
        rig->GetComponent<CameraManager>()->SetEnabled(false);
        Vector3 out = c.stop - c.centre;
        out.y = 0.0f;
        out = glm::normalize(out);
        const Vector3 side{-out.z, 0.0f, out.x};
        rig->GetTransform().SetPosition(c.centre + out * 2.0f + side * 9.0f +
                                        Vector3{0.0f, 5.0f, 0.0f});
        rig->GetTransform().LookAt(c.stop + out * 4.0f);
    }

    static bool InView(const Vector3& world) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return s.z > 0.0f && s.x > 0.0f && s.x < 1280.0f && s.y > 0.0f && s.y < 720.0f;
    }
};

TEST_F(TrafficPicturesTest, CarsWaitAtARedWhileWalkersCrossThenDriveOnTheirGreen) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(Until(TrafficManager::StartDelay + 2.0f, [] { return traffic().Awaked(); }));
    // The lit junction west of the middle, the hero on the pavement a little north of it, out
    // of the walkers' way.
    const Vector3 junction{-120.0f, 0.0f, 0.0f};
    const Vector3 corner = junction + Vector3{8.0f, 0.2f, 24.0f};
    hero->GetTransform().SetPosition(corner);
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(corner);
    Frames(2);
    // Cars on the ways in and walkers on its corners, spawned by the traffic's own spawners
    // where its top-up never spawns, so near the viewer.
    for (RoadPoint* p : traffic().RoadPoints()) {
        const float d = Flat(p->Point, junction);
        if (d > 20.0f && d < 130.0f) traffic().SpawnVehicleAtPoint(*p);
    }
    // Nothing is drawn while the cars come to the lights.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    for (Camera* c : cameras) c->SetEnabled(false);
    Crossing best;
    auto look = [&] {
        for (const Crossing& c : Crossings())
            if (Flat(c.centre, junction) < 1.0f &&
                (c.stop == best.stop ? c.waiting.size() + 2 * c.crossing.size() >=
                                           best.waiting.size() + 2 * best.crossing.size()
                                     : c.waiting.size() > best.waiting.size() + 1))
                best = c;
    };
    const bool found = Until(60.0f, [&] {
        look();
        return best.waiting.size() >= 2;
    });
    for (Camera* c : cameras) c->SetEnabled(true);
    ASSERT_TRUE(found) << "no way in with two cars waiting at its red";
    LookAt(best);
    Frames(2);
    for (DrivableVehicle* car : best.waiting)
        EXPECT_TRUE(InView(car->GetTransform().Position())) << "the waiting cars show";
    Shoot("busy-crossing-at-red.png");
    // The walkers have green while those cars wait: walkers come to the corners and cross, and
    // are drawn when one is out on the road in front of the cars.
    const SceneObject* stop = nullptr;
    for (const auto& [box, centre] : RedStops())
        if (box->GetTransform().Position() == best.stop) stop = box;
    for (int i = 0; stop && stop->ActiveInHierarchy() && best.crossing.empty() && i < 16; ++i) {
        for (RoadPoint* p : traffic().SidewalkPoints())
            if (Flat(p->Point, junction) < 20.0f) traffic().SpawnPedestrtianAtPoint(*p);
        Seconds(0.5f);
        look();
    }
    std::printf("the way in: %zu cars waiting at the red, %zu walkers crossing before them\n",
                best.waiting.size(), best.crossing.size());
    if (!best.crossing.empty()) {
        for (Game::Enemy::BaseNPC* walker : best.crossing)
            EXPECT_TRUE(InView(walker->GetTransform().Position() + Vector3{0.0f, 1.0f, 0.0f}))
                << "the walkers crossing show";
        Shoot("busy-crossing-walkers.png");
    }

    // Their green: the first car waiting drives into the junction.
    DrivableVehicle* first = best.waiting.front();
    const Vector3 from = first->GetTransform().Position();
    EXPECT_TRUE(Until(40.0f, [&] { return Flat(first->GetTransform().Position(), from) > 6.0f; }))
        << "the waiting car drives on at its green";
    Shoot("busy-crossing-at-green.png");
}

}  // namespace
