// Spheres and capsules against boxes, and spheres against capsules: the direct pair test finds what
// Bullet's general convex test finds, in either order of the pair, and a shape sunk deep into the
// ground is still pushed out.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RoundShapeCollision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

enum class Shape { Sphere, Capsule, Box };

// A round shape (the mover) comes at a turned box or capsule (the fixed one) from a direction,
// its axis along a way of its own, and sinks a depth into it past where the general test first
// finds them touching; either order of the pair.
struct PairCase {
    const char* name;
    Shape mover, fixed;
    btVector3 from;  // the way to the mover from the fixed one's centre
    btVector3 axis;  // a capsule's axis
    float sink;      // [Units: metres]
    bool fixedFirst;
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
    btCapsuleShape capsule{0.3f, 1.2f};
    btCapsuleShape fixedCapsule{0.25f, 1.6f};
    btCollisionObject fixedObject;
    // On a body that turns only about its own axis, as walkers do.
    btRigidBody moverObject;
    btQuaternion moverTurn = btQuaternion::getIdentity();

    PairWorld(const PairCase& c, bool direct)
        : moverObject(1.0f, nullptr,
                      c.mover == Shape::Sphere ? static_cast<btCollisionShape*>(&sphere)
                                               : static_cast<btCollisionShape*>(&capsule),
                      btVector3(0, 1, 0)) {
        if (direct) RegisterRoundShapeCollision(dispatcher);
        fixedObject.setCollisionShape(c.fixed == Shape::Box
                                          ? static_cast<btCollisionShape*>(&box)
                                          : static_cast<btCollisionShape*>(&fixedCapsule));
        fixedObject.setWorldTransform(
            btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.4f), {0, 0, 0}));
        // The capsule's own axis is y.
        const btVector3 up(0, 1, 0), axis = c.axis.normalized();
        if (up.cross(axis).length2() > 1e-8f)
            moverTurn = btQuaternion(up.cross(axis).normalized(), up.angle(axis));
        else if (up.dot(axis) < 0)
            moverTurn = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
        // The first one added is the pair's first.
        world.addCollisionObject(c.fixedFirst ? &fixedObject : &moverObject);
        world.addCollisionObject(c.fixedFirst ? &moverObject : &fixedObject);
    }
    ~PairWorld() {
        world.removeCollisionObject(&moverObject);
        world.removeCollisionObject(&fixedObject);
    }

    // The first contact after a test of the mover at a place: as the pair's first shape
    // sees it, and which one that is.
    struct Found {
        bool touching = false, fixedFirst = false;
        float distance = 0.0f;
        btVector3 normal{0, 0, 0}, onFirst{0, 0, 0}, onSecond{0, 0, 0};
    };
    Found Contact(const btVector3& at) {
        moverObject.setWorldTransform(btTransform(moverTurn, at));
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            dispatcher.getManifoldByIndexInternal(i)->clearManifold();
        world.performDiscreteCollisionDetection();
        Found f;
        for (int i = 0; i < dispatcher.getNumManifolds() && !f.touching; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btManifoldPoint& p = m->getContactPoint(0);
            f = {true,
                 m->getBody0() == &fixedObject,
                 p.getDistance(),
                 p.m_normalWorldOnB,
                 p.m_positionWorldOnA,
                 p.m_positionWorldOnB};
        }
        return f;
    }
};

class RoundShapePairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(RoundShapePairTest, TheContactIsTheGeneralTestsOne) {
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
    EXPECT_EQ(found.fixedFirst, expected.fixedFirst) << "the same side of the pair comes first";
    EXPECT_NEAR(found.distance, expected.distance, 1e-3f);
    EXPECT_GT(found.normal.dot(expected.normal), 0.9999f)
        << "normals " << found.normal.x() << " " << found.normal.y() << " " << found.normal.z()
        << " against " << expected.normal.x() << " " << expected.normal.y() << " "
        << expected.normal.z();
    EXPECT_LT((found.onFirst - expected.onFirst).length(), 2e-3f);
    EXPECT_LT((found.onSecond - expected.onSecond).length(), 2e-3f);
}

