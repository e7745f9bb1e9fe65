// The danger warning: one text while a danger lasts, kept from its first message, and a panel
// whose alpha pulses between its limits.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controls/log/DangerIndicator.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class DangerIndicatorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        panel = SceneObject::Create("DangerPanel");
        image = panel->AddComponent<Image>();
        text = SceneObject::Create("DangerText")->AddComponent<Text>();
        text->GetTransform().SetParent(&panel->GetTransform(), false);
        SceneObject* o = SceneObject::Create("DangerIndicator");
        o->SetActive(false);
        indicator = o->AddComponent<DangerIndicator>();
        indicator->Panel = panel;
        indicator->Text = text;
        o->SetActive(true);
    }
    SceneObject* panel = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    DangerIndicator* indicator = nullptr;
};

TEST_F(DangerIndicatorTest, StartsHiddenAndIsFoundAsTheInstance) {
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(indicator->IsActive);
    EXPECT_EQ(DangerIndicator::Instance(), indicator);
}

// The first danger's text stays while the panel is up; a new one shows only after it came down.
TEST_F(DangerIndicatorTest, KeepsItsFirstTextUntilTakenDown) {
    indicator->Activate("You are too hight. Сome down!");
    EXPECT_TRUE(panel->ActiveSelf());
    indicator->Activate("You are drowning.");
    EXPECT_EQ(text->GetText(), "You are too hight. Сome down!");
    indicator->Deactivate();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(indicator->IsActive);
    indicator->Deactivate();
    EXPECT_FALSE(panel->ActiveSelf());
    indicator->Activate("You are drowning.");
    EXPECT_EQ(text->GetText(), "You are drowning.");
    EXPECT_TRUE(panel->ActiveSelf());
}

// Up, the panel fades from its top alpha to its bottom one over the duration, and back.
TEST_F(DangerIndicatorTest, ThePanelPulsesBetweenItsAlphas) {
    indicator->Duration = 0.5f;
    indicator->MinAlpha = 0.2f;
    indicator->Activate("You are drowning.");
    Frames(1);
    world.RunSeconds(0.25f);
    EXPECT_NEAR(image->Tint().a, 0.6f, 0.05f);
    world.RunSeconds(0.26f);
    EXPECT_NEAR(image->Tint().a, 0.2f, 0.04f);
    world.RunSeconds(0.5f);
    EXPECT_NEAR(image->Tint().a, 1.0f, 0.04f);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lowest = std::min(lowest, image->Tint().a);
        highest = std::max(highest, image->Tint().a);
    }
    EXPECT_GE(lowest, 0.2f - 1e-5f);
    EXPECT_LE(highest, 1.0f + 1e-5f);
    EXPECT_LT(lowest, 0.25f);
}

TEST(DangerIndicatorSetUp, APanelWithoutAnImageIsReported) {
    World world;
    LogCapture log;
    SceneObject* o = SceneObject::Create("DangerIndicator");
    o->SetActive(false);
    auto* indicator = o->AddComponent<DangerIndicator>();
    indicator->Panel = SceneObject::Create("Bare");
    o->SetActive(true);
    EXPECT_TRUE(
        log.Contains("Set panel for danger indicator and check that panel have component 'Image'"));
    indicator->Activate("You are drowning.");
    world.RunFrames(5);
    EXPECT_TRUE(indicator->IsActive);
}

}  // namespace
