/*
 * Puts marks into the fixture's world, changes the scene, runs frames and reads back the shapes
 * the marks draw: an icon over the mark, an arrow at the edge when the mark is out of the mini
 * map's range, and a ring on both when it is highlighted. A move needs a frame to show, and the
 * switch between icon and arrow is given two. Hiding, showing and enabling act within the call,
 * and they work through the shapes' alpha, while the choice between icon and arrow works through
 * their active state.
 */
#include "game/traffic/map/MarkForMiniMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/traffic/map/CircleHighlight.h"
#include "tests/game/traffic/map/MapFixture.h"
#include "tests/support/Restore.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

class MarkForMiniMapTest : public Testing::MapTest {
protected:
    bool ArrowShown(const MarkForMiniMap* m) const {
        return m->DrawedArrow() && m->DrawedArrow()->ActiveSelf();
    }
};

TEST_F(MarkForMiniMapTest, AnIconLiesOnTheMapLayerJustAboveThePictureAndFollowsItsObject) {
    MarkForMiniMap* mark = Mark("Car", 12.0f, -8.0f);
    SceneObject* icon = mark->DrawedIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name(), "MapIcon");
    EXPECT_EQ(icon->Layer(), MarkForMiniMap::MMLayer);
    // The icon hangs under the map's space and not under the mark, so the object tree neither
    // moves it with the mark nor removes it; the mark has to do both.
    EXPECT_EQ(icon->GetTransform().Parent(), &space->GetTransform());
    EXPECT_LT(
        Engine::Vec3::Distance(icon->GetTransform().Position(), {12.0f, PlaneY + 1.0f, -8.0f}),
        1e-3f);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 20.0f);
    // The mark's height of 5 m must not reach the icon, which stays 1 m above the plane, at -27.
    mark->GetTransform().SetPosition({40.0f, 5.0f, 9.0f});
    Frames(1);
    EXPECT_LT(Engine::Vec3::Distance(icon->GetTransform().Position(), {40.0f, PlaneY + 1.0f, 9.0f}),
              1e-3f);
    Engine::Destroy(&mark->GetSceneObject());
    Frames(1);
    EXPECT_EQ(mark->DrawedIcon(), nullptr) << "its icon goes with it";
}

// A mark standing still leaves its icon alone; whatever moves the icon, the map's space under
// it or the mark, the icon is back over the mark at its size by the next frame.
TEST_F(MarkForMiniMapTest, AStillMarksIconComesBackOverItAfterAnythingMovesIt) {
    MarkForMiniMap* mark = Mark("Car", 12.0f, -8.0f);
    SceneObject* icon = mark->DrawedIcon();
    ASSERT_NE(icon, nullptr);
    Engine::Transform& it = icon->GetTransform();
    const struct {
        const char* what;
        std::function<void()> disturb;
    } cases[] = {
        {"the icon put elsewhere",
         [&] {
             it.SetPosition({3.0f, 9.0f, 4.0f});
         }},
        {"the icon resized", [&] { it.SetLocalScale(Vector3{7.0f}); }},
        {"the map's space moved",
         [&] { space->GetTransform().SetPosition(space->GetTransform().Position() + Vector3(5)); }},
        {"the mark moved",
         [&] {
             mark->GetTransform().SetPosition({-30.0f, 2.0f, 6.0f});
         }},
    };
    for (const auto& c : cases) {
        // Three quiet frames first, so that the mark has been standing still before it is
        // disturbed.
        Frames(3);
        c.disturb();
        Frames(1);
        // Read after the disturbance, as the last case moves the mark itself. The height stays
        // PlaneY + 1 = -27 even after the space has gone up by 5 m with the icon under it, and the
        // space is not put back for the case after.
        const Vector3 m = mark->GetTransform().Position();
        EXPECT_LT(Engine::Vec3::Distance(it.Position(), {m.x, PlaneY + 1.0f, m.z}), 1e-3f)
            << c.what;
        EXPECT_FLOAT_EQ(it.LocalScale().x, 20.0f) << c.what;
    }
}

