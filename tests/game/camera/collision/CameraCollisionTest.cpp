// The camera collision: the near clip plane, the open distance of the three algorithms, what
// blocks, what is passed and what fades, the cone's rays and the anchor between head and look
// point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/collision/IgnoreCollision.h"
#include "game/camera/collision/TransparentCollision.h"
#include "tests/game/camera/RigFixture.h"

using namespace Engine;
using namespace Game::Character;
using Game::Character::Collision::CollisionClass;

namespace {

// Checks how far the camera may stand from its anchor by putting box walls into the world and
// calling ProcessCollision directly. SetUp builds the rig, lets the configuration settle and takes
// the camera mode away; a test then sets parameters, places walls and reads two outputs, the
// anchor's fraction and the open distance. Configure and Algorithm write to the stored "Default"
// set and step once, so they have to come before the measurement they are meant to affect. The
// parameterised tests reuse this setup with one marked pane per case.
class CameraCollisionTest : public Testing::RigTest {
protected:
    void SetUp() override {
        BuildRig();
        // Past the configuration's first glide: a stored change then shows in the next frame.
        Steps(15);
        // The hero's own view would move the camera as the tests measure; it rests.
        rig->SetMode(static_cast<Modes::CameraMode*>(nullptr));
    }
    // The configuration's glided values follow a stored change within a frame.
    void Configure(const char* key, float value) {
        collisionConfig->SetFloat("Default", key, value);
        Steps(1);
    }
    void Algorithm(const char* name) {
        collisionConfig->SetSelection("Default", "CollisionAlgorithm", std::string_view(name));
        Steps(1);
    }
    // The open distance from the anchor at (0, 1, 0), the camera looking along +z.
    float Open(float distance = 2.0f, const Vector3& anchor = {0.0f, 1.0f, 0.0f}) {
        // Both outputs start at -1, which no expectation here accepts, so an output left unwritten
        // fails the test.
        float target = -1.0f, open = -1.0f;
        // One point serves as look point and head, so the anchor has no span to slide along and
        // the distance is measured from that point itself.
        collision->ProcessCollision(anchor, anchor, Vec3::Forward, distance, target, open);
        return open;
    }
    Game::Character::Collision::VolumetricCollision& Cone() {
        // The cast is unchecked: the name has to be the one under which the VolumetricCollision is
        // found, and an unknown name yields nullptr.
        return *static_cast<Game::Character::Collision::VolumetricCollision*>(
            collision->GetCollisionAlgorithm("Volumetric"));
    }
    // A wall across the view whose face toward the anchor is `gap` metres behind it.
    SceneObject* WallBehind(float gap, const std::string& name = "Wall") {
        // The box is 0.1 m thick, so its centre lies 0.05 m beyond the face: a gap of 1.2 puts the
        // centre at z = -1.25 and the near face at z = -1.2. Behind means -z because the camera
        // looks along +z.
        return Wall({0.0f, 1.0f, -gap - 0.05f}, {6.0f, 6.0f, 0.1f}, name);
    }
};

TEST_F(CameraCollisionTest, TheNearClipPlaneComesInBelowTwoMetresAndIsWrittenOnlyOnAChange) {
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.01f) << "the configured one at start";
    EXPECT_FLOAT_EQ(Open(), 2.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.01f);
    // The wall stands beyond the requested 2 m but within the 0.5 tolerance of it: 2.4 - 0.5 =
    // 1.9, just short enough to bring the near plane to 0.07.
    SceneObject* wall = WallBehind(2.4f);
    Steps(1);
    EXPECT_NEAR(Open(), 1.9f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.07f);
    // A value set by hand shows whether the plane is written: the wall still asks for 0.07 as
    // before, so the 0.3 has to survive the next call.
    camera->NearClipPlane = 0.3f;
    Open();
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.3f) << "the same wish writes nothing";
    Destroy(wall);
    Steps(1);
    EXPECT_FLOAT_EQ(Open(), 2.0f);
    // With the wall gone the wish changes from 0.07 to 0.01, so it is written again and replaces
    // the 0.3.
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.01f);
}

