/*
 * Checks how objects are built from templates, copied and parented, and how transforms and
 * rotations turn local values into world ones. The template and hierarchy tests run on a world
 * fixture that also supplies the captured log, and the template fixture registers a two-level
 * "Crate" before each of them. Reparenting runs once for each way of keeping a placement. One long
 * random test rebuilds world matrices from local values and holds the engine's against them. The
 * math tests at the end need no world.
 */
#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/core/Template.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

MATCHER_P(Near, v, "") {
    // The tolerance is absolute and applies to each component on its own. The argument's type is
    // left open, so three- and four-component vectors both work.
    return glm::all(glm::epsilonEqual(arg, v, 1e-4f));
}

// Tells a prototype that never ran (awakes 0) from a copy that woke once (awakes 1), while value
// shows whether data set by the builder reached the copy.
struct Marker : Component {
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class TemplateTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Template::Register("Crate", [](SceneObject& root) {
            root.AddComponent<Marker>()->value = 7;
            SceneObject* lid = SceneObject::Create("Lid");
            // Passing false keeps the lid's local values, and the offset set next is relative to
            // the crate: a crate at (5, 0, 0) has its lid at (5, 1, 0).
            lid->GetTransform().SetParent(&root.GetTransform(), false);
            lid->GetTransform().SetLocalPosition({0, 1, 0});
            lid->AddComponent<Marker>()->value = 9;
        });
    }
};

TEST_F(TemplateTest, PrototypeNeverRunsAndCopiesAreNamedClone) {
    SceneObject* proto = Template::Get("Crate");
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->IsTemplatePrototype());
    EXPECT_FALSE(proto->ActiveInHierarchy());
    EXPECT_EQ(proto->GetComponent<Marker>()->awakes, 0);
    EXPECT_EQ(proto->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(Template::Get("Crate"), proto) << "one prototype per world";
    EXPECT_EQ(SceneObject::Find("Crate"), nullptr) << "prototypes are not in the scene";

    SceneObject* a = Instantiate(*proto, {5, 0, 0}, Quat::Identity);
    // A copy can be copied in turn. The suffix is added to the name of the object being copied, so
    // this one carries it twice.
    SceneObject* b = Instantiate(*a);
    EXPECT_EQ(a->Name(), "Crate(Clone)");
    EXPECT_EQ(b->Name(), "Crate(Clone)(Clone)");
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->GetComponent<Marker>()->awakes, 1);
    EXPECT_THAT(a->GetTransform().Position(), Near(Vector3(5, 0, 0)));
    Transform* lid = a->GetTransform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_THAT(lid->Position(), Near(Vector3(5, 1, 0)));
    // Waking reaches the children of a copy, not just its root.
    EXPECT_EQ(lid->GetSceneObject().GetComponent<Marker>()->awakes, 1);
    EXPECT_NE(a->GetComponent<Marker>(), b->GetComponent<Marker>());
    EXPECT_EQ(Template::Get("Nope"), nullptr);
}

TEST_F(TemplateTest, InstantiatingAComponentGivesTheMatchingCopy) {
    SceneObject* proto = Template::Get("Crate");
    Marker& lidMarker = *proto->GetTransform().Find("Lid")->GetSceneObject().GetComponent<Marker>();
    // Asking for one component copies the whole crate around it and returns the counterpart inside
    // the new tree. Only the root's name gets the suffix, so the lid is still called "Lid".
    Marker* copy = Instantiate(lidMarker);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 9);
    EXPECT_EQ(copy->GetSceneObject().Name(), "Lid");
    EXPECT_EQ(copy->GetTransform().Parent()->GetSceneObject().Name(), "Crate(Clone)");
}

TEST_F(TemplateTest, InstantiateUnderParentKeepsLocalPlacementUnlessWorldSpace) {
    SceneObject* holder = SceneObject::Create("holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    Template::Register("Dot", [](SceneObject& r) { r.GetTransform().SetLocalPosition({1, 0, 0}); });
    // The template's (1, 0, 0) counts as local here, giving 10 + 1 = 11 on x. With true, as in the
    // next call, it counts as a world position and x stays 1 under the same parent.
    SceneObject* local = Instantiate(*Template::Get("Dot"), &holder->GetTransform());
    SceneObject* worldly = Instantiate(*Template::Get("Dot"), &holder->GetTransform(), true);
    EXPECT_THAT(local->GetTransform().Position(), Near(Vector3(11, 0, 0)));
    EXPECT_THAT(worldly->GetTransform().Position(), Near(Vector3(1, 0, 0)));
}

TEST_F(TemplateTest, ObjectsNotFromATemplateAreRefused) {
    SceneObject* plain = SceneObject::Create("plain");
    EXPECT_EQ(Instantiate(*plain), nullptr);
    EXPECT_TRUE(log.Contains("not built from a template"));
}

// For the parent used below, local (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4, -2) and
// moved to world (16, 4, -2). The other way, world (1, 2, 3) less the parent's position is (-9, 2,
// 3), which turns back to (-3, 2, -9) and halves to (-1.5, 1, -4.5).
struct ParentCase {
    bool worldPositionStays;
    Vector3 expectedWorld;
    Vector3 expectedLocal;
};

// WorldTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would inherit that base a second time.
class ReparentTest : public Testing::WorldTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(ReparentTest, PlacementAfterReparent) {
    const ParentCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::Create("child");
    child->GetTransform().SetPosition({1, 2, 3});
    child->GetTransform().SetParent(&parent->GetTransform(), c.worldPositionStays);
    EXPECT_THAT(child->GetTransform().Position(), Near(c.expectedWorld));
    EXPECT_THAT(child->GetTransform().LocalPosition(), Near(c.expectedLocal));
    EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
    // Back to the root keeps the world placement.
    Vector3 before = child->GetTransform().Position();
    child->GetTransform().SetParent(nullptr);
    EXPECT_THAT(child->GetTransform().Position(), Near(before));
}

// Parent at x = 10, turned 90 degrees about y (its forward is world +x), scaled by 2.
INSTANTIATE_TEST_SUITE_P(Both, ReparentTest,
                         ::testing::Values(ParentCase{true, {1, 2, 3}, {-1.5f, 1.0f, -4.5f}},
                                           ParentCase{false, {16, 4, -2}, {1, 2, 3}}),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, so it has to be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.worldPositionStays ? "WorldStays"
                                                                              : "LocalStays");
                         });

