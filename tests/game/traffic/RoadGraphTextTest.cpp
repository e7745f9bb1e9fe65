/*
 * Builds road graphs in memory, writes them with RoadGraphText::Write and reads the text back,
 * checking both exact characters and the pointers between points. Small helpers put points into a
 * RoadGraph, which owns them, and link them both ways, so the graphs contain cycles. A point is
 * therefore spelled out where it is first met and given as a reference by id elsewhere. The other
 * tests hand Read literal text: unusual but accepted forms, then faulty ones, which must give an
 * empty graph and an error.
 */
#include "game/traffic/roads/RoadGraphText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game::Traffic::RoadGraph;
using Game::Traffic::RoadGraphText;
using Game::Traffic::RoadLink;
using Game::Traffic::RoadPoint;

// Make only creates a point owned by the graph; pushing it to Points is what lists it. The order
// of Add calls is thus the order of the indices used in the checks.
RoadPoint* Add(RoadGraph& g, Engine::Vector3 at, int lines = 1) {
    RoadPoint* p = g.Make();
    p->Point = at;
    p->LineCount = lines;
    g.Points.push_back(p);
    return p;
}

void TwoWay(RoadPoint* a, RoadPoint* b, float width = 0.0f) {
    a->RoadLinks.push_back({b, width});
    b->RoadLinks.push_back({a, width});
}

// A chain of n points 10 m apart, linked both ways: the text nests one level per point.
void Chain(RoadGraph& g, int n) {
    RoadPoint* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        RoadPoint* p = Add(g, {0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        // The first point has no predecessor. From the second on, link 0 leads back and link 1
        // leads on, and the last point has link 0 alone.
        if (previous) TwoWay(previous, p);
        previous = p;
    }
}

// Counts brackets without parsing, so the "[]" in the written type name counts too, but it closes
// at once near the top. The brackets must balance, since a stray closer would wrap the unsigned
// depth.
size_t MaxDepth(const std::string& text) {
    size_t depth = 0, deepest = 0;
    for (char c : text) {
        if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        if (c == '}' || c == ']') --depth;
    }
    return deepest;
}

TEST(RoadGraphTextTest, TwoLinkedPointsGiveTheFormatOfTheBakedText) {
    RoadGraph g;
    RoadPoint* a = Add(g, {1.5f, 0.0f, -2.0f}, 2);
    RoadPoint* b = Add(g, {0.0f, 0.25f, 40.0f}, 1);
    a->SpeedLimit = 60.0f;
    b->PhantomPoint = true;
    TwoWay(a, b, 0.5f);
    // b is written inside a's link; its link back and the array's entries are references, and
    // each referred point carries its id as its last member.
    const std::string expected =
        R"({"$content":[{"Point":{"x":1.5,"y":0.0,"z":-2.0},"RoadLinks":[{"Link":)"
        R"({"Point":{"x":0.0,"y":0.25,"z":40.0},"RoadLinks":[{"Link":{"$ref":"0"},)"
        R"("SpacerLineWidth":0.5}],"LineCount":1,"SpeedLimit":3.40282346638529E+38,)"
        R"("DijkstraDistQwest":0.0,"DijkstraDistUser":0.0,"NextPointToQwest":null,)"
        R"("NextPointToUserpoint":null,"PhantomPoint":true,"$id":"1"},"SpacerLineWidth":0.5}],)"
        R"("LineCount":2,"SpeedLimit":60.0,"DijkstraDistQwest":0.0,"DijkstraDistUser":0.0,)"
        R"("NextPointToQwest":null,"NextPointToUserpoint":null,"PhantomPoint":false,"$id":"0"},)"
        R"({"$ref":"1"}],"$type":"Game.Traffic.RoadPoint[]"})";
    // Comparing the whole text pins member order, number format and ids together: a is met first
    // and gets 0, b gets 1. Inside b the reference to 0 comes before the text has stated that id,
    // so a reader can't resolve references as it meets them.
    EXPECT_EQ(RoadGraphText::Write(g.Points), expected);
}

TEST(RoadGraphTextTest, ReadingAndWritingAgainGivesTheSameTextAndTheSameSharedPoints) {
    RoadGraph g;
    // A junction of three arms, one of them a loop back to the junction.
    RoadPoint* centre = Add(g, {0, 0, 0}, 2);
    RoadPoint* north = Add(g, {0, 0, 30});
    RoadPoint* east = Add(g, {30, 0, 0});
    RoadPoint* corner = Add(g, {30, 0, 30});
    TwoWay(centre, north, 1.0f);
    TwoWay(centre, east);
    TwoWay(east, corner);
    // Closes a ring of four. Written from centre, the nesting runs through north and corner to
    // east, so east is spelled out deep in the text and its own array entry, the third, is just a
    // reference.
    TwoWay(corner, north);
    centre->NextPointToQwest = east;
    centre->DijkstraDistQwest = 30.0f;
    const std::string text = RoadGraphText::Write(g.Points);

    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "roads.json");
    ASSERT_TRUE(read.Ok()) << read.Error;
    ASSERT_EQ(read.Graph.Points.size(), 4u);
    // A second object made for a reference would leave four listed points but raise this count.
    EXPECT_EQ(read.Graph.OwnedCount(), 4u);
    EXPECT_EQ(RoadGraphText::Write(read.Graph.Points), text);
    const auto& p = read.Graph.Points;
    // These compare addresses, not positions: centre's first link and corner's second must both
    // lead to the very object listed at index 1.
    EXPECT_EQ(p[0]->RoadLinks[0].Link, p[1]);
    EXPECT_EQ(p[1]->RoadLinks[1].Link, p[3]);
    EXPECT_EQ(p[3]->RoadLinks[1].Link, p[1]);
    EXPECT_EQ(p[0]->NextPointToQwest, p[2]);
    EXPECT_EQ(p[0]->RoadLinks[0].SpacerLineWidth, 1.0f);
    EXPECT_EQ(p[0]->LineCount, 2);
    EXPECT_EQ(p[1]->SpeedLimit, RoadPoint::NoSpeedLimit);
}

