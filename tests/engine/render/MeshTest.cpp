// Primitive shapes and meshes built in code: sizes, outward faces, and the size checks the
// game relies on when it rewrites a mesh.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// Checks built-in shapes against a table of sizes and windings, then renderer bounds in a world,
// then meshes filled by hand. Mesh::Primitive hands out one shared mesh per shape, so tests that
// change vertices work on a mesh from Mesh::CreatePrimitive or on a local one. The winding rule
// links the shape tests to the normals test: the cross product of a triangle's first two edges
// from its first corner points out of its front.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // every face points away from the centre
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasThePlatformSizeAndFacesOutwards) {
    const PrimitiveCase& c = GetParam();
    const Mesh& m = *Mesh::Primitive(c.type);
    Vector3 size = m.GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    // Without triangles the loop below would pass without checking anything. The two size checks
    // after it matter too, as normals are looked up by vertex index.
    ASSERT_GT(m.TriangleCount(), 0);
    ASSERT_EQ(m.Normals().size(), m.Vertices().size());
    ASSERT_EQ(m.UVs().size(), m.Vertices().size());
    const auto& v = m.Vertices();
    const auto& n = m.Normals();
    std::vector<int> t = m.Triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        // Front faces: cross(b - a, c - a) points the way the surface faces.
        Vector3 face = glm::cross(b - a, d - a);
        // The strict comparison also rejects a triangle without area, whose cross product is zero.
        ASSERT_GT(Vec3::Dot(face, n[t[i]]), 0.0f) << "triangle " << i / 3;
        if (c.closed) {
            // The average of the corners is the direction from the origin to the triangle, so a
            // positive dot product means it faces away from the centre. A flat shape through the
            // origin would give 0 and fail, hence the closed flag.
            ASSERT_GT(Vec3::Dot(face, (a + b + d) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
    for (const Vector3& nn : n) ASSERT_NEAR(Vec3::Magnitude(nn), 1.0f, 1e-4f);
}

std::string PrimitiveName(const ::testing::TestParamInfo<PrimitiveCase>& info) {
    static const char* const types[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    // The enum value is the index into the list, so the names must stay in the order of
    // PrimitiveType and a new shape needs its entry here.
    return types[static_cast<int>(info.param.type)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false}),
                         PrimitiveName);

TEST(MeshTest, ThePlaneFacesUpAndTheQuadFacesBack) {
    for (const Vector3& n : Mesh::Primitive(PrimitiveType::Plane)->Normals())
        EXPECT_EQ(n, Vec3::Up);
    for (const Vector3& n : Mesh::Primitive(PrimitiveType::Quad)->Normals())
        EXPECT_EQ(n, Vec3::Back);
}

TEST(MeshTest, PrimitiveObjectsCarryTheSharedMeshAndARenderer) {
    World world;
    SceneObject* plane = CreatePrimitive(PrimitiveType::Plane);
    EXPECT_EQ(plane->Name(), "Plane");
    EXPECT_EQ(plane->GetComponent<MeshFilter>()->SharedMesh(),
              Mesh::Primitive(PrimitiveType::Plane));
    MeshRenderer* r = plane->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMesh(), Mesh::Primitive(PrimitiveType::Plane).get());
    EXPECT_NEAR(r->GetBounds().Size().x, 10.0f, 1e-4f);
}

// The renderer keeps its world bounds while nothing changes: they follow a parent's moves (two
// before a read among them), its own scale and a mesh edited or swapped.
TEST(MeshTest, ARenderersBoundsFollowItsParentItsScaleAndItsMesh) {
    World world;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->GetTransform().SetParent(&parent->GetTransform(), false);
    MeshRenderer* r = cube->GetComponent<MeshRenderer>();
    // This first read gives the renderer a box to keep, so the later checks fail if a change goes
    // unnoticed.
    EXPECT_EQ(r->GetBounds().center, Vector3(0.0f));
    parent->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    parent->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(r->GetBounds().center, Vector3(5.0f, 0.0f, 0.0f));
    parent->GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
    EXPECT_EQ(r->GetBounds().center, Vector3(7.0f, 0.0f, 0.0f));
    cube->GetTransform().SetLocalScale(Vector3(4.0f));
    EXPECT_NEAR(r->GetBounds().Size().x, 4.0f, 1e-4f);
    auto edited = Mesh::CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshFilter>()->SetSharedMesh(edited);
    // The edit comes after the swap, so the renderer must notice a change inside a mesh it already
    // uses. The cube grows from 1 to 2 wide, and the object's scale of 4 makes that 8.
    std::vector<Vector3> v = edited->Vertices();
    for (Vector3& p : v) p *= 2.0f;
    edited->SetVertices(v);
    edited->RecalculateBounds();
    EXPECT_NEAR(r->GetBounds().Size().x, 8.0f, 1e-4f) << "the edited mesh's bounds";
}

TEST(MeshTest, CreatedPrimitivesAreCopiesFreeToEdit) {
    auto copy = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // The vertex count stays the same so that the existing triangles still fit. If the copy shared
    // storage with the built-in cube, the 9s would show up there.
    copy->SetVertices(std::vector<Vector3>(copy->Vertices().size(), Vector3(9.0f)));
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube)->Vertices()[0], Vector3(9.0f));
}

