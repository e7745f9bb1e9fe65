/*
 * Simulates a car on a tiled road and checks its wheels at rest, driven, braked, pushed, steered,
 * at speed and when the road goes. Each test first calls Car, which fills the shared car and root
 * and lets the springs settle; the test then sets torques or steering, advances the simulation and
 * reads back positions, speeds and ground hits. Torques and angles stay as set until changed, so a
 * test that brakes cuts the motor first.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CarBodyBuilder.h"
#include "engine/physics/WheelCollider.h"

using namespace Engine;

namespace {

class WheelTest : public Testing::PhysicsTest {
protected:
    // Both are replaced by each call of Car; a test that builds a second car destroys the first
    // root itself.
    CarBody car;
    SceneObject* root = nullptr;

    // A 1200 kg car on a long road made of tiles, facing +z.
    void Car(float z = 0.0f) {
        // Tile centres run from z = -40 to 380, 20 m apart, so the road spans -50 to 390 with its
        // top at y = 0.
        for (int i = -2; i < 20; ++i)
            StaticBox({0.0f, -0.5f, i * 20.0f}, {60.0f, 1.0f, 20.0f}, "Road");
        root = SceneObject::Create("Car");
        root->GetTransform().SetPosition({0.0f, 0.3f, z});
        car = CarBodyBuilder::Build(*root);
        // Time to drop onto the springs and come to rest; the parked tests expect the body to be
        // asleep after it.
        Seconds(2.0f);
    }
    void Motor(float torque) {
        car.RearLeft()->SetMotorTorque(torque);
        car.RearRight()->SetMotorTorque(torque);
    }
    void Brake(float torque) {
        for (WheelCollider* w : car.wheels) w->SetBrakeTorque(torque);
    }
    void Steer(float degrees) {
        car.FrontLeft()->SetSteerAngle(degrees);
        car.FrontRight()->SetSteerAngle(degrees);
    }
    // Signed speed along the car's own nose: sideways sliding and bouncing don't count, and
    // rolling backwards is negative.
    float Speed() const { return Vec3::Dot(car.body->Velocity(), root->GetTransform().Forward()); }
};

TEST_F(WheelTest, ParkedCarRestsOnItsSprungWheels) {
    Car();
    // Each wheel carries a quarter: 2943 N compresses 35000 N/m by 0.084 m from its rest at
    // half of the 0.25 m travel; the tops sit that and a radius above the road.
    float expectedTop = 0.125f - 1200.0f * 9.81f / 4.0f / 35000.0f + 0.35f;
    // In numbers: 0.125 - 0.084 + 0.35 = 0.391 m for the tops, while the wheel centres hang lower,
    // one radius above the road.
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 150.0f);
        EXPECT_EQ(hit.collider->Name(), "Road");
        EXPECT_NEAR(w->GetTransform().Position().y, expectedTop, 0.02f);
        Vector3 center;
        Quaternion rotation;
        w->GetWorldPose(center, rotation);
        EXPECT_NEAR(center.y, 0.35f, 0.02f) << "the wheel stands on the road";
        EXPECT_EQ(w->WorldPoseCenter(), center) << "the centre alone is the pose's";
    }
    EXPECT_TRUE(car.body->IsSleeping()) << "a parked car sleeps";
}

TEST_F(WheelTest, ParkedCarFallsWhenItsRoadGoes) {
    struct Case {
        const char* what;
        bool destroy;  // else deactivated
    };
    for (const Case& c : {Case{"road destroyed", true}, Case{"road deactivated", false}}) {
        Car();
        ASSERT_TRUE(car.body->IsSleeping()) << c.what;
        RaycastHit under;
        // Cast upwards from 5 m below, the ray meets the underside of the road before it can reach
        // the car.
        Vector3 below = root->GetTransform().Position() + Vector3(0.0f, -5.0f, 0.0f);
        ASSERT_TRUE(Physics::Raycast(below, Vec3::Up, under));
        SceneObject& road = under.collider->GetSceneObject();
        ASSERT_EQ(road.Name(), "Road");
        if (c.destroy)
            Destroy(&road);
        else
            road.SetActive(false);
        Steps(1);
        for (WheelCollider* w : car.wheels) {
            EXPECT_FALSE(w->IsGrounded()) << c.what;
            WheelHit hit;
            EXPECT_FALSE(w->GetGroundHit(hit)) << c.what << ": nothing left to stand on";
        }
        // Taken one step after the road went. Free fall covers about 4.9 m in the next second, so
        // a 2 m drop shows that the sleeping body woke.
        float parked = root->GetTransform().Position().y;
        Seconds(1.0f);
        EXPECT_LT(root->GetTransform().Position().y, parked - 2.0f) << c.what << ": it fell";
        for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->IsGrounded()) << c.what;
        DestroyImmediate(root);
        // Find runs afresh after each removal, which must be immediate: a tile still findable
        // would keep the loop going. The next case then starts on a new road.
        for (SceneObject* tile = SceneObject::Find("Road"); tile; tile = SceneObject::Find("Road"))
            DestroyImmediate(tile);
    }
}

TEST_F(WheelTest, ThrottleDrivesForwardAndBrakesStopIt) {
    Car();
    Motor(600.0f);
    Seconds(4.0f);
    float z = root->GetTransform().Position().z;
    EXPECT_GT(z, 6.0f);
    EXPECT_NEAR(root->GetTransform().Position().x, 0.0f, 0.2f) << "straight ahead";
    EXPECT_GT(Speed(), 3.0f);
    EXPECT_GT(car.RearLeft()->Rpm(), 50.0f);
    WheelHit hit;
    ASSERT_TRUE(car.RearLeft()->GetGroundHit(hit));
    EXPECT_LT(std::fabs(hit.forwardSlip), 0.4f) << "the tyre grips";

    Motor(0.0f);
    Brake(3000.0f);
    Seconds(3.0f);
    EXPECT_NEAR(Speed(), 0.0f, 0.05f);
    float stopped = root->GetTransform().Position().z;
    EXPECT_LT(stopped - z, 15.0f);
    // The brake torque is still applied here, so the car may not creep more than a centimetre.
    Seconds(1.0f);
    EXPECT_NEAR(root->GetTransform().Position().z, stopped, 0.01f) << "the brakes hold it";
}

TEST_F(WheelTest, FreeWheelsRollWhenTheBodyIsPushed) {
    Car();
    for (int i = 0; i < 100; ++i) {
        // The push is given anew before each step, to act over the whole two seconds.
        car.body->AddForce(root->GetTransform().Forward() * 6000.0f);
        Steps(1);
    }
    // 6000 N on 1200 kg for 2 s: about 10 m/s with rolling wheels.
    EXPECT_NEAR(Speed(), 10.0f, 1.0f);
    // Nothing drives the front wheels but the road: 10 m/s over a 0.35 m radius is about 273 rpm.
    EXPECT_GT(car.FrontLeft()->Rpm(), 200.0f);
}

TEST_F(WheelTest, SteeringTurnsTheCar) {
    struct Case {
        float steer;
        float sign;
    };
    for (const Case& c : {Case{25.0f, 1.0f}, Case{-25.0f, -1.0f}}) {
        // The second car starts at z = 200, still well within the road's 390 m end.
        Car(c.steer > 0 ? 0.0f : 200.0f);
        Vector3 start = root->GetTransform().Position();
        Motor(800.0f);
        Steer(c.steer);
        Seconds(4.0f);
        Vector3 forward = root->GetTransform().Forward();
        Vector3 moved = root->GetTransform().Position() - start;
        // Positive steering turns right, towards +x.
        EXPECT_GT(forward.x * c.sign, 0.3f) << c.steer;
        EXPECT_GT(moved.x * c.sign, 1.0f) << c.steer;
        EXPECT_GT(Vec3::Dot(root->GetTransform().Up(), Vec3::Up), 0.95f) << "upright";
        DestroyImmediate(root);
    }
}

TEST_F(WheelTest, FastCarStaysOnItsWheels) {
    Car();
    car.body->SetVelocity({0.0f, 0.0f, 35.0f});
    // Starting values beyond any expected height, so the first step replaces both.
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        float y = root->GetTransform().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // Checked at each step, since a short hop over a tile seam, such as those at z = 10, 30
        // and 50, would not show at the end.
        for (WheelCollider* w : car.wheels) ASSERT_TRUE(w->IsGrounded()) << "step " << i;
    }
    // 35 m/s for 2 s is 70 m, which leaves 10 m for rolling losses.
    EXPECT_GT(root->GetTransform().Position().z, 60.0f);
    EXPECT_GT(lowest, -0.1f) << "never sinks into the road";
    EXPECT_LT(highest, 0.1f);
}

}  // namespace
