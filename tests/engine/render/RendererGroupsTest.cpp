#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// A small figure: a root, hips, a spine and a long arm, each bone with a box part; the arm
// reaches 4 m back, so a turn swings it round to the other side of the hips.
struct Figure {
    SceneObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* arm = nullptr;
    std::vector<MeshRenderer*> parts;

    Figure(const char* name, bool grouped) {
        root = SceneObject::Create(name);
        auto bone = [](const char* n, Transform& parent, const Vector3& at) {
            Transform& t = SceneObject::Create(n)->GetTransform();
            t.SetParent(&parent, false);
            t.SetLocalPosition(at);
            return &t;
        };
        hips = bone("hips", root->GetTransform(), {0, 1, 0});
        spine = bone("spine", *hips, {0, 0.3f, 0});
        arm = bone("arm", *spine, {0, 0.2f, -4});
        for (Transform* b : {hips, spine, arm}) {
            SceneObject* part =
                Testing::MakeShape("part", PrimitiveType::Cube, Color::Red(), {0, 0, 0});
            part->GetTransform().SetParent(b, false);
            part->GetTransform().SetLocalPosition({0.05f, 0, 0});
            part->GetTransform().SetLocalScale({0.2f, 0.3f, 0.2f});
            // The first part has a mesh of its own, whose bounds may change.
            if (parts.empty()) part->GetComponent<MeshFilter>()->GetMesh();
            auto* r = part->GetComponent<MeshRenderer>();
            if (grouped) r->SetCullRoot(hips);
            parts.push_back(r);
        }
    }
    void Place(const Vector3& p, float yaw) {
        root->GetTransform().SetPositionAndRotation(p, Quat::Euler(0, yaw, 0));
    }
};

// One figure in its group and its twin tested part by part stand in the same place.
class CullRootTest : public Testing::NullRenderTest {
protected:
    void SetUp() override {
        NullRenderTest::SetUp();
        camera = Testing::MakeCamera();
        camera->FarClipPlane = 500;
        QualitySettings::SetQualityLevel(6);  // 60 m of detail
        grouped = std::make_unique<Figure>("grouped", true);
        single = std::make_unique<Figure>("single", false);
    }
    void Place(const Vector3& p, float yaw) {
        grouped->Place(p, yaw);
        single->Place(p, yaw);
    }
    // The parts the twins show alike, or a note of the first that differs.
    std::string Differences() const {
        for (size_t i = 0; i < grouped->parts.size(); ++i)
            if (grouped->parts[i]->IsVisible() != single->parts[i]->IsVisible())
                return "part " + std::to_string(i) + " grouped " +
                       std::to_string(grouped->parts[i]->IsVisible());
        return "";
    }
    int Seen(const Figure& f) const {
        int n = 0;
        for (const MeshRenderer* r : f.parts) n += r->IsVisible();
        return n;
    }

    Camera* camera = nullptr;
    std::unique_ptr<Figure> grouped, single;
};

TEST_F(CullRootTest, AFigureIsSeenPartForPartAsWithoutItsRoot) {
    // Across the view, behind, past the detail distance and the far plane, turned every way.
    int seenFrames = 0, hiddenFrames = 0;
    for (float z : {-12.0f, -3.0f, 2.0f, 10.0f, 58.0f, 61.0f, 70.0f, 600.0f})
        for (float x = -40.0f; x <= 40.0f; x += 1.5f)
            for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
                Place({x, 0, z}, yaw);
                Frames(1);
                ASSERT_EQ(Differences(), "") << "at " << x << ", " << z << " turned " << yaw;
                (Seen(*single) > 0 ? seenFrames : hiddenFrames)++;
            }
    EXPECT_GT(seenFrames, 50);
    EXPECT_GT(hiddenFrames, 50);
    // Both figures are counted as if alone.
    Place({0, 0, -12}, 0);
    Frames(1);
    EXPECT_EQ(render->Stats().Considered, 6);
    EXPECT_EQ(render->Stats().Culled, 6);
    // A part moved to a layer the camera leaves out is not counted, hidden with its figure.
    grouped->parts[1]->GetSceneObject().SetLayer(19);
    camera->CullingMask = ~LayerMask::Of(19).value;
    Frames(1);
    EXPECT_EQ(render->Stats().Considered, 5);
    EXPECT_EQ(render->Stats().Culled, 5);
}