TEST_F(CameraCollisionTest,
       AWallOneMetreTwentyBehindLeavesPointSevenToTheRayAndTheMinimumToTheCone) {
    WallBehind(1.2f);
    Steps(1);
    EXPECT_NEAR(Open(), 0.7f, 1e-4f) << "1.2 less the 0.5 tolerance";
    Algorithm("Spherical");
    EXPECT_NEAR(Open(), 0.7f, 1e-3f)
        << "the sphere starts a radius further off and stops a radius short";
    Algorithm("Volumetric");
    EXPECT_FLOAT_EQ(Open(), 0.5f) << "every cone ray is cut below the minimum";
}

// One cone ray alone meets a small plate square on at 1.2 m: 1.2 - 0.5 - 0.5 = 0.2, which the
// minimum distance lifts to 0.5.
TEST_F(CameraCollisionTest, AConeRayMeetingABlockerAtOneMetreTwentyGivesPointTwoBeforeTheMinimum) {
    Algorithm("Volumetric");
    // The rays are filled in by a cast, so one call has to run before ray 0 can be read; its
    // distance is not needed.
    Open(4.0f, {0.0f, 1.0f, 50.0f});
    const Ray ray = Cone().Rays()[0];
    // The centre at 1.25 m along the ray less half the 0.1 m thickness puts the face at 1.2 m. The
    // plate is only 5 cm wide, so that the other rays miss it.
    SceneObject* plate = Wall(ray.GetPoint(1.25f), {0.05f, 0.05f, 0.1f}, "Plate");
    // Turns the thin axis of the box along the ray; met at a slant, the face would not be at
    // exactly 1.2 m.
    plate->GetTransform().SetRotation(Quat::LookRotation(ray.direction));
    Steps(1);
    // With the minimum at zero the bare 0.2 shows; at 0.5 it would be hidden.
    Configure("MinDistance", 0.0f);
    EXPECT_NEAR(Open(4.0f, {0.0f, 1.0f, 50.0f}), 0.2f, 1e-3f);
    Configure("MinDistance", 0.5f);
    EXPECT_FLOAT_EQ(Open(4.0f, {0.0f, 1.0f, 50.0f}), 0.5f);
}

TEST_F(CameraCollisionTest, TheConeCastsItsSegmentsOfWhichOnlyTheFirstFourHaveADirection) {
    Algorithm("Volumetric");
    Game::Character::Collision::VolumetricCollision* cone = &Cone();
    // Counts the cast rays whose direction is not zero. With eight segments all eight are cast,
    // but the last four have no direction, so the result is 4.
    auto directed = [&] {
        int n = 0;
        for (int i = 0; i < cone->CastCount(); ++i)
            n += Vec3::SqrMagnitude(cone->Rays()[static_cast<size_t>(i)].direction) > 0.0f;
        return n;
    };
    Open();
    EXPECT_EQ(cone->CastCount(), 3);
    EXPECT_EQ(directed(), 3);
    Configure("ConeSegments", 8.0f);
    Open();
    EXPECT_EQ(cone->CastCount(), 8);
    EXPECT_EQ(directed(), 4);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(Vec3::Distance(cone->Rays()[static_cast<size_t>(i)].origin, {0.0f, 1.0f, 0.0f}),
                    0.5f, 1e-4f)
            << "ray " << i << " starts on the ring around the anchor";
}

