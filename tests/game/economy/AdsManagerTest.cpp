#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/economy/AdsManager.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class AdsManagerTest : public Testing::WorldTest {};

// Without an advertising controller a request changes nothing: no pause, no line, no wait.
TEST_F(AdsManagerTest, AFullscreenRequestWithoutAControllerIsIgnored) {
    Time::SetTimeScale(1.0f);
    AdsManager::ShowFullscreenAd();
    AdsManager::ShowFullscreenAd();
    Frames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
