// The speed lines before the camera: where they sit by the speed of the player's body, their
// spread and roll once they show, and behind the camera without a body.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/flight/SpeedEffect.h"
#include "game/character/player/PlayerManager.h"
#include "tests/game/character/movement/MovementFixture.h"

namespace {

using namespace Engine;
using MoveState = Game::Character::CharacterController::Player::MoveState;

class SpeedEffectTest : public Testing::MovementTest {
protected:
    SpeedEffect& Lines() {
        SceneObject* o = SceneObject::Create("SpeedLines");
        o->GetTransform().SetLocalPosition({0.2f, -0.1f, 0.0f});
        effect = o->AddComponent<SpeedEffect>();
        for (int i = 0; i < 4; ++i) {
            SceneObject* l = SceneObject::Create("Line");
            l->GetTransform().SetParent(&o->GetTransform(), false);
            effect->lines.push_back(&l->GetTransform());
        }
        return *effect;
    }
    SpeedEffect* effect = nullptr;
};

TEST_F(SpeedEffectTest, TheLinesComeNearerWithTheBodysSpeedFromBehindTheCamera) {
    Lines();
    Steps(1);
    EXPECT_FLOAT_EQ(effect->GetTransform().LocalPosition().z, -8.0f) << "no body: behind";

    Hero({0.0f, 10.0f, 0.0f}, 0.0f, false, false);
    Game::Character::CharacterController::PlayerManager::Instance()->Player = player;
    // In flight with no stick the body keeps what it is given, less its drag.
    driver->UseSuperFly = true;
    player->defMoveState = MoveState::Fly;
    Steps(1);
    ASSERT_TRUE(driver->IsSuperFlying);
    struct Case {
        float speed;  // m/s
        float z;      // of the effect
    };
    for (const Case c : {Case{4.0f, -8.0f}, Case{12.5f, -6.0f}, Case{20.0f, -4.0f},
                         Case{30.0f, -4.0f}, Case{5.0f, -8.0f}}) {
        Body().SetVelocity({0.0f, 0.0f, c.speed / 0.98f});
        Steps(1);
        const Vector3 at = effect->GetTransform().LocalPosition();
        EXPECT_NEAR(at.z, c.z, 0.02f) << c.speed << " m/s";
        EXPECT_FLOAT_EQ(at.x, 0.2f) << "x and y stay";
        EXPECT_FLOAT_EQ(at.y, -0.1f);
        const bool shown = c.speed > 5.0f;
        const float roll = Quat::Angle(effect->GetTransform().LocalRotation(), Quat::Identity);
        EXPECT_LE(roll, 0.5f + 1e-3f);
        for (const Ref<Transform>& line : effect->lines) {
            const float z = line->LocalPosition().z;
            if (shown) {
                EXPECT_NEAR(z, 10.0f, 0.5f + 1e-4f) << "spread about the line's base";
            }
        }
    }
}

}  // namespace