TEST_F(TemplateTest, HierarchyQueriesAndSiblingOrder) {
    SceneObject* root = SceneObject::Create("root");
    Transform& r = root->GetTransform();
    // The order of parenting sets the sibling order: a, b, c. Moving c to the front later gives c,
    // a, b, which puts a at index 1.
    for (const char* n : {"a", "b", "c"}) SceneObject::Create(n)->GetTransform().SetParent(&r);
    SceneObject* deep = SceneObject::Create("hips");
    deep->GetTransform().SetParent(r.Find("b"));
    EXPECT_EQ(r.Find("b/hips"), &deep->GetTransform());
    EXPECT_EQ(r.Find("b/nothing"), nullptr);
    // Find follows a path from this transform, while FindDeep gets by with the bare name of a
    // grandchild.
    EXPECT_EQ(r.FindDeep("hips"), &deep->GetTransform());
    EXPECT_TRUE(deep->GetTransform().IsChildOf(r));
    r.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(r.GetChild(0)->GetSceneObject().Name(), "c");
    EXPECT_EQ(r.Find("a")->GetSiblingIndex(), 1);
    // A parent that lies under the child is refused.
    r.SetParent(&deep->GetTransform());
    EXPECT_EQ(r.Parent(), nullptr);
    EXPECT_TRUE(log.Contains("lies under it"));
}

// Over a long run of moves, re-parentings and reads in a random order, every transform's world
// placement is the product of its own and its parents' local ones, and one whose world
// placement changed since it was last read shows a new change count.
TEST_F(TemplateTest, WorldPlacementsFollowEveryChangeAboveThemHoweverTheyAreRead) {
    constexpr int Count = 12;
    std::vector<Transform*> t;
    for (int i = 0; i < Count; ++i) {
        t.push_back(&SceneObject::Create("t" + std::to_string(i))->GetTransform());
        // Builds a binary tree: t1 and t2 hang under t0, t3 and t4 under t1, and t11 under t5. A
        // change near the top therefore has to reach several levels.
        if (i > 0) t.back()->SetParent(t[static_cast<size_t>(i - 1) / 2], false);
    }
    // The fixed seed repeats the same run each time with a given standard library, so the step
    // named in a failure can be reached again.
    std::mt19937 rng(7);
    auto pick = [&] { return t[std::uniform_int_distribution<size_t>(0, Count - 1)(rng)]; };
    auto unit = [&] { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng); };
    // Walks up to the root and multiplies each ancestor's translation, rotation and scale on the
    // left. It takes the local values as they stand, so it tests how they are combined, not what a
    // setter stored.
    auto expected = [](const Transform* x) {
        Matrix4x4 m(1.0f);
        for (; x; x = x->Parent())
            m = glm::translate(Matrix4x4(1.0f), x->LocalPosition()) *
                glm::mat4_cast(x->LocalRotation()) * glm::scale(Matrix4x4(1.0f), x->LocalScale()) *
                m;
        return m;
    };
    std::vector<uint64_t> stamp(Count, 0);
    // No world matrix is all zeros, since its last element is 1, so the first check of each
    // transform counts as a change and needs a stamp other than 0.
    std::vector<Matrix4x4> seen(Count, Matrix4x4(0.0f));
    for (int step = 0; step < 3000; ++step) {
        Transform* x = pick();
        switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
            case 0:
                x->SetLocalPosition({unit() * 3, unit() * 3, unit() * 3});
                break;
            case 1:
                x->SetLocalRotation(Quat::Euler(unit() * 180, unit() * 180, unit() * 180));
                break;
            case 2:
                x->SetLocalScale({1.0f + 0.5f * unit(), 1.0f, 1.0f + 0.5f * unit()});
                break;
            case 3:
                // About half the time the rotation is set to the value it already has, which mixes
                // changes that change nothing into the run.
                x->ChangeLocalRotation(unit() > 0 ? x->LocalRotation()
                                                  : Quat::Euler(0, unit() * 90, 0));
                break;
            case 4: {
                Transform* p = pick();
                // Leaves out parents that are the transform itself or lie under it, as they would
                // close a loop.
                if (p != x && !p->IsChildOf(*x)) x->SetParent(p, unit() > 0);
                break;
            }
            case 5:
                x->SetPositionAndRotation({unit(), unit(), unit()}, Quat::Euler(0, unit() * 90, 0));
                break;
            // Two of the eight draws only read, so that world placements get worked out at odd
            // moments between changes, for some transforms and not for others.
            default:
                (void)x->Position();
                break;
        }
        // Checking on every seventh step lets several changes pile up between full reads, as the
        // check itself reads all the transforms.
        if (step % 7 != 0) continue;
        for (int i = 0; i < Count; ++i) {
            const Transform& y = *t[static_cast<size_t>(i)];
            const Matrix4x4 want = expected(&y);
            const Matrix4x4& got = y.LocalToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                ASSERT_THAT(Vector4(got[c]), Near(Vector4(want[c])))
                    << "step " << step << " t" << i;
            // Tested in one direction only: a new count with an unchanged matrix is allowed, but a
            // changed matrix under the old count is not.
            if (got != seen[static_cast<size_t>(i)])
                EXPECT_NE(y.LastChange(), stamp[static_cast<size_t>(i)])
                    << "step " << step << " t" << i;
            stamp[static_cast<size_t>(i)] = y.LastChange();
            seen[static_cast<size_t>(i)] = got;
        }
    }
}

