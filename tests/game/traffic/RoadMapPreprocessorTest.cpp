/*
 * Places Node components in a test world, links them and bakes them into RoadPoints, then checks
 * the points and the text that results. Baking takes two steps: CureNodes repairs the links in
 * place, and PrebuildRoadPoints turns the nodes into points, splitting long links, and returns the
 * text. The points stay with the baker, where the tests look at them by index. The last tests
 * cover two other ways in which a node gets its links, the manager's ProblemFixer and the link
 * tool.
 */
#include "game/traffic/roads/RoadMapPreprocessor.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/roads/RoadGraphText.h"
#include "game/traffic/roads/TrafficNodeClick.h"
#include "support/WorldFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Game::Traffic::Node;
using Game::Traffic::NodeLink;
using Game::Traffic::RoadGraphText;
using Game::Traffic::RoadMapPreprocessor;
using Game::Traffic::RoadPoint;

class RoadMapPreprocessorTest : public Testing::WorldTest {
protected:
    // Nodes are recorded in creation order, which is the order in which the bake receives them.
    Node* MakeNode(const char* name, Vector3 at, int lines = 1) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        Node* n = o->AddComponent<Node>();
        n->LineCount = lines;
        nodes.push_back(n);
        return n;
    }
    // Adds one direction only; the tests lean on curing for the way back.
    static void Link(Node* a, Node* b, float width = 0.0f) {
        a->NodeLinks.push_back(NodeLink{b, width});
    }
    // Curing has to come first: it adds the missing reverse links, so that the bake meets each
    // link from both ends.
    std::string Bake() {
        RoadMapPreprocessor::CureNodes(nodes);
        return baker->PrebuildRoadPoints(&nodes);
    }
    const std::vector<RoadPoint*>& Points() const { return baker->BakedPoints().Points; }

    std::vector<Node*> nodes;
    RoadMapPreprocessor* baker = SceneObject::Create("Baker")->AddComponent<RoadMapPreprocessor>();
};

struct Split {
    float length;
    std::vector<float> inserted;  // distances from the end processed first
};

class LinkSplitTest : public RoadMapPreprocessorTest,
                      public ::testing::WithParamInterface<Split> {};

// The link is given one way and cured into two. Splitting each direction separately would insert
// twice as many points, which the size check catches.
TEST_P(LinkSplitTest, ALongTwoWayLinkIsSplitOnceIntoEqualSegments) {
    Node* a = MakeNode("A", {0, 0, 0});
    Node* b = MakeNode("B", {0, 0, GetParam().length});
    Link(a, b, 1.0f);
    Bake();
    const auto& expected = GetParam().inserted;
    ASSERT_EQ(Points().size(), 2 + expected.size());
    const RoadPoint* pa = Points()[0];
    const RoadPoint* pb = Points()[1];
    // Walk the chain from A: each inserted point links back, then on.
    const RoadPoint* previous = pa;
    const RoadPoint* at = pa->RoadLinks[0].Link;
    for (size_t k = 0; k < expected.size(); ++k) {
        // Inserted points follow the nodes in the list, so with two nodes the first of them has
        // index 2.
        ASSERT_EQ(at, Points()[2 + k]);
        EXPECT_NEAR(at->Point.z, expected[k], 1e-3f);
        ASSERT_EQ(at->RoadLinks.size(), 2u);
        EXPECT_EQ(at->RoadLinks[0].Link, previous);
        previous = at;
        at = at->RoadLinks[1].Link;
    }
    // When nothing is inserted the loop doesn't run, and this checks that A links straight to B.
    EXPECT_EQ(at, pb);
    EXPECT_EQ(pb->RoadLinks[0].Link, previous);
    EXPECT_EQ(pb->RoadLinks.size(), 1u);
}

// The counts equal the whole 50s in the length, for lengths above 50: 120 and 100 give two points,
// 50.5 gives one and 50 itself none. So 100 becomes three segments of 33.3, not two of 50.
INSTANTIATE_TEST_SUITE_P(Lengths, LinkSplitTest,
                         ::testing::Values(Split{120.0f, {40.0f, 80.0f}},
                                           Split{100.0f, {100.0f / 3.0f, 200.0f / 3.0f}},
                                           Split{50.0f, {}}, Split{50.5f, {25.25f}}));

TEST_F(RoadMapPreprocessorTest, InsertedPointsHaveNoLimitTheFirstEndsLanesAndEitherEndsPhantom) {
    Node* a = MakeNode("A", {0, 0, 0}, 3);
    Node* b = MakeNode("B", {80, 0, 0}, 1);
    a->SpeedLimit = 40.0f;
    b->SpeedLimit = 60.0f;
    b->PhantomPoint = true;
    Node* c = MakeNode("C", {0, 0, 10});  // no limit: the largest single
    Link(a, b, 2.0f);
    Link(b, a, 1.0f);
    Link(a, c);
    Bake();
    ASSERT_EQ(Points().size(), 4u);
    EXPECT_EQ(Points()[0]->SpeedLimit, 40.0f);
    EXPECT_EQ(Points()[1]->SpeedLimit, 60.0f);
    EXPECT_EQ(Points()[2]->SpeedLimit, RoadPoint::NoSpeedLimit);
    // The list holds A, B and C before the inserted point. At 80 m the link from A to B gets one
    // such point, while the 10 m link to C stays whole.
    const RoadPoint* inserted = Points()[3];
    EXPECT_EQ(inserted->SpeedLimit, RoadPoint::NoSpeedLimit);
    // Three lanes come from A, the first end; B has one. The phantom flag comes from B, since A's
    // is false.
    EXPECT_EQ(inserted->LineCount, 3);
    EXPECT_TRUE(inserted->PhantomPoint);
    EXPECT_FALSE(Points()[0]->PhantomPoint);
    // The chain's links carry the mean of the two directions' widths.
    EXPECT_EQ(inserted->RoadLinks[0].SpacerLineWidth, 1.5f);
    // A to B is 2 wide and B to A is 1 wide, so both halves get (2 + 1) / 2 = 1.5.
    EXPECT_EQ(Points()[0]->RoadLinks[0].SpacerLineWidth, 1.5f);
}

