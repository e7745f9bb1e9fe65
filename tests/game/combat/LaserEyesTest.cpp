// The laser eyes and their beams: how many points a beam has for how far the shot reached, a
// beam of a miss, the second eye's beam, beams gone after their time and back in the pool when
// the eyes are put away, and the damage and cost of the stat levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/laser/FireEyes.h"
#include "game/combat/laser/LaserTracer.h"
#include "game/core/pool/PoolManager.h"
#include "support/WorldFixture.h"

namespace {

using namespace Engine;
using Game::Weapons::FireEyes;
using Game::Weapons::FireEyesTracer;

// No real shots are fired: Shot writes the result of one onto the gun and raises its event, and
// the tracer answers by drawing the beams that the tests read.
class LaserEyesTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The same as the frame time used in Steps, so frames and fixed steps keep pace.
        Time::SetFixedDeltaTime(0.02f);
        pool = SceneObject::Create("Services")->AddComponent<PoolManager>();
        Template::Register("TestBeam",
                           [](SceneObject& root) { root.AddComponent<LineRenderer>(); });
        SceneObject* o = SceneObject::Create("Eyes");
        // Inactive until both muzzles and the beam's prefab are set, so nothing starts half wired.
        o->SetActive(false);
        o->GetTransform().SetPosition({0, 1.7f, 0});
        eyes = o->AddComponent<FireEyes>();
        // Eye attaches to the eyes' transform, so the component must have been assigned first.
        eyes->Muzzle = &Eye("LeftEye", -0.03f);
        eyes->SecondMuzzle = &Eye("RightEye", 0.03f);
        tracer = o->AddComponent<FireEyesTracer>();
        tracer->LaserPrefab = Template::Get("TestBeam");
        o->SetActive(true);
        Steps(1);
    }
    Transform& Eye(const char* name, float x) {
        SceneObject* e = SceneObject::Create(name);
        e->GetTransform().SetParent(&eyes->GetTransform(), false);
        // Relative to the parent at height 1.7, so the left eye ends up at (-0.03, 1.7, 0).
        e->GetTransform().SetLocalPosition({x, 0, 0});
        return e->GetTransform();
    }
    void Steps(int n) { world.RunFrames(n, 0.02f); }
    // What a shot leaves on the gun, then the gun's after-attack event.
    void Shot(const Vector3& direction, const Vector3& hit) {
        eyes->LastHitDirectionVector = direction;
        eyes->LastHitPosition = hit;
        // Raised last, because the tracer reads the two fields above while it handles the event.
        eyes->AfterAttackEvent.Invoke(eyes);
    }

    PoolManager* pool = nullptr;
    FireEyes* eyes = nullptr;
    FireEyesTracer* tracer = nullptr;
};

struct BeamCase {
    const char* name;
    // Where the shot reached along +z from the first eye; 0: nothing was hit.
    float reach;
    // A point at the start, one every 5 m and one at the end: 12 m gives 0, 5, 10 and 12, so 4
    // points. At 10 m the last segment ends exactly on the end, which is not doubled, so 3. The
    // full 100 m give 21.
    int points;
    float length;
};

