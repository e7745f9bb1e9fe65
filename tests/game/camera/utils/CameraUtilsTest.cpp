// The camera framework's static helpers: the camera root and its services, the interpolation
// curves, the smoothing step, the angle conversions, the text files and the development aids.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/camera/utils/CameraInstance.h"
#include "game/camera/utils/Debug.h"
#include "game/camera/utils/IO.h"
#include "game/camera/utils/Interpolation.h"
#include "game/camera/utils/Math.h"
#include "game/camera/utils/Profiler.h"
#include "game/camera/utils/RingPrimitive.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Game::Character::Utils;
using CameraDebug = Game::Character::Utils::Debug;

namespace {

// Gives a world to the tests that create scene objects; those of plain functions use TEST without
// it.
class CameraUtilsTest : public Testing::WorldTest {};

// A type of the test's own, so a search by type can find nothing but what the test made.
struct Service : Component {};

TEST_F(CameraUtilsTest, TheCameraRootIsMadeOnceAndItsServicesAreFoundWhereverTheyLie) {
    SceneObject* root = CameraInstance::GetCameraRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "GameCamera");
    EXPECT_EQ(CameraInstance::GetCameraRoot(), root);

    Service* made = CameraInstance::CreateInstance<Service>("Services");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().Name(), "Services");
    EXPECT_EQ(made->GetTransform().Parent(), &root->GetTransform());
    // The lookup goes by component type, not by name: the first object comes back and "Again" is
    // not used.
    EXPECT_EQ(CameraInstance::CreateInstance<Service>("Again"), made);
}

TEST_F(CameraUtilsTest, AServiceOnAGrandchildOfAnExistingRootIsNotMadeTwice) {
    SceneObject* root = SceneObject::Create("GameCamera");
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    SceneObject* grandchild = SceneObject::Create("Grandchild");
    grandchild->GetTransform().SetParent(&child->GetTransform());
    // Two levels down and inactive, so a search limited to direct children or to active objects
    // would miss it and make a second service.
    grandchild->SetActive(false);
    Service* existing = grandchild->AddComponent<Service>();

    EXPECT_EQ(CameraInstance::GetCameraRoot(), root);
    EXPECT_EQ(CameraInstance::CreateInstance<Service>("Service"), existing);
    EXPECT_EQ(root->GetTransform().FindDeep("Service"), nullptr);
}

