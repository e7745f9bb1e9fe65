// The flight's particle effects: they run while the default hero super-flies and stop when he
// lands or is switched off; gone, they hear of nothing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/flight/VFXTriggerableOnFly.h"
#include "game/character/player/PlayerManager.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using MoveState = Game::Character::CharacterController::Player::MoveState;

// The fixture puts a hero in the air, registers him and his driver as the player manager's
// defaults, and toggles flight through his default move state. The effect component is expected to
// follow that flight by playing or stopping its particle systems, so the tests look at whether the
// sparks are playing after each step.
class VFXOnFlyTest : public Testing::MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        Hero({0.0f, 10.0f, 0.0f}, 0.0f, false, false);
        auto* players = Game::Character::CharacterController::PlayerManager::Instance();
        players->DefaulPlayer = player;
        players->DefaulAnimationController = driver;
        driver->UseSuperFly = true;
    }
    ParticleSystem& Sparks() {
        SceneObject* o = SceneObject::Create("Sparks");
        sparks = o->AddComponent<ParticleSystem>();
        vfx = o->AddComponent<VFXTriggerableOnFly>();
        vfx->ParticleSystems = {sparks};
        // Playing beforehand makes the stop at start visible.
        sparks->Play();
        Steps(1);
        return *sparks;
    }
    void Fly(bool on) {
        player->defMoveState = on ? MoveState::Fly : MoveState::Default;
        Steps(1);
    }
    ParticleSystem* sparks = nullptr;
    VFXTriggerableOnFly* vfx = nullptr;
};

TEST_F(VFXOnFlyTest, TheSparksRunWhileTheHeroFlies) {
    Sparks();
    EXPECT_FALSE(sparks->IsPlaying()) << "stopped when it starts";
    Fly(true);
    EXPECT_TRUE(sparks->IsPlaying());
    Fly(false);
    EXPECT_FALSE(sparks->IsPlaying());
    Fly(true);
    // The hero is still in flight here, so the event alone has to stop the sparks.
    player->PlayerDisableEvent.Invoke();
    EXPECT_FALSE(sparks->IsPlaying()) << "the hero switched off";
    // He lands first, so that the flight after the effect is destroyed is a fresh take-off and
    // notifies whoever still listens.
    Fly(false);

    Destroy(&vfx->GetSceneObject());
    Steps(1);
    Fly(true);
    EXPECT_TRUE(driver->IsSuperFlying) << "the flight goes on without them";
}

TEST_F(VFXOnFlyTest, SparksMadeInFlightStartAtOnce) {
    Fly(true);
    // The take-off is already past when the component is made, so it must look at the current
    // state when it starts instead of waiting for the next change.
    Sparks();
    EXPECT_TRUE(sparks->IsPlaying());
}

}  // namespace
