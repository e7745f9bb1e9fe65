// Quality levels by index: names, clamping, change events and what each level stands for.
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"

using namespace Engine;

namespace {

// Checks the quality levels, which are picked by index and kept as static state. Because tests
// select and even redefine levels, the fixture resets everything after each one. Without that, a
// changed level would carry over into the next test.
class QualitySettingsTest : public ::testing::Test {
protected:
    void TearDown() override { QualitySettings::Reset(); }
};

TEST_F(QualitySettingsTest, TenNamedLevelsAndIndicesOutsideAreClamped) {
    EXPECT_EQ(QualitySettings::Names().size(), 10u);
    struct Case {
        int asked, got;
    };
    // Indices outside 0 to 9 go to the nearest end: -3 gives 0 and 42 gives 9.
    for (Case c : {Case{7, 7}, Case{-3, 0}, Case{42, 9}, Case{6, 6}}) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << c.asked;
        EXPECT_EQ(QualitySettings::Current().Name, QualitySettings::Names()[c.got]);
    }
}

TEST_F(QualitySettingsTest, TheGamesLowLevelIsCheaperThanItsUltraLevel) {
    const QualityLevel& low = QualitySettings::GetLevel(6);
    const QualityLevel& ultra = QualitySettings::GetLevel(9);
    EXPECT_LT(low.RenderScale, ultra.RenderScale);
    EXPECT_LT(low.ParticleBudget, ultra.ParticleBudget);
    EXPECT_LT(low.DetailDistance, ultra.DetailDistance);
    EXPECT_LT(low.PixelLightCount, ultra.PixelLightCount);
    EXPECT_FALSE(low.FogAllowed);
    EXPECT_TRUE(ultra.FogAllowed);
}

TEST_F(QualitySettingsTest, ChangesAreAnnouncedAndLevelsCanBeRedefinedWithinLimits) {
    int announced = -1;
    Callback<int> cb([&](int level) { announced = level; });
    QualitySettings::Changed().Add(cb);
    QualitySettings::SetQualityLevel(8, false);
    EXPECT_EQ(announced, 8);
    // The callback writes to a local variable, so it must be removed before the test ends.
    QualitySettings::Changed().Remove(cb);

    QualityLevel custom = QualitySettings::GetLevel(8);
    custom.RenderScale = 10.0f;
    custom.PixelLightCount = 9;
    custom.ParticleBudget = -5;
    QualitySettings::SetLevel(8, custom);
    // Level 8 is still selected, so its new values show at once, limited on storing: 10 becomes 2,
    // 9 becomes 4 and -5 becomes 0.
    EXPECT_FLOAT_EQ(QualitySettings::Current().RenderScale, 2.0f);
    EXPECT_EQ(QualitySettings::Current().PixelLightCount, 4);
    EXPECT_EQ(QualitySettings::Current().ParticleBudget, 0);
}

}  // namespace
