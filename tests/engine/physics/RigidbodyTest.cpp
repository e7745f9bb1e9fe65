/*
 * Builds small physics scenes, advances them in fixed steps of 0.02 s and compares the poses,
 * velocities and sleep states that result with figures worked out by hand. Tests on the shared
 * fixture follow one pattern: make the bodies, run a step or more so that they are in the world,
 * act on them, step again, then check. Table-driven tests run that pattern once per row. Gravity
 * is a global setting, so a test that needs pure pushes switches it off before its bodies move.
 * The determinism test at the end uses no fixture: it makes its own world twice and compares the
 * recorded poses.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CarBodyBuilder.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

class RigidbodyTest : public Testing::PhysicsTest {};

// A shape dropped from 3 m must come to rest with its lowest point on the ground.
struct RestCase {
    const char* name;
    std::function<void(SceneObject&)> build;
    float restY;  // the object's height at rest
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of a dump of the struct's bytes.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class RestHeightTest : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestHeightTest, DroppedShapeRestsOnTheGround) {
    Ground();
    auto* o = SceneObject::Create("Dropped");
    o->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    // The collider, or the children that carry colliders, exist before the body is added, so the
    // body starts with its whole shape.
    GetParam().build(*o);
    auto* rb = o->AddComponent<Rigidbody>();
    // From 3 m the fall takes about 0.7 s, and the rest of the time lets the shape settle long
    // enough to fall asleep.
    Seconds(4.0f);
    EXPECT_NEAR(o->GetTransform().Position().y, GetParam().restY, 0.02f);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.0f, 0.05f) << "it lands where it fell";
    EXPECT_TRUE(rb->IsSleeping()) << "a resting body falls asleep";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestHeightTest,
    ::testing::Values(
        RestCase{"UnitBox", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        RestCase{"Sphere",
                 [](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.4f); }, 0.4f},
        RestCase{"UprightCapsule",
                 [](SceneObject& o) {
                     auto* c = o.AddComponent<CapsuleCollider>();
                     c->SetRadius(0.3f);
                     c->SetHeight(1.8f);
                     // Lifts the capsule by half its height, so its lowest point is at 0.9 - 1.8 /
                     // 2 = 0, the origin itself.
                     c->SetCenter({0.0f, 0.9f, 0.0f});
                 },
                 0.0f},
        RestCase{"LyingCapsule",
                 [](SceneObject& o) {
                     auto* c = o.AddComponent<CapsuleCollider>();
                     // Direction 0 lays the capsule's long axis along x, so its underside is one
                     // radius, 0.25, below the origin and the 2 m height plays no part.
                     c->SetDirection(0);
                     c->SetRadius(0.25f);
                     c->SetHeight(2.0f);
                 },
                 0.25f},
        RestCase{"ScaledBox",
                 [](SceneObject& o) {
                     // The collider takes on the object's scale: a unit box squashed to 0.5 in y
                     // reaches 0.25 below its centre.
                     o.GetTransform().SetLocalScale({2.0f, 0.5f, 2.0f});
                     o.AddComponent<BoxCollider>();
                 },
                 0.25f},
        RestCase{"OffsetBox",
                 [](SceneObject& o) {
                     o.AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
                 },
                 0.0f},
        RestCase{"ConvexMeshCube",
                 [](SceneObject& o) {
                     auto cube = std::make_shared<CollisionMesh>();
                     // Each bit of i picks the sign of one coordinate, which gives the eight
                     // corners: i = 5 has bits 0 and 2 set and becomes (0.5, -0.5, 0.5).
                     for (int i = 0; i < 8; ++i)
                         cube->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                   (i & 4) ? 0.5f : -0.5f});
                     // One triangle does not describe the cube. The rest height of 0.5 holds
                     // because the convex shape comes from the vertices, so all eight matter here
                     // and the indices do not outline it.
                     cube->indices = {0, 1, 2};
                     auto* m = o.AddComponent<MeshCollider>();
                     m->SetSharedMesh(cube);
                     m->SetConvex(true);
                 },
                 0.5f},
        RestCase{"CompoundOfChildren",
                 [](SceneObject& o) {
                     // The parent has no collider of its own. Each part is 0.4 high with its
                     // centre at 0.2, so the undersides are level with the parent's origin, and
                     // the pair at -1 and 1 balances about it.
                     for (float x : {-1.0f, 1.0f}) {
                         auto* child = SceneObject::Create("Part");
                         child->GetTransform().SetParent(&o.GetTransform(), false);
                         child->GetTransform().SetLocalPosition({x, 0.2f, 0.0f});
                         child->AddComponent<BoxCollider>()->SetSize({1.0f, 0.4f, 1.0f});
                     }
                 },
                 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, BoxLandsOnAMeshFloor) {
    // Two triangles facing up at y = 0.
    auto floor = std::make_shared<CollisionMesh>();
    floor->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // The winding decides which way a triangle faces. For the first one, (40, 0, 40) x (40, 0, 0)
    // = (0, 1600, 0), which points up, and the second gives the same. Keep this order if the
    // vertices are rearranged.
    floor->indices = {0, 2, 1, 0, 3, 2};
    SceneObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(floor);
    Rigidbody* box = DynamicBox({0.0f, 2.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box->IsSleeping());
}

// The push lands at 1.7 m, 0.8 m above the capsule's middle, so it has a turning effect of 400
// about z, which is one of the two frozen axes. Turning about y stays free.
TEST_F(RigidbodyTest, UprightCapsuleStaysUprightWithFrozenRotation) {
    Ground();
    auto* o = SceneObject::Create("Character");
    o->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetHeight(1.8f);
    c->SetRadius(0.3f);
    c->SetCenter({0, 0.9f, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(70.0f);
    rb->SetConstraints(FreezeRotationX | FreezeRotationZ);
    Steps(5);
    rb->AddForceAtPosition({500.0f, 0.0f, 0.0f}, o->GetTransform().Position() + Vec3::Up * 1.7f,
                           ForceMode::Impulse);
    // An impulse of 500 on 70 kg gives about 7 m/s, so even with friction the capsule travels well
    // past the half metre asked for below.
    Seconds(2.0f);
    EXPECT_GT(Vec3::Dot(o->GetTransform().Up(), Vec3::Up), 0.999f) << "the push must not tip it";
    EXPECT_GT(o->GetTransform().Position().x, 0.5f) << "but it still slides";
}

// Two equal boxes at x = 0 and x = 2 balance at x = 1. A centre set by hand must replace that
// figure, and the reset must bring the computed one back.
TEST_F(RigidbodyTest, CompoundBodyCentresItsMassBetweenItsParts) {
    auto* o = SceneObject::Create("Dumbbell");
    for (float x : {0.0f, 2.0f}) {
        auto* child = SceneObject::Create("Part");
        child->GetTransform().SetParent(&o->GetTransform(), false);
        child->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        child->AddComponent<BoxCollider>();
    }
    auto* rb = o->AddComponent<Rigidbody>();
    Steps(1);
    EXPECT_NEAR(rb->CenterOfMass().x, 1.0f, 1e-4f);
    rb->SetCenterOfMass({0.5f, 0.0f, 0.0f});
    Steps(1);
    // The object stands at x = 0 unturned and falls straight down, so the local and world x of the
    // centre are the same number.
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.5f, 1e-3f);
    rb->ResetCenterOfMass();
    Steps(1);
    EXPECT_NEAR(rb->CenterOfMass().x, 1.0f, 1e-4f);
}

// One fixed step with a push of 4 units on a 2 kg sphere of radius 0.5 (inertia 0.2).
struct ForceCase {
    ForceMode mode;
    float linear;   // velocity change along the push
    float angular;  // spin change from a 0.1 torque
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {
protected:
    // Makes a body on which nothing but the test's own push acts: no gravity and no angular drag.
    // The spin limit is raised to 100 because the off-centre push reaches 10 rad/s and must not be
    // clipped. The closing step puts the ball in the world before it is pushed.
    Rigidbody* Ball() {
        Physics::SetGravity(Vec3::Zero);
        auto* o = SceneObject::Create("Ball");
        o->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(2.0f);
        rb->SetAngularDrag(0.0f);
        rb->SetMaxAngularVelocity(100.0f);
        Steps(1);
        return rb;
    }
};

TEST_P(ForceModeTest, ForcesAndTorquesChangeVelocityByTheirMode) {
    Rigidbody* rb = Ball();
    rb->AddForce({4.0f, 0.0f, 0.0f}, GetParam().mode);
    rb->AddTorque({0.0f, 0.1f, 0.0f}, GetParam().mode);
    Steps(1);
    // The tolerance is a share of the expected value, since the expected figures run from 0.002 to
    // 4 and one fixed margin would be too loose for the small ones.
    EXPECT_NEAR(rb->Velocity().x, GetParam().linear, GetParam().linear * 0.01f);
    EXPECT_NEAR(rb->AngularVelocity().y, GetParam().angular, GetParam().angular * 0.02f);
    // Nothing is pushed before this second step. Were the force still held, the Force case would
    // read 0.08 here instead of 0.04.
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().linear, GetParam().linear * 0.01f)
        << "continuous forces last one step only";
}

// The array is indexed by the mode's integer value, so its order must match that of the enum.
// Written as a lambda inside the macro below, the commas in the array would split the macro's
// arguments, because braces do not shield them.
std::string ForceModeName(const ::testing::TestParamInfo<ForceCase>& info) {
    static const char* const modes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return modes[static_cast<int>(info.param.mode)];
}

// With a step of 0.02 s, Force gives 4 / 2 * 0.02 = 0.04 and 0.1 / 0.2 * 0.02 = 0.01. Acceleration
// leaves out mass and inertia: 4 * 0.02 = 0.08. Impulse leaves out the time: 4 / 2 = 2 and 0.1 /
// 0.2 = 0.5. VelocityChange leaves out both, so the inputs come through unchanged.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.04f, 0.01f},
                                           ForceCase{ForceMode::Acceleration, 0.08f, 0.002f},
                                           ForceCase{ForceMode::Impulse, 2.0f, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f, 0.1f}),
                         ForceModeName);

// Borrows the parameterised fixture for its ball but runs once with no parameter, so neither this
// test nor Ball() may call GetParam.
TEST_F(ForceModeTest, ForceAtAPointAlsoTurnsTheBody) {
    Rigidbody* rb = Ball();
    // The arm is measured from the centre of mass. The velocity gained is the same 4 / 2 = 2 as
    // from a push through the centre; the spin comes on top of it.
    rb->AddForceAtPosition({0.0f, 0.0f, 4.0f}, rb->WorldCenterOfMass() + Vec3::Right * 0.5f,
                           ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 0.02f);
    // r x F = (0.5, 0, 0) x (0, 0, 4) = (0, -2, 0); over the inertia 0.2.
    EXPECT_NEAR(rb->AngularVelocity().y, -10.0f, 0.2f);
}

TEST_F(RigidbodyTest, GravityFollowsTheGlobalSettingAndTheBodysSwitch) {
    struct Case {
        Vector3 gravity;
        bool useGravity;
        float velocityAfterHalfSecond;
    };
    // Half a second at 9.81 gives 4.905 and at 20 gives 10. The last row keeps global gravity on,
    // so the zero there is due to the body's own switch.
    for (const Case& c : {Case{{0, -9.81f, 0}, true, -4.905f}, Case{{0, -20.0f, 0}, true, -10.0f},
                          Case{{0, -9.81f, 0}, false, 0.0f}}) {
        Physics::SetGravity(c.gravity);
        Rigidbody* rb = DynamicBox({0.0f, 100.0f, 0.0f});
        rb->SetUseGravity(c.useGravity);
        Seconds(0.5f);
        EXPECT_NEAR(rb->Velocity().y, c.velocityAfterHalfSecond, 0.05f)
            << "gravity " << c.gravity.y << " use " << c.useGravity;
        // The next box starts at the same place, so this one is destroyed and a step is run before
        // it is made.
        Destroy(&rb->GetSceneObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, DragSlowsMotionByItsRate) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* rb = DynamicBox({0.0f, 10.0f, 0.0f});
    rb->SetDrag(1.0f);
    rb->SetVelocity({10.0f, 0.0f, 0.0f});
    // Fifty steps each divide the speed by 1.02, and 1.02 to the 50th is about 2.69, which leaves
    // about 3.72 of the 10.
    Seconds(1.0f);
    // v / (1 + drag dt) per step, about e^-1 over a second.
    EXPECT_NEAR(rb->Velocity().x, 3.7f, 0.05f);
}

// The pusher goes from x = -3 to 2 in 100 steps of 0.05 m. It meets the crate when its centre
// reaches -1, at step 40, and shoves it from there on.
TEST_F(RigidbodyTest, KinematicBodyMovesWhereToldAndPushesOthers) {
    Ground();
    Rigidbody* pusher = DynamicBox({-3.0f, 0.5f, 0.0f}, Vec3::One, 1.0f, "Pusher");
    pusher->SetIsKinematic(true);
    Rigidbody* crate = DynamicBox({0.0f, 0.5f, 0.0f}, Vec3::One, 1.0f, "Crate");
    Steps(5);
    for (int i = 1; i <= 100; ++i) {
        // The target is worked out from the start and the step number, not added to the last
        // position, so rounding does not pile up before the tight check on the end position.
        pusher->MovePosition({-3.0f + 0.05f * i, 0.5f, 0.0f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-4f) << "no gravity on it";
    // The pusher's front face ends at 2.5, which puts the crate's centre at 3.0 or beyond; 0.1 is
    // left for overlap in the contact.
    EXPECT_GT(crate->GetTransform().Position().x, 2.9f) << "the crate is pushed ahead";
}

// Position is frozen along the world's axes, rotation about the body's. The torque is given in the
// body's axes too, and the test turns it into world axes before applying it.
struct FreezeCase {
    int constraints;
    Vector3 impulse;
    Vector3 torque;
    Vector3 expectedVelocity;
    Vector3 expectedSpin;  // about the body's own axes
};

// In the first row the body is turned by 90 degrees about y, so its own x axis lies along the
// world's z. A freeze on the body's x would let the push of 2 through, and the expected 0 shows
// that the world's x is held. The spin of 6 comes from a unit turning impulse on a 1 kg unit cube,
// whose inertia is 1/6.
TEST_F(RigidbodyTest, FrozenAxesIgnorePushesAndTurns) {
    Physics::SetGravity(Vec3::Zero);
    const FreezeCase cases[] = {
        {FreezePositionX, {2, 3, 0}, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}},
        {FreezePosition, {2, 3, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {FreezeRotationX | FreezeRotationZ, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 6, 0}},
        {FreezeRotation, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const FreezeCase& c : cases) {
        Rigidbody* rb = DynamicBox({0.0f, 10.0f, 0.0f});
        rb->SetAngularDrag(0.0f);
        rb->SetConstraints(c.constraints);
        // The body is turned, so its own axes differ from the world's.
        rb->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
        // Carries the new rotation from the transform to the body before the impulses are applied.
        Steps(1);
        rb->AddForce(c.impulse, ForceMode::Impulse);
        rb->AddTorque(rb->GetTransform().Rotation() * c.torque, ForceMode::Impulse);
        Steps(1);
        // AngularVelocity is in world axes, so the inverse rotation brings it back to the axes
        // that the constraints and expected values use.
        Vector3 localSpin = Quat::Inverse(rb->GetTransform().Rotation()) * rb->AngularVelocity();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(rb->Velocity()[a], c.expectedVelocity[a], 0.01f) << c.constraints;
            EXPECT_NEAR(localSpin[a], c.expectedSpin[a], 0.05f) << c.constraints;
        }
        Destroy(&rb->GetSceneObject());
        Steps(1);
    }
}

// A body with a locked axis that tumbles about the two others keeps the spin it was given: it
// neither gains speed nor starts to turn about the locked axis (a ridden motorbike, its roll
// locked, once flew off the street this way).
TEST_F(RigidbodyTest, ABodyWithALockedAxisTumblesWithoutGainingSpeed) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* rb = DynamicBox({0.0f, 10.0f, 0.0f}, {0.4f, 1.0f, 2.0f}, 200.0f);
    rb->SetAngularDrag(0.0f);
    rb->SetConstraints(FreezeRotationZ);
    rb->GetTransform().SetRotation(Quat::Euler(8.0f, 30.0f, 0.0f));
    Steps(1);
    // The spin is chosen in the body's axes with nothing about the locked z, then turned into
    // world axes. Its size is the square root of 13, about 3.6, so the limit checked below is
    // about 5.4.
    rb->SetAngularVelocity(rb->GetTransform().Rotation() * Vector3{2.0f, 3.0f, 0.0f});
    const float spin = Vec3::Magnitude(rb->AngularVelocity());
    float fastest = 0.0f, aboutLocked = 0.0f;
    // Peaks are taken over all 150 steps, 3 s in all, so a short burst of speed fails the test
    // even if it has died down by the end.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const Vector3 local = Quat::Inverse(rb->GetTransform().Rotation()) * rb->AngularVelocity();
        fastest = std::max(fastest, Vec3::Magnitude(rb->AngularVelocity()));
        aboutLocked = std::max(aboutLocked, std::fabs(local.z));
    }
    EXPECT_LT(fastest, 1.5f * spin);
    EXPECT_LT(aboutLocked, 0.05f);
    EXPECT_LT(Vec3::Magnitude(rb->Velocity()), 0.01f) << "a spin never moves the body";
}

// Both ways are checked straight after the call, with no step between: WakeUp, AddForce and
// SetVelocity must clear the sleeping state at once, and Sleep must set it at once, even on a body
// in motion.
TEST_F(RigidbodyTest, SleepingBodiesWakeWhenTouchedByCode) {
    Ground();
    Rigidbody* rb = DynamicBox({0.0f, 0.5f, 0.0f});
    Seconds(2.0f);
    ASSERT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0.0f, 0.0f, 50.0f}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(10);
    EXPECT_GT(rb->GetTransform().Position().z, 1.0f);
    rb->Sleep();
    rb->SetVelocity({0.0f, 5.0f, 0.0f});
    EXPECT_FALSE(rb->IsSleeping());
}

// Bodies in touch sleep and wake as one group, and a body apart keeps sleeping, also after
// colliders that joined the world before them went and others came (which moves bodies to other
// places in the world's list).
TEST_F(RigidbodyTest, TouchingBodiesWakeTogetherAfterEarlierCollidersCameAndWent) {
    Ground(100.0f);
    std::vector<SceneObject*> early;
    for (int i = 0; i < 6; ++i)
        early.push_back(StaticBox({30.0f + 3.0f * i, 0.5f, 0.0f}, Vec3::One, "Early"));
    Steps(1);  // in the world before the bodies
    Rigidbody* bottom = DynamicBox({0.0f, 0.5f, 0.0f}, Vec3::One, 1.0f, "Bottom");
    Rigidbody* top = DynamicBox({0.0f, 1.5f, 0.0f}, Vec3::One, 1.0f, "Top");
    Rigidbody* apart = DynamicBox({-20.0f, 0.5f, 0.0f}, Vec3::One, 1.0f, "Apart");
    Seconds(2.0f);
    ASSERT_TRUE(bottom->IsSleeping() && top->IsSleeping() && apart->IsSleeping());

    // Takes out every second early box, leaving gaps among those that stay. All of them stand at x
    // = 30 or more, far from the three bodies, so the bodies must sleep through it.
    for (int i = 0; i < 6; i += 2) Destroy(early[i]);
    Steps(1);
    StaticBox({-30.0f, 0.5f, 0.0f}, Vec3::One, "Late");
    Steps(1);
    ASSERT_TRUE(bottom->IsSleeping() && top->IsSleeping() && apart->IsSleeping());

    // At 1 kg this is a nudge of 1 m/s, enough to wake the lower box but too little to bring the
    // stack down, which the last check relies on.
    bottom->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // The push is on the lower box alone, so steps must run for the waking to pass through the
    // contact to the upper one.
    Steps(2);
    EXPECT_FALSE(bottom->IsSleeping());
    EXPECT_FALSE(top->IsSleeping()) << "woken with the body it rests on";
    EXPECT_TRUE(apart->IsSleeping()) << "touches neither";
    Seconds(3.0f);
    EXPECT_TRUE(bottom->IsSleeping() && top->IsSleeping());
    EXPECT_GT(top->GetTransform().Position().y, 1.4f) << "still stacked";
}

// Put to sleep where code moved it, a body is found there by rays, not where it slept before.
TEST_F(RigidbodyTest, ABodyPutToSleepWhereItWasMovedIsFoundThere) {
    Ground();
    Rigidbody* rb = DynamicBox({0.0f, 0.5f, 0.0f});
    Seconds(2.0f);
    ASSERT_TRUE(rb->IsSleeping());
    rb->SetPosition({10.0f, 0.5f, 0.0f});
    // Sleep follows the move with no step between, so the world has to learn the new place of a
    // body that is already asleep.
    rb->Sleep();
    Steps(2);
    RaycastHit hit;
    // This ray is long enough to reach the ground as well, so a hit alone proves little and the
    // body that was hit is compared too.
    EXPECT_TRUE(Physics::Raycast({10.0f, 5.0f, 0.0f}, Vec3::Down, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody, rb);
    // From y = 5 a length of 4.2 reaches down to 0.8: below the top of a box still standing at the
    // old place, which is at 1.0, but short of the ground.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vec3::Down, hit, 4.2f));
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithinItsRadius) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* near = DynamicBox({2.5f, 0.0f, 0.0f}, Vec3::One, 1.0f, "Near");
    Rigidbody* edge = DynamicBox({-5.5f, 0.0f, 0.0f}, Vec3::One, 1.0f, "Edge");
    // Its nearest face is 11.5 m away, outside the radius of 10, so its velocity must stay exactly
    // zero and is compared with no margin.
    Rigidbody* far = DynamicBox({0.0f, 0.0f, 12.0f}, Vec3::One, 1.0f, "Far");
    Steps(1);
    for (Rigidbody* rb : {near, edge, far})
        rb->AddExplosionForce(10.0f, Vec3::Zero, 10.0f, 0.0f, ForceMode::Impulse);
    Steps(1);
    // Falloff from the nearest point of each box: 2 m gives 0.8, 5 m gives 0.5.
    EXPECT_NEAR(near->Velocity().x, 8.0f, 0.05f);
    EXPECT_NEAR(edge->Velocity().x, -5.0f, 0.05f);
    EXPECT_EQ(far->Velocity(), Vec3::Zero);

    Rigidbody* lifted = DynamicBox({3.0f, 0.0f, 30.0f}, Vec3::One, 1.0f, "Lifted");
    Steps(1);
    // The radius here is 0, yet the box 3 m away is still expected to be pushed, so 0 does not
    // mean a blast with no reach. Blast and box are level, so the upward speed is due to the
    // modifier of 3.
    lifted->AddExplosionForce(10.0f, {0.0f, 0.0f, 30.0f}, 0.0f, 3.0f, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(lifted->Velocity().y, 5.0f) << "the upwards modifier lifts";
}

// Checks both directions: a transform moved by code takes its body along at the next step, while a
// body moved by code reads its new place at once and its transform catches up at the next step.
TEST_F(RigidbodyTest, BodyFollowsItsTransformWhenCodeMovesIt) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* rb = DynamicBox({0.0f, 0.0f, 0.0f});
    rb->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(10);
    rb->GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(rb->GetTransform().Position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f) << "a moved body keeps its velocity";
    rb->SetPosition({5.0f, 5.0f, 5.0f});
    EXPECT_NEAR(rb->Position().x, 5.0f, 1e-5f) << "the body is there at once";
    Steps(1);
    // The step also moves the body on by its kept velocity: 5 + 1 * 0.02 = 5.02.
    EXPECT_NEAR(rb->GetTransform().Position().x, 5.02f, 1e-3f) << "and its transform after";
}

TEST_F(RigidbodyTest, PropComesLooseWhenABodyIsAddedAndSettlesWhenRemoved) {
    Ground();
    auto* prop = StaticBox({0.0f, 2.0f, 0.0f}, Vec3::One, "Prop");
    Steps(20);
    EXPECT_NEAR(prop->GetTransform().Position().y, 2.0f, 1e-6f) << "static until hit";
    auto* rb = prop->AddComponent<Rigidbody>();
    rb->SetMass(5.0f);
    Seconds(2.0f);
    EXPECT_NEAR(prop->GetTransform().Position().y, 0.5f, 0.02f);

    // Without its body the collider stays behind as scenery that others land on.
    Destroy(rb);
    Steps(1);
    Rigidbody* crate = DynamicBox({0.0f, 3.0f, 0.0f}, Vec3::One, 1.0f, "Crate");
    Seconds(2.0f);
    // The prop's top is at 1.0, and half a crate more puts the crate's centre at 1.5.
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(prop->GetTransform().Position().y, 0.5f, 0.02f);

    // Colliders added to a body join its shape.
    auto* part = SceneObject::Create("Part");
    part->GetTransform().SetParent(&crate->GetTransform(), false);
    part->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The part sits on a child, yet the ray must report the crate as the body hit. With the crate
    // at 1.5, the part's centre is at 2.5 and its top at 3.0.
    part->AddComponent<BoxCollider>();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vec3::Down, hit));
    EXPECT_EQ(hit.rigidbody, crate);
    EXPECT_NEAR(hit.point.y, 3.0f, 0.02f);
}

// Props come loose: a box asleep on whatever held it wakes and falls once that goes, however
// it goes.
TEST_F(RigidbodyTest, SleepingBoxFallsWhenWhatHeldItGoes) {
    enum class Support { Slab, Body, PartOfABody };
    enum class Removal { DisableCollider, Deactivate, Destroy };
    struct Case {
        const char* what;
        Support support;
        Removal removal;
    };
    const Case cases[] = {
        {"slab's collider switched off", Support::Slab, Removal::DisableCollider},
        {"slab deactivated", Support::Slab, Removal::Deactivate},
        {"slab destroyed", Support::Slab, Removal::Destroy},
        {"sleeping body under it destroyed", Support::Body, Removal::Destroy},
        {"part of a body destroyed", Support::PartOfABody, Removal::Destroy},
        {"part of a body switched off", Support::PartOfABody, Removal::DisableCollider},
    };
    Ground(100.0f);
    std::vector<SceneObject*> removed;
    std::vector<Rigidbody*> boxes;
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 10.0f;
        // The height of the support's upper face: the slab's is 1.5 + 0.5 = 2.0, and the other two
        // set it to 1.0. The box is made half a metre higher, so it starts in contact instead of
        // dropping.
        float top = 2.0f;
        switch (c.support) {
            case Support::Slab:
                removed.push_back(StaticBox({x, 1.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, "Slab"));
                break;
            case Support::Body:
                removed.push_back(
                    &DynamicBox({x, 0.5f, 0.0f}, Vec3::One, 5.0f, "Under")->GetSceneObject());
                top = 1.0f;
                break;
            case Support::PartOfABody: {
                // A bench of two blocks; the box sits on the right one only.
                auto* bench = SceneObject::Create("Bench");
                bench->GetTransform().SetPosition({x, 0.0f, 0.0f});
                for (float side : {-1.5f, 1.5f}) {
                    auto* part = SceneObject::Create(side < 0 ? "Left" : "Right");
                    part->GetTransform().SetParent(&bench->GetTransform(), false);
                    part->GetTransform().SetLocalPosition({side, 0.5f, 0.0f});
                    part->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
                    // The left block stays, so the bench's body outlives the loss of the part that
                    // held the box up.
                    if (side > 0) removed.push_back(part);
                }
                bench->AddComponent<Rigidbody>()->SetMass(10.0f);
                top = 1.0f;
                x += 1.5f;
                break;
            }
        }
        boxes.push_back(DynamicBox({x, top + 0.5f, 0.0f}, Vec3::One, 1.0f, c.what));
    }
    Seconds(2.0f);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Sleep is the precondition here: a box that was still awake would fall anyway and prove
        // nothing about waking.
        ASSERT_TRUE(boxes[i]->IsSleeping()) << cases[i].what;
        // A slab has no body, so the lookup gives null and this check is passed over for it.
        if (Rigidbody* under = removed[i]->GetComponentInParent<Rigidbody>()) {
            ASSERT_TRUE(under->IsSleeping()) << cases[i].what;
        }
    }

    for (size_t i = 0; i < boxes.size(); ++i) {
        switch (cases[i].removal) {
            case Removal::DisableCollider:
                removed[i]->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Removal::Deactivate:
                removed[i]->SetActive(false);
                break;
            case Removal::Destroy:
                Destroy(removed[i]);
                break;
        }
    }
    Seconds(1.5f);
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_NEAR(boxes[i]->GetTransform().Position().y, 0.5f, 0.02f)
            << cases[i].what << ": it fell to the ground";
}

// Compares two bodies at the same speed, one with interpolation. The plain one's transform moves
// when a fixed step runs; the smooth one's has to move in each frame counted, and never backwards.
TEST_F(RigidbodyTest, InterpolatedBodyMovesEveryFrame) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* smooth = DynamicBox({0.0f, 0.0f, 0.0f}, Vec3::One, 1.0f, "Smooth");
    smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
    Rigidbody* plain = DynamicBox({0.0f, 0.0f, 5.0f}, Vec3::One, 1.0f, "Plain");
    for (Rigidbody* rb : {smooth, plain}) rb->SetVelocity({6.0f, 0.0f, 0.0f});
    // 1/120 s frames: a fixed step every second or third frame.
    int smoothStill = 0, plainStill = 0;
    float lastSmooth = 0.0f, lastPlain = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1, 1.0f / 120.0f);
        float s = smooth->GetTransform().Position().x;
        float p = plain->GetTransform().Position().x;
        // The first three frames are left out: they cover 0.025 s, enough for a first 0.02 s step
        // to fall due.
        if (i > 2) {
            smoothStill += s == lastSmooth;
            plainStill += p == lastPlain;
            EXPECT_GE(s, lastSmooth);
        }
        lastSmooth = s;
        lastPlain = p;
    }
    EXPECT_EQ(smoothStill, 0);
    // Sixty frames are half a second, or about 25 steps, so the plain body stands still in some 35
    // of them.
    EXPECT_GT(plainStill, 10);
    // Reads the bodies' own positions, not the transforms, as interpolation changes what is shown
    // and not what is simulated.
    EXPECT_NEAR(smooth->Position().x, plain->Position().x, 1e-4f) << "the simulation is the same";
}

// The same scene run twice gives the same poses, bit for bit.
std::vector<float> RunPile() {
    LogCapture log;
    World world;
    world.AddSystem<PhysicsWorld>();
    auto* ground = SceneObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        auto* o = SceneObject::Create("Box");
        o->GetTransform().SetPosition({(i % 5) * 0.3f, 1.0f + i * 1.1f, (i % 3) * 0.2f});
        o->GetTransform().SetRotation(Quat::Euler(i * 7.0f, i * 13.0f, 0.0f));
        if (i % 2)
            o->AddComponent<SphereCollider>();
        else
            o->AddComponent<BoxCollider>();
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    // A car driving in a circle, and a swinging door.
    auto* carRoot = SceneObject::Create("Car");
    carRoot->GetTransform().SetPosition({10, 0.3f, 0});
    CarBody car = CarBodyBuilder::Build(*carRoot);
    car.RearLeft()->SetMotorTorque(500);
    car.RearRight()->SetMotorTorque(500);
    car.FrontLeft()->SetSteerAngle(20);
    car.FrontRight()->SetSteerAngle(20);
    bodies.push_back(car.body);
    auto* door = SceneObject::Create("Door");
    door->GetTransform().SetPosition({-8, 3, 0});
    door->AddComponent<BoxCollider>()->SetSize({1, 2, 0.1f});
    bodies.push_back(door->AddComponent<Rigidbody>());
    auto* hinge = door->AddComponent<HingeJoint>();
    // The anchor is on the left edge of the 1 m wide door and the axis runs along z, so the door's
    // weight swings it about that edge.
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis(Vec3::Forward);
    std::vector<float> out;
    for (int step = 0; step < 300; ++step) {
        world.RunFrames(1, 0.02f);
        // Disturbs one of the spheres partway through, so that waking and pushing by code are part
        // of what must repeat. The order of the list matters here, as index 3 picks the body.
        if (step == 100) bodies[3]->AddForce({50, 0, 0}, ForceMode::Impulse);
        if (step % 50 == 0)
            for (Rigidbody* rb : bodies) {
                Vector3 p = rb->GetTransform().Position();
                Quaternion q = rb->GetTransform().Rotation();
                out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
    }
    return out;
}

TEST(PhysicsDeterminism, SameSceneGivesTheSamePosesBitForBit) {
    std::vector<float> first = RunPile();
    std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, since it tells 0 from -0. The sizes are
    // asserted first because the length read from both buffers is that of the first.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