TEST_F(CullRootTest, APartSwitchedOffOnOrTakenOutOfItsFigureIsCountedOnce) {
    // In view, then out of sight, the grouped figure's parts counted as its twin's.
    for (const Vector3& at : {Vector3(0, 0, 10), Vector3(0, 0, -12)}) {
        Place(at, 0);
        Frames(1);
        ASSERT_EQ(render->Stats().Considered, 6);
        const int culled = render->Stats().Culled;
        grouped->parts[1]->SetEnabled(false);
        grouped->parts[2]->GetSceneObject().SetActive(false);
        Frames(1);
        EXPECT_EQ(render->Stats().Considered, 4) << "switched off at " << at.z;
        grouped->parts[1]->SetEnabled(true);
        grouped->parts[2]->GetSceneObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(render->Stats().Considered, 6) << "on again at " << at.z;
        EXPECT_EQ(render->Stats().Culled, culled);
        EXPECT_EQ(Differences(), "");
        // Out of its figure, a part is tested on its own, and once.
        grouped->parts[0]->SetCullRoot(nullptr);
        Frames(1);
        EXPECT_EQ(render->Stats().Considered, 6) << "taken out at " << at.z;
        EXPECT_EQ(render->Stats().Culled, culled);
        EXPECT_EQ(Differences(), "");
        grouped->parts[0]->SetCullRoot(grouped->hips);
    }
}

struct ChangeCase {
    const char* name;
    // Brings a part of the figure, standing behind the camera and below its eye, into view.
    std::function<void(Figure&, Transform& post)> change;
};

class CullRootChangeTest : public CullRootTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CullRootChangeTest, APartBroughtIntoViewBelowAFigureOutOfSightIsSeen) {
    Transform& post = SceneObject::Create("post")->GetTransform();
    post.SetPosition({0, 1, 10});
    Place({0, -1.5f, -12}, 0);
    Frames(1);
    ASSERT_EQ(Seen(*single), 0);
    ASSERT_EQ(Seen(*grouped), 0);
    GetParam().change(*grouped, post);
    GetParam().change(*single, post);
    Frames(1);
    EXPECT_GT(Seen(*single), 0);
    EXPECT_EQ(Differences(), "");
}

std::shared_ptr<Mesh> Reaching() {
    auto mesh = std::make_shared<Mesh>();
    mesh->CopyFrom(*Mesh::Primitive(PrimitiveType::Cube));
    mesh->SetBounds(Bounds({0, 0, 100}, {1, 1, 1}));
    return mesh;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CullRootChangeTest, ::testing::Values(
    ChangeCase{"a part pushed out along its bone", [](Figure& f, Transform&) {
        f.parts[1]->GetTransform().SetLocalPosition({0, 0, 40});
    }},
    ChangeCase{"a bone stretched", [](Figure& f, Transform&) {
        f.spine->SetLocalScale({200, 200, 200});
    }},
    ChangeCase{"a part moved onto another object", [](Figure& f, Transform& post) {
        f.parts[0]->GetTransform().SetParent(&post, false);
    }},
    ChangeCase{"the hips gone after a part moved away", [](Figure& f, Transform& post) {
        f.parts[2]->GetTransform().SetParent(&post, false);
        DestroyImmediate(&f.hips->GetSceneObject());
        f.parts.erase(f.parts.begin(), f.parts.begin() + 2);
    }},
    ChangeCase{"a mesh swapped for one that reaches far", [](Figure& f, Transform&) {
        f.parts[0]->GetComponent<MeshFilter>()->SetSharedMesh(Reaching());
    }},
    ChangeCase{"a mesh's bounds grown", [](Figure& f, Transform&) {
        f.parts[0]->GetComponent<MeshFilter>()->GetMesh()->SetBounds(Bounds({0, 0, 100}, {1, 1, 1}));
    }}),
    Testing::CaseName());
// clang-format on

}  // namespace
