// Spheres against boxes: the direct pair test finds what Bullet's general convex test finds, in
// either order of the pair, and a ball sunk deep into a box is still pushed out.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/SphereBoxCollision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// The ball comes at a turned box from a direction and sinks a depth into it past where the
// general test first finds them touching; either order of the pair.
struct PairCase {
    const char* name;
    btVector3 from;  // the way to the ball from the box's centre
    float sink;      // [Units: metres]
    bool boxFirst;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// Two objects in a collision world of their own, with Bullet's dispatcher or the direct test.
struct PairWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape box{btVector3(1.5f, 0.5f, 1.0f)};
    btSphereShape sphere{0.4f};
    btCollisionObject boxObject, ballObject;

    PairWorld(const PairCase& c, bool direct) {
        if (direct) RegisterSphereBoxCollision(dispatcher);
        boxObject.setCollisionShape(&box);
        boxObject.setWorldTransform(
            btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.4f), {0, 0, 0}));
        ballObject.setCollisionShape(&sphere);
        // The first one added is the pair's first.
        world.addCollisionObject(c.boxFirst ? &boxObject : &ballObject);
        world.addCollisionObject(c.boxFirst ? &ballObject : &boxObject);
    }
    ~PairWorld() {
        world.removeCollisionObject(&ballObject);
        world.removeCollisionObject(&boxObject);
    }

    // The first contact after a test of the ball at a place: as the pair's first shape
    // sees it, and which one that is.
    struct Found {
        bool touching = false, boxFirst = false;
        float distance = 0.0f;
        btVector3 normal{0, 0, 0}, onFirst{0, 0, 0}, onSecond{0, 0, 0};
    };
    Found Contact(const btVector3& at) {
        ballObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            dispatcher.getManifoldByIndexInternal(i)->clearManifold();
        world.performDiscreteCollisionDetection();
        Found f;
        for (int i = 0; i < dispatcher.getNumManifolds() && !f.touching; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btManifoldPoint& p = m->getContactPoint(0);
            f = {true,
                 m->getBody0() == &boxObject,
                 p.getDistance(),
                 p.m_normalWorldOnB,
                 p.m_positionWorldOnA,
                 p.m_positionWorldOnB};
        }
        return f;
    }
};

class SphereBoxPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(SphereBoxPairTest, TheContactIsTheGeneralTestsOne) {
    const PairCase& c = GetParam();
    PairWorld general(c, false), direct(c, true);
    const btVector3 way = c.from.normalized();
    // In from afar a centimetre at a time: both find no contact until the general test does.
    float out = 5.0f;
    for (; out > 0.0f && !general.Contact(way * out).touching; out -= 0.01f)
        ASSERT_FALSE(direct.Contact(way * out).touching) << "at " << out << " m";
    ASSERT_GT(out, 0.0f) << "the shapes never met";
    const btVector3 at = way * (out - c.sink);
    const PairWorld::Found expected = general.Contact(at), found = direct.Contact(at);
    ASSERT_TRUE(expected.touching);
    ASSERT_TRUE(found.touching);
    EXPECT_EQ(found.boxFirst, expected.boxFirst) << "the same side of the pair comes first";
    EXPECT_NEAR(found.distance, expected.distance, 1e-3f);
    EXPECT_GT(found.normal.dot(expected.normal), 0.9999f)
        << "normals " << found.normal.x() << " " << found.normal.y() << " " << found.normal.z();
    EXPECT_LT((found.onFirst - expected.onFirst).length(), 2e-3f);
    EXPECT_LT((found.onSecond - expected.onSecond).length(), 2e-3f);
}

std::vector<PairCase> PairCases() {
    std::vector<PairCase> cases;
    const struct {
        const char* name;
        btVector3 from;
    } poses[] = {
        // The box is turned, so these meet its faces, edges and corners at slants.
        {"OntoTheTop", {0.1f, 1.0f, 0.05f}},  {"OntoAnEdge", {1.0f, 0.6f, 0.1f}},
        {"AgainstASide", {0.0f, 0.1f, 1.0f}}, {"OntoACorner", {1.5f, 0.5f, 1.0f}},
        {"FromBelow", {-0.2f, -1.0f, 0.3f}},
    };
    // Touching, resting a centimetre in, and sunk past both margins into the box's core.
    const struct {
        const char* name;
        float depth;
    } sinks[] = {{"touching", 0.0f}, {"resting", 0.01f}, {"deep", 0.5f}};
    for (const auto& p : poses)
        for (const auto& d : sinks)
            for (bool boxFirst : {false, true})
                cases.push_back({p.name, p.from, d.depth, boxFirst});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Poses, SphereBoxPairTest, ::testing::ValuesIn(PairCases()),
                         [](const auto& info) {
                             const PairCase& c = info.param;
                             return Testing::CaseName(std::string(c.name) + " " +
                                                      Testing::NumberName(c.sink) +

                                                      (c.boxFirst ? " box first" : ""));
                         });

class SphereBoxSceneTest : public Testing::PhysicsTest {};

// Sunk deeper than its radius, the centre lies in the box's core and the depth comes from
// Bullet's own test: the ball still comes out on top.
TEST_F(SphereBoxSceneTest, ABallSunkDeepIntoTheGroundComesOutOnTop) {
    Ground();
    auto* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({3.0f, -0.1f, 0.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
    ball->AddComponent<Rigidbody>();
    Seconds(3.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.4f, 0.03f);
}

}  // namespace
