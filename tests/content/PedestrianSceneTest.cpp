// The game scene's sidewalk pedestrians: once the sidewalk graph is loaded they walk its lines in
// their several looks, and a hit sends one running. Drawn for real; the picture
// stays in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/npc/ActionState.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/HumanoidStatusNPC.h"
#include "game/npc/PedestrianHumanoidController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/traffic/TrafficManager.h"
#include "tests/content/PictureFixture.h"

namespace {

using namespace Engine;
using Game::Enemy::BaseNPC;
using Game::Enemy::PedestrianHumanoidController;

class PedestrianSceneTest : public Testing::PictureTest {
protected:
    // [Units: metres] across the ground from the point to the nearest link of the sidewalk graph.
    static float OffTheSidewalk(const Vector3& p) {
        float best = 1e9f;
        for (const Game::Traffic::RoadPoint* a :
             Game::Traffic::TrafficManager::Instance().SidewalkPoints())
            for (const Game::Traffic::RoadLink& l : a->RoadLinks) {
                const Vector3 u{a->Point.x, 0, a->Point.z}, v{l.Link->Point.x, 0, l.Link->Point.z};
                const Vector3 q{p.x, 0, p.z};
                const float len2 = Vec3::SqrMagnitude(v - u);
                const float t = len2 > 0 ? Mathf::Clamp01(Vec3::Dot(q - u, v - u) / len2) : 0.0f;
                best = std::min(best, Vec3::Distance(q, u + (v - u) * t));
            }
        return best;
    }
    static std::vector<BaseNPC*> Walkers() {
        std::vector<BaseNPC*> npcs(64), out;
        const int n = PoolManager::Instance().GetItemInUse<BaseNPC>(std::span(npcs));
        for (int i = 0; i < n; ++i)
            if (dynamic_cast<PedestrianHumanoidController*>(npcs[i]->CurrentController()))
                out.push_back(npcs[i]);
        return out;
    }
};

TEST_F(PedestrianSceneTest, PedestriansOfSeveralLooksWalkTheSidewalksAndAHitSendsOneRunning) {
    auto* hero = PlayGame(false);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(Until(14.0f, [] { return !Walkers().empty(); })) << "after the graph is loaded";
    std::vector<BaseNPC*> walkers = Walkers();
    ASSERT_GE(walkers.size(), 6u);
    std::set<std::string> looks;
    std::vector<Vector3> from;
    for (BaseNPC* npc : walkers) {
        looks.insert(npc->GetSceneObject().Name());
        from.push_back(npc->GetTransform().Position());
    }
    EXPECT_GE(looks.size(), 3u) << "several looks";
    Seconds(4.0f);
    int walked = 0;
    for (size_t i = 0; i < walkers.size(); ++i) {
        const Vector3 p = walkers[i]->GetTransform().Position();
        walked += Vec3::Distance(p, from[i]) > 2.0f;
        EXPECT_LT(OffTheSidewalk(p), 2.0f) << "on a sidewalk";
        EXPECT_GT(p.y, -0.1f) << "on the ground";
        EXPECT_LT(p.y, 0.5f);
    }
    EXPECT_GE(walked, static_cast<int>(walkers.size()) - 1) << "they walk";
    // Looking along the way the first walker goes.
    BaseNPC* seen = walkers.front();
    const Vector3 at = seen->GetTransform().Position();
    const Vector3 ahead = seen->GetTransform().Forward();
    SceneObject* rig = Find("GameCamera/Camera");
    ASSERT_NE(rig, nullptr);
    rig->GetComponent<CameraManager>()->SetEnabled(false);
    rig->GetTransform().SetPosition(at - ahead * 5.0f + Vector3(1.5f, 2.5f, 0.0f));
    rig->GetTransform().LookAt(at + ahead * 3.0f + Vector3(0, 0.8f, 0));
    Shoot("pedestrians-sidewalk.png");

    // A hit: the pedestrian leaves its walk and runs from the hero.
    auto* status = seen->GetComponent<Game::Enemy::HumanoidStatusNPC>();
    hero->GetTransform().SetPosition(at + Vector3(0, 0, -3.0f));
    status->OnHit(Game::Character::CharacterController::DamageType::Bullet, hero, 5.0f,
                  at + Vector3(0, 1, 0), {0, 0, 1}, 0.0f);
    auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(seen->CurrentController());
    ASSERT_NE(smart, nullptr);
    Seconds(2.0f);
    EXPECT_EQ(smart->CurrentActionState(), Game::Enemy::ActionState::RunOut);
    const Vector3 fled = seen->GetTransform().Position();
    EXPECT_GT(Vec3::Distance(fled, hero->GetTransform().Position()), 6.0f) << "away from him";
}

}  // namespace