// A ribbon rewritten in place: the mesh refuses sizes that don't fit, the way the platform does,
// so the caller's order of assignment matters.
TEST(MeshTest, SizeChecksRefuseWhatDoesNotFitAndKeepTheMesh) {
    LogCapture log;
    Mesh m;
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 1, 3, 2}));

    // The text in what labels the row in a failure, edit tries the assignment and returns its
    // result, and message is looked for among the logged errors.
    struct Case {
        const char* what;
        std::function<bool()> edit;
        const char* message;
    };
    // The rows all edit the same mesh through a reference, so an edit wrongly accepted in one
    // would disturb the next. With four vertices the valid indices are 0 to 3: index 4 is just
    // past the end, and two vertices are too few for triangles that reach index 3.
    const Case cases[] = {
        {"fewer vertices than indexed",
         [&] {
             return m.SetVertices({{0, 0, 0}, {1, 0, 0}});
         },
         "Mesh.vertices is too small"},
        {"index past the vertices",
         [&] {
             return m.SetTriangles({0, 1, 4});
         },
         "referencing out of bounds"},
        {"indices not in threes",
         [&] {
             return m.SetTriangles({0, 1});
         },
         "multiple of 3"},
        {"uv of another length",
         [&] {
             return m.SetUVs({{0, 0}});
         },
         "Mesh.uv is out of bounds"},
        {"colours of another length", [&] { return m.SetColors({Color::Red()}); },
         "Mesh.colors is out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first makes the count below cover this row alone.
        log.Clear();
        EXPECT_FALSE(c.edit());
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_EQ(m.VertexCount(), 4);
        EXPECT_EQ(m.TriangleCount(), 2);
    }
    // Growing works in the order vertices first, then triangles.
    EXPECT_TRUE(m.SetVertices(std::vector<Vector3>(6, Vector3(0.0f))));
    // Index 5 fits only because six vertices are already in place; the other way round, this would
    // be refused like index 4 above. The old triangles reach only index 3, so they never blocked
    // the growth.
    EXPECT_TRUE(m.SetTriangles({0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(m.SetUVs(std::vector<Vector2>(6, Vector2(0.0f))));
}

TEST(MeshTest, RecalculatedNormalsFaceTheClockwiseSide) {
    Mesh m;
    // Seen from above (+y) these run clockwise.
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});
    // The edges from the first corner are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0), which is up.
    m.RecalculateNormals();
    for (const Vector3& n : m.Normals()) EXPECT_EQ(n, Vec3::Up);
    m.RecalculateBounds();
    // This is the middle of the box, not the average of the corners, which would have x and z at a
    // third.
    EXPECT_EQ(m.GetBounds().center, Vector3(0.5f, 0.0f, 0.5f));
}

TEST(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m.SetTriangles({0, 1, 2}, 0);
    // Writing to submesh 1 adds it. Triangles() then joins the submeshes in index order, and
    // asking for one that doesn't exist gives an empty list.
    m.SetTriangles({1, 3, 2}, 1);
    EXPECT_EQ(m.SubMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_TRUE(m.GetTriangles(5).empty());
}

}  // namespace
