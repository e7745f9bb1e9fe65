// The hero's animator controller as the content ships it: it reads, holds every parameter the
// movement driver writes with its kind and every state the game's moves name, and each move that
// ends on an event of its clip gets the event before the animator leaves the move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/GameCityBlock.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/character/movement/AnimationController.h"

namespace {

using namespace Engine;

// Keeps the clip events the animator calls on its object, with the state they came in.
struct EventRecord : Component {
    std::vector<std::string> calls;
    bool CallOperation(std::string_view name, const OperationArg&) override {
        calls.emplace_back(name);
        return true;
    }
};

// The driver with the input of its last step set by the test.
struct Driver : Game::Character::CharacterController::AnimationController {
    void Given(const Input& in) { input = in; }
};

class HeroAnimatorDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAll();
        world.AddSystem<AnimationSystem>();
    }
    Animator& Skeleton() {
        SceneObject* o = SceneObject::Create("Hero");
        auto* a = o->AddComponent<Animator>();
        a->SetAvatar(HumanoidSkeleton::Build(o->GetTransform()));
        a->SetController(Content::Scenes::HeroController());
        return *a;
    }

    LogCapture log;
    World world;
};

TEST_F(HeroAnimatorDataTest, TheControllerReadsAndHoldsTheStatesTheMovesName) {
    const auto controller = Content::Scenes::HeroController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name, "Hero") << "read from its file, not the fallback";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    Animator& a = Skeleton();
    for (const char* state : {"Grounded",     "Crouching",     "Strafing",
                              "Airborne",     "Land",          "SuperheroLanding",
                              "WallClimbing", "ClimbLow",      "ClimbMedium",
                              "Death",        "Smash",         "GetInVehicle",
                              "InVehicle",    "GetOutVehicle", "JumpOutOfVehicle",
                              "RopeShoot",    "RopeFlying",    "RopeDrag",
                              "Fail",         "Gliding",       "SuperFlying",
                              "Swimming"})
        EXPECT_TRUE(a.HasState(0, Animator::StringToHash(state))) << state;
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Grounded")) << "where a body starts";
    EXPECT_TRUE(a.HasParameter(Animator::StringToHash("ClimbHigh")))
        << "hashed by the driver though no climb uses it";
}

// The driver's writes in every step meet parameters of their kind: the animator warns of none.
TEST_F(HeroAnimatorDataTest, EveryParameterTheDriverWritesIsThereWithItsKind) {
    Animator& a = Skeleton();
    auto* driver = a.GetSceneObject().AddComponent<Driver>();
    driver->ComponentInitialize();
    world.RunFrames(2, 0.02f);
    Game::Character::CharacterController::AttackState attack;
    attack.MeleeAttackState = Game::Character::CharacterController::MeleeAttackState::PunchLeft1;
    Game::Character::CharacterController::AnimationController::Input in;
    in.AttackState = &attack;
    in.reset = in.die = true;
    driver->Given(in);
    std::vector<int> written;
    a.RecordParameterWrites(&written);
    driver->UpdateAnimator();
    driver->GetInOutVehicle(0, true, false, false, false, false);
    driver->StartInCar(0, false, false);
    a.RecordParameterWrites(nullptr);
    EXPECT_GT(written.size(), 20u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Parameter"), 0);
}

// Every move that waits for an event gets it while the move still plays.
TEST_F(HeroAnimatorDataTest, EachMoveThatEndsOnAnEventGetsItBeforeItsStateIsLeft) {
    struct Case {
        const char* state;
        std::vector<std::string> events;
    };
    const Case cases[] = {{"ClimbLow", {"ClimbStart", "ClimbEnd"}},
                          {"ClimbMedium", {"ClimbStart", "ClimbEnd"}},
                          {"Smash", {"Smash"}},
                          {"GetInVehicle", {"StartTweak"}}};
    for (const Case& c : cases) {
        Animator& a = Skeleton();
        auto* record = a.GetSceneObject().AddComponent<EventRecord>();
        a.UpdateMode = AnimatorUpdateMode::AnimatePhysics;
        world.RunFrames(1, 0.02f);
        a.Play(c.state, 0, 0.0f);
        world.RunFrames(2, 0.02f);
        ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
        int frames = 0;
        while (a.GetCurrentAnimatorStateInfo(0).IsName(c.state) && frames < 500) {
            world.RunFrames(1, 0.02f);
            ++frames;
            if (record->calls == c.events) break;
        }
        EXPECT_EQ(record->calls, c.events) << c.state;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(c.state) || a.IsInTransition(0))
            << c.state << ": the last event comes while the move plays";
        Engine::Destroy(&a.GetSceneObject());
        world.RunFrames(1, 0.02f);
    }
}

}  // namespace
