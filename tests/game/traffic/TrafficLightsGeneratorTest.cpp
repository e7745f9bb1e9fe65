/*
 * Exercises the two ways light sets are put into a world, from road nodes by their number of links
 * and from named placeholder objects, plus the clean-up of lists that refer to destroyed objects.
 * The fixture registers small templates and one generator, and each placement test assigns the
 * fields its call needs before making it. Results are read from the children of the "Traffic
 * Lights" object, in the order the nodes or placeholders were created.
 */
#include "game/traffic/lights/TrafficLightsGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/util/GameException.h"
#include "game/traffic/lights/TrafficLight.h"
#include "game/traffic/roads/Node.h"
#include "support/WorldFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Game::Traffic::Node;
using Game::Traffic::NodeLink;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficLightsGenerator;

class TrafficLightsGeneratorTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // These two sets build nothing, because the crossing test looks at just the names and
        // positions of the copies.
        Engine::Template::Register("TripleLights", [](SceneObject&) {});
        Engine::Template::Register("FourLights", [](SceneObject&) {});
        // A light set whose anchor child stands 2 m to its side, turned a quarter.
        Engine::Template::Register("CrossingLights", [](SceneObject& root) {
            root.AddComponent<TrafficLight>();
            SceneObject* anchor = SceneObject::Create("Anchor");
            anchor->GetTransform().SetParent(&root.GetTransform(), false);
            anchor->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
            anchor->GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(90.0f), Vector3{0, 1, 0}));
        });
        generator = SceneObject::Create("Generator")->AddComponent<TrafficLightsGenerator>();
    }
    // Makes a node that stands for a crossing of `links` roads. The links point back to the node
    // itself, since their number is what the test varies.
    Node* MakeNode(Engine::Transform& parent, const char* name, Vector3 at, int links) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent, false);
        // Set after parenting and in world space, so `at` is the node's place whatever the
        // parent's transform.
        o->GetTransform().SetPosition(at);
        Node* n = o->AddComponent<Node>();
        for (int i = 0; i < links; ++i) n->NodeLinks.push_back(NodeLink{n, 0.0f});
        return n;
    }
    TrafficLightsGenerator* generator = nullptr;
};

TEST_F(TrafficLightsGeneratorTest, CrossingsOfThreeAndFourRoadsGetTheirLightSets) {
    // The first call comes before the container is assigned. The inner catch checks the message
    // and rethrows, so that EXPECT_THROW still sees the exception and can check its type.
    EXPECT_THROW(
        {
            try {
                generator->GenerateTrafficLightsPacks();
            } catch (const Game::GameException& e) {
                EXPECT_STREQ(e.what(), "Vehicle nodes container not found!");
                throw;
            }
        },
        Game::GameException);
    SceneObject* nodes = SceneObject::Create("VehicleNodes");
    // A node with two links is a plain bend and must get no lights, which is why two sets are
    // expected from three nodes.
    MakeNode(nodes->GetTransform(), "Bend", {0, 0, 0}, 2);
    MakeNode(nodes->GetTransform(), "Tee", {50, 0, 0}, 3);
    MakeNode(nodes->GetTransform(), "Cross", {0, 0, 50}, 4);
    generator->VehicleNodesContainer = nodes;
    generator->TripleTrafficLights = Engine::Template::Get("TripleLights");
    generator->FourthTrafficLights = Engine::Template::Get("FourLights");
    // An old container loses what it held.
    SceneObject* old = SceneObject::Create("Traffic Lights");
    // If the old contents were kept, this child would make the count below three instead of two.
    SceneObject::Create("Stale")->GetTransform().SetParent(&old->GetTransform());
    generator->GenerateTrafficLightsPacks();
    // Reading the children through `old` also shows that the existing container is reused and not
    // replaced by a new one.
    const auto& lights = old->GetTransform().Children();
    ASSERT_EQ(lights.size(), 2u);
    // A copy is named after its node, then an underscore, then the template's name with the clone
    // suffix.
    EXPECT_EQ(lights[0]->GetSceneObject().Name(), "Tee_TripleLights(Clone)");
    EXPECT_EQ(lights[0]->Position(), Vector3(50, 0, 0));
    EXPECT_EQ(lights[1]->GetSceneObject().Name(), "Cross_FourLights(Clone)");
}

// Each copy is placed so that its anchor child, not its root, lands on the placeholder. For the
// one at (10, 0, 0), which is unturned, the root must turn by -90 degrees to cancel the anchor's
// quarter turn. The 2 m offset then points along +z, so the root stands at (10, 0, -2).
TEST_F(TrafficLightsGeneratorTest, WorkpiecesBecomeLightsOfAlternatingPhaseInTheirPlace) {
    generator->WorkpieceName = "Anchor";
    generator->Workpiece = Engine::Template::Get("CrossingLights");
    const Vector3 places[] = {{10, 0, 0}, {20, 0, 5}, {30, 0, -5}};
    std::vector<SceneObject*> found;
    for (const Vector3& at : places) {
        SceneObject* o = SceneObject::Create("Anchor");
        o->GetTransform().SetPosition(at);
        found.push_back(o);
    }
    generator->GenerateTrafficLightsOnWorkpiece();
    SceneObject* container = SceneObject::Find("Traffic Lights");
    ASSERT_NE(container, nullptr);
    const auto& copies = container->GetTransform().Children();
    // The copies contain a child called "Anchor" too, so a count of three also shows that none of
    // them was taken for another placeholder.
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i) {
        // The phase alternates in placement order, beginning with false: false, true, false.
        // Neighbouring lights in that order thus start at opposite ends.
        EXPECT_EQ(copies[i]->GetSceneObject().GetComponent<TrafficLight>()->RedFirst, i % 2 == 1);
        const Engine::Transform* anchor = copies[i]->Find("Anchor");
        ASSERT_NE(anchor, nullptr);
        EXPECT_LT(glm::distance(anchor->Position(), places[i]), 1e-4f);
        // The placeholders were never turned, so the anchor must face +z again.
        EXPECT_LT(glm::length(anchor->Forward() - Vector3(0, 0, 1)), 1e-4f)
            << "the anchor keeps the found turn";
        // The placeholder is switched off, not destroyed, so the pointers in `found` can still be
        // used here.
        EXPECT_FALSE(found[i]->ActiveSelf());
    }
}

TEST_F(TrafficLightsGeneratorTest, DestroyedObjectsLeaveTheLightsLists) {
    SceneObject* o = SceneObject::Create("Light");
    auto* light = o->AddComponent<TrafficLight>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    SceneObject* gone = SceneObject::Create("Gone");
    light->LightAndObjects.push_back({TrafficLight::TrafficLightColor::Red, 10.0f, {lamp, gone}});
    // Immediate destruction matters: the object has to be gone before the clean-up call that
    // follows in the same frame.
    Engine::DestroyImmediate(gone);
    // Called on the class, without a generator: it reaches the light by itself. The entry of the
    // destroyed object is removed and the living lamp stays.
    TrafficLightsGenerator::ClearTrafficLightsLinks();
    ASSERT_EQ(light->LightAndObjects[0].Objects.size(), 1u);
    EXPECT_EQ(light->LightAndObjects[0].Objects[0].Get(), lamp);
}

}  // namespace
