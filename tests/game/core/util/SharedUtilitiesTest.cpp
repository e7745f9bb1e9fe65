/*
 * Checks small helpers shared across the game: plane geometry, layer masks, transform copying,
 * component lookup, child removal, signs that face the camera, and list containers. The pure
 * functions are run over tables of cases and need no world. The scene helpers use a WorldTest
 * fixture, where Frames lets deferred destruction and per-frame updates take place. Several checks
 * look at the state both before and after a frame, because the helpers promise something at once
 * and something else at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/camera/rig/CameraManager.h"
#include "game/core/util/BaseListScriptable.h"
#include "game/core/util/ExtensionMethods.h"
#include "game/core/util/FastMath.h"
#include "game/core/util/LookAtCamera.h"
#include "game/core/util/SelectiveStringTagsContainer.h"
#include "game/core/util/Utils.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// Segments that only touch count as crossing, parallel ones do not, even where they overlap. Each
// case gives both the answer and the point to be reported.
TEST(FastMathTest, SegmentIntersections) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        bool crosses;
        Vector2 at;
    };
    // In the last two cases the infinite lines meet at (1.5, 1.5). That lies past (1, 1), the end
    // of the first segment, in one case, and past (2, 1), the end of the second, in the other.
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},
        {"collinear overlap counts as parallel", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
        {"touching at an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"T at the end of one", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true, {1, 0}},
        {"lines cross beyond the first segment", {0, 0}, {1, 1}, {3, 0}, {0, 3}, false, {0, 0}},
        {"lines cross beyond the second segment", {0, 0}, {4, 4}, {3, 0}, {2, 1}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a miss must actually write (0, 0) rather than
        // leave the output alone.
        Vector2 at(9, 9);
        EXPECT_EQ(FastMath::Intersects(c.a1, c.a2, c.b1, c.b2, at), c.crosses) << c.name;
        EXPECT_NEAR(at.x, c.at.x, 1e-5f) << c.name;
        EXPECT_NEAR(at.y, c.at.y, 1e-5f) << c.name;
    }
}

TEST(FastMathTest, RectangleBorderAndContainment) {
    const Rect rect(0, 0, 10, 10);
    struct Crossing {
        const char* name;
        Vector2 start, end, at;
    };
    // The first segment runs along x + y = 17 and meets the top edge at (7, 10) and the right edge
    // at (10, 7); the second of these is reported. The bottom case is halfway along when y reaches
    // 0, hence x 5.5.
    const Crossing crossings[] = {
        {"top then right along the segment: the right edge wins", {5, 12}, {12, 5}, {10, 7}},
        {"left edge", {5, 5}, {-5, 5}, {0, 5}},
        {"top edge", {5, 5}, {5, 20}, {5, 10}},
        {"bottom edge", {5, 5}, {6, -5}, {5.5f, 0}},
        {"inside: no edge", {2, 2}, {3, 3}, {0, 0}},
    };
    for (const Crossing& c : crossings) {
        const Vector2 at = FastMath::LineIntersectionRect(c.start, c.end, rect);
        EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.name;
        EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.name;
    }

    struct Point {
        Vector2 p;
        bool inside;
    };
    // Points on the border are inside, including the far corner (10, 10).
    for (const Point& c :
         {Point{{0, 0}, true}, Point{{10, 10}, true}, Point{{10, 5}, true}, Point{{5, 5}, true},
          Point{{10.01f, 5}, false}, Point{{5, -0.01f}, false}})
        EXPECT_EQ(FastMath::PointInRect(c.p, rect), c.inside) << c.p.x << ", " << c.p.y;

    // (3, 4) has length 5, so both parts are doubled. The zero vector has no direction to scale
    // and must come back as zero instead of being divided by its length.
    EXPECT_EQ(FastMath::SetVectorLength({3, 4}, 10), Vector2(6, 8));
    EXPECT_EQ(FastMath::SetVectorLength({0, 0}, 10), Vector2(0, 0));
}

// Layer 33 wraps to bit 1 and layer -1 to bit 31, the sign bit of the mask. A mask of -1 has every
// bit set.
TEST(ExtensionMethodsTest, LayerInMaskTakesTheLayerModulo32) {
    struct Case {
        int32_t mask;
        int layer;
        bool set;
    };
    for (const Case& c :
         {Case{0b10, 1, true}, Case{0b10, 33, true}, Case{0b10, 0, false},
          Case{static_cast<int32_t>(0x80000000u), 31, true},
          Case{static_cast<int32_t>(0x80000000u), -1, true}, Case{-1, 17, true}, Case{0, 5, false}})
        EXPECT_EQ(ExtensionMethods::LayerInMask(LayerMask(c.mask), c.layer), c.set)
            << c.mask << " layer " << c.layer;
}

TEST(UtilsTest, SpeedUnits) {
    EXPECT_EQ(Utils::MsecToKmh, 3.6f);
    EXPECT_EQ(Utils::KmhToMsec, 1.0f / 3.6f);
}

// An empty component, so that a lookup by type finds exactly the one the test added.
struct Marker : Component {};

class SceneUtilitiesTest : public Testing::WorldTest {
protected:
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }
};

// The roots are paired as given, although their names differ. Below them a child is paired by its
// index if the name there agrees, otherwise by searching for the name.
TEST_F(SceneUtilitiesTest, CopyTransformsMatchesChildrenByIndexThenByName) {
    SceneObject* ethalon = SceneObject::Create("car");
    SceneObject* wheel = Child(ethalon, "wheel");
    SceneObject* door = Child(ethalon, "door");
    SceneObject* spoiler = Child(ethalon, "spoiler");
    Child(wheel, "hub")->GetTransform().SetLocalPosition({0, 0, 9});
    ethalon->GetTransform().SetLocalPosition({1, 2, 3});
    wheel->GetTransform().SetLocalEulerAngles({0, 30, 0});
    door->GetTransform().SetLocalScale({2, 2, 2});
    spoiler->GetTransform().SetLocalPosition({0, 5, 0});

    SceneObject* subject = SceneObject::Create("car copy");
    // No index holds the same name on both sides, so door and wheel can only be found by name. By
    // index alone the door would take the wheel's turn of 30 degrees. The hub sits one level lower
    // to test the recursion.
    SceneObject* sDoor = Child(subject, "door");  // another order, and no spoiler
    SceneObject* sWheel = Child(subject, "wheel");
    SceneObject* sHub = Child(sWheel, "hub");
    SceneObject* extra = Child(subject, "extra");
    extra->GetTransform().SetLocalPosition({7, 7, 7});

    Utils::CopyTransforms(ethalon->GetTransform(), subject->GetTransform());
    EXPECT_EQ(subject->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(sWheel->GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(sDoor->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(sDoor->GetTransform().LocalRotation(), Quat::Identity) << "the door got its own pose";
    EXPECT_EQ(sHub->GetTransform().LocalPosition(), Vector3(0, 0, 9)) << "recursively";
    EXPECT_EQ(extra->GetTransform().LocalPosition(), Vector3(7, 7, 7))
        << "no counterpart: untouched";
}

// Destroy takes effect at the end of the frame, so a plain lookup could still return the
// component. The helper has to treat it as gone from the moment of the request, also when its
// whole object is to be destroyed.
TEST_F(SceneUtilitiesTest, MyGetComponentIsNullForMissingOrDestroyed) {
    SceneObject* o = SceneObject::Create("o");
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(o), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(nullptr), nullptr);
    Marker* m = o->AddComponent<Marker>();
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(o), m);
    Destroy(m);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Marker>(o), nullptr) << "asked to be destroyed";
    Destroy(o);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Transform>(o), nullptr);
}

// Detaching comes first, since destruction waits for the end of the frame and the old rows would
// otherwise still be counted among the panel's children.
TEST_F(SceneUtilitiesTest, DestroyChildrensDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    SceneObject* panel = SceneObject::Create("panel");
    for (const char* name : {"row 1", "row 2", "row 3"}) Child(panel, name);
    ExtensionMethods::DestroyChildrens(panel->GetTransform());
    EXPECT_EQ(panel->GetTransform().ChildCount(), 0) << "free for new rows in the same frame";
    Frames(1);
    for (const char* name : {"row 1", "row 2", "row 3"})
        EXPECT_EQ(SceneObject::Find(name), nullptr);
    EXPECT_NE(SceneObject::Find("panel"), nullptr);
}

// The sign stands at the origin, so its forward direction is simply the direction of the camera's
// position: +x first, then -z after the camera moves.
TEST_F(SceneUtilitiesTest, LookAtCameraTurnsToTheCamera) {
    SceneObject* camera = SceneObject::Create("camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->GetTransform().SetPosition({10, 0, 0});
    SceneObject* sign = SceneObject::Create("sign");
    sign->AddComponent<LookAtCamera>();
    Frames(1);
    EXPECT_NEAR(sign->GetTransform().Forward().x, 1.0f, 1e-4f);
    camera->GetTransform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_NEAR(sign->GetTransform().Forward().z, -1.0f, 1e-4f);
    DestroyImmediate(camera);
    Frames(1);  // with the camera gone it keeps its last direction
    EXPECT_NEAR(sign->GetTransform().Forward().z, -1.0f, 1e-4f);
}

// With a camera rig the sign faces the rig's game camera, not whichever camera is tagged main.
TEST_F(SceneUtilitiesTest, LookAtCameraFacesTheRigsGameCamera) {
    // The two cameras lie in different directions from the sign, -z for the tagged one and +x for
    // the rig, so a forward x of 1 shows which was chosen.
    SceneObject* tagged = SceneObject::Create("map camera");
    tagged->SetTag("MainCamera");
    tagged->AddComponent<Camera>();
    tagged->GetTransform().SetPosition({0, 0, -10});
    SceneObject* rig = SceneObject::Create("rig");
    rig->GetTransform().SetPosition({10, 0, 0});
    // Added before CameraManager, so the rig already has its camera when the manager arrives.
    rig->AddComponent<Camera>();
    rig->AddComponent<CameraManager>();
    SceneObject* sign = SceneObject::Create("sign");
    sign->AddComponent<LookAtCamera>();
    Frames(1);
    EXPECT_NEAR(sign->GetTransform().Forward().x, 1.0f, 1e-4f);
}

TEST(BaseListScriptableTest, ItemsAndCountAndTheMarkTypes) {
    struct Numbers : BaseListScriptable<int> {};
    Numbers list;
    list.m_Details = {4, 5, 6};
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], 5);
    EXPECT_EQ(list.Item(2), 6);
    // Index 3 is one past the last of three items; Item must check the range and throw.
    EXPECT_THROW(list.Item(3), std::out_of_range);
    // Compares the names together with their order, so inserting or moving a mark type shows up
    // here.
    EXPECT_EQ(std::vector<std::string_view>(SelectiveStringTagsContainer::MarkType.begin(),
                                            SelectiveStringTagsContainer::MarkType.end()),
              (std::vector<std::string_view>{"None", "Pickup", "Kill", "Enter", "Exit", "Use"}));
}

}  // namespace
