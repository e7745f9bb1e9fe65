// What the movement driver tells the animator: the parameters of a step in their fixed order for
// the cases that change it, the moving flag's edges, the ground smash in place of a blow, the
// vehicle animations and the look-at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using Testing::MovementTest;
using AnimState = Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::MeleeAttackState;

// Written() gives the order a step really produced and Order() builds the expected one; the tests
// compare the two lists as a whole, so an extra, missing or misplaced write fails.
class AnimatorParametersTest : public MovementTest {
protected:
    // The names of the parameters the next step writes, in order.
    std::vector<std::string> Written() {
        // The animator logs the ids through a pointer to this local, so recording has to be
        // switched off with nullptr before the function returns.
        std::vector<int> log;
        driver->MainAnimator->RecordParameterWrites(&log);
        Steps(1);
        driver->MainAnimator->RecordParameterWrites(nullptr);
        std::vector<std::string> names;
        for (int id : log) {
            // An id that matches no known name stays as "#" and its number, so an unexpected write
            // shows up in the failure message instead of vanishing.
            std::string name = "#" + std::to_string(id);
            // A hash cannot be turned back into a name, so every known name is hashed and
            // compared.
            for (const auto& p : DriverParameters())
                if (Animator::StringToHash(p.first) == id) name = p.first;
            names.push_back(name);
        }
        return names;
    }
    // The list is ten fixed names, the middle that varies, DoSmash, an optional end and three
    // weapon names. Standing has five in the middle, so 10 + 5 + 1 + 0 + 3 = 19 writes; aiming has
    // three and comes to 17.
    static std::vector<std::string> Order(std::vector<std::string> middle,
                                          std::vector<std::string> end = {}) {
        std::vector<std::string> all = {"Flying", "NearWall",  "Gliding", "UseSuperheroLandings",
                                        "Strafe", "StrafeDir", "Forward", "IsOnWater",
                                        "Sprint", "IsFlying"};
        all.insert(all.end(), middle.begin(), middle.end());
        // Expected in every step, blow or not. A smash therefore lists DoSmash twice: here, and
        // again after DoMelee in its end part.
        all.push_back("DoSmash");
        all.insert(all.end(), end.begin(), end.end());
        for (const char* n : {"RangedWeaponShoot", "RangedWeaponType", "RangedWeaponRecharge"})
            all.push_back(n);
        return all;
    }
};

