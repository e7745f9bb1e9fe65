// The city NPCs' animator controller as the content ships it: it reads from its file, and an NPC
// let out of a vehicle plays the exit its driver asks for: thrown out, it is held for the exit
// and let go near its end; stepping out or dead at the wheel, it is never held.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/GameNpcWeapons.h"
#include "content/scenes/GameNpcs.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/vehicles/VehicleType.h"

namespace {

using namespace Engine;

class NpcAnimatorDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAll();
        Content::Scenes::RegisterNpcStateBehaviours();
        HumanoidClips::RegisterAll();
        world.AddSystem<AnimationSystem>();
        controller =
            AnimatorController::LoadFile(Content::DataFile(Content::Scenes::NpcAnimatorFile));
        SceneObject* o = SceneObject::Create("Npc");
        animator = o->AddComponent<Animator>();
        animator->SetAvatar(HumanoidSkeleton::Build(o->GetTransform()));
        animator->SetController(controller);
        auto* npc = o->AddComponent<Game::Enemy::BaseNPC>();
        npc->NPCAnimator = animator;
        driver = SceneObject::Create("Fighter")
                     ->AddComponent<Game::Enemy::SmartHumanoidAnimationController>();
        world.RunFrames(2, 0.02f);
        driver->Init(*npc);
    }
    bool In(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    LogCapture log;
    World world;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    Game::Enemy::SmartHumanoidAnimationController* driver = nullptr;
};

TEST_F(NpcAnimatorDataTest, TheControllerReadsFromItsFile) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name, "Npc");
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_TRUE(In("Idle"));
}

// Thrown out, the NPC is held for the forced exit's 3 s and let go at nine tenths of it, then
// stands; the next throw-out holds it again.
TEST_F(NpcAnimatorDataTest, AThrownOutNpcIsHeldForTheExitAndLetGoNearItsEnd) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        driver->StartInCar(Game::Vehicle::VehicleType::Car, true, false);
        world.RunFrames(2, 0.02f);
        EXPECT_TRUE(In("ThrownOut"));
        EXPECT_TRUE(driver->CantMove());
        world.RunSeconds(2.4f, 0.02f);
        EXPECT_TRUE(driver->CantMove()) << "held through most of the exit";
        world.RunSeconds(0.4f, 0.02f);
        EXPECT_FALSE(driver->CantMove()) << "let go past nine tenths of 3 s";
        world.RunSeconds(0.5f, 0.02f);
        EXPECT_TRUE(In("Idle"));
    }
}

TEST_F(NpcAnimatorDataTest, AnNpcSteppingOutOrDeadAtTheWheelIsNeverHeld) {
    struct Case {
        const char* what;
        bool dead;
        const char* during;
        const char* after;
    };
    for (const Case& c : {Case{"steps out", false, "GetOutVehicle", "Idle"},
                          Case{"dead at the wheel", true, "DeadInCar", "DeadInCar"}}) {
        SCOPED_TRACE(c.what);
        driver->StartInCar(Game::Vehicle::VehicleType::Car, false, c.dead);
        world.RunFrames(2, 0.02f);
        EXPECT_TRUE(In(c.during));
        EXPECT_FALSE(driver->CantMove());
        world.RunSeconds(3.2f, 0.02f);
        EXPECT_TRUE(In(c.after)) << "after the exit's 2.8 s";
    }
}

}  // namespace
