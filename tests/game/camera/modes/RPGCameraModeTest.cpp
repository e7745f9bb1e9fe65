// The RPG view of the camera demos: from above at its default distance and turn, zoomed within
// its limits, steepening as it zooms out, and following the target only past its dead zone.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/camera/config/CameraConfigs.h"
#include "game/camera/modes/RPGCameraMode.h"
#include "game/camera/utils/Math.h"
#include "game/controls/input/InputManager.h"
#include "game/controls/input/RPGInput.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;

namespace {

class RPGCameraModeTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        // The RPG preset drives the view, beside the game's.
        hub->GameInputs.emplace_back(
            hub->GetSceneObject().AddComponent<Game::Character::Input::RPGInput>());
        hub->SetInputPreset(Game::Character::Input::InputPreset::RPG);
        SceneObject* o = Child("RPGCamera");
        o->SetActive(false);
        store = o->AddComponent<RPGConfig>();
        mode = o->AddComponent<Modes::RPGCameraMode>();
        o->SetActive(true);
        rig->RegisterMode(*mode);
        Steps(10);
        rig->SetMode(Modes::Type::RPG);
        for (int i = 0; i < 300 && rig->InTransition(); ++i) Steps(1);
        ASSERT_FALSE(rig->InTransition());
        Steps(60);
    }
    float PitchDown() {
        float yaw = 0.0f, elevation = 0.0f;
        Utils::Math::ToSpherical(View().Forward(), yaw, elevation);
        return -elevation * Mathf::Rad2Deg;
    }
    // The zoom keys held down (in: +1) or let go (0).
    void Zoom(float z) {
        std::vector<InputAxis> keys;
        for (auto [name, key] :
             {std::pair{"ZoomIn", KeyCode::Equals}, {"ZoomOut", KeyCode::Minus}}) {
            InputAxis a;
            a.Name = name;
            a.PositiveButton = key;
            a.Gravity = a.Sensitivity = 1000.0f;
            keys.push_back(a);
        }
        input.SetAxes(keys);
        InputScript s;
        s.KeyUp(KeyCode::Equals).KeyUp(KeyCode::Minus);
        if (z > 0.0f) s.KeyDown(KeyCode::Equals);
        if (z < 0.0f) s.KeyDown(KeyCode::Minus);
        Hold(s);
    }

    RPGConfig* store = nullptr;
    Modes::RPGCameraMode* mode = nullptr;
};

// 10 m from the hero, 50 degrees down, turned 45 degrees, looking at him.
TEST_F(RPGCameraModeTest, ItLooksDownOnTheTargetFromItsDefaultDistance) {
    EXPECT_NEAR(Vec3::Distance(View().Position(), hero->GetTransform().Position()), 10.0f, 0.05f);
    EXPECT_NEAR(PitchDown(), 50.0f, 0.1f);
    EXPECT_NEAR(mode->AngleX(), 45.0f, 1e-3f);
    const Vector3 toHero = Vec3::Normalize(hero->GetTransform().Position() - View().Position());
    EXPECT_NEAR(Vec3::Dot(toHero, View().Forward()), 1.0f, 1e-4f);
}

// The zoom stops at "DistanceMin" and "DistanceMax"; between them the pitch runs from
// "AngleZoomMin" to "AngleY".
TEST_F(RPGCameraModeTest, TheZoomKeepsToItsLimitsAndSteepensOutwards) {
    store->SetFloat("Default", "AngleZoomMin", 20.0f);
    store->SetFloat("Default", "AngleY", 70.0f);
    struct Case {
        float scroll;
        float distance, pitch;
    };
    for (const Case& c : {Case{1.0f, 2.0f, 20.0f}, Case{-1.0f, 50.0f, 70.0f}}) {
        Zoom(c.scroll);
        Steps(400);
        Zoom(0.0f);
        Steps(60);
        EXPECT_NEAR(Vec3::Distance(View().Position(), hero->GetTransform().Position()), c.distance,
                    0.05f)
            << c.scroll;
        EXPECT_NEAR(PitchDown(), c.pitch, 0.1f) << c.scroll;
    }
}

// Inside the dead zone the hero walks and the view stays; past it the view follows the rest.
TEST_F(RPGCameraModeTest, TheViewFollowsOnlyPastTheDeadZone) {
    store->SetVector2("Default", "DeadZone", {2.0f, 2.0f});
    const Vector3 before = mode->LookPoint();
    const Vector3 right = Utils::Math::VectorXZ(View().Right());
    hero->GetTransform().SetPosition(right * 1.5f);
    Steps(30);
    EXPECT_LT(Vec3::Distance(mode->LookPoint(), before), 1e-3f) << "inside the zone";
    hero->GetTransform().SetPosition(right * 5.0f);
    Steps(30);
    EXPECT_NEAR(Vec3::Dot(mode->LookPoint() - before, right), 3.0f, 0.01f) << "all but the zone";
}

}  // namespace