TEST(InterpolationTest, CurvesMeetTheirEndsAndTheirMidpoints) {
    struct Case {
        // The pointer's type picks the float version among the overloads, which also take vectors.
        float (*curve)(float, float, float);
        float t, expected;
    };
    // Lerp is not clamped: 1.5 gives 1.5. LerpS fits t²(3 - 2t), so 0.25 gives 0.0625 x 2.5 =
    // 0.15625. LerpS3 runs the other way, from 1 down to 0, and at 0.5 and 0.25 LerpS2 is one
    // minus it: 1 - 0.375 = 0.625.
    const Case cases[] = {
        {Interpolation::Lerp, 0.25f, 0.25f},   {Interpolation::Lerp, 1.5f, 1.5f},
        {Interpolation::LerpS, 0.0f, 0.0f},    {Interpolation::LerpS, 0.25f, 0.15625f},
        {Interpolation::LerpS, 0.5f, 0.5f},    {Interpolation::LerpS, 1.0f, 1.0f},
        {Interpolation::LerpS2, 0.5f, 0.625f}, {Interpolation::LerpS2, 0.25f, 0.296875f},
        {Interpolation::LerpS2, 1.0f, 1.0f},   {Interpolation::LerpS3, 0.0f, 1.0f},
        {Interpolation::LerpS3, 1.0f, 0.0f},   {Interpolation::LerpS3, 0.5f, 0.375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(0.0f, 1.0f, c.t), c.expected, 1e-6f) << "t " << c.t;
    // The curve is a weight between the two ends: 10 + 10 x 0.625 = 16.25.
    EXPECT_NEAR(Interpolation::LerpS2(10.0f, 20.0f, 0.5f), 16.25f, 1e-5f);
}

// The effects call LerpS3 with 1 - progress, so that it rises softly: p²(2 - p).
TEST(InterpolationTest, LerpS3AtOneMinusProgressRisesSoftly) {
    for (float p : {0.0f, 0.1f, 0.3f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(Interpolation::LerpS3(0.0f, 1.0f, 1.0f - p), p * p * (2.0f - p), 1e-5f) << p;
    // Half the way is reached at a progress of about 0.597, not 0.5: 0.597² x 1.403 is about 0.5.
    EXPECT_NEAR(Interpolation::LerpS3(0.0f, 1.0f, 1.0f - 0.597f), 0.5f, 2e-3f);
    // The vector versions apply one weight to every component, so y is 4 x 0.375 = 1.5.
    const Vector3 v = Interpolation::LerpS3(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.5f);
    EXPECT_NEAR(v.y, 4.0f * 0.375f, 1e-5f);
    const Vector2 w = Interpolation::LerpS(Vector2(0, 0), Vector2(2, 4), 0.25f);
    EXPECT_NEAR(w.y, 4.0f * 0.15625f, 1e-5f);
}

TEST(SmoothDampTest, ZeroSmoothingReachesTheTargetInOneFrameAndNothingEverOvershoots) {
    // The velocity is passed by reference and carries the motion from frame to frame, so each
    // smoothed value needs its own, starting at 0.
    float velocity = 0.0f;
    EXPECT_NEAR(Math::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Mathf::Infinity, 1.0f / 60.0f), 10.0f,
                1e-3f);
    for (float smoothTime : {0.0f, 0.05f, 0.3f, 1.0f}) {
        float x = 0.0f, v = 0.0f, last = 0.0f;
        // 480 frames are 8 seconds, eight times the longest smoothing time, which is enough to
        // come within 0.01 of the target.
        for (int frame = 0; frame < 480; ++frame) {
            x = Math::SmoothDamp(x, 10.0f, v, smoothTime, Mathf::Infinity, 1.0f / 60.0f);
            ASSERT_LE(x, 10.0f) << "smoothing " << smoothTime << " frame " << frame;
            ASSERT_GE(x, last) << "smoothing " << smoothTime << " frame " << frame;
            last = x;
        }
        EXPECT_NEAR(x, 10.0f, 1e-2f) << smoothTime;
    }
    // A speed limit caps the change per frame.
    float v = 0.0f;
    // A limit of 1 per second over 0.1 s allows a change of 0.1, however far away the target is;
    // the rest is tolerance.
    EXPECT_LE(Math::SmoothDamp(0.0f, 100.0f, v, 0.1f, 1.0f, 0.1f), 0.11f);
    Vector3 vv{0.0f};
    const Vector3 p =
        Math::SmoothDamp(Vector3(0.0f), Vector3(3, 4, 0), vv, 0.0f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(Vec3::Distance(p, Vector3(3, 4, 0)), 0.0f, 1e-3f);
}

TEST(SmoothDampTest, AnglesTakeTheShortWayRound) {
    float v = 0.0f;
    const float a = Math::SmoothDampAngle(350.0f, 10.0f, v, 0.1f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(a, 350.0f) << "from 350 to 10 goes up through 360";
    // The call before left a speed in it, which would carry over into this one.
    v = 0.0f;
    // The result is not wrapped back into 0 to 360: it reads 370, the same direction as 10, and
    // callers have to expect that.
    EXPECT_NEAR(Math::SmoothDampAngle(350.0f, 10.0f, v, 0.0f, Mathf::Infinity, 1.0f / 60.0f),
                370.0f, 1e-2f);
}

TEST(SphericalTest, ConversionsGiveBackAUnitDirection) {
    // Lengths other than 1 are included on purpose, since the angles keep the direction but not
    // the length.
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0.5f, -2}, {-3, -1, 2}, {0.2f, 5, 0.1f}};
    for (const Vector3& d : dirs) {
        float yaw = 0, elevation = 0;
        Math::ToSpherical(d, yaw, elevation);
        Vector3 back;
        Math::ToCartesian(yaw, elevation, back);
        EXPECT_NEAR(Vec3::Magnitude(back), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Distance(back, Vec3::Normalize(d)), 0.0f, 1e-5f);
    }
    float yaw = 0, elevation = 0;
    // Yaw is counted from +z towards +x, so x alone gives a quarter turn; equal height and ground
    // distance give 45 degrees of elevation. Both are in radians.
    Math::ToSpherical({1, 1, 0}, yaw, elevation);
    EXPECT_NEAR(yaw, Mathf::PI / 2, 1e-6f);
    EXPECT_NEAR(elevation, Mathf::PI / 4, 1e-6f);
    // Drops the height and scales the rest to length 1: (3, 4) has length 5, hence 0.6 and 0.8.
    EXPECT_EQ(Math::VectorXZ({3, 7, 4}), Vector3(0.6f, 0, 0.8f));
    Quaternion rolled = Quat::Euler(10, 30, 45);
    // Changes the rotation in place, taking out the roll and keeping the yaw.
    Math::CorrectRotationUp(rolled);
    EXPECT_NEAR(Quat::EulerAngles(rolled).z, 0.0f, 1e-3f);
    EXPECT_NEAR(Quat::EulerAngles(rolled).y, 30.0f, 1e-3f);
}

TEST(CameraIOTest, TextFilesAreWrittenWholeAndAMissingOneReadsAsNone) {
    const auto dir = std::filesystem::path(Engine::Application::PersistentDataPath()) / "camera-io";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "text.json").string();
    ASSERT_TRUE(IO::WriteTextFile(path, "first, longer text"));
    // Shorter than the first text, so anything left over from the old content would show up in the
    // next read.
    ASSERT_TRUE(IO::WriteTextFile(path, "{}"));
    EXPECT_EQ(IO::ReadTextFile(path), std::optional<std::string>("{}"));
    EXPECT_EQ(IO::ReadTextFile((dir / "none.json").string()), std::nullopt);
    LogCapture log;
    // The folders in between do not exist and are not created by the write; it logs the failure
    // and returns false instead of throwing.
    EXPECT_FALSE(IO::WriteTextFile((dir / "no" / "such" / "folder.json").string(), "x"));
    EXPECT_TRUE(log.Contains("Can't write the file"));
    std::filesystem::remove_all(dir);
}

TEST(CameraProfilerTest, EachSectionGivesOneLineInMillisecondsAndMicroseconds) {
    // The sections are kept class-wide, so they are cleared before and after to keep tests apart.
    Profiler::Clear();
    Profiler::Start("Collision");
    Profiler::Stop("Collision");
    // Left running on purpose: a section that was not stopped still gives its line.
    Profiler::Start("Follow");
    const std::vector<std::string> lines = Profiler::GetResults();
    Profiler::Clear();
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 compares at the start alone, so this checks the prefix. The section is
    // empty and shows 0 whole milliseconds; the microseconds vary and are not compared.
    EXPECT_EQ(lines[0].rfind("Collision 0 [ms] | ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 5), " [us]");
    EXPECT_EQ(lines[1].rfind("Follow ", 0), 0u);
    EXPECT_TRUE(Profiler::Empty());
}

TEST_F(CameraUtilsTest, RingsHaveTwoVerticesPerSegmentWithinTheirLimits) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // The thickness is split over both sides of the radius: 2 ± 0.1 gives 2.1 and 1.9. Outer and
    // inner vertices alternate, beginning on the +z axis.
    ASSERT_TRUE(RingPrimitive::GenerateGeometry(1.0f, 2.0f, 0.2f, 50, vertices, triangles));
    EXPECT_EQ(vertices.size(), 100u);
    EXPECT_NEAR(vertices[0].z, 2.1f, 1e-5f) << "outer rim along the second radius";
    EXPECT_NEAR(vertices[1].z, 1.9f, 1e-5f) << "inner rim";
    // The vectors are reused, so a count of 6 also shows that the old contents are replaced, not
    // added to.
    ASSERT_TRUE(RingPrimitive::GenerateGeometry(500.0f, -1.0f, 0.0f, 1, vertices, triangles));
    EXPECT_EQ(vertices.size(), 6u) << "at least 3 segments";
    EXPECT_NEAR(vertices[0].z, 0.0f, 1e-5f) << "radii kept in [0, 100]";
    // Vertex 2 is the outer rim of the second segment, a third of a turn on: 100 x sin 120° is
    // about 86.6.
    EXPECT_NEAR(vertices[2].x, 100.0f * std::sin(2.0f * Mathf::PI / 3.0f), 1e-3f);
    ASSERT_TRUE(RingPrimitive::GenerateGeometry(1, 1, 0.1f, 1000, vertices, triangles));
    EXPECT_EQ(vertices.size(), 200u) << "at most 100 segments";

    SceneObject* ring = RingPrimitive::Create(3.0f, 3.0f, 0.1f, 50, Color::Red());
    EXPECT_EQ(ring->Name(), "DebugRing");
    EXPECT_NEAR(Vec3::Distance(ring->GetTransform().Up(), Vec3::Down), 0.0f, 1e-5f);
}

TEST_F(CameraUtilsTest, DevelopmentAidsAreSafeWithoutAnObject) {
    CameraDebug::SetActive(nullptr, true);
    CameraDebug::SetActiveRecursively(nullptr, false);
    EXPECT_FALSE(CameraDebug::IsActive(nullptr));
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    CameraDebug::SetActiveRecursively(parent, false);
    // The child's own flag is off, not just hidden through its parent, so switching the parent on
    // alone would not bring it back.
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_EQ(CameraDebug::GetCentroid(*parent), parent->GetTransform().Position());
    CameraDebug::Assert(true, "fine");
    // A failed check logs an error with its prefix and goes on; it does not throw or stop the
    // program.
    CameraDebug::Assert(false, "camera lost");
    EXPECT_EQ(log.Count(LogLevel::Error, "Assert! camera lost"), 1);
    EXPECT_EQ(log.Count("fine"), 0);
}

}  // namespace