// A transform of another kind (as a user-interface rectangle) takes over the object's place.
struct OtherTransform : Transform {};

TEST_F(TemplateTest, ChildrenFollowAParentWhoseTransformWasReplacedAfterTheyWereRead) {
    SceneObject* holder = SceneObject::Create("Holder");
    Transform& child = SceneObject::Create("Child")->GetTransform();
    child.SetParent(&holder->GetTransform(), false);
    child.SetLocalPosition({0, 1, 0});
    // This read has to come before the replacement: it gives the child a world placement based on
    // the old parent transform, which must not survive the swap.
    EXPECT_THAT(child.Position(), Near(Vector3(0, 1, 0)));
    holder->AddComponent<OtherTransform>();
    holder->GetTransform().SetPosition({5, 0, 0});
    EXPECT_THAT(child.Position(), Near(Vector3(5, 1, 0)));
}

// Poses are compared bit for bit between runs: an axis turned by no angle, of either sign, gives
// the numbers its sine and cosine would.
TEST(MathTest, EulerIsTheTurnsAboutYThenXThenZToTheBitZeroAnglesOfEitherSignToo) {
    const Vector3 cases[] = {{0, 0, 0},      {-0.0f, 0, 0},   {30, 0, 0},
                             {30, -0.0f, 0}, {0, -45, -0.0f}, {-0.0f, -0.0f, -0.0f},
                             {10, 20, 30},   {0, 90, 0},      {-5, 0, 6}};
    for (const Vector3& e : cases) {
        // In a quaternion product the rightmost turn acts on a vector first, so z is applied, then
        // x, then y.
        const Quaternion turns = glm::angleAxis(e.y * Mathf::Deg2Rad, Vec3::Up) *
                                 glm::angleAxis(e.x * Mathf::Deg2Rad, Vec3::Right) *
                                 glm::angleAxis(e.z * Mathf::Deg2Rad, Vec3::Forward);
        const Quaternion q = Quat::Euler(e);
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&q, &turns, sizeof q), 0)
            << std::signbit(e.x) << e.x << " " << std::signbit(e.y) << e.y << " "
            << std::signbit(e.z) << e.z;
    }
}

TEST(MathTest, EulerRoundTripAndDirections) {
    for (Vector3 e :
         {Vector3(10, 20, 30), Vector3(80, 200, 5), Vector3(0, 270, 0), Vector3(350, 0, 45)}) {
        Quaternion q = Quat::Euler(e);
        Vector3 back = Quat::EulerAngles(q);
        // The angles are turned back into a rotation before comparing, because different triples
        // can stand for the same rotation.
        Quaternion q2 = Quat::Euler(back);
        EXPECT_NEAR(Quat::Angle(q, q2), 0.0f, 0.05f) << e.x << " " << e.y << " " << e.z;
    }
    // Turning 90 degrees about y brings forward (z) onto right (x).
    EXPECT_THAT(Quat::Euler(0, 90, 0) * Vec3::Forward, Near(Vec3::Right));
    // Pitching down 90 degrees about x brings forward onto down.
    EXPECT_THAT(Quat::Euler(90, 0, 0) * Vec3::Forward, Near(Vec3::Down));
    Quaternion look = Quat::LookRotation({1, 0, 1});
    EXPECT_THAT(look * Vec3::Forward, Near(Vec3::Normalize({1, 0, 1})));
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward, Vec3::Right, Vec3::Up), 90.0f, 1e-3f);
    // The difference takes the short way round: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
}

}  // namespace