// A fourth ray left from a call with eight segments starts where the camera was then; with
// three segments it is not cast, so it blocks nothing elsewhere.
TEST_F(CameraCollisionTest, ARayLeftFromAnEarlierWiderConeIsNotCast) {
    Algorithm("Volumetric");
    Game::Character::Collision::VolumetricCollision* cone = &Cone();
    Configure("ConeSegments", 8.0f);
    Open(4.0f);
    const Ray fourth = cone->Rays()[3];
    // The post sits on the old fourth ray. Were that ray still cast, it would hit the post and
    // shorten the 4 m although the new anchor is far away.
    Wall(fourth.GetPoint(1.5f), {0.6f, 0.6f, 0.6f}, "Post");
    Configure("ConeSegments", 3.0f);
    EXPECT_FLOAT_EQ(Open(4.0f, {40.0f, 1.0f, 40.0f}), 4.0f) << "far from the post";
}

// One way to mark a pane and what has to follow from it. In the cases below only the class
// Collision blocks and only IgnoreTransparent fades; Ignore and Trigger do neither.
struct ClassCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*mark)(SceneObject&);
    CollisionClass expected;
    bool blocks;
    bool fades;
};

// GoogleTest finds this overload through the namespace of ClassCase and prints the case's name
// instead of its raw bytes.
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

class CollisionClassTest : public CameraCollisionTest,
                           public ::testing::WithParamInterface<ClassCase> {};