class LaserBeamTest : public LaserEyesTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(LaserBeamTest, ABeamHasAJaggedPointEverySegmentAndEndsWhereTheShotReached) {
    const BeamCase& c = GetParam();
    const Vector3 start = eyes->Muzzle->Position();
    // A zero hit position stands for a miss. The direction is deliberately two long: a beam that
    // did not normalise it would reach 200 instead of 100 then.
    Shot({0, 0, 2.0f}, c.reach > 0.0f ? start + Vector3{0, 0, c.reach} : Vec3::Zero);
    LineRenderer* beam = tracer->CurrentLaser();
    ASSERT_NE(beam, nullptr);
    // An ASSERT, since the points are read by index below.
    ASSERT_EQ(beam->PositionCount(), c.points);
    EXPECT_EQ(beam->GetPosition(0), start);
    EXPECT_NEAR(Vec3::Distance(beam->GetPosition(c.points - 1), start), c.length, 1e-3f);
    // The first and last points are left out: they must be exact, and only those between are
    // jagged. The scatter goes sideways, in x and y, while the spacing along the beam stays even.
    for (int i = 1; i < c.points - 1; ++i) {
        const Vector3 p = beam->GetPosition(i) - start;
        EXPECT_NEAR(p.z, 5.0f * static_cast<float>(i), 1e-3f);
        EXPECT_LE(std::abs(p.x), tracer->LaserScatter + 1e-4f);
        EXPECT_LE(std::abs(p.y), tracer->LaserScatter + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Reaches, LaserBeamTest,
                         ::testing::Values(BeamCase{"TwelveMetres", 12.0f, 4, 12.0f},
                                           BeamCase{"TenMetres", 10.0f, 3, 10.0f},
                                           BeamCase{"NothingHit", 0.0f, 21, 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserEyesTest, BothEyesBeamAndTheBeamsGoAfterTheirTimeAndBackWhenPutAway) {
    // Seven metres make points at 0, 5 and 7.
    Shot({0, 0, 1}, eyes->Muzzle->Position() + Vector3{0, 0, 7.0f});
    ASSERT_NE(tracer->SecondLaser(), nullptr);
    EXPECT_EQ(tracer->SecondLaser()->GetPosition(0), eyes->SecondMuzzle->Position());
    EXPECT_EQ(tracer->CurrentLaser()->PositionCount(), 3);
    // Twenty frames are 0.4 s and ten more make 0.6, one check on each side of the half second.
    Steps(20);
    EXPECT_EQ(tracer->CurrentLaser()->PositionCount(), 3) << "0.4 s";
    Steps(10);
    // An expired beam is emptied, not given back: the renderer is still there with no points.
    EXPECT_EQ(tracer->CurrentLaser()->PositionCount(), 0) << "after half a second";
    EXPECT_EQ(tracer->SecondLaser()->PositionCount(), 0);
    // Kept now, because the tracer lets go of its beams when the eyes are switched off and could
    // not be asked for this one afterwards.
    SceneObject& beam = tracer->CurrentLaser()->GetSceneObject();
    EXPECT_TRUE(beam.ActiveSelf()) << "kept for the next shot";
    eyes->GetSceneObject().SetActive(false);
    EXPECT_FALSE(beam.ActiveSelf()) << "back in the pool";
    EXPECT_EQ(tracer->CurrentLaser(), nullptr);
    EXPECT_EQ(tracer->SecondLaser(), nullptr);
}

struct LevelCase {
    int level;
    float damage;
    // The costs fall evenly, 2 - level / 3: level 3 costs 1 and level 5 costs a third. Level 6
    // would come to zero, so it is held at the cost of level 5.
    float cost;
};

class FireEyesLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FireEyesLevelTest, TheLevelsGiveDamageAndCostWithinTheirRange) {
    // The levels need no scene and no gun in hand, so a bare component is enough and the world
    // fixture is not used.
    const FireEyes eyes;
    EXPECT_FLOAT_EQ(eyes.DamageOfLevel(GetParam().level), GetParam().damage);
    EXPECT_NEAR(FireEyes::EnergyCostOfLevel(GetParam().level), GetParam().cost, 1e-5f);
    EXPECT_GE(FireEyes::EnergyCostOfLevel(GetParam().level), FireEyes::MinEnergyCost);
}

INSTANTIATE_TEST_SUITE_P(Levels, FireEyesLevelTest,
                         ::testing::Values(LevelCase{0, 2.0f, 2.0f}, LevelCase{3, 25.0f, 1.0f},
                                           LevelCase{5, 100.0f, 1.0f / 3.0f},
                                           // Beyond the table: its last entry.
                                           LevelCase{6, 100.0f, 1.0f / 3.0f},
                                           LevelCase{-2, 2.0f, 2.0f}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -2 is written as
                             // Minus2.
                             const int l = info.param.level;
                             return l < 0 ? "Minus" + std::to_string(-l)
                                          : "Level" + std::to_string(l);
                         });

}  // namespace