TEST_F(AnimatorParametersTest, TheParametersOfAStepComeInTheirFixedOrder) {
    struct Case {
        const char* what;
        // Runs before the recording starts. Cases that step here are recorded once settled, while
        // those that only set a request, such as dying, are recorded in the very step that acts on
        // it.
        std::function<void()> arrange;
        std::vector<std::string> order;
    };
    const std::vector<std::string> standing = {"IsMoving", "Turn", "Crouch", "OnGround", "JumpLeg"};
    const Case cases[] = {
        {"standing", [] {}, Order(standing)},
        {"in the air",
         [this] {
             // Rising at 4 m/s is below the 6 m/s from which the ground flag would be kept, so the
             // flag is read again and drops. Jump then takes the place of JumpLeg.
             Body().SetVelocity({0, 4, 0});
             driver->GetTransform().SetPosition({0, 3, 0});
             Steps(2);
         },
         Order({"IsMoving", "Turn", "Crouch", "OnGround", "Jump"})},
        {"aiming",
         [this] {
             // While aiming, Turn and Crouch are not written at all.
             pilot->Attack.Aim = true;
             Steps(2);
         },
         Order({"IsMoving", "OnGround", "JumpLeg"})},
        {"dying", [this] { pilot->Input.die = true; },
         Order({"IsMoving", "Turn", "Crouch", "Die", "Reset", "OnGround", "JumpLeg"})},
        {"revived", [this] { pilot->Input.reset = true; },
         Order({"IsMoving", "Turn", "Crouch", "Reset", "Die", "OnGround", "JumpLeg"})},
        {"climbing a low obstacle",
         [this] {
             // The step lets the new block be noticed before the jump is requested. The request
             // then comes out as ClimbLow ahead of JumpLeg, and not as a jump.
             Solid({0, 0, 1.5f}, {3, 0.9f, 1});
             Steps(1);
             pilot->Input.jump = true;
         },
         Order({"IsMoving", "Turn", "Crouch", "OnGround", "ClimbLow", "JumpLeg"})},
        {"a robot-car body", [this] { player->IsTransformer = true; },
         Order({"GroundedSpeedMultiplier", "IsMoving", "Turn", "Crouch", "OnGround", "JumpLeg"})},
        {"a blow", [this] { pilot->Attack.MeleeAttackState = MeleeAttackState::PunchLeft1; },
         Order(standing, {"DoMelee", "MeleeWeaponAttackSpeed", "Melee", "MeleeWeaponType"})},
        {"after a blow",
         [this] {
             // The blow is given one step and withdrawn before the recording, which leaves DoMelee
             // as the only write in the end part.
             pilot->Attack.MeleeAttackState = MeleeAttackState::PunchLeft1;
             Steps(1);
             pilot->Attack.MeleeAttackState = MeleeAttackState::None;
         },
         Order(standing, {"DoMelee"})},
        {"a smash",
         [this] {
             driver->SmashPrefab = Engine::Template::Get(Testing::TestChestSensorTemplate);
             pilot->Attack.MeleeAttackState = MeleeAttackState::PunchLeft1;
         },
         Order(standing, {"DoMelee", "DoSmash"})},
    };
    for (const Case& c : cases) {
        Hero();
        c.arrange();
        EXPECT_EQ(Written(), c.order) << c.what;
        // The hero and the blocks named "Solid" are removed and a step is run, so the next case
        // starts with a fresh hero and no obstacle.
        Engine::Destroy(&driver->GetSceneObject());
        for (BoxCollider* solid : world.FindObjectsOfType<BoxCollider>())
            if (solid->Name() == "Solid") Engine::Destroy(&solid->GetSceneObject());
        Steps(1);
    }
}

TEST_F(AnimatorParametersTest, TheMovingFlagNeedsMoreThanATenthOfTheStick) {
    struct Case {
        float forward, strafe;
        bool moving;
    };
    Testing::OpenDriver& d = Hero();
    pilot->Steering = false;
    // Exactly 0.1 forward does not count as moving, 0.1001 does, in both directions. The tenth
    // applies to the forward amount only: a strafe of 0.05 is already enough. The last row follows
    // moving ones on the same driver and shows that the flag also falls again.
    for (const Case c : {Case{0.1f, 0, false}, Case{-0.1f, 0, false}, Case{0.1001f, 0, true},
                         Case{-0.1001f, 0, true}, Case{0, 0.05f, true}, Case{0, 0, false}}) {
        d.forwardAmount = c.forward;
        d.strafeAmount = c.strafe;
        // Called directly, so the amounts set by hand reach the animator without a step computing
        // them anew.
        d.UpdateAnimator();
        EXPECT_EQ(d.MainAnimator->GetBool("IsMoving"), c.moving) << c.forward << ", " << c.strafe;
    }
}

// With a smash template the hero smashes the ground on every blow, unless a "Player" or "Robot"
// stands within 4 m ahead.
TEST_F(AnimatorParametersTest, ABlowBecomesAGroundSmashUnlessARobotIsAhead) {
    Testing::OpenDriver& d = Hero();
    d.SmashPrefab = Engine::Template::Get(Testing::TestChestSensorTemplate);
    // The blow stays requested for the rest of the test, so each later step chooses again between
    // smash and melee.
    pilot->Attack.MeleeAttackState = MeleeAttackState::PunchLeft1;
    Steps(1);
    Animator& a = *d.MainAnimator;
    EXPECT_TRUE(a.GetBool("DoSmash"));
    EXPECT_FALSE(a.GetBool("DoMelee"));
    EXPECT_FALSE(d.useIKLook) << "no look-at while smashing";

    struct Case {
        float distance;
        const char* tag;
        bool melee;
    };
    // The third row has the distance but not the tag, the fourth the tag but not the distance;
    // both have to fit for a melee blow.
    for (const Case c : {Case{3.0f, "Robot", true}, Case{3.0f, "Player", true},
                         Case{3.0f, "Untagged", false}, Case{5.0f, "Robot", false}}) {
        // The box is 1 m deep and its centre lies half a metre further on, so its near face is at
        // the given distance: 3.0 puts the centre at z = 3.5.
        SceneObject* other =
            Box("Other", {0, 1, c.distance + 0.5f}, {1, 2, 1}, Testing::BodyLayers::SimpleStatic);
        other->SetTag(c.tag);
        Steps(1);
        EXPECT_EQ(d.HasRobotInFront(), c.melee) << c.tag << " at " << c.distance;
        EXPECT_EQ(a.GetBool("DoMelee"), c.melee) << c.tag << " at " << c.distance;
        EXPECT_EQ(a.GetBool("DoSmash"), !c.melee);
        if (c.melee) {
            EXPECT_EQ(a.GetInteger("Melee"), 0);
        }
        // The box has to be gone before the next row, or a robot left at 3 m would decide that one
        // too.
        Engine::Destroy(other);
        Steps(1);
    }
}