TEST(RoadGraphTextTest, ATenThousandPointChainIsWrittenAndReadWithoutRecursion) {
    RoadGraph g;
    Chain(g, 10000);
    const std::string text = RoadGraphText::Write(g.Points);
    // Each point opens three levels: its object, its RoadLinks array and the link object. With the
    // two outer levels and the innermost reference that makes 2 + 3 * 10000 + 1 = 30003.
    EXPECT_GT(MaxDepth(text), 30000u);

    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "chain.json");
    ASSERT_TRUE(read.Ok()) << read.Error;
    ASSERT_EQ(read.Graph.Points.size(), 10000u);
    EXPECT_EQ(read.Graph.Points[9999]->Point.z, 99990.0f);
    EXPECT_EQ(read.Graph.Points[9999]->RoadLinks[0].Link, read.Graph.Points[9998]);
    EXPECT_EQ(RoadGraphText::Write(read.Graph.Points), text);
}

TEST(RoadGraphTextTest, OtherFormsOfTheSamePointsAreRead) {
    // A bare array, the id first as the profile writes it, spaces, members out of order and
    // integers for floats.
    const char* text = R"( [ {"$id":"7", "Point":{"z":3,"x":1,"y":2}, "LineCount":3,
        "RoadLinks":[{"SpacerLineWidth":0,"Link":{"Point":{"x":0,"y":0,"z":0},
        "RoadLinks":[{"Link":{"$ref":"7"}}]}}]} ] )";
    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "bare.json");
    ASSERT_TRUE(read.Ok()) << read.Error;
    ASSERT_EQ(read.Graph.Points.size(), 1u);
    const RoadPoint* p = read.Graph.Points[0];
    EXPECT_EQ(p->Point, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(p->LineCount, 3);
    ASSERT_EQ(p->RoadLinks.size(), 1u);
    // The nested point refers back to id 7, so out and back must end at the same object. It has no
    // id or LineCount itself, and its link omits the width.
    EXPECT_EQ(p->RoadLinks[0].Link->RoadLinks[0].Link, p);
    // The point reached only through the link belongs to the graph without being listed.
    EXPECT_EQ(read.Graph.OwnedCount(), 2u);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores; why is a fragment of the expected message.
struct BadText {
    const char* name;
    std::string text;
    const char* why;
};

class RoadGraphBadTextTest : public ::testing::TestWithParam<BadText> {};

// A complete point that is accepted as it stands. A case needing one more member cuts off the
// closing brace and appends the member with a new one.
const std::string Point0 = R"({"Point":{"x":0,"y":0,"z":0},"RoadLinks":[]})";

// Reading is all or nothing: points parsed before the fault, as in TrailingComma, must be neither
// listed nor owned afterwards.
TEST_P(RoadGraphBadTextTest, IsRefusedAsAnEmptyGraphNamingTheFileAndTheFault) {
    RoadGraphText::ReadResult read = RoadGraphText::Read(GetParam().text, "roads_vehicle.json");
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.Graph.Empty());
    EXPECT_EQ(read.Graph.OwnedCount(), 0u);
    // With a start of 0, rfind can match only at the very beginning, so this tests for a prefix.
    EXPECT_EQ(read.Error.rfind("roads_vehicle.json: ", 0), 0u) << read.Error;
    EXPECT_NE(read.Error.find(GetParam().why), std::string::npos) << read.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadGraphBadTextTest,
    ::testing::Values(
        BadText{"Empty", "", "does not hold road points"},
        BadText{"ANumber", "12", "does not hold road points"},
        BadText{"AnObjectWithoutContent", R"({"a":1})", "unknown member \"a\""},
        BadText{"AnotherType", R"({"$content":[],"$type":"System.Int32[]"})", "\"$type\" is"},
        BadText{
            "NullLink",
            R"([{"Point":{"x":1,"y":2,"z":3},"RoadLinks":[{"Link":null,"SpacerLineWidth":0}]}])",
            "point 0 (at 1, 2, 3) link 0 has a null \"Link\""},
        BadText{"LinkWithoutTarget",
                R"([{"Point":{"x":0,"y":0,"z":0},"RoadLinks":[{"SpacerLineWidth":1}]}])",
                "link 0 has no \"Link\""},
        BadText{"UnknownId",
                R"([{"Point":{"x":0,"y":0,"z":0},"RoadLinks":[{"Link":{"$ref":"4"}}]}])",
                "refers to the id \"4\""},
        BadText{"IdTwice",
                "[" + Point0.substr(0, Point0.size() - 1) + R"(,"$id":"1"},)" +
                    Point0.substr(0, Point0.size() - 1) + R"(,"$id":"1"}])",
                "which another point has"},
        BadText{"NullEntry", "[null]", "entry 0 of \"$content\" is null"},
        BadText{"NoPosition", R"([{"RoadLinks":[]}])", "has no \"Point\""},
        BadText{"TooManyLanes", R"([{"Point":{"x":0,"y":0,"z":0},"LineCount":17}])",
                "\"LineCount\" is out of range (0 to 16)"},
        BadText{"NegativeLanes", R"([{"Point":{"x":0,"y":0,"z":0},"LineCount":-1}])",
                "out of range"},
        BadText{"FractionalLanes", R"([{"Point":{"x":0,"y":0,"z":0},"LineCount":1.5}])",
                "is not an integer"},
        BadText{"FarAway", R"([{"Point":{"x":2e6,"y":0,"z":0}}])", "\"Point.x\" is out of range"},
        BadText{"HugeNumber", R"([{"Point":{"x":1e999,"y":0,"z":0}}])", "out of range"},
        BadText{"NegativeSpeed", R"([{"Point":{"x":0,"y":0,"z":0},"SpeedLimit":-5}])",
                "\"SpeedLimit\" is out of range"},
        BadText{"SpeedBeyondSingles", R"([{"Point":{"x":0,"y":0,"z":0},"SpeedLimit":3.5e38}])",
                "\"SpeedLimit\" is out of range"},
        BadText{"UnknownMember", R"([{"Point":{"x":0,"y":0,"z":0},"Colour":1}])",
                "unknown member \"Colour\""},
        BadText{"MemberTwice", R"([{"Point":{"x":0,"y":0,"z":0},"LineCount":1,"LineCount":2}])",
                "gives \"LineCount\" twice"},
        BadText{"NotABoolean", R"([{"Point":{"x":0,"y":0,"z":0},"PhantomPoint":1}])",
                "is not true or false"},
        BadText{"BadId", R"([{"Point":{"x":0,"y":0,"z":0},"$id":"x1"}])",
                "is not a decimal number"},
        BadText{"Unterminated", R"([{"Point":{"x":0,"y":0,"z":0})", "at byte"},
        BadText{"TrailingComma", "[" + Point0 + ",]", "expected a road point"},
        BadText{"TextAfterTheEnd", "[]x", "text after the end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadGraphTextTest, APointWithTooManyLinksIsRefused) {
    std::string text = R"([{"Point":{"x":0,"y":0,"z":0},"$id":"0","RoadLinks":[)";
    // The <= gives 65 links, one more than the 64 in the message. They refer to the enclosing
    // point's own id, so each target exists and only the number is wrong.
    for (size_t i = 0; i <= RoadGraphText::MaxLinksPerPoint; ++i)
        text += std::string(i ? "," : "") + R"({"Link":{"$ref":"0"}})";
    text += "]}]";
    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "links.json");
    EXPECT_NE(read.Error.find("has more than 64 links"), std::string::npos) << read.Error;
}

TEST(RoadGraphTextTest, AMissingFileIsAnEmptyGraphNamingIt) {
    RoadGraphText::ReadResult read = RoadGraphText::ReadFile("/nonexistent/roads.json");
    EXPECT_TRUE(read.Graph.Empty());
    EXPECT_EQ(read.Error, "/nonexistent/roads.json: can't be read");
}

}  // namespace