TEST_F(MarkForMiniMapTest, BeyondTheVisibleRangeTheArrowStandsAtItsEdgeInTheMarksDirection) {
    struct Case {
        const char* what;
        float distance;
        bool fullMapArrow;
        float range;
        bool arrow;
    };
    // The edge itself belongs to the icon: at 107 m it shows, past that the arrow does. With
    // fullMapArrow set, the range of 0 does not limit the arrow. Without it the arrow shows only
    // nearer than the range, so 200 of 300 m passes and 300 of 300 does not, and the icon is
    // active again.
    const Case cases[] = {
        {"at 107 m the icon shows", 107.0f, true, 0.0f, false},
        {"at 107.1 m the arrow", 107.1f, true, 0.0f, true},
        {"far off, the arrow still", 900.0f, true, 0.0f, true},
        {"a near-only arrow within its range", 200.0f, false, 300.0f, true},
        {"a near-only arrow beyond its range", 300.0f, false, 300.0f, false},
    };
    // Away from the origin, so a distance measured from the world's centre instead of from the
    // hero would fail the cases.
    hero->GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Straight along -x from the hero, so that 107 m is 107 m to the last bit.
        SceneObject* o = SceneObject::Create("Mark");
        o->SetActive(false);
        o->GetTransform().SetPosition({100.0f - c.distance, 0.0f, 50.0f});
        auto* mark = o->AddComponent<MarkForMiniMap>();
        mark->IconImage = dot;
        mark->ArrowImage = dot;
        mark->FullMapArrow = c.fullMapArrow;
        mark->NotFullMapVisibleRange = c.range;
        o->SetActive(true);
        Frames(2);
        EXPECT_EQ(ArrowShown(mark), c.arrow);
        EXPECT_EQ(mark->DrawedIcon()->ActiveSelf(), !c.arrow) << "the icon gives way to it";
        if (c.arrow) {
            const Vector3 at = mark->DrawedArrow()->GetTransform().Position();
            // The arrow's place does not depend on how far the mark is: for a mark 900 m off, at x
            // = -800, it still stands at 100 - 107 = -7.
            EXPECT_NEAR(at.x, 100.0f - 107.0f, 1e-3f);
            EXPECT_NEAR(at.z, 50.0f, 1e-3f);
            EXPECT_NEAR(at.y, PlaneY + 1.0f, 1e-3f);
            EXPECT_NEAR(mark->DrawedArrow()->GetTransform().EulerAngles().x, 90.0f, 1e-2f);
        }
        Engine::Destroy(o);
        Frames(1);
    }
}

TEST_F(MarkForMiniMapTest, TheFullMapHidesEveryArrowAndGrowsEveryIconWithItsSize) {
    MarkForMiniMap* near = Mark("Near", 20.0f, 0.0f);
    MarkForMiniMap* far = Mark("Far", 600.0f, 0.0f);
    Frames(2);
    ASSERT_TRUE(ArrowShown(far));
    map->ChangeMapSize(true);
    Frames(2);
    EXPECT_FALSE(ArrowShown(far));
    for (const MarkForMiniMap* m : {near, far}) {
        EXPECT_TRUE(m->DrawedIcon()->ActiveSelf());
        // The icon grows by an eighth of the full map's camera size: 20 + 550 / 8 = 88.75.
        EXPECT_NEAR(m->DrawedIcon()->GetTransform().LocalScale().x, 20.0f + 550.0f / 8.0f, 1e-3f);
    }
    map->ChangeMapSize(false);
    Frames(2);
    EXPECT_TRUE(ArrowShown(far));
    EXPECT_FLOAT_EQ(near->DrawedIcon()->GetTransform().LocalScale().x, 20.0f);
}

TEST_F(MarkForMiniMapTest, AHiddenMarkTurnsClearAtOnceAndItsArrowStopsMoving) {
    MarkForMiniMap* mark = Mark("Quest", 500.0f, 0.0f);
    Frames(2);
    ASSERT_TRUE(ArrowShown(mark));
    SceneObject* arrow = mark->DrawedArrow();
    mark->HideIcon();
    EXPECT_FALSE(mark->Drawing());
    // Checked with no frame in between, as hiding acts in the call itself.
    EXPECT_FLOAT_EQ(Alpha(arrow), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(mark->DrawedIcon()), 0.0f);
    const Vector3 before = arrow->GetTransform().Position();
    // From here the mark at x = 500 lies in another direction: a live arrow would go from (107, 0)
    // to about (92, 245) in x and z.
    hero->GetTransform().SetPosition({0.0f, 0.0f, 300.0f});
    Frames(2);
    EXPECT_EQ(arrow->GetTransform().Position(), before);
    mark->ShowIcon();
    EXPECT_FLOAT_EQ(Alpha(arrow), 1.0f);
    Frames(2);
    EXPECT_NE(arrow->GetTransform().Position(), before);

    // Disabled it is hidden; enabled again, shown and watched again.
    mark->SetEnabled(false);
    EXPECT_FLOAT_EQ(Alpha(mark->DrawedIcon()), 0.0f);
    mark->SetEnabled(true);
    EXPECT_TRUE(mark->Drawing());
    EXPECT_FLOAT_EQ(Alpha(mark->DrawedIcon()), 1.0f);
}