TEST_P(CollisionClassTest, ABlockerIsPassedOrFadedByItsMarkOrTag) {
    const ClassCase& c = GetParam();
    rig->ResetCameraMode();  // the on-foot mode is the active kind the markers look at
    // Queries have to report triggers here, otherwise the trigger case would pass the pane without
    // its class ever being tested.
    Physics::SetQueriesHitTriggers(true);
    SceneObject* pane = WallBehind(1.0f, "Pane");
    auto material = Material::Create("Standard");
    pane->AddComponent<MeshFilter>();
    pane->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    c.mark(*pane);
    Steps(1);
    EXPECT_EQ(collision->GetCollisionClass(*pane->GetComponent<BoxCollider>()), c.expected);
    // A blocking pane at 1.0 m less the 0.5 tolerance leaves 0.5, which is also the minimum
    // distance; a passed pane leaves the full 2 m.
    EXPECT_NEAR(Open(), c.blocks ? 0.5f : 2.0f, 1e-4f);
    EXPECT_EQ(TransparencyManager::Instance()->IsFading(*pane), c.fades);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, CollisionClassTest,
    ::testing::Values(
        ClassCase{"Unmarked", [](SceneObject&) {}, CollisionClass::Collision, true, false},
        ClassCase{"TaggedPlayer", [](SceneObject& o) { o.SetTag("Player"); },
                  CollisionClass::Ignore, false, false},
        ClassCase{
            "IgnoredInEveryMode",
            [](SceneObject& o) { o.AddComponent<Game::Character::Collision::IgnoreCollision>(); },
            CollisionClass::Ignore, false, false},
        ClassCase{
            "IgnoredInTheOnFootMode",
            [](SceneObject& o) {
                // The list limits the mark to the named modes; left empty, as in the case above,
                // the mark holds in every mode.
                o.AddComponent<Game::Character::Collision::IgnoreCollision>()->NeededCameraMods = {
                    Modes::Type::ThirdPersonBig};
            },
            CollisionClass::Ignore, false, false},
        ClassCase{
            "IgnoredOnlyInTheVehicleMode",
            [](SceneObject& o) {
                // The on-foot mode is active during the test, so this mark does not apply and the
                // pane blocks like an unmarked one.
                o.AddComponent<Game::Character::Collision::IgnoreCollision>()->NeededCameraMods = {
                    Modes::Type::ThirdPersonVehicle};
            },
            CollisionClass::Collision, true, false},
        ClassCase{"MarkedTransparent",
                  [](SceneObject& o) {
                      o.AddComponent<Game::Character::Collision::TransparentCollision>();
                  },
                  CollisionClass::IgnoreTransparent, false, true},
        ClassCase{"TaggedTransparent", [](SceneObject& o) { o.SetTag("CameraTransparent"); },
                  CollisionClass::IgnoreTransparent, false, true},
        ClassCase{"ATrigger",
                  [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetIsTrigger(true); },
                  CollisionClass::Trigger, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every transparent pane on the way fades, also one behind the wall that stops the camera.
TEST_F(CameraCollisionTest, EveryPaneOnTheWayFadesAlsoBehindTheFirstBlocker) {
    SceneObject* near = WallBehind(0.8f, "NearPane");
    SceneObject* far = WallBehind(1.8f, "FarPane");
    for (SceneObject* pane : {near, far})
        pane->AddComponent<Game::Character::Collision::TransparentCollision>();
    // The wall between the panes is the only blocker: 1.2 - 0.5 = 0.7. Had the pane at 0.8 m
    // blocked, the result would be the minimum of 0.5.
    WallBehind(1.2f);
    Steps(1);
    EXPECT_NEAR(Open(), 0.7f, 1e-4f);
    EXPECT_TRUE(TransparencyManager::Instance()->IsFading(*near));
    EXPECT_TRUE(TransparencyManager::Instance()->IsFading(*far));
}

TEST_F(CameraCollisionTest, TheAnchorSlidesFromTheLookPointToTheHeadBeforeABlocker) {
    struct Case {
        const char* name;
        float lookAhead;
        bool blocker;
        float fraction;
    };
    const Case cases[] = {
        {"a blocker half a metre from the head, 0.8 m from it to the look point", 0.8f, true, 0.0f},
        {"nothing between them", 0.8f, false, 1.0f},
        {"head and look point in one place", 0.0f, true, 1.0f},
    };
    // The centre at z = 0.55 less half the thickness puts the face 0.5 m from the head. The 0.5
    // tolerance uses that up, so the fraction toward the look point is 0 / 0.8 = 0.
    SceneObject* wall = Wall({5.0f, 2.0f, 0.55f}, {0.4f, 0.4f, 0.1f}, "Blocker");
    for (const Case& c : cases) {
        // The blocker stands at x = 5 only, so the case without one is measured at x = -5.
        const float x = c.blocker ? 5.0f : -5.0f;
        const Vector3 head{x, 2.0f, 0.0f}, look{x, 2.0f, c.lookAhead};
        float fraction = -1.0f, open = -1.0f;
        // The look point comes before the head; both are Vector3, so swapping them would still
        // compile.
        collision->ProcessCollision(look, head, Vec3::Forward, 2.0f, fraction, open);
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.name;
    }
    wall->GetTransform().SetPosition({-5.0f, 2.0f, 1.55f});
    Steps(1);
    float fraction = -1.0f, open = -1.0f;
    collision->ProcessCollision({-5.0f, 2.0f, 2.0f}, {-5.0f, 2.0f, 0.0f}, Vec3::Forward, 2.0f,
                                fraction, open);
    EXPECT_FLOAT_EQ(fraction, 0.5f) << "(1.5 - 0.5) / 2";
}

TEST_F(CameraCollisionTest, SwitchedOffTheCameraKeepsTheFullDistanceAndTheLookPoint) {
    WallBehind(1.2f);
    Steps(1);
    collision->Enable(false);
    float fraction = -1.0f, open = -1.0f;
    // The same wall would cut the distance to 0.7 if collision were on. Look point and head lie 1
    // m apart, so a fraction of 1 really means the look point.
    collision->ProcessCollision({0, 1, 0}, {0, 2, 0}, Vec3::Forward, 3.0f, fraction, open);
    EXPECT_FLOAT_EQ(fraction, 1.0f);
    EXPECT_FLOAT_EQ(open, 3.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane, 0.01f);
    EXPECT_EQ(collision->GetCollisionAlgorithm("Cone"), nullptr);
    EXPECT_TRUE(collision->SetCollisionConfig("Transformer"));
    // The first call changed the set and returned true; asking again for the set already in use
    // returns false.
    EXPECT_FALSE(collision->SetCollisionConfig("Transformer"));
}

}  // namespace
