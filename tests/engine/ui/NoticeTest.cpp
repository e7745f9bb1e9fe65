// What the user interface tells the player by itself: a link that could not be opened.
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

class NoticeTest : public Testing::UITest {
protected:
    void TearDown() override { Device::SetUrlOpener({}); }
};

TEST_F(NoticeTest, ALinkThatCannotBeOpenedIsToldOnScreenForAWhile) {
    Device::SetUrlOpener([](const std::string&) { return false; });
    Frames(1);
    EXPECT_EQ(ui.Notice(), "");
    EXPECT_FALSE(Device::OpenURL("https://example.com/privacy"));
    Frames(1);
    EXPECT_NE(ui.Notice().find("https://example.com/privacy"), std::string::npos) << ui.Notice();
    EXPECT_NE(ui.Notice().find("no web browser"), std::string::npos) << ui.Notice();
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't open the link https://example.com/privacy"), 1);
    Frames(4 * 60);
    EXPECT_FALSE(ui.Notice().empty()) << "long enough to read";
    Frames(2 * 60);
    EXPECT_EQ(ui.Notice(), "");

    // A link that opens tells nothing.
    Device::SetUrlOpener([](const std::string&) { return true; });
    EXPECT_TRUE(Device::OpenURL("https://example.com/privacy"));
    Frames(1);
    EXPECT_EQ(ui.Notice(), "");
}

}  // namespace