TEST_F(RoadMapPreprocessorTest, CuringAddsReverseLinksAndDropsLinksToNothingOrItself) {
    Node* a = MakeNode("A", {0, 0, 0});
    Node* b = MakeNode("B", {10, 0, 0});
    Node* gone = MakeNode("Gone", {20, 0, 0});
    Link(a, b, 0.75f);
    Link(a, a);
    Link(a, gone);
    // Destroyed while A still links to it, which leaves a link to nothing for the curing to drop.
    Engine::DestroyImmediate(&gone->GetSceneObject());
    // Takes the destroyed node's pointer out of the list before it is used; this works because
    // that node was made last.
    nodes.pop_back();
    RoadMapPreprocessor::CureNodes(nodes);
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.Get(), b);
    ASSERT_EQ(b->NodeLinks.size(), 1u);
    EXPECT_EQ(b->NodeLinks[0].Link.Get(), a);
    EXPECT_EQ(b->NodeLinks[0].SpacerLineWidth, 0.75f);
}

TEST_F(RoadMapPreprocessorTest, NodesAreBakedDepthFirstWithoutRecursionAndUnlinkedOnesLeftOut) {
    // A long chain, listed from its far end: the first pass walks all of it from the first node.
    for (int i = 0; i < 5000; ++i) MakeNode("N", {0, 0, 10.0f * static_cast<float>(i)});
    for (int i = 0; i + 1 < 5000; ++i)
        Link(nodes[static_cast<size_t>(i)], nodes[static_cast<size_t>(i) + 1]);
    MakeNode("Lonely", {5, 5, 5});
    const std::string text = Bake();
    // Of 5001 nodes only the unlinked one is missing. Links of 10 m are too short to be split, so
    // no points are added either.
    ASSERT_EQ(Points().size(), 5000u);
    EXPECT_EQ(Points()[1]->Point.z, 10.0f);
    // The nodes were linked forwards only, so the last point's first link is the reverse one that
    // curing added.
    EXPECT_EQ(Points()[4999]->RoadLinks[0].Link, Points()[4998]);
    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "chain.json");
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(RoadGraphText::Write(read.Graph.Points), text);
}

TEST_F(RoadMapPreprocessorTest, NoNodeArrayGivesTheEmptyTextAndAnEmptyOneAnEmptyDocument) {
    EXPECT_EQ(baker->PrebuildRoadPoints(nullptr), "");
    std::vector<Node*> none;
    EXPECT_EQ(baker->PrebuildRoadPoints(&none),
              R"({"$content":[],"$type":"Game.Traffic.RoadPoint[]"})");
}

TEST_F(RoadMapPreprocessorTest, TheProblemFixerTurnsOlderLinksIntoLinksOfNoWidth) {
    auto* traffic = SceneObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    Node* a = MakeNode("A", {0, 0, 0});
    Node* b = MakeNode("B", {10, 0, 0});
    a->GetTransform().SetParent(&traffic->GetTransform());
    b->GetTransform().SetParent(&traffic->GetTransform());
    a->Links = {b};
    traffic->ProblemFixer();
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.Get(), b);
    EXPECT_EQ(a->NodeLinks[0].SpacerLineWidth, 0.0f);
    // ProblemFixer converts one way only; the reverse link is left to CureNodes, which isn't
    // called here.
    EXPECT_TRUE(b->NodeLinks.empty());
}

TEST_F(RoadMapPreprocessorTest, TheLinkToolLinksPickedNodesAndDeletesTheLastLink) {
    Node* a = MakeNode("A", {0, 0, 0});
    Node* b = MakeNode("B", {10, 0, 0});
    auto* tool = SceneObject::Create("Tool")->AddComponent<Game::Traffic::TrafficNodeClick>();
    tool->sourceNode = a;
    tool->linkedNode = b;
    tool->sourceNodeIsSet = tool->linkedNodeIsSet = true;
    tool->newLink.SpacerLineWidth = 1.5f;
    tool->CreateLink();
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.Get(), b);
    EXPECT_EQ(a->NodeLinks[0].SpacerLineWidth, 1.5f);
    EXPECT_TRUE(log.Contains("New link added in: A to: B"));
    EXPECT_FALSE(tool->sourceNode || tool->linkedNode || tool->sourceNodeIsSet);
    EXPECT_EQ(tool->newLink.SpacerLineWidth, 0.0f);
    // CreateLink cleared the picked nodes, so the source has to be set again before deleting.
    tool->sourceNode = a;
    tool->DeleteLink();
    EXPECT_TRUE(a->NodeLinks.empty());
    EXPECT_TRUE(log.Contains("Last link in: Awas been deleted."));
    // The source stays picked after a deletion, so this second call finds A without links and only
    // logs that.
    tool->DeleteLink();
    EXPECT_TRUE(log.Contains("A don't have links."));
}

}  // namespace
