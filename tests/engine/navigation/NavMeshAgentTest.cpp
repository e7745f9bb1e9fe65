/*
 * Sets agents walking on small baked grounds and checks how they plan, brake, avoid carved holes
 * and plan again. Most tests lay the ground, spawn an agent on it, set a destination and then run
 * Frames, because a destination is only a request until a frame has worked out the path. Carving
 * obstacles cut their holes in the same shared mesh during a frame too, so a test runs one before
 * it looks at the changed path. Walks are judged by a callback after each frame that raises a flag
 * on a forbidden position; the flag is checked once the agent stands still.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavFixture.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

class NavMeshAgentTest : public Testing::NavTest {
protected:
    // The position is set before the component is added, because the agent looks for the mesh as
    // it is added: tests read IsOnNavMesh right after this call, with no frame between. In the
    // other order it would be placed from the object's first position.
    NavMeshAgent* Spawn(const Vector3& at) {
        SceneObject* o = SceneObject::Create("walker");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Runs frames until the agent stops or time runs out; true when it stood still at the end.
    bool WalkUntilStill(NavMeshAgent& a, float seconds,
                        const std::function<void()>& eachFrame = nullptr) {
        // Counts still frames in a row; one moving frame or a pending path sets it back to 0. It
        // takes 11 in a row to succeed, so a short halt or the wait for a path does not pass for
        // arrival.
        int still = 0;
        // The limit counts 60 frames to a second: 30 seconds gives up after 1800 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (eachFrame) eachFrame();
            still = Vec3::Magnitude(a.Velocity()) < 1e-3f && !a.PathPending() ? still + 1 : 0;
            if (still > 10) return true;
        }
        return false;
    }
    // A carving box on a new object, as a parked car is.
    static NavMeshObstacle* Carving(const Vector3& size, bool onlyStationary) {
        // The object is left where it was created, at the origin; a test that wants the box
        // elsewhere moves it before the next frame carves it.
        auto* obstacle = SceneObject::Create("car")->AddComponent<NavMeshObstacle>();
        obstacle->Size = size;
        obstacle->Carving = true;
        obstacle->CarveOnlyStationary = onlyStationary;
        return obstacle;
    }
    // Takes half sizes, so the 8 x 8 m block is {4, 0, 4}. Height is ignored, and a point exactly
    // on the edge counts as outside.
    static bool InsideBox(const Vector3& p, const Vector3& centre, const Vector3& half) {
        return std::fabs(p.x - centre.x) < half.x && std::fabs(p.z - centre.z) < half.z;
    }
};

struct StopCase {
    float stoppingDistance;
    bool autoBraking;
};

class AgentArrivalTest : public NavMeshAgentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AgentArrivalTest, WalksAroundTheBlockAndStopsWithinItsStoppingDistance) {
    UseFloorWithBlock();
    NavMeshAgent* a = Spawn({-15, 0, 0});
    a->StoppingDistance = GetParam().stoppingDistance;
    a->AutoBraking = GetParam().autoBraking;
    ASSERT_TRUE(a->IsOnNavMesh());
    const Vector3 goal{15, 0, 0};
    ASSERT_TRUE(a->SetDestination(goal));
    // SetDestination only files the request: it is pending, with no path, until the next frame.
    EXPECT_TRUE(a->PathPending());
    EXPECT_FALSE(a->HasPath());
    Frames(1);
    EXPECT_FALSE(a->PathPending());
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::PathComplete);

    bool enteredBlock = false;
    float fastest = 0;
    ASSERT_TRUE(WalkUntilStill(*a, 30, [&] {
        Vector3 p = a->GetTransform().Position();
        // The box is the block itself, without the agent's radius, so this trips only when the
        // agent's centre is inside the block.
        enteredBlock |= InsideBox(p, {0, 0, 0}, {4, 0, 4});
        fastest = std::max(fastest, Vec3::Magnitude(a->Velocity()));
    }));
    EXPECT_FALSE(enteredBlock);
    EXPECT_LE(fastest, a->Speed + 1e-3f);
    // With a stopping distance of 1.5 m the agent may end up to 1.55 m from the goal, with 0 m
    // only 0.05 m.
    float left = Flat(a->GetTransform().Position(), goal);
    // Braking lands at the stopping distance; without it the agent coasts a little further.
    EXPECT_LE(left, a->StoppingDistance + 0.05f);
    EXPECT_LE(a->RemainingDistance(), a->StoppingDistance + 0.05f);
    // Arriving does not drop the path; that is left to ResetPath, Warp or the loss of the mesh.
    EXPECT_TRUE(a->HasPath());
}

INSTANTIATE_TEST_SUITE_P(Stopping, AgentArrivalTest,
                         ::testing::Values(StopCase{0.0f, true}, StopCase{1.5f, true},
                                           StopCase{0.5f, false}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a case name, so
                             // the distance cannot go in with its decimal point. The names must
                             // also differ from each other.
                             return "At" + Testing::NumberName(info.param.stoppingDistance) + "m" +
                                    (info.param.autoBraking ? "Braking" : "Coasting");
                         });

TEST_F(NavMeshAgentTest, AgentKeepsToItsAreaMask) {
    UseFloorWithWater();
    NavMeshAgent* a = Spawn({-10, 0, 0});
    // Clears the one bit of Water and leaves the other areas allowed. It is set before the
    // destination, so the path is already planned with it and goes round the band's end at z = 10.
    a->AreaMask = NavMesh::AllAreas & ~(1 << Water);
    a->Speed = 8;
    a->SetDestination({10, 0, 0});
    bool wet = false;
    ASSERT_TRUE(WalkUntilStill(*a, 30, [&] {
        NavMeshHit hit;
        // The result is ignored on purpose: a sample that finds nothing leaves the mask at 0,
        // which the next line counts as dry.
        NavMesh::SamplePosition(a->NextPosition(), hit, 0.2f, NavMesh::AllAreas);
        wet |= hit.mask == (1 << Water);
    }));
    EXPECT_FALSE(wet);
    EXPECT_LT(Flat(a->NextPosition(), {10, 0, 0}), 0.05f);
}

TEST_F(NavMeshAgentTest, CarvingObstacleMakesAgentsWalkRoundIt) {
    Use(Bake({Floor()}));
    // A parked car whose 8 m length lies across the straight way.
    NavMeshObstacle* obstacle = Carving({2, 1.5f, 8}, false);
    // Kept because the object is what gets destroyed later, not the component.
    SceneObject* car = &obstacle->GetSceneObject();

    NavMeshAgent* a = Spawn({-10, 0, 0});
    a->SetDestination({10, 0, 0});
    Frames(1);
    EXPECT_TRUE(obstacle->IsCarved());
    NavMeshPath path = a->Path();
    // Two corners are a straight line from start to end; a third means the path bends. The tests
    // below rely on the same count.
    EXPECT_GE(path.Corners().size(), 3u);
    bool hitCar = false;
    ASSERT_TRUE(WalkUntilStill(*a, 30, [&] {
        // Half of the car's 2 x 8 m footprint.
        hitCar |= InsideBox(a->GetTransform().Position(), {0, 0, 0}, {1, 0, 4});
    }));
    EXPECT_FALSE(hitCar);
    EXPECT_LT(Flat(a->GetTransform().Position(), {10, 0, 0}), 0.05f);

    // Once the car is gone the way is straight again.
    Destroy(car);
    // Lets the hole close before the way back is asked for.
    Frames(1);
    a->SetDestination({-10, 0, 0});
    Frames(1);
    EXPECT_EQ(a->Path().Corners().size(), 2u);
}

TEST_F(NavMeshAgentTest, CarvedHoleFollowsTheObstaclesHeading) {
    Use(Bake({Floor()}));
    NavMeshObstacle* obstacle = Carving({1, 1.5f, 8}, false);
    SceneObject* car = &obstacle->GetSceneObject();
    // The same obstacle is turned each time, so each round also needs the hole of the round before
    // to be gone. IsCarved alone could not tell an old hole from a new one; the two samples do.
    for (float yaw : {0.0f, 45.0f, 90.0f, -30.0f, 160.0f}) {
        car->GetTransform().SetPositionAndRotation({2, 0, -3}, Quat::Euler(0, yaw, 0));
        Frames(1);
        ASSERT_TRUE(obstacle->IsCarved());
        Transform& t = car->GetTransform();
        NavMeshHit hit;
        // 3 m along the car's length is inside the hole; 3 m to its side is open ground.
        EXPECT_FALSE(
            NavMesh::SamplePosition(t.TransformPoint({0, 0, 3}), hit, 0.3f, NavMesh::AllAreas))
            << yaw;
        // The box is 1 m wide, so its side is 0.5 m from the middle and a point 3 m out stays
        // clear of it. A hole left at another heading would fail one of the two samples.
        EXPECT_TRUE(
            NavMesh::SamplePosition(t.TransformPoint({3, 0, 0}), hit, 0.3f, NavMesh::AllAreas))
            << yaw;
    }
}

TEST_F(NavMeshAgentTest, ObstacleThatMovesOntoThePathMakesTheAgentReplan) {
    Use(Bake({Floor()}));
    NavMeshAgent* a = Spawn({-10, 0, 0});
    a->SetDestination({10, 0, 0});
    Frames(1);
    ASSERT_EQ(a->Path().Corners().size(), 2u);

    // The box stands at the origin, across the straight path the agent has just been given.
    NavMeshObstacle* obstacle = Carving({2, 2, 10}, true);
    // Stationary carving waits until the box has stood still.
    Frames(10);
    EXPECT_FALSE(obstacle->IsCarved());
    // The two runs enclose the wait: no hole after 10 frames, a hole after 40.
    Frames(30);
    EXPECT_TRUE(obstacle->IsCarved());
    // No new destination was set, so the bend can only come from the agent planning again by
    // itself.
    EXPECT_GE(a->Path().Corners().size(), 3u);
}

TEST_F(NavMeshAgentTest, HoleCarvedFarAlongThePathMakesTheAgentReplan) {
    // A long street with pillars along both sides, so the path runs through many polygons.
    std::vector<NavMeshBuildSource> sources = {Floor(200)};
    // Pillars stand every 6 m on each side, the far row shifted by 3 m, 62 in all. The middle of
    // the street stays free.
    for (float x = -90; x <= 90; x += 6) {
        sources.push_back(NavMeshBuildSource::Box({x, 1.5f, 4}, {1, 3, 1}));
        sources.push_back(NavMeshBuildSource::Box({x + 3, 1.5f, -4}, {1, 3, 1}));
    }
    Use(Bake(sources));
    NavMeshAgent* a = Spawn({-95, 0, 0});
    // The way is 190 m, about 10 seconds at this speed, which leaves room within the 30 seconds of
    // the walk.
    a->Speed = 20;
    a->Acceleration = 40;
    const Vector3 goal{95, 0, 0};
    a->SetDestination(goal);
    Frames(1);
    ASSERT_EQ(a->PathStatus(), NavMeshPathStatus::PathComplete);

    // A truck parked across the street near the far end, long after the first stretch.
    NavMeshObstacle* truck = Carving({2, 2, 12}, false);
    truck->GetTransform().SetPosition({80, 0, 0});
    Frames(1);
    ASSERT_TRUE(truck->IsCarved());
    EXPECT_TRUE(a->HasPath());
    EXPECT_LT(a->RemainingDistance(), Mathf::Infinity);
    // A path cut off at the truck would end near x = 79; the last corner must still be the goal at
    // 95.
    EXPECT_NEAR(a->Path().Corners().back().x, goal.x, 0.3f);

    bool hitTruck = false;
    ASSERT_TRUE(WalkUntilStill(*a, 30, [&] {
        hitTruck |= InsideBox(a->GetTransform().Position(), {80, 0, 0}, {1, 0, 6});
    }));
    EXPECT_FALSE(hitTruck);
    EXPECT_LT(Flat(a->GetTransform().Position(), goal), 0.05f);
}

TEST_F(NavMeshAgentTest, ManualPositionUpdateLeavesTheTransformToTheGame) {
    UseFloorWithBlock();
    NavMeshAgent* a = Spawn({-15, 0, 0});
    // Both are switched off before the first frame, so no update has written to the transform yet.
    a->UpdatePosition = false;
    a->UpdateRotation = false;
    // Enabling put the object down on the mesh; from here on the game moves it.
    const Vector3 placed = a->GetTransform().Position();
    a->SetDestination({-5, 0, 10});
    Frames(60);
    EXPECT_EQ(a->GetTransform().Position(), placed);
    // NextPosition is the agent's own simulated position. It moves on while the transform stays,
    // and with DesiredVelocity it gives the game what it needs to move the object itself.
    EXPECT_GT(Vec3::Distance(a->NextPosition(), {-15, 0, 0}), 1.0f);
    EXPECT_GT(Vec3::Magnitude(a->DesiredVelocity()), 0.1f);
    EXPECT_EQ(a->GetTransform().Rotation(), Quat::Identity);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentAndResumeLetsItGo) {
    UseFloorWithBlock();
    NavMeshAgent* a = Spawn({-15, 0, 0});
    a->SetDestination({-15, 0, 10});
    Frames(30);
    a->Stop();
    Frames(60);  // it brakes to a halt
    // Taken only after the halt, since the comparison below is exact and any leftover braking
    // would fail it.
    Vector3 held = a->NextPosition();
    Frames(30);
    EXPECT_EQ(a->NextPosition(), held);
    EXPECT_TRUE(a->IsStopped());
    EXPECT_EQ(a->DesiredVelocity(), Vec3::Zero);
    // The destination outlives the stop, so the agent walks on without a new SetDestination.
    a->Resume();
    Frames(30);
    EXPECT_GT(Vec3::Distance(a->NextPosition(), held), 0.5f);
}

TEST_F(NavMeshAgentTest, WarpResetPathAndOffMeshRequests) {
    UseFloorWithBlock();
    NavMeshAgent* a = Spawn({-15, 0, 0});
    a->SetDestination({15, 0, 0});
    Frames(2);
    ASSERT_TRUE(a->HasPath());
    // The target is 0.3 m above the floor: Warp puts the agent down on the mesh, so x is kept
    // closely and y only to the precision of the voxels.
    EXPECT_TRUE(a->Warp({10, 0.3f, 10}));
    EXPECT_FALSE(a->HasPath());
    EXPECT_NEAR(a->GetTransform().Position().x, 10, 1e-3f);
    EXPECT_NEAR(a->GetTransform().Position().y, 0, 0.2f);
    // The floor ends 20 m from the origin, so there is no mesh near this point and the warp is
    // refused.
    EXPECT_FALSE(a->Warp({100, 0, 100}));

    a->SetDestination({-15, 0, 0});
    Frames(1);
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    // Without a path there is no corner to steer for, and the agent's own position is returned.
    EXPECT_EQ(a->SteeringTarget(), a->NextPosition());

    // Spawning off the mesh still gives a component, but one that refuses destinations and logs
    // why.
    NavMeshAgent* lost = Spawn({100, 0, 100});
    EXPECT_FALSE(lost->IsOnNavMesh());
    EXPECT_TRUE(log.Contains("not close enough to the NavMesh"));
    EXPECT_FALSE(lost->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.Contains("can only be called on an active agent"));
}

TEST_F(NavMeshAgentTest, MovingTheTransformMovesTheAgent) {
    UseFloorWithBlock();
    NavMeshAgent* a = Spawn({-15, 0, 0});
    a->SetDestination({15, 0, 0});
    Frames(1);
    // A short push slides the agent along the surface; a long one places it anew and re-plans.
    a->GetTransform().SetPosition({-14, 0, 1});
    Frames(1);
    EXPECT_LT(Vec3::Distance(a->NextPosition(), {-14, 0, 1}), 0.2f);
    a->GetTransform().SetPosition({10, 0, -10});
    Frames(1);
    EXPECT_LT(Vec3::Distance(a->NextPosition(), {10, 0, -10}), 0.2f);
    EXPECT_TRUE(a->HasPath());
    // From (10, -10) the goal is about 11.2 m away in a straight line. The old path was about 30
    // m, so a value under 12 shows that it was planned anew.
    EXPECT_LT(a->RemainingDistance(), 12.0f);
}

TEST_F(NavMeshAgentTest, SamplePathPositionReportsWhereThePathLeavesTheMask) {
    UseFloorWithWater();
    NavMeshAgent* a = Spawn({-10, 0, 0});
    a->SetDestination({10, 0, 0});
    Frames(1);
    ASSERT_EQ(a->Path().Corners().size(), 2u);
    NavMeshHit hit;
    struct Case {
        int mask;
        float maxDistance;
        bool ends;
        float x;
        int area;
    };
    // The path runs straight from x = -10 to 10, so a distance reads off as x: 5 m along is -5, 10
    // m is 0, in the water. 50 m is past the end, so the call returns true at x = 10. With water
    // masked out it returns true at the near edge, x = -2, and the mask names the area that
    // stopped it.
    const Case cases[] = {
        {NavMesh::AllAreas, 5.0f, false, -5.0f, 1 << NavMesh::Walkable},
        {NavMesh::AllAreas, 10.0f, false, 0.0f, 1 << Water},
        {NavMesh::AllAreas, 50.0f, true, 10.0f, 1 << NavMesh::Walkable},
        {NavMesh::AllAreas & ~(1 << Water), 50.0f, true, -2.0f, 1 << Water},
    };
    for (const Case& c : cases) {
        bool ended = a->SamplePathPosition(c.mask, c.maxDistance, hit);
        EXPECT_EQ(ended, c.ends) << c.maxDistance;
        EXPECT_NEAR(hit.position.x, c.x, 0.3f) << c.maxDistance;
        EXPECT_EQ(hit.mask, c.area) << c.maxDistance;
    }
}

TEST_F(NavMeshAgentTest, AgentsFollowANewMeshAndLoseAClearedOne) {
    NavMeshAgent* a = Spawn({-10, 0, 0});
    EXPECT_FALSE(a->IsOnNavMesh());
    // The agent was spawned with no mesh to stand on; adding one takes it up at once, without a
    // frame.
    UseFloorWithBlock();
    EXPECT_TRUE(a->IsOnNavMesh());
    a->SetDestination({10, 0, 0});
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->HasPath());
    // Updates the agent once with no mesh and a lost destination; getting through the frame is the
    // check.
    Frames(1);
}

}  // namespace
