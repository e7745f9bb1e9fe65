// The get-up clips start lying where a ragdoll lies (on the back the hips face up, on the chest
// they face down) and end standing in the bind pose; the wake-up controller plays the one its
// flag names, at once.
#include <gtest/gtest.h>

#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

class GetUpClipsTest : public Testing::AnimTest {
protected:
    void SetUp() override {
        body = SceneObject::Create("Ragdoll");
        animator = body->AddComponent<Animator>();
        animator->SetAvatar(HumanoidSkeleton::Build(body->GetTransform()));
        animator->SetController(HumanoidClips::WakeUpController());
        hips = body->GetTransform().FindDeep("hips");
        head = body->GetTransform().FindDeep("head");
        foot = body->GetTransform().FindDeep("foot.L");
    }
    SceneObject* body = nullptr;
    Animator* animator = nullptr;
    Transform* hips = nullptr;
    Transform* head = nullptr;
    Transform* foot = nullptr;
};

TEST_F(GetUpClipsTest, EachFlagGetsUpFromItsSideToStandingInTheBindPose) {
    struct Case {
        const char* flag;
        float length;
        float hipsFacingUp;  // sign of the hips' forward height when lying
        float headSide;      // where the head lies along z from the hips
    };
    for (const Case& c : {Case{"GetUpFromBack", HumanoidClips::GetUpFromBack()->Length, 1, -1},
                          Case{"GetUpFromChest", HumanoidClips::GetUpFromChest()->Length, -1, 1}}) {
        SCOPED_TRACE(c.flag);
        animator->Rebind();
        Frames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ragdoll"));
        animator->SetBool(c.flag, true);
        Frames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.flag)) << "at once";
        EXPECT_NEAR(hips->Position().y, 0.15f, 0.03f) << "lying";
        EXPECT_GT(c.hipsFacingUp * hips->Forward().y, 0.95f);
        EXPECT_GT(c.headSide * (head->Position().z - hips->Position().z), 0.4f);
        EXPECT_LT(head->Position().y, 0.4f);

        Frames(static_cast<int>(c.length * 60.0f) + 6);
        EXPECT_NEAR(hips->Position().y, 1.0f, 0.01f) << "standing";
        EXPECT_NEAR(head->Position().y, 1.62f, 0.01f);
        EXPECT_NEAR(foot->Position().y, 0.08f, 0.01f);
        EXPECT_LT(Vec3::Distance(hips->Position(), {0, 1, 0}), 0.01f) << "over the root";
        animator->SetBool(c.flag, false);
    }
}

}  // namespace
