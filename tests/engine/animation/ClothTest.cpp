// The hanging cloth: pinned to its object, hanging its length under gravity and keeping its
// shape, trailing behind when its object moves, kept out of its wearer's spheres, and back at
// rest when switched off and on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Cloth.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

class ClothTest : public Testing::WorldTest {
protected:
    // A sheet 0.6 m wide and 1 m long, hanging from (0, 2, 0).
    Cloth& Sheet() {
        SceneObject* o = SceneObject::Create("Cloak");
        o->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        o->AddComponent<MeshFilter>();
        cloth = o->AddComponent<Cloth>();
        cloth->Build(5, 9, 0.6f, 1.0f);
        return *cloth;
    }
    Vector3 Bottom() const {
        const auto& p = cloth->Particles();
        Vector3 sum{0.0f};
        for (int c = 0; c < cloth->Columns(); ++c) sum += p[p.size() - 1 - c];
        return sum / static_cast<float>(cloth->Columns());
    }
    Cloth* cloth = nullptr;
};

TEST_F(ClothTest, ItHangsItsLengthFromThePinnedRowAndKeepsItsShape) {
    Cloth& sheet = Sheet();
    // Pushed out sideways first, so that it has to swing down and settle.
    sheet.gravity = {9.81f, 0.0f, 0.0f};
    Frames(30);
    sheet.gravity = {0.0f, -9.81f, 0.0f};
    Frames(240);
    const auto& p = sheet.Particles();
    for (int c = 0; c < sheet.Columns(); ++c) EXPECT_NEAR(p[c].y, 2.0f, 1e-5f) << "pinned";
    const Vector3 bottom = Bottom();
    EXPECT_NEAR(bottom.y, 1.0f, 0.05f) << "its length below the pins";
    EXPECT_NEAR(bottom.x, 0.0f, 0.05f) << "settled straight down";
    // No link stretched or squashed by more than a few per cent.
    for (int r = 0; r + 1 < sheet.Rows(); ++r) {
        const float d = Vec3::Distance(p[r * sheet.Columns()], p[(r + 1) * sheet.Columns()]);
        EXPECT_NEAR(d, 1.0f / (sheet.Rows() - 1), 0.01f) << "row " << r;
    }
    const auto& mesh = sheet.GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), sheet.Columns() * sheet.Rows() * 2) << "both faces";
    EXPECT_EQ(sheet.GetSceneObject().GetComponent<MeshFilter>()->SharedMesh(), mesh);
    EXPECT_NEAR(mesh->Vertices().back().y, -1.0f, 0.05f) << "the mesh is in the object's space";
}

TEST_F(ClothTest, ItTrailsBehindItsMovingObjectAndComesBackAtRestWhenSwitchedOnOrMovedAtOnce) {
    Cloth& sheet = Sheet();
    Frames(60);
    Transform& t = sheet.GetTransform();
    for (int i = 0; i < 30; ++i) {
        t.SetPosition(t.Position() + Vector3{0.0f, 0.0f, 0.1f});  // 6 m/s forwards
        Frames(1);
    }
    EXPECT_LT(Bottom().z, t.Position().z - 0.2f) << "the hem lags behind";
    EXPECT_GT(Bottom().y, 1.0f + 0.02f) << "and lifts";

    sheet.SetEnabled(false);
    sheet.SetEnabled(true);
    EXPECT_NEAR(Bottom().z, t.Position().z, 1e-5f);
    EXPECT_NEAR(Bottom().y, 1.0f, 1e-5f);

    // Put 30 m away at once, it comes along whole rather than stretched across the gap.
    t.SetPosition(t.Position() + Vector3{30.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Bottom().x, t.Position().x, 1e-4f);
    EXPECT_NEAR(Bottom().y, 1.0f, 0.05f);
}

TEST_F(ClothTest, TheWearersSpheresKeepTheSheetOut) {
    Cloth& sheet = Sheet();
    SceneObject* body = SceneObject::Create("Body");
    body->GetTransform().SetPosition({0.0f, 1.5f, 0.1f});
    sheet.colliders.push_back({&body->GetTransform(), Vector3{0.0f}, 0.3f});
    Frames(120);
    float nearest = 10.0f;
    for (size_t i = sheet.Columns(); i < sheet.Particles().size(); ++i)
        nearest = std::min(nearest, Vec3::Distance(sheet.Particles()[i], {0.0f, 1.5f, 0.1f}));
    EXPECT_GE(nearest, 0.3f - 1e-3f);
    EXPECT_LT(Bottom().z, -0.05f) << "it drapes behind the body";
}

TEST_F(ClothTest, ItStaysOnItsSideOfTheWearersBack) {
    Cloth& sheet = Sheet();
    SceneObject* back = SceneObject::Create("Back");
    back->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // Behind the back: z at most -0.05 in the back's space, while a wind blows it forwards.
    sheet.sides.push_back({&back->GetTransform(), Vector3{0.0f, 0.0f, -1.0f}, 0.05f});
    sheet.gravity = {0.0f, -9.81f, 6.0f};
    Frames(120);
    for (size_t i = sheet.Columns(); i < sheet.Particles().size(); ++i)
        EXPECT_LE(sheet.Particles()[i].z, -0.05f + 1e-4f) << i;
}

// A runner seen at a low frame rate moves a long way between frames: the sheet follows as it
// does at a smooth one, and is not flung up over his shoulders by each frame's jump.
TEST_F(ClothTest, ItFollowsARunnerTheSameAtALowFrameRate) {
    struct Case {
        const char* name;
        float fps;
    };
    const Case cases[] = {{"60 frames a second", 60.0f}, {"30", 30.0f}, {"15", 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cloth& sheet = Sheet();
        // Kept behind his back, as the hero's cape is.
        sheet.sides.push_back({&sheet.GetTransform(), Vector3{0.0f, 0.0f, -1.0f}, 0.1f});
        Frames(60);
        Transform& t = sheet.GetTransform();
        const float dt = 1.0f / c.fps;
        float highest = -10.0f;
        for (int i = 0; i < static_cast<int>(3.0f * c.fps); ++i) {
            // Up to a run of 7 m/s in half a second.
            const float speed = 7.0f * std::min(1.0f, 2.0f * static_cast<float>(i) * dt);
            t.SetPosition(t.Position() + Vector3{0.0f, 0.0f, speed * dt});
            Frames(1, dt);
            for (size_t p = sheet.Columns(); p < sheet.Particles().size(); ++p)
                highest = std::max(highest, sheet.Particles()[p].y);
        }
        // Lifted behind him, a little above the pins at most, as at a smooth frame rate.
        EXPECT_LT(highest, 2.05f);
        sheet.GetSceneObject().SetActive(false);
    }
}

}  // namespace
