/*
 * Builds jointed figures out of plain scene objects, turns them into ragdolls and checks how they
 * fall, hold together, exchange poses and go to sleep. Each test makes its own skeleton from one
 * table of bone offsets, hands its root to the builder, then steps the physics world and reads
 * bodies, joints and transforms back through the ragdoll's bone list. The order matters
 * throughout: the skeleton stands in its rest pose when the ragdoll is built, and pushes or copied
 * poses come afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RagdollBuilder.h"

using namespace Engine;

namespace {

// Entries are built in table order and look their parent up by name, so a bone must come after its
// parent.
struct BoneOffset {
    const char* name;
    const char* parent;  // null: under "metarig"
    // Measured from the parent, in metres. Down one leg the heights add up to 1.0 - 0.04 - 0.44 -
    // 0.44 = 0.08 for the foot and 0.02 for the toe, so a figure placed at y = 0 stands just above
    // the ground.
    Vector3 offset;
};

// A standing figure of 1.8 m facing +z, bones under "metarig" as the humanoid skeleton has
// them (toes included, which the ragdoll leaves alone).
const BoneOffset Figure[] = {
    {"hips", nullptr, {0, 1.0f, 0}},
    {"spine", "hips", {0, 0.12f, 0}},
    {"chest", "spine", {0, 0.2f, 0}},
    {"head", "chest", {0, 0.3f, 0}},
    {"upper_arm.L", "chest", {-0.19f, 0.22f, 0}},
    {"forearm.L", "upper_arm.L", {0, -0.28f, 0}},
    {"hand.L", "forearm.L", {0, -0.25f, 0}},
    {"upper_arm.R", "chest", {0.19f, 0.22f, 0}},
    {"forearm.R", "upper_arm.R", {0, -0.28f, 0}},
    {"hand.R", "forearm.R", {0, -0.25f, 0}},
    {"thigh.L", "hips", {-0.1f, -0.04f, 0}},
    {"shin.L", "thigh.L", {0, -0.44f, 0}},
    {"foot.L", "shin.L", {0, -0.44f, 0}},
    {"toe.L", "foot.L", {0, -0.06f, 0.13f}},
    {"thigh.R", "hips", {0.1f, -0.04f, 0}},
    {"shin.R", "thigh.R", {0, -0.44f, 0}},
    {"foot.R", "shin.R", {0, -0.44f, 0}},
    {"toe.R", "foot.R", {0, -0.06f, 0.13f}},
};

class RagdollTest : public Testing::PhysicsTest {
protected:
    // Places the root at the given point and hangs the rig and its bones below it, returning the
    // root that the builder and the pose copies take. Without arms, 18 bones become 12, toes
    // included.
    SceneObject* Skeleton(const std::string& name, const Vector3& at, bool arms = true) {
        auto* root = SceneObject::Create(name);
        root->GetTransform().SetPosition(at);
        auto* rig = SceneObject::Create("metarig");
        rig->GetTransform().SetParent(&root->GetTransform(), false);
        for (const BoneOffset& b : Figure) {
            std::string n = b.name;
            // Matching on part of the name drops upper_arm, forearm and hand on both sides. Whole
            // chains go at once, so no bone that is kept looks for a skipped parent.
            if (!arms &&
                (n.find("arm") != std::string::npos || n.find("hand") != std::string::npos))
                continue;
            Transform* parent =
                b.parent ? rig->GetTransform().FindDeep(b.parent) : &rig->GetTransform();
            auto* bone = SceneObject::Create(b.name);
            bone->GetTransform().SetParent(parent, false);
            bone->GetTransform().SetLocalPosition(b.offset);
        }
        return root;
    }
};

TEST_F(RagdollTest, RagdollFallsAndSettlesOnTheGround) {
    Ground();
    SceneObject* body = Skeleton("Ragdoll", {0.0f, 0.5f, 0.0f});
    Ragdoll ragdoll = RagdollBuilder::Build(body->GetTransform());
    ASSERT_EQ(ragdoll.bones.size(), 16u);
    // A push so it falls over rather than folding on the spot.
    ragdoll.Find("chest")->body->AddForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);

    // Offsets of each bone from its parent, which the joints must keep.
    std::vector<float> lengths;
    // Taken before the first step and for the hips too, though they have no joint, so that
    // lengths[i] belongs to ragdoll.bones[i] in the loop below.
    for (const RagdollBone& b : ragdoll.bones)
        lengths.push_back(
            Vec3::Distance(b.transform->Position(), b.transform->Parent()->Position()));

    Seconds(6.0f);
    const RagdollBone& hips = *ragdoll.Find("hips");
    // The hips start at 0.5 + 1.0 = 1.5 m and would be near 1 m if the figure still stood, so a
    // height under 0.4 means it went down.
    float hipsY = hips.transform->Position().y;
    EXPECT_GT(hipsY, 0.05f);
    EXPECT_LT(hipsY, 0.4f) << "lying on the ground";
    for (size_t i = 0; i < ragdoll.bones.size(); ++i) {
        const RagdollBone& b = ragdoll.bones[i];
        Vector3 p = b.transform->Position();
        // Stops the test here, since distances worked out from a NaN or infinite position would
        // tell nothing.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << b.name;
        EXPECT_GT(p.y, -0.02f) << b.name << " stays above the ground";
        EXPECT_LT(Vec3::Magnitude(b.body->Velocity()), 0.05f) << b.name << " is at rest";
        if (b.joint) {
            float now = Vec3::Distance(p, b.transform->Parent()->Position());
            EXPECT_NEAR(now, lengths[i], 0.03f) << b.name << " stays joined";
        }
    }
}

TEST_F(RagdollTest, RagdollStartsInTheAnimatedPoseAndGivesItBack) {
    // With no gravity, the velocity handed over with the pose is still there to be measured after
    // a step.
    Physics::SetGravity(Vec3::Zero);
    SceneObject* animated = Skeleton("Hero", {3.0f, 0.0f, 0.0f});
    // Raised arm and a turned body, as an animation might leave them.
    animated->GetTransform().SetRotation(Quat::Euler(0, 40, 0));
    animated->GetTransform()
        .Find("metarig/hips/spine/chest/upper_arm.R")
        ->SetLocalRotation(Quat::Euler(0, 0, 60));

    // Built unturned and with its arms down, so the raised arm reaches the joints through
    // CopyPoseFrom and not through the build.
    SceneObject* body = Skeleton("Ragdoll", {0.0f, 0.0f, 0.0f});
    Ragdoll ragdoll = RagdollBuilder::Build(body->GetTransform());
    body->GetTransform().SetPositionAndRotation(animated->GetTransform().Position(),
                                                animated->GetTransform().Rotation());
    ragdoll.CopyPoseFrom(animated->GetTransform(), {0.0f, 0.0f, 4.0f});
    // Compared before any step runs, so the tight tolerances judge the copy alone and not what the
    // joints do afterwards.
    for (const RagdollBone& b : ragdoll.bones) {
        Transform* source = animated->GetTransform().FindDeep(b.name);
        EXPECT_NEAR(Vec3::Distance(b.transform->Position(), source->Position()), 0.0f, 1e-4f)
            << b.name;
        EXPECT_LT(Quat::Angle(b.transform->Rotation(), source->Rotation()), 0.01f) << b.name;
    }
    Steps(1);
    for (const RagdollBone& b : ragdoll.bones)
        EXPECT_NEAR(b.body->Velocity().z, 4.0f, 0.1f) << b.name << " moves with the body";
    // The raised arm is within its joint's range from the rest pose, so nothing snaps.
    Transform* arm = ragdoll.Find("upper_arm.R")->transform;
    Transform* source = animated->GetTransform().FindDeep("upper_arm.R");
    EXPECT_LT(Quat::Angle(arm->Rotation(), source->Rotation()), 8.0f);

    // And back: the animated figure takes the ragdoll's pose.
    ragdoll.Find("forearm.L")->transform->SetRotation(Quat::Euler(80, 0, 0));
    // The joints may act on the bent forearm during this step, so the checks below compare with
    // the ragdoll's pose as it then is, not with the 80 set above.
    Steps(1);
    ragdoll.CopyPoseTo(animated->GetTransform());
    for (const RagdollBone& b : ragdoll.bones) {
        Transform* target = animated->GetTransform().FindDeep(b.name);
        EXPECT_LT(Quat::Angle(b.transform->Rotation(), target->Rotation()), 0.01f) << b.name;
    }
    // The other bones hang from the hips, so with matching rotations this one position places the
    // whole figure.
    EXPECT_NEAR(Vec3::Distance(animated->GetTransform().FindDeep("hips")->Position(),
                               ragdoll.Find("hips")->transform->Position()),
                0.0f, 1e-4f);
}

TEST_F(RagdollTest, BuilderFollowsTheDescriptionAndSkipsMissingBones) {
    SceneObject* body = Skeleton("Legless", {0.0f, 0.0f, 0.0f}, false);
    RagdollDescription d = RagdollDescription::Humanoid();
    d.totalMass = 80.0f;
    // The last argument is the layer that each bone's object is expected to be on.
    Ragdoll ragdoll = RagdollBuilder::Build(body->GetTransform(), d, 12);
    // Ten bones without the arms and hands.
    EXPECT_EQ(ragdoll.bones.size(), 10u);
    EXPECT_EQ(ragdoll.Find("hand.L"), nullptr);
    float mass = 0.0f;
    for (const RagdollBone& b : ragdoll.bones) {
        mass += b.body->Mass();
        EXPECT_EQ(b.transform->GetSceneObject().Layer(), 12);
        EXPECT_EQ(b.joint == nullptr, b.name == "hips") << b.name;
        if (b.joint) {
            // The joint is checked against the parent named in the description, found by bone
            // name, rather than against the transform hierarchy.
            const RagdollBoneDef* def = nullptr;
            for (const auto& s : d.bones)
                if (s.name == b.name) def = &s;
            ASSERT_NE(def, nullptr);
            EXPECT_EQ(b.joint->ConnectedBody(), ragdoll.Find(def->parent)->body);
            EXPECT_EQ(b.joint->Swing1Limit().limit, def->swing1);
        }
    }
    // The shares of missing bones are not spread over the others: if those found added up to 0.9,
    // the bodies would weigh 72 and not 80.
    float shares = 0.0f;
    for (const auto& s : d.bones)
        if (ragdoll.Find(s.name)) shares += s.massShare;
    EXPECT_NEAR(mass, 80.0f * shares, 1e-3f);
    // Capsules lie along the bones: a shin's runs down from the knee.
    const RagdollBone& shin = *ragdoll.Find("shin.L");
    // Direction 1 is the y axis. The foot sits at y = -0.44 from the shin, so the capsule's centre
    // has to be below the shin's origin.
    EXPECT_EQ(shin.collider->Direction(), 1);
    EXPECT_LT(shin.collider->Center().y, 0.0f);

    // The same root body must come back, which shows that Collect picks up what Build left on the
    // skeleton instead of making a second set.
    Ragdoll again = RagdollBuilder::Collect(body->GetTransform(), d);
    ASSERT_EQ(again.bones.size(), ragdoll.bones.size());
    EXPECT_EQ(again.RootBody(), ragdoll.RootBody());
}

// Whichever way a body falls, it comes to rest and sleeps, hands and feet included (their
// small turns once kept every ragdoll awake); a push on one limb wakes that body alone.
TEST_F(RagdollTest, RagdollsAtRestFallAsleepAndAHitWakesOnlyTheOneHit) {
    Ground();
    struct Fall {
        const char* what;
        Vector3 push;  // on the chest, metres per second
        // Turns the figure about y before it is built. The push is not turned with it, so it
        // strikes a turned body at an angle.
        float heading;
    };
    const Fall falls[] = {
        {"forwards", {0.0f, 0.0f, 3.0f}, 0.0f},
        {"backwards", {0.0f, 0.0f, -3.0f}, 0.0f},
        {"sideways", {3.0f, 0.0f, 0.0f}, 0.0f},
        {"turned, on to its hands", {0.0f, 0.0f, 1.5f}, 35.0f},
        {"slumped where it stood", {0.0f, 0.0f, 0.3f}, 0.0f},
        {"thrown", {2.0f, 3.0f, 6.0f}, 120.0f},
    };
    std::vector<Ragdoll> ragdolls;
    for (size_t i = 0; i < std::size(falls); ++i) {
        // The six figures stand at x = -10, -6, -2, 2, 6 and 10, apart enough for each to fall on
        // its own.
        SceneObject* body =
            Skeleton("Ragdoll", {static_cast<float>(i) * 4.0f - 10.0f, 0.05f, 0.0f});
        body->GetTransform().SetRotation(Quat::Euler(0.0f, falls[i].heading, 0.0f));
        ragdolls.push_back(RagdollBuilder::Build(body->GetTransform()));
        ragdolls.back().Find("chest")->body->AddForce(falls[i].push, ForceMode::VelocityChange);
    }
    // One waking bone is enough to count the whole ragdoll as awake.
    auto asleep = [](const Ragdoll& r) {
        for (const RagdollBone& b : r.bones)
            if (!b.body->IsSleeping()) return false;
        return true;
    };
    // -1 means not yet asleep. The first step at which every bone sleeps is written once as
    // seconds, so step 150 gives 3.0, and a value left at -1 fails the check after the loop.
    std::vector<float> sleptAt(ragdolls.size(), -1.0f);
    for (int step = 1; step <= 300; ++step) {
        Steps(1);
        for (size_t i = 0; i < ragdolls.size(); ++i)
            if (sleptAt[i] < 0.0f && asleep(ragdolls[i])) sleptAt[i] = step * 0.02f;
    }
    for (size_t i = 0; i < ragdolls.size(); ++i) {
        EXPECT_GT(sleptAt[i], 0.0f) << falls[i].what << ": still awake after 6 s";
    }

    ragdolls[0].Find("hand.L")->body->AddForce({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
    // A single step has to carry the waking from the hand to every other bone of that body.
    Steps(1);
    for (const RagdollBone& b : ragdolls[0].bones)
        EXPECT_FALSE(b.body->IsSleeping()) << b.name << " wakes with the hand that was hit";
    // Starts at 1 to leave out the ragdoll that was hit; the others must have slept through it.
    for (size_t i = 1; i < ragdolls.size(); ++i) EXPECT_TRUE(asleep(ragdolls[i])) << falls[i].what;
    Seconds(1.0f);
    EXPECT_GT(ragdolls[0].Find("hand.L")->transform->Position().y, 0.0f);
}

}  // namespace
