/*
 * Exercises each kind of joint by building small scenes, stepping the world for a known time, and
 * comparing poses, angles and speeds with values worked out by hand. The tests drive the world
 * through the fixture's Steps and Seconds, so their results depend on 0.02 s steps. A joint is
 * added to the body it holds, and is tied to another body only where SetConnectedBody is called;
 * elsewhere it holds its body to the world. Tests that would be disturbed by weight switch gravity
 * off, and the fixture's TearDown puts it back.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

using namespace Engine;

namespace {

// Must sit on the same object as the joint under test. It counts the calls, so a break reported
// twice would show, and keeps the force of the latest one.
class BreakLog : public Component, public JointBreakListener {
public:
    int breaks = 0;
    float force = 0.0f;
    void OnJointBreak(float breakForce) override {
        ++breaks;
        force = breakForce;
    }
};

class JointTest : public Testing::PhysicsTest {
protected:
    // A 1 m door hanging on a vertical hinge at its left edge, which sits at the origin.
    HingeJoint* Door(Rigidbody*& body) {
        // The anchor is in the body's own space: half a metre left of the centre at x 0.5 puts the
        // hinge on the y axis. The caller gets the body through the reference and the hinge as the
        // result.
        body = DynamicBox({0.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 0.1f}, 10.0f, "Door");
        auto* hinge = body->GetSceneObject().AddComponent<HingeJoint>();
        hinge->SetAnchor({-0.5f, 0.0f, 0.0f});
        hinge->SetAxis(Vec3::Up);
        return hinge;
    }
};

TEST_F(JointTest, FixedJointHoldsABodyWhereItFormed) {
    Rigidbody* hung = DynamicBox({0.0f, 5.0f, 0.0f}, Vec3::One, 20.0f);
    // Nothing is connected, so this body is held to the world and should still be at y 5 after the
    // fall of the other two.
    hung->GetSceneObject().AddComponent<FixedJoint>();
    Rigidbody* a = DynamicBox({5.0f, 5.0f, 0.0f}, Vec3::One, 1.0f, "A");
    Rigidbody* b = DynamicBox({6.0f, 5.0f, 0.0f}, Vec3::One, 1.0f, "B");
    b->GetSceneObject().AddComponent<FixedJoint>()->SetConnectedBody(a);
    // Two seconds of free fall is about 0.5 * 9.81 * 4 = 19.6 m. There is no ground, so the pair
    // ends far below y 0 and only their 1 m spacing shows that the joint held.
    Seconds(2.0f);
    EXPECT_NEAR(hung->GetTransform().Position().y, 5.0f, 0.01f);
    EXPECT_LT(Quat::Angle(hung->GetTransform().Rotation(), Quat::Identity), 0.5f);
    // The pair falls and turns as one.
    EXPECT_LT(a->GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(Vec3::Distance(a->GetTransform().Position(), b->GetTransform().Position()), 1.0f,
                0.01f);
}

TEST_F(JointTest, HingeTurnsWithinItsLimitsAndUnderItsMotorAndSpring) {
    Physics::SetGravity(Vec3::Zero);
    struct Case {
        const char* what;
        // Runs after the hinge has been through one step; check runs 3 s of stepping later.
        std::function<void(HingeJoint&, Rigidbody&)> setUp;
        std::function<void(HingeJoint&, Rigidbody&)> check;
    };
    const Case cases[] = {
        {"limits",
         [](HingeJoint& h, Rigidbody& rb) {
             h.SetUseLimits(true);
             h.SetLimits({0.0f, 90.0f});
             // 5 rad/s is about 286 degrees a second, so the door covers the 90 degrees in about a
             // third of a second. The limit then has the rest of the 3 s to hold it.
             rb.SetAngularVelocity({0.0f, 5.0f, 0.0f});
         },
         [](HingeJoint& h, Rigidbody&) {
             // Two degrees are allowed past either limit, since the solver may let the door give a
             // little before it is stopped.
             EXPECT_LE(h.Angle(), 92.0f);
             EXPECT_GE(h.Angle(), -2.0f);
             EXPECT_GT(h.Angle(), 85.0f) << "pushed against the upper limit";
         }},
        {"motor",
         [](HingeJoint& h, Rigidbody&) {
             h.SetUseMotor(true);
             // The motor's target is in degrees a second. The door turns on through about 270
             // degrees in 3 s, so the check reads its speed and not its angle.
             h.SetMotor({90.0f, 200.0f, false});
         },
         [](HingeJoint& h, Rigidbody&) { EXPECT_NEAR(h.AngularVelocity(), 90.0f, 3.0f); }},
        {"spring",
         [](HingeJoint& h, Rigidbody& rb) {
             h.SetUseSpring(true);
             // The last value is the angle the spring pulls towards, the 30 degrees checked below;
             // the damper and the angular drag let the door settle there in time.
             h.SetSpring({200.0f, 40.0f, 30.0f});
             rb.SetAngularDrag(1.0f);
         },
         [](HingeJoint& h, Rigidbody&) { EXPECT_NEAR(h.Angle(), 30.0f, 2.0f); }},
    };
    for (const Case& c : cases) {
        Rigidbody* door = nullptr;
        HingeJoint* hinge = Door(door);
        // One step first, so that limits, motor and spring are changed on a hinge already being
        // simulated. The next test covers a motor set before the first step.
        Steps(1);
        c.setUp(*hinge, *door);
        Seconds(3.0f);
        SCOPED_TRACE(c.what);
        c.check(*hinge, *door);
        // The free edge stays on its circle about the hinge.
        Vector3 p = door->GetTransform().Position();
        // The position is the door's centre, half of its 1 m width from the hinge, hence 0.5.
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.5f, 0.01f);
        EXPECT_NEAR(p.y, 1.0f, 0.01f);
        // The next case builds its door in the same place, so this one has to be gone at once or
        // the two would collide.
        DestroyImmediate(&door->GetSceneObject());
    }
}

TEST_F(JointTest, MotorTurnsTheBodyTheWayOfItsAxis) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* door = nullptr;
    HingeJoint* hinge = Door(door);
    hinge->SetUseMotor(true);
    hinge->SetMotor({90.0f, 500.0f, false});
    Seconds(0.5f);
    // Positive about +y turns +x towards -z.
    EXPECT_GT(door->AngularVelocity().y, 1.0f);
    // At full speed half a second gives 45 degrees; 20 leaves room for the motor to bring the door
    // up to speed.
    EXPECT_GT(hinge->Angle(), 20.0f);
}

TEST_F(JointTest, SpringJointHangsABodyAtItsStretch) {
    Rigidbody* weight = DynamicBox({0.0f, 5.0f, 0.0f}, Vec3::One * 0.2f, 2.0f, "Weight");
    // The weight bobs at sqrt(200 / 2) = 10 rad/s. Drag and damper together must still it within
    // the 5 s, as the check allows only 1 cm.
    weight->SetDrag(2.0f);
    auto* spring = weight->GetSceneObject().AddComponent<SpringJoint>();
    spring->SetSpring(200.0f);
    spring->SetDamper(10.0f);
    Seconds(5.0f);
    // m g / k below the anchor.
    EXPECT_NEAR(weight->GetTransform().Position().y, 5.0f - 2.0f * 9.81f / 200.0f, 0.01f);
}

TEST_F(JointTest, CharacterJointKeepsTheLimbInsideItsCone) {
    Physics::SetGravity(Vec3::Zero);
    Rigidbody* upper = DynamicBox({0.0f, 2.0f, 0.0f}, Vec3::One * 0.3f, 5.0f, "Upper");
    // Pins the upper part to the world, so whatever moves afterwards is the lower limb alone.
    upper->GetSceneObject().AddComponent<FixedJoint>();
    Rigidbody* lower = DynamicBox({0.0f, 1.5f, 0.0f}, {0.2f, 0.7f, 0.2f}, 2.0f, "Lower");
    auto* joint = lower->GetSceneObject().AddComponent<CharacterJoint>();
    joint->SetConnectedBody(upper);
    // 0.35 above the limb's centre at 1.5 is y 1.85, where the top of the limb meets the underside
    // of the upper box.
    joint->SetAnchor({0.0f, 0.35f, 0.0f});
    joint->SetAxis(Vec3::Down);
    joint->SetSwingAxis(Vec3::Right);
    joint->SetLowTwistLimit({-10.0f});
    joint->SetHighTwistLimit({10.0f});
    joint->SetSwing1Limit({30.0f});
    joint->SetSwing2Limit({30.0f});
    Steps(1);
    // Swing it hard about x and twist it hard about its length.
    lower->SetAngularVelocity({6.0f, 6.0f, 0.0f});
    // The worst angles over all the steps are kept, because a limb that broke through a limit and
    // came back would look right at the end.
    float worstSwing = 0.0f, worstTwist = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Quaternion q = lower->GetTransform().Rotation();
        Vector3 down = q * Vec3::Down;
        worstSwing = std::max(worstSwing, Vec3::Angle(down, Vec3::Down));
        Vector3 side = q * Vec3::Right;
        // Flattening the limb's side direction onto the ground plane takes most of the swing out
        // of it, so the angle left is mainly twist.
        worstTwist =
            std::max(worstTwist, Vec3::Angle(Vec3::ProjectOnPlane(side, Vec3::Up), Vec3::Right));
    }
    // Swinging 30 degrees about both axes at once can tilt the limb by about sqrt(30² + 30²) = 42
    // degrees, so the bound is 45 and not 30.
    EXPECT_LT(worstSwing, 45.0f) << "30 about each swing axis";
    EXPECT_GT(worstSwing, 20.0f) << "it did swing";
    EXPECT_LT(worstTwist, 20.0f);
    Vector3 anchorWorld = lower->GetTransform().TransformPoint({0.0f, 0.35f, 0.0f});
    EXPECT_NEAR(Vec3::Distance(anchorWorld, {0.0f, 1.85f, 0.0f}), 0.0f, 0.02f);
}

TEST_F(JointTest, RopeKeepsTheBobWithinItsLengthAndGoesSlack) {
    // A pendulum on a 3 m rope, released from level: the swing stays on the circle.
    auto* bob = SceneObject::Create("Bob");
    bob->GetTransform().SetPosition({3.0f, 10.0f, 0.0f});
    bob->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* rb = bob->AddComponent<Rigidbody>();
    rb->SetMass(70.0f);
    auto* rope = bob->AddComponent<ConfigurableJoint>();
    // Has to be off for the connected anchor given next to stand. With no connected body that
    // anchor is a point in the world.
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetConnectedAnchor({0.0f, 10.0f, 0.0f});
    // With all three axes limited, the bob may be anywhere within 3 m of the anchor. It starts
    // exactly at that distance.
    rope->SetXMotion(ConfigurableJointMotion::Limited);
    rope->SetYMotion(ConfigurableJointMotion::Limited);
    rope->SetZMotion(ConfigurableJointMotion::Limited);
    rope->SetLinearLimit({3.0f});
    float longest = 0.0f, lowest = 10.0f;
    // 3 s; from level the bob needs about 1 s to reach the bottom, at 10 - 3 = 7.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        Vector3 p = bob->GetTransform().Position();
        longest = std::max(longest, Vec3::Distance(p, {0.0f, 10.0f, 0.0f}));
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(longest, 3.05f);
    EXPECT_NEAR(lowest, 7.0f, 0.06f) << "swung through the bottom of the circle";
    // Thrown towards the anchor, the rope goes slack.
    bob->GetTransform().SetPosition({0.0f, 7.5f, 0.0f});
    rb->SetVelocity({0.0f, 3.0f, 0.0f});
    Steps(5);
    // In 0.1 s the bob rises about 0.3 m less 0.05 m lost to gravity, going from 2.5 m to about
    // 2.25 m from the anchor. A joint that pushed outwards like a rod would fail this.
    EXPECT_LT(Vec3::Distance(bob->GetTransform().Position(), {0.0f, 10.0f, 0.0f}), 2.4f);
}

TEST_F(JointTest, JointBreaksAboveItsForceAndIsRemoved) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    float x = 0.0f;
    for (const Case& c : {Case{100.0f, true}, Case{5000.0f, false}}) {
        // Each case gets its own spot 5 m along, as the bodies of earlier cases are left in the
        // world.
        x += 5.0f;
        // 50 kg needs about 490 N to hold.
        Rigidbody* rb = DynamicBox({x, 5.0f, 0.0f}, Vec3::One, 50.0f, "Held");
        auto* log = rb->GetSceneObject().AddComponent<BreakLog>();
        auto* joint = rb->GetSceneObject().AddComponent<FixedJoint>();
        joint->SetBreakForce(c.breakForce);
        Steps(10);
        // A broken joint is removed from its object, so the pointer may be read only in the case
        // that holds.
        if (!c.breaks) {
            EXPECT_NEAR(Vec3::Magnitude(joint->CurrentForce()), 50.0f * 9.81f, 25.0f);
        }
        Seconds(1.0f);
        EXPECT_EQ(log->breaks, c.breaks ? 1 : 0) << c.breakForce;
        // The body is asked for the joint afresh instead of using the old pointer: finding none is
        // the proof that breaking removed it.
        EXPECT_EQ(rb->GetComponent<FixedJoint>() == nullptr, c.breaks) << c.breakForce;
        if (c.breaks) {
            EXPECT_GT(log->force, c.breakForce);
            EXPECT_LT(rb->GetTransform().Position().y, 1.0f) << "it fell";
        } else {
            EXPECT_NEAR(rb->GetTransform().Position().y, 5.0f, 0.01f);
        }
    }
}

TEST_F(JointTest, RemovingAJointFreesTheBody) {
    Rigidbody* rb = DynamicBox({0.0f, 5.0f, 0.0f});
    auto* joint = rb->GetSceneObject().AddComponent<HingeJoint>();
    Seconds(0.5f);
    EXPECT_NEAR(rb->GetTransform().Position().y, 5.0f, 0.01f);
    // The pointer is not used after this. Half a second of free fall is about 1.2 m, which takes
    // the body from 5 to below 4.
    Destroy(joint);
    Seconds(0.5f);
    EXPECT_LT(rb->GetTransform().Position().y, 4.0f);
}

}  // namespace
