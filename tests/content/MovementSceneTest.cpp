// The hero in the game scene's city block, steered by scripted keys through the named axes and
// buttons as a player would steer it: it walks, sprints, jumps up the kerb, climbs over the low
// and the medium obstacle and up the building's wall onto its roof. The run is drawn; the
// moments are kept as pictures in the folder named by OVERCITY_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes/GameCityBlock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "game/camera/rig/CameraManager.h"
#include "game/character/movement/AnimationController.h"
#include "game/character/movement/ClimbingSensors.h"
#include "game/character/player/Player.h"
#include "tests/content/FlowFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using namespace Content::Scenes;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::AttackState;

// Steers along the route's axes whatever the camera does, so a camera beside the hero can film
// the run: the move keys push the hero along the route (forward is down it), the walk key halves
// the push, jump and sprint are held buttons. The player's own steering, relative to the game's
// camera, stands aside meanwhile.
class ScriptedPilot : public Component {
public:
    Ref<AnimationController> Driver;
    Vector3 Ahead{1.0f, 0.0f, 0.0f};

    void FixedUpdate() override {
        AnimationController* driver = Driver.Get();
        if (!driver) return;
        const float h = Input::GetAxis("Horizontal");
        const float v = Input::GetAxis("Vertical");
        const Vector3 right = Vec3::Cross(Vec3::Up, Ahead);
        Vector3 move = Vec3::ClampMagnitude(Ahead * v + right * h, 1.0f);
        const float walk = Input::GetButton("Walk") ? 0.5f : 1.0f;
        AnimationController::Input in;
        in.camMove = move * walk;
        in.inputMove = {h, v, 0.0f};
        in.lookPos = GetTransform().Position() + Ahead * 100.0f;
        in.jump = Input::GetButton("Jump");
        in.sprint = Input::GetButton("Sprint");
        in.AttackState = &attack;
        driver->Move(in);
    }

private:
    AttackState attack;
};

// Keeps the camera beside the hero, a little behind, looking at it.
class SideCamera : public Component {
public:
    Ref<Transform> Hero;
    Vector3 Offset{-1.5f, 1.4f, -6.0f};
    void LateUpdate() override {
        const Transform* hero = Hero.Get();
        if (!hero) return;
        const Vector3 at = hero->Position() + Vector3(0.5f, 1.0f, 0.0f);
        GetTransform().SetPosition(at + Offset);
        GetTransform().LookAt(at);
    }
};

