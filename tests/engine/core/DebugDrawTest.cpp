// The debug drawings of one frame: kept in debug builds, gone when the next frame starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "support/Restore.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

struct BoxDrawer : Component {
    void Update() override { DebugDraw::DrawBox({1, 2, 3}, {2, 4, 6}, Color::Red()); }
};

class DebugDrawTest : public Testing::WorldTest {};

TEST_F(DebugDrawTest, ABoxIsItsTwelveEdgesForOneFrameOfADebugBuild) {
    auto build = Testing::Restoring(Debug::IsDebugBuild, Debug::SetDebugBuild);
    auto* drawer = SceneObject::Create("drawer")->AddComponent<BoxDrawer>();
    Debug::SetDebugBuild(false);
    Frames(1);
    EXPECT_TRUE(DebugDraw::Lines().empty()) << "other builds keep nothing";

    Debug::SetDebugBuild(true);
    Frames(3);
    const auto& lines = DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 12u) << "the last frame's only";
    for (const DebugDraw::Line& l : lines) {
        // Each edge joins two corners of the box that differ along one axis by its size there.
        const Vector3 d = l.to - l.from;
        const int axes = (d.x != 0.0f) + (d.y != 0.0f) + (d.z != 0.0f);
        EXPECT_EQ(axes, 1);
        EXPECT_TRUE(d.x == 2.0f || d.y == 4.0f || d.z == 6.0f);
        for (const Vector3& p : {l.from, l.to}) {
            EXPECT_TRUE(p.x == 0.0f || p.x == 2.0f);
            EXPECT_TRUE(p.y == 0.0f || p.y == 4.0f);
            EXPECT_TRUE(p.z == 0.0f || p.z == 6.0f);
        }
        EXPECT_EQ(l.color, Color::Red());
    }

    drawer->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(DebugDraw::Lines().empty()) << "nothing drawn this frame, nothing kept";
}

}  // namespace
