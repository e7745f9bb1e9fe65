// The engine showcases as a player meets them: they tell their controls, and the physics
// showcase's camera keeps the box being driven in view.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/content/FlowFixture.h"

namespace {

class ShowcaseTest : public Testing::FlowTest {};

TEST_F(ShowcaseTest, BothShowcasesTellTheirControlsOnScreen) {
    for (const char* scene : {"EngineShowcase", "PhysicsShowcase"}) {
        SCOPED_TRACE(scene);
        Start(scene);
        Engine::SceneObject* help = Find("Canvas/Help");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->ActiveInHierarchy());
        const std::string text = help->GetComponent<Engine::Text>()->GetText();
        EXPECT_NE(text.find("Escape quits"), std::string::npos) << text;
    }
    EXPECT_NE(Find("Canvas/Help")->GetComponent<Engine::Text>()->GetText().find("Arrow keys"),
              std::string::npos);
}

TEST_F(ShowcaseTest, TheCameraKeepsTheDrivenBoxInView) {
    Start("PhysicsShowcase");
    Engine::SceneObject* box = Find("WheeledBox/Chassis");
    ASSERT_NE(box, nullptr);
    const Engine::Vector3 start = box->GetTransform().Position();
    // Full throttle and a turn to the right, for long enough to leave the first view.
    Engine::InputScript drive;
    drive.KeyDown(Engine::KeyCode::UpArrow).AtTime(2.0f).KeyDown(Engine::KeyCode::RightArrow);
    drive.AtTime(6.0f).KeyUp(Engine::KeyCode::UpArrow).KeyUp(Engine::KeyCode::RightArrow);
    Engine::InputSystem::Current()->Play(drive);
    for (int second = 0; second < 8; ++second) {
        Seconds(1.0f);
        const Engine::Vector3 v =
            Engine::Camera::Main()->WorldToViewportPoint(box->GetTransform().Position());
        SCOPED_TRACE(second);
        EXPECT_GT(v.z, 0.0f) << "in front of the camera";
        EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f)
            << "on the screen at " << v.x << ", " << v.y;
    }
    const Engine::Vector3 end = box->GetTransform().Position();
    EXPECT_GT(Engine::Vec3::Distance(start, end), 15.0f) << "it was driven a long way";
}

}  // namespace