class MovementSceneTest : public Testing::FlowTest {
protected:
    void Play(bool headless) {
        Start("Game", headless);
        WaitUntilPlayable();
        SceneObject* hero = Find("Hero");
        ASSERT_NE(hero, nullptr);
        driver = hero->GetComponent<AnimationController>();
        body = hero->GetComponent<Rigidbody>();
        ASSERT_NE(driver, nullptr);
        hero->GetComponent<Game::Character::CharacterController::Player>()->Remote = true;
        hero->AddComponent<ScriptedPilot>()->Driver = driver;
        driver->JumpEvent.Add([this] { ++jumps; });
    }
    Vector3 At() const { return driver->GetTransform().Position(); }
    // A tap of the jump key held over a few fixed steps.
    void Jump() {
        InputScript s;
        s.AtFrame(0).KeyDown(KeyCode::Space).AtFrame(4).KeyUp(KeyCode::Space);
        InputSystem::Current()->Play(s);
    }
    std::string State() const {
        const auto info = driver->MainAnimator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {"Grounded", "Airborne", "Land", "ClimbLow", "ClimbMedium",
                                 "WallClimbing", "Crouching", "Strafing"})
            if (info.IsName(name)) return name;
        return "?";
    }

    float Speed() const {
        const Vector3 v = body->Velocity();
        return std::hypot(v.x, v.z);
    }

    // The route, with a look at each of its moments.
    void Route(const std::function<void(const std::string&)>& moment) {
        Seconds(0.5f);
        ASSERT_NEAR(At().x, HeroStartX, 0.05f) << "standing at the start";
        ASSERT_NEAR(At().y, 0.0f, 0.05f);
        ASSERT_EQ(State(), "Grounded");

        Keys([](InputScript& s) { s.KeyDown(KeyCode::LeftControl).KeyDown(KeyCode::W); });
        Seconds(1.5f);
        moment("1-walk");
        EXPECT_NEAR(Speed(), 1.6f, 0.2f) << "a walk";
        EXPECT_NEAR(driver->GetForwardAmount(), 0.4f, 0.02f);
        EXPECT_EQ(State(), "Grounded");

        Keys([](InputScript& s) { s.KeyUp(KeyCode::LeftControl).KeyDown(KeyCode::LeftShift); });
        Seconds(0.8f);
        moment("2-sprint");
        EXPECT_GT(Speed(), 7.0f) << "a sprint";
        EXPECT_NEAR(driver->GetForwardAmount(), 1.0f, 0.02f);

        // Up the kerb with a jump from the run.
        ASSERT_TRUE(Until(5.0f, [&] { return At().x > KerbX - 4.0f; }));
        Keys([](InputScript& s) { s.KeyUp(KeyCode::LeftShift); });
        Jump();
        ASSERT_TRUE(Until(1.0f, [&] { return !driver->AnimOnGround; })) << "took off";
        EXPECT_EQ(jumps, 1);
        EXPECT_EQ(driver->CurAnimState(), AnimState::Jump);
        ASSERT_TRUE(Until(2.0f, [&] { return At().y > 5.0f; }));
        moment("3-kerb-jump");
        EXPECT_EQ(State(), "Airborne");
        ASSERT_TRUE(Until(4.0f, [&] { return driver->AnimOnGround; })) << "came down";
        EXPECT_GT(At().x, KerbX + 1.0f) << "beyond the kerb";
        EXPECT_NEAR(At().y, KerbHeight, 0.12f) << "on the pavement";

        // Over the low obstacle: a jump before it becomes a climb.
        ASSERT_TRUE(Until(6.0f, [&] { return At().x > LowObstacleX - 2.7f; }));
        Jump();
        ASSERT_TRUE(Until(1.0f, [&] { return driver->CurAnimState() == AnimState::Obstacle; }));
        ASSERT_TRUE(Until(1.0f, [&] { return State() == "ClimbLow"; }));
        ASSERT_TRUE(Until(1.0f, [&] { return At().y > KerbHeight + 0.25f; }));
        moment("4-climb-low");
        ASSERT_TRUE(Until(2.0f, [&] { return driver->CurAnimState() != AnimState::Obstacle; }))
            << "the climb ends on its clip's event";
        EXPECT_NEAR(At().y, KerbHeight + LowObstacleHeight + 0.1f, 0.1f) << "on the top";
        EXPECT_GT(At().x, LowObstacleX);
        EXPECT_EQ(jumps, 1) << "no take-off";

        ASSERT_TRUE(Until(6.0f, [&] { return At().x > MediumObstacleX - 2.5f; }));
        Jump();
        ASSERT_TRUE(Until(1.0f, [&] { return driver->CurAnimState() == AnimState::Obstacle; }));
        ASSERT_TRUE(Until(1.0f, [&] { return State() == "ClimbMedium"; }));
        ASSERT_TRUE(Until(2.0f, [&] { return At().y > KerbHeight + 0.7f; }));
        moment("5-climb-medium");
        ASSERT_TRUE(Until(3.0f, [&] { return driver->CurAnimState() != AnimState::Obstacle; }));
        EXPECT_NEAR(At().y, KerbHeight + MediumObstacleHeight + 0.1f, 0.1f) << "on the top";
        EXPECT_EQ(jumps, 1);

        // At the building a jump takes it onto the wall, and the push forward up it.
        ASSERT_TRUE(Until(6.0f, [&] { return At().x > ClimbWallX - 1.5f; }));
        Jump();
        ASSERT_TRUE(Until(2.0f, [&] { return driver->CurAnimState() == AnimState::WallClimb; }));
        EXPECT_EQ(jumps, 2);
        ASSERT_TRUE(Until(3.0f, [&] { return At().y > 3.5f; }));
        moment("6-wall-climb");
        EXPECT_EQ(State(), "WallClimbing");
        EXPECT_NEAR(body->Velocity().y, 2.0f, 0.3f) << "climbing by the clip's motion";
        EXPECT_NEAR(At().x, ClimbWallX - 0.3f, 0.05f) << "pressed to the wall";
        ASSERT_TRUE(Until(4.0f, [&] { return driver->AnimOnGround && At().y > ClimbWallHeight; }))
            << "over the top";
        Keys([](InputScript& s) { s.KeyUp(KeyCode::W); });
        Seconds(1.0f);
        moment("7-on-the-roof");
        EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
        EXPECT_NEAR(At().y, KerbHeight + ClimbWallHeight, 0.05f);
        EXPECT_GT(At().x, ClimbWallX + 0.3f);
        EXPECT_LT(Speed(), 0.1f) << "standing";
    }

    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    int jumps = 0;
};

TEST_F(MovementSceneTest, TheHeroWalksSprintsJumpsUpTheKerbAndClimbsTheObstaclesAndTheWall) {
    Play(true);
    Route([](const std::string&) {});
}

TEST_F(MovementSceneTest, TheRunIsDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Play(false);
    SceneObject* rig = Find("GameCamera/Camera");
    ASSERT_NE(rig, nullptr);
    // The rig, which follows the hero from behind, stands aside for the camera beside him.
    rig->GetComponent<CameraManager>()->SetEnabled(false);
    rig->AddComponent<SideCamera>()->Hero = &driver->GetTransform();
    const Camera& camera = *rig->GetComponent<Camera>();

    const char* keep = std::getenv("OVERCITY_SCREENSHOT_DIR");
    const fs::path dir = keep && *keep ? fs::path(keep)
                                       : fs::temp_directory_path() /
                                             ("overcity-movement-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The blue of the hero's suit in a square of the picture around its chest.
    auto suit = [&](const std::string& name) {
        const std::string path = (dir / (name + ".png")).string();
        fs::remove(path);
        const Vector3 chest = At() + Vector3(0.0f, 1.2f, 0.0f);
        ScreenCapture::CaptureScreenshot(path);
        Frames(1);
        int width = 0, height = 0, n = 0;
        stbi_uc* image = stbi_load(path.c_str(), &width, &height, &n, 4);
        EXPECT_NE(image, nullptr) << "no picture at " << path;
        if (!image) return;
        const Vector3 s = camera.WorldToScreenPoint(chest);
        int found = 0;
        for (int y = static_cast<int>(s.y) - 60; y <= static_cast<int>(s.y) + 60; ++y)
            for (int x = static_cast<int>(s.x) - 60; x <= static_cast<int>(s.x) + 60; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const stbi_uc* p = image + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                found += p[2] > 110 && p[2] > p[0] + 60 && p[2] > p[1] + 30;
            }
        stbi_image_free(image);
        EXPECT_GT(found, 100) << "the hero is in the picture " << name;
    };
    Route(suit);
    if (!keep || !*keep) fs::remove_all(dir);
}

}  // namespace
