/*
 * Checks a component that plays clips directly, without a controller: it starts its default clip
 * when its object is activated, plays others by name, holds the pose after a stop and reports a
 * clip it lacks. The setup builds a door with a leaf below it and leaves the door inactive, so a
 * test can change settings first and then start playback by activating it. Frames moves time on,
 * and the results are read back from the transforms and the event log.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "tests/engine/animation/AnimFixture.h"

using namespace Engine;

namespace {

class AnimationTest : public Testing::AnimTest {
protected:
    SceneObject* door = nullptr;
    // Hides the base fixture's animation system of the same name; in these tests the name means
    // the component.
    Animation* animation = nullptr;

    void SetUp() override {
        door = SceneObject::Create("door");
        SceneObject* leaf = SceneObject::Create("leaf");
        leaf->GetTransform().SetParent(&door->GetTransform(), false);
        // Switched off before the component is added, otherwise playback could begin before a test
        // has cleared PlayAutomatically.
        door->SetActive(false);
        animation = door->AddComponent<Animation>();
        auto open = Clip("Open", 0.5f, false);
        open->AddPathTrack("leaf", AnimatedProperty::LocalRotation,
                           {{{0.0f, {0, 0, 0}}, {0.5f, {0, 90, 0}}}});
        // Sits exactly on the clip's end, so it also covers an event that coincides with the stop.
        open->AddEvent(0.5f, "Opened");
        auto sway = Clip("Sway", 1.0f, true);
        sway->AddPathTrack("", AnimatedProperty::LocalPosition,
                           {{{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}});
        animation->SetClip(open);
        animation->AddClip(sway);
        door->AddComponent<Testing::EventLog>();
    }
    float LeafYaw() const {
        return Quat::EulerAngles(door->GetTransform().Find("leaf")->LocalRotation()).y;
    }
};

TEST_F(AnimationTest, PlaysItsClipOnEnableAndStopsAtTheEnd) {
    door->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // 15 frames of 1/60 s are 0.25 s, half of the clip, so the leaf has made half of its 90
    // degrees.
    Frames(15);
    EXPECT_NEAR(LeafYaw(), 45.0f, 1.0f);
    Frames(30);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(LeafYaw(), 90.0f, 0.1f);
    EXPECT_EQ(door->GetComponent<Testing::EventLog>()->Count("Opened"), 1);
}

TEST_F(AnimationTest, PlayByNameStopAndUnknownClips) {
    animation->PlayAutomatically = false;
    door->SetActive(true);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(animation->Play("Sway"));
    Frames(15);
    EXPECT_NEAR(door->GetTransform().LocalPosition().x, 0.5f, 0.02f);
    // The other clip's channels are left alone.
    EXPECT_NEAR(LeafYaw(), 0.0f, 1e-3f);
    // 75 frames in all are 1.25 s, past the 1 s length, so still playing proves the loop.
    Frames(60);
    EXPECT_TRUE(animation->IsPlaying("Sway"));
    animation->Stop();
    // Taken after Stop and compared exactly below: a stopped clip must not write the position
    // again.
    float held = door->GetTransform().LocalPosition().x;
    Frames(10);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(door->GetTransform().LocalPosition().x, held);
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_TRUE(log.Contains("could not be played"));
    EXPECT_NE(animation->GetClip("Sway"), nullptr);
}

}  // namespace
