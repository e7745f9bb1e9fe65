// The crash-test dummy of the game scene: a thrown crate knocks it into its ragdoll, the ragdoll
// comes to rest, gets up and hands back to the body, which stands where the ragdoll lay; beside
// it a pool of water that a body falling in feels. Drawn for real, the moments are kept as a
// sequence of pictures in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes/GameBodies.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/human/Human.h"
#include "game/character/player/PlayerManager.h"
#include "game/character/sensors/WaterSensor.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadPoint.h"
#include "tests/content/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Content::Scenes::DummyX;
using Content::Scenes::DummyZ;
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::PlayerManager;
using Game::Enemy::RagdollState;
using Game::Enemy::RagdollWakeUper;

class BodySceneTest : public Testing::FlowTest {
protected:
    void Play(bool headless) {
        Start("Game", headless);
        WaitUntilPlayable();
        dummy = Find("CrashTestDummy")->GetComponent<Human>();
        ASSERT_NE(dummy, nullptr);
    }
    // The dummy's own ragdoll while one stands in for it, from the pool.
    SceneObject* Ragdoll() const { return dummy->GetCurrentRagdoll(); }
    bool Standing() const { return dummy->GetSceneObject().ActiveSelf(); }
    RagdollWakeUper* WakeUper() const {
        SceneObject* ragdoll = Ragdoll();
        return ragdoll && ragdoll->ActiveSelf() ? ragdoll->GetComponentInChildren<RagdollWakeUper>()
                                                : nullptr;
    }
    // Frames until the condition holds, at most the seconds given; whether it held.
    Vector3 RagdollHips() const {
        return Ragdoll()->GetTransform().Find("metarig/hips")->Position();
    }

    Human* dummy = nullptr;
};

TEST_F(BodySceneTest, TheCrateKnocksTheDummyDownAndItGetsUpWhereItLandedAgain) {
    Play(true);
    ASSERT_TRUE(Standing());
    ASSERT_TRUE(Until(6.0f, [&] { return !Standing(); })) << "the crate comes within seconds";
    ASSERT_NE(Ragdoll(), nullptr);
    EXPECT_TRUE(Ragdoll()->ActiveSelf()) << "the ragdoll stands in";
    EXPECT_NE(Ragdoll(), PlayerManager::Instance()->PlayerRagdoll()) << "its own, not the hero's";
    EXPECT_LT(dummy->Health.Current, 100.0f) << "the knock hurt";
    EXPECT_EQ(dummy->LastDamageType, Game::Character::CharacterController::DamageType::Collision);
    ASSERT_TRUE(Until(4.0f, [&] {
        RagdollWakeUper* w = WakeUper();
        return w && w->CurrentState != RagdollState::Ragdolled;
    })) << "at rest, it starts getting up";
    const Vector3 lay = RagdollHips();
    EXPECT_GT(lay.x, DummyX + 0.3f) << "thrown away from the crate";
    EXPECT_LT(lay.y, 0.4f) << "lying";
    ASSERT_TRUE(Until(5.0f, [&] { return Standing(); })) << "and stands again";
    EXPECT_EQ(Ragdoll(), nullptr) << "back in the pool";
    const Vector3 at = dummy->GetTransform().Position();
    EXPECT_LT(Vec3::Distance({at.x, 0, at.z}, {lay.x, 0, lay.z}), 0.4f) << "where the ragdoll lay";
    EXPECT_NEAR(at.y, 0.0f, 0.1f);
    EXPECT_FALSE(dummy->IsDead());
    // Standing, it mends before the next throw.
    const float hurt = dummy->Health.Current;
    Seconds(2.0f);
    EXPECT_GT(dummy->Health.Current, hurt);
}