TEST_F(MarkForMiniMapTest, TheFullMapMarkLiesFlatAndTurnsWithThePlayer) {
    hero->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    map->ChangeMapSize(true);
    auto* mark = playerMark->GetComponent<MarkForMiniMap>();
    ASSERT_NE(mark->DrawedIcon(), nullptr);
    const Vector3 turned = mark->DrawedIcon()->GetTransform().LocalEulerAngles();
    // The space is pitched by 90 degrees, so a turn about the icon's own z is a turn in the map's
    // plane. The half turn about y flips the icon's face and makes 45 about z agree with a heading
    // of 45.
    EXPECT_NEAR(Engine::Vec3::Distance(turned, {0.0f, 180.0f, 45.0f}), 0.0f, 1e-3f);
    // Flat on the picture, pointing where he faces.
    const Engine::Transform& icon = mark->DrawedIcon()->GetTransform();
    EXPECT_NEAR(std::fabs(icon.Forward().y), 1.0f, 1e-3f);
    EXPECT_NEAR(Engine::Vec3::Distance(icon.Up(), hero->GetTransform().Forward()), 0.0f, 1e-3f);
}

// A highlighted mark wears the map's ring on its icon and on its arrow, each in its own sprite's
// colour, so the ring fades with a hidden mark; the ring pulses on real time, on through a
// paused game, and asks the map for a new picture only every sixteenth of its cycle. A plain
// mark has no ring.
TEST_F(MarkForMiniMapTest, AHighlightedMarksRingPulsesInItsColourOnRealTime) {
    // Puts the time scale back when the test ends, even by a failed assertion.
    auto scale = Testing::Restoring(Engine::Time::TimeScale, Engine::Time::SetTimeScale);
    Engine::Template::Register("TestRing", [](SceneObject& root) {
        auto* ring = root.AddComponent<CircleHighlight>();
        ring->m_Renderer = root.AddComponent<Engine::MeshRenderer>();
        ring->m_Speed = 0.5f;
    });
    map->HighlightPrefab = Engine::Template::Get("TestRing")->GetComponent<CircleHighlight>();
    MarkForMiniMap* plain = Mark("Plain", 20.0f, 0.0f);
    SceneObject* o = SceneObject::Create("Target");
    o->SetActive(false);
    o->GetTransform().SetPosition({500.0f, 0.0f, 0.0f});
    auto* lit = o->AddComponent<MarkForMiniMap>();
    lit->IconImage = lit->ArrowImage = dot;
    lit->Color = {1.0f, 0.5f, 0.0f, 1.0f};
    lit->highLight = true;
    o->SetActive(true);
    Frames(2);
    ASSERT_TRUE(ArrowShown(lit));

    EXPECT_EQ(plain->DrawedIcon()->GetComponentInChildren<CircleHighlight>(true), nullptr);
    for (SceneObject* shape : {lit->DrawedIcon(), lit->DrawedArrow()}) {
        SCOPED_TRACE(shape->Name());
        // The icon is inactive while the arrow shows, so the search has to include inactive
        // objects.
        auto* ring = shape->GetComponentInChildren<CircleHighlight>(true);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->GetTransform().Parent(), &shape->GetTransform());
        EXPECT_EQ(ring->GetTransform().LocalScale(), Vector3(1.0f));
        EXPECT_EQ(ring->GetSceneObject().Layer(), MarkForMiniMap::MMLayer);
        EXPECT_EQ(ring->m_ControlSpriteRender.Get(), shape->GetComponent<Engine::SpriteRenderer>());
    }

    auto* ring = lit->DrawedArrow()->GetComponentInChildren<CircleHighlight>();
    Engine::MaterialPropertyBlock block;
    auto progress = [&] {
        ring->m_Renderer->GetPropertyBlock(block);
        return block.GetFloat(CircleHighlight::ProgressProperty);
    };
    Engine::Time::SetTimeScale(0.0f);
    const float before = progress();
    const float start = Engine::Time::UnscaledTime();
    const int redraws = map->Redraws();
    Frames(30);
    const float seconds = Engine::Time::UnscaledTime() - start;
    ASSERT_NEAR(seconds, 0.5f, 0.05f) << "real time runs on while paused";
    // Progress wraps at 1, so the difference is brought back into range: from 0.9 to 0.15 gives
    // -0.75 + 1 = 0.25, which is half a second at 0.5 cycles a second.
    EXPECT_NEAR(std::fmod(progress() - before + 1.0f, 1.0f), 0.5f * seconds, 1e-3f);
    // A quarter of the cycle holds 4 sixteenths; one more or less depends on where in a sixteenth
    // the count began.
    EXPECT_NEAR(map->Redraws() - redraws, 4, 1) << "a picture per sixteenth of the cycle";
    ring->m_Renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(CircleHighlight::ColorProperty), lit->Color);
    lit->HideIcon();
    // The sprite's alpha drops within the call, but the ring is given a frame to take it over.
    Frames(1);
    ring->m_Renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor(CircleHighlight::ColorProperty).a, 0.0f);
}

}  // namespace