std::vector<PairCase> PairCases() {
    std::vector<PairCase> cases;
    const struct {
        const char* name;
        Shape mover, fixed;
        btVector3 from, axis;
    } poses[] = {
        // The box is turned, so these meet its faces, edges and corners at slants.
        {"SphereOntoTheTop", Shape::Sphere, Shape::Box, {0.1f, 1.0f, 0.05f}, {0, 1, 0}},
        {"SphereOntoAnEdge", Shape::Sphere, Shape::Box, {1.0f, 0.6f, 0.1f}, {0, 1, 0}},
        {"SphereAgainstASide", Shape::Sphere, Shape::Box, {0.0f, 0.1f, 1.0f}, {0, 1, 0}},
        {"SphereOntoACorner", Shape::Sphere, Shape::Box, {1.5f, 0.5f, 1.0f}, {0, 1, 0}},
        {"SphereFromBelow", Shape::Sphere, Shape::Box, {-0.2f, -1.0f, 0.3f}, {0, 1, 0}},
        // A capsule standing on the box by an end, upright or leaning, and lying on it or
        // against a side, where its nearest points run along it.
        {"CapsuleStandingOnTheTop", Shape::Capsule, Shape::Box, {0.1f, 1.0f, 0.05f}, {0, 1, 0}},
        {"CapsuleLeaningOntoAnEdge", Shape::Capsule, Shape::Box, {1.0f, 0.6f, 0.1f}, {1, 1, 0}},
        {"CapsuleEndOntoACorner", Shape::Capsule, Shape::Box, {1.5f, 0.5f, 1.0f}, {1, 0.3f, 0.6f}},
        {"CapsuleHangingBelow", Shape::Capsule, Shape::Box, {-0.2f, -1.0f, 0.3f}, {0, 1, 0.2f}},
        {"CapsuleLyingOnTheTop", Shape::Capsule, Shape::Box, {0.1f, 1.0f, 0.05f}, {1, 0, 0.3f}},
        {"CapsuleLyingAgainstASide", Shape::Capsule, Shape::Box, {0.0f, 0.1f, 1.0f}, {0, 1, 0}},
        // A sphere at a capsule's side, at its end and slanting across it.
        {"SphereAtACapsulesSide", Shape::Sphere, Shape::Capsule, {1.0f, 0.1f, 0.2f}, {0, 1, 0}},
        {"SphereAtACapsulesEnd", Shape::Sphere, Shape::Capsule, {0.1f, 1.0f, 0.3f}, {0, 1, 0}},
        {"SphereSlantingAtACapsule", Shape::Sphere, Shape::Capsule, {0.5f, -0.6f, 1.0f}, {0, 1, 0}},
    };
    // Touching, resting a centimetre in, and sunk past both margins into the core.
    const struct {
        const char* name;
        float depth;
    } sinks[] = {{"touching", 0.0f}, {"resting", 0.01f}, {"deep", 0.5f}};
    for (const auto& p : poses)
        for (const auto& d : sinks)
            for (bool fixedFirst : {false, true})
                cases.push_back({p.name, p.mover, p.fixed, p.from, p.axis, d.depth, fixedFirst});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Poses, RoundShapePairTest, ::testing::ValuesIn(PairCases()),
                         [](const auto& info) {
                             const PairCase& c = info.param;
                             return Testing::CaseName(std::string(c.name) + " " +
                                                      Testing::NumberName(c.sink) +
                                                      (c.fixedFirst ? " fixed first" : ""));
                         });

class RoundShapeSceneTest : public Testing::PhysicsTest {};

// Sunk deeper than its radius, the centre lies in the box's core and the depth comes from
// Bullet's own test: the ball still comes out on top.
TEST_F(RoundShapeSceneTest, ABallSunkDeepIntoTheGroundComesOutOnTop) {
    Ground();
    auto* ball = SceneObject::Create("Ball");
    ball->GetTransform().SetPosition({3.0f, -0.1f, 0.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
    ball->AddComponent<Rigidbody>();
    Seconds(3.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.4f, 0.03f);
}

// A capsule dropped standing upright or lying, or sunk into the ground upright, comes to rest on
// the ground where it was let go.
TEST_F(RoundShapeSceneTest, ACapsuleComesToRestOnTheGround) {
    const struct {
        const char* name;
        int direction;  // of the capsule's axis: 0 x, 1 y
        int constraints;
        float startHeight, restHeight;
    } cases[] = {
        {"held upright", 1, FreezeRotationX | FreezeRotationZ, 2.0f, 1.0f},
        {"lying", 0, RigidbodyConstraintsNone, 1.0f, 0.4f},
        {"sunk, held upright", 1, FreezeRotationX | FreezeRotationZ, 0.7f, 1.0f},
    };
    Ground();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* o = SceneObject::Create(c.name);
        o->GetTransform().SetPosition({3.0f, c.startHeight, 1.0f});
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2.0f);
        capsule->SetDirection(c.direction);
        o->AddComponent<Rigidbody>()->SetConstraints(c.constraints);
        Seconds(3.0f);
        const Vector3 p = o->GetTransform().Position();
        EXPECT_NEAR(p.y, c.restHeight, 0.03f);
        EXPECT_NEAR(p.x, 3.0f, 0.03f);
        EXPECT_NEAR(p.z, 1.0f, 0.03f);
        DestroyImmediate(o);
    }
}

}  // namespace