// The crate flies and the dummy falls on a plaza of their own, where no car drives: every road
// line of the traffic's graph passes more than half an avenue's width off the plaza, and the
// dummy and the crate start on it.
TEST_F(BodySceneTest, TheDummysPlazaLiesOffEveryRoad) {
    Play(true);
    SceneObject* plaza = Find("Plaza");
    SceneObject* crate = Find("Crates/Crate");
    ASSERT_TRUE(plaza && crate);
    const Vector3 centre = plaza->GetTransform().Position();
    const Vector3 half = 0.5f * plaza->GetComponent<Engine::BoxCollider>()->Size();
    auto offPlaza = [&](const Vector3& p) {
        const float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.0f);
        const float dz = std::max(std::fabs(p.z - centre.z) - half.z, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    };
    EXPECT_EQ(offPlaza(dummy->GetTransform().Position()), 0.0f);
    EXPECT_EQ(offPlaza(crate->GetTransform().Position()), 0.0f);
    // The traffic reads its graphs a moment after the start.
    const auto& points = Game::Traffic::TrafficManager::Instance().RoadPoints();
    ASSERT_TRUE(Until(10.0f, [&] { return !points.empty(); }));
    float nearest = 1e9f;
    for (const Game::Traffic::RoadPoint* from : points)
        for (const Game::Traffic::RoadLink& link : from->RoadLinks) {
            if (!link.Link) continue;
            const Vector3 a = from->Point, b = link.Link->Point;
            const int steps = 1 + static_cast<int>(Vec3::Distance(a, b) / 0.5f);
            for (int i = 0; i <= steps; ++i)
                nearest = std::min(nearest, offPlaza(Vec3::Lerp(a, b, i / float(steps))));
        }
    EXPECT_GT(nearest, 10.0f) << "a road runs over the plaza";
}

TEST_F(BodySceneTest, ABodyFallingIntoThePoolIsInItsWater) {
    Play(true);
    SceneObject* water = Find("Pool/Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->Layer(), LayerMask::NameToLayer("Water"));
    EXPECT_TRUE(water->GetComponent<Collider>()->IsTrigger());
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({Content::Scenes::PoolX, 3.0f, Content::Scenes::PoolZ});
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Rigidbody>();
    auto* sensor = ball->AddComponent<Game::Character::WaterSensor>();
    Seconds(0.3f);
    EXPECT_FALSE(sensor->InWater());
    ASSERT_TRUE(Until(2.0f, [&] { return sensor->InWater(); }));
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), Content::Scenes::PoolSurface);
}

TEST_F(BodySceneTest, TheKnockDownAndTheGettingUpAreDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Play(false);
    SceneObject* rig = Find("GameCamera/Camera");
    ASSERT_NE(rig, nullptr);
    // The rig, which follows the hero, stands aside: the camera stays where the test puts it.
    rig->GetComponent<CameraManager>()->SetEnabled(false);
    rig->GetTransform().SetPosition({DummyX + 4.5f, 3.0f, DummyZ - 7.5f});
    rig->GetTransform().LookAt(Vector3{DummyX + 4.5f, 0.7f, DummyZ + 0.5f});
    const Camera& camera = *rig->GetComponent<Camera>();

    const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
    const fs::path dir = keep && *keep ? fs::path(keep)
                                       : fs::temp_directory_path() /
                                             ("overcity-bodies-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Orange overalls in a square of the picture around a world point.
    auto overalls = [&](const std::string& name, const Vector3& world) {
        const std::string path = (dir / name).string();
        fs::remove(path);
        ScreenCapture::CaptureScreenshot(path);
        Frames(2);
        int width = 0, height = 0, n = 0;
        stbi_uc* image = stbi_load(path.c_str(), &width, &height, &n, 4);
        EXPECT_NE(image, nullptr) << "no picture at " << path;
        if (!image) return 0;
        const Vector3 s = camera.WorldToScreenPoint(world);
        int found = 0;
        for (int y = static_cast<int>(s.y) - 40; y <= static_cast<int>(s.y) + 40; ++y)
            for (int x = static_cast<int>(s.x) - 40; x <= static_cast<int>(s.x) + 40; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const stbi_uc* p = image + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                found += p[0] > 170 && p[1] > 80 && p[1] < 170 && p[2] < 80;
            }
        stbi_image_free(image);
        return found;
    };

    EXPECT_GT(overalls("1-standing.png", {DummyX, 1.0f, DummyZ}), 40);
    ASSERT_TRUE(Until(6.0f, [&] { return !Standing(); }));
    Frames(8);
    EXPECT_GT(overalls("2-hit.png", RagdollHips()), 20) << "flying off the crate";
    ASSERT_TRUE(Until(4.0f, [&] {
        RagdollWakeUper* w = WakeUper();
        return w && w->CurrentState != RagdollState::Ragdolled;
    }));
    EXPECT_GT(overalls("3-lying.png", RagdollHips()), 20);
    Seconds(1.0f);
    EXPECT_GT(overalls("4-getting-up.png", RagdollHips()), 20);
    ASSERT_TRUE(Until(5.0f, [&] { return Standing(); }));
    Frames(2);
    const Vector3 at = dummy->GetTransform().Position();
    EXPECT_GT(overalls("5-standing-again.png", at + Vector3(0, 1.0f, 0)), 40);
    if (!keep || !*keep) fs::remove_all(dir);
}

}  // namespace