TEST_F(AnimatorParametersTest, VehicleAnimationsSetTheTypeAndAnExitEndsAfterItsClip) {
    Testing::OpenDriver& d = Hero();
    Animator& a = *d.MainAnimator;
    d.GetInOutVehicle(2, true, true, true, false, false);
    EXPECT_EQ(a.GetInteger("VehicleType"), 2);
    EXPECT_TRUE(a.GetBool("ForceGet"));
    EXPECT_TRUE(a.GetBool("CharacterLeftFromVehicle"));
    EXPECT_FALSE(d.IsGettingInOrOut()) << "getting in waits for nothing";
    // Clears the trigger left by getting in, so it is not still pending when the exit starts.
    a.ResetTrigger("GetIn");

    d.GetInOutVehicle(2, false, false, false, true, true);
    // One integer carries both the vehicle and the direction: type 2 is sent as 2 on the way in
    // and as 2 + 100 = 102 on the way out.
    EXPECT_EQ(a.GetInteger("VehicleType"), 102) << "an exit is the type plus 100";
    EXPECT_TRUE(a.GetBool("JumpOut"));
    EXPECT_FALSE(a.GetBool("OnGround")) << "jumping out in the air";
    EXPECT_TRUE(d.IsGettingInOrOut());
    // Done after 0.7 of the clip that was playing (the idle, 3 s).
    StepSeconds(2.0f);
    // The exit ends after 0.7 * 3 s = 2.1 s, so it is still running at 2.0 s and over at 2.2 s.
    EXPECT_TRUE(d.IsGettingInOrOut());
    StepSeconds(0.2f);
    EXPECT_FALSE(d.IsGettingInOrOut());
    EXPECT_TRUE(player->Enabled());

    d.StartInCar(5, false, true);
    // Here the type goes through without the 100, yet the driver counts as getting in or out,
    // unlike after the entry above.
    EXPECT_EQ(a.GetInteger("VehicleType"), 5);
    EXPECT_TRUE(a.GetBool("DeadInCar"));
    EXPECT_TRUE(d.IsGettingInOrOut());
}

TEST_F(AnimatorParametersTest, TheLookAtFollowsTheLookPointOrItsTarget) {
    Testing::OpenDriver& d = Hero();
    auto* target = SceneObject::Create("Target");
    // Off to the side by 45 degrees and at about head height, so following it takes mostly a
    // sideways turn.
    target->GetTransform().SetPosition({5, 1.7f, 5});
    d.lookTarget = &target->GetTransform();
    Steps(2);
    const Transform* head = d.MainAnimator->GetBoneTransform(HumanBodyBones::Head);
    // The lines below dereference the bone, so a rig without a head has to stop the test here.
    ASSERT_NE(head, nullptr);
    const Vector3 toTarget = Vec3::Normalize(target->GetTransform().Position() - head->Position());
    // Looking straight ahead gives a dot product of about 0.71. The extra 0.05 asks for a turn of
    // roughly 4 degrees towards the target, not for the head to face it fully.
    EXPECT_GT(Vec3::Dot(head->Forward(), toTarget), Vec3::Dot(Vec3::Forward, toTarget) + 0.05f)
        << "the head turned towards the target";
}

}  // namespace
