/*
 * Checks the map itself: how it follows its target, scrolls and zooms when full, sets the user's
 * mark with its GPS route, reads the touch pad and decides when to draw its picture again. The
 * tests set the hero, the axes or the pointer, run frames, and read the rig's position, the
 * camera's orthographic size and the redraw count. That size is half the picture's height in
 * metres, so 120 shows 240 m, and scroll steps, limits and pad offsets follow from it.
 * UserMarkTest adds a GPS manager to the fixture, and TouchPadTest adds a pad on top of that.
 */
#include "game/traffic/MiniMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/map/TouchPadForUserMark.h"
#include "tests/game/traffic/map/MapFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::VirtualInput;

// The full map's three axes, written by the test and removed whatever happens.
struct MapAxes {
    MapAxes() {
        for (const char* a :
             {MiniMap::HorizontalScrollAxis, MiniMap::VerticalScrollAxis, MiniMap::ZoomAxis})
            VirtualInput::CreateAxis(a);
    }
    // The axes are registered outside this object, so they are removed at the end of the scope,
    // also when a failed assertion leaves the test early.
    ~MapAxes() {
        for (const char* a :
             {MiniMap::HorizontalScrollAxis, MiniMap::VerticalScrollAxis, MiniMap::ZoomAxis})
            VirtualInput::RemoveAxis(a);
    }
    void Set(float h, float v, float z) {
        VirtualInput::SetAxis(MiniMap::HorizontalScrollAxis, h);
        VirtualInput::SetAxis(MiniMap::VerticalScrollAxis, v);
        VirtualInput::SetAxis(MiniMap::ZoomAxis, z);
    }
};

class MiniMapTest : public Testing::MapTest {};

TEST_F(MiniMapTest, TheMiniMapFollowsTheHeroOrHisVehicleAndTurnsOnlyItsIcons) {
    SceneObject* icon = SceneObject::Create("PlayerIcon");
    map->PlayerIcon = icon->AddComponent<Engine::RectTransform>();
    SceneObject* gameCamera = SceneObject::Create("GameCamera");
    gameCamera->GetTransform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    map->GameCamera = gameCamera;
    hero->GetTransform().SetPosition({40.0f, 3.0f, -25.0f});
    hero->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(1);
    // The hero's height of 3 m is dropped; the rig keeps to height 0.
    EXPECT_EQ(Rig(), Vector3(40.0f, 0.0f, -25.0f));
    // The icon turns against the heading, by -90 or 270 degrees; the game camera's 30 does not
    // enter.
    EXPECT_NEAR(icon->GetTransform().LocalEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_EQ(map->GetTransform().EulerAngles(), Vector3(0.0f)) << "the rig never turns";

    SceneObject* car = SceneObject::Create("Car");
    car->GetTransform().SetPosition({300.0f, 1.0f, 120.0f});
    map->SetTarget(car);
    Frames(1);
    EXPECT_EQ(Rig(), Vector3(300.0f, 0.0f, 120.0f));

    map->Target = nullptr;
    car->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Rig(), Vector3(300.0f, 0.0f, 120.0f)) << "no target: the frame is skipped";
}

TEST_F(MiniMapTest, TheFullMapShowsThePlayerMarkAndClosingItFollowsAgainAtTheMiniSize) {
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 120.0f);
    EXPECT_FALSE(playerMark->ActiveSelf());
    hero->GetTransform().SetPosition({10.0f, 0.0f, 20.0f});
    // The rig has to reach the hero before the full map opens, because the scroll below is counted
    // from x = 10.
    Frames(1);
    map->ChangeMapSize(true);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 550.0f);
    EXPECT_TRUE(playerMark->ActiveSelf());
    EXPECT_EQ(playerMark->GetTransform().Position(), Vector3(10.0f, 0.0f, 20.0f));

    MapAxes axes;
    axes.Set(0.1f, 0.0f, 0.0f);
    hero->GetTransform().SetPosition({-200.0f, 0.0f, 20.0f});
    Frames(1);
    // The axis counts in full picture heights: 0.1 * 2 * 550 = 110 m, from 10 to -100, while the
    // hero at -200 is ignored.
    EXPECT_NEAR(Rig().x, 10.0f - 0.1f * 2.0f * 550.0f, 1e-3f) << "scrolled, not following";

    axes.Set(0.0f, 0.0f, 0.0f);
    map->ChangeMapSize(false);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 120.0f);
    EXPECT_FALSE(playerMark->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Rig(), Vector3(-200.0f, 0.0f, 20.0f));
}

TEST_F(MiniMapTest, TheFullMapScrollsAndZoomsWithinTheWorldAndItsBorder) {
    // The limit is half the world's width plus the 1000 m border: 2000 m.
    struct Case {
        const char* what;
        Vector3 start;
        float size;
        float h, v, zoom;
        Vector3 expectedRig;
        float expectedSize;
    };
    // A scroll is refused when the rig's distance plus the size passes 2000: 1400 + 110 + 550 =
    // 2060 is refused whole, 1300 + 110 + 550 = 1960 is taken. A zoom unit is 10 m, so 5 takes 550
    // to 600; at 1420 that would reach 2020, and the rig is pulled in by the 50 m the size grew,
    // to 1370. A zoom of -20 from 300 asks for 100 and gets 250.
    const Case cases[] = {
        {"a scroll moves against the axis by its size",
         {0, 0, 0},
         550,
         0.5f,
         -0.25f,
         0,
         {-550, 0, 275},
         550},
        {"zooming in stops at 250", {0, 0, 0}, 300, 0, 0, -20, {0, 0, 0}, 250},
        {"zooming out stops at the limit", {0, 0, 0}, 1950, 0, 0, 20, {0, 0, 0}, 2000},
        {"a scroll past the edge is refused", {1400, 0, 0}, 550, -0.1f, 0, 0, {1400, 0, 0}, 550},
        {"just inside the edge it is taken", {1300, 0, 0}, 550, -0.1f, 0, 0, {1410, 0, 0}, 550},
        {"zooming out at the edge pulls towards the centre",
         {1420, 0, 0},
         550,
         0,
         0,
         5,
         {1370, 0, 0},
         600},
        {"at the edge and at the limit it stays", {0, 0, 0}, 2000, 0.1f, 0, 5, {0, 0, 0}, 2000},
    };
    MapAxes axes;
    map->ChangeMapSize(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position and size are set directly, so no case depends on the one before, and a single
        // frame applies the axes once.
        map->GetTransform().SetPosition(c.start);
        camera->OrthographicSize = c.size;
        axes.Set(c.h, c.v, c.zoom);
        Frames(1);
        EXPECT_NEAR(Engine::Vec3::Distance(Rig(), c.expectedRig), 0.0f, 1e-2f)
            << Rig().x << " " << Rig().z;
        EXPECT_FLOAT_EQ(camera->OrthographicSize, c.expectedSize);
    }
}

class UserMarkTest : public Testing::MapTest {
protected:
    void SetUp() override {
        // Builds the map and its marks first; without it map is still null when TapAt uses it.
        MapTest::SetUp();
        SceneObject* o = SceneObject::Create("GPS");
        o->SetActive(false);
        gps = o->AddComponent<Game::GPS::GPSManager>();
        gps->userMarkLine.RendererObject = SceneObject::Create("UserMarkRoute");
        o->SetActive(true);
        gps->EnableGPS(true);
        Frames(1);
    }
    // A tap this far from the camera, in metres along x.
    void TapAt(float x) { map->LocateUserMark({x, 0.0f, 0.0f}); }
    bool Route() const { return gps->userMarkLine.Enabled; }
    Game::GPS::GPSManager* gps = nullptr;
};

TEST_F(UserMarkTest, ATapSetsTheMarkAndItsRouteAndASecondWithin64MetresTakesThemAway) {
    TapAt(30.0f);
    ASSERT_TRUE(userMark->ActiveSelf());
    EXPECT_NEAR(userMark->GetTransform().Position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(userMark->GetTransform().Position().y, PlaneY, 1e-3f) << "on the map's plane";
    EXPECT_TRUE(Route());
    EXPECT_EQ(gps->userMarkLine.TargetPos, userMark->GetTransform().Position());

    // Exactly 64 m from the mark no longer counts as near, so the tap moves it.
    TapAt(30.0f + 64.0f);
    EXPECT_TRUE(userMark->ActiveSelf()) << "64 m away moves it";
    EXPECT_NEAR(userMark->GetTransform().Position().x, 94.0f, 1e-3f);
    EXPECT_TRUE(Route());

    TapAt(94.0f - 63.9f);
    EXPECT_FALSE(userMark->ActiveSelf()) << "63.9 m away takes it away";
    EXPECT_FALSE(Route());

    // The same spot as the tap before: with the mark hidden, its old place is not compared.
    TapAt(94.0f - 63.9f);
    EXPECT_TRUE(userMark->ActiveSelf()) << "a hidden mark is set again, wherever";
}

TEST_F(UserMarkTest, ATapOffThePictureLeavesTheMarkAsItWas) {
    // The mini map's picture reaches 120 m from the camera, so 100 is on it and 5000 is not.
    TapAt(100.0f);
    TapAt(5000.0f);
    EXPECT_TRUE(userMark->ActiveSelf());
    EXPECT_NEAR(userMark->GetTransform().Position().x, 100.0f, 1e-3f);
}

// The pad over the middle of the screen, 600 by 600 of the canvas, spanning 240 m of the map.
class TouchPadTest : public UserMarkTest {
protected:
    void SetUp() override {
        UserMarkTest::SetUp();
        auto* area = Element("MapArea", *canvas, 340.0f, 60.0f, 600.0f, 600.0f);
        pad = area->GetSceneObject().AddComponent<TouchPadForUserMark>();
        area->GetRectTransform().Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {640.0f, 360.0f},
                                       {600.0f, 600.0f});
        pad->MainRect = &area->GetRectTransform();
        Frames(1);
    }
    TouchPadForUserMark* pad = nullptr;
};

// Records the taps that reach it.
class CountingMark : public MarkForMiniMap {
public:
    int Clicks = 0;
    void MarckOnClick() override { ++Clicks; }
};

TEST_F(TouchPadTest, ATapBecomesAWorldOffsetAndADragNeverSetsTheMarkButReachesAButton) {
    // 240 m over 600 units is 0.4 m a unit: 150 to the right is 60 m along x, 300 down is -120 m
    // along z.
    const Vector3 offset = pad->WorldOffset({640.0f + 150.0f, 360.0f - 300.0f});
    EXPECT_NEAR(offset.x, 60.0f, 1e-3f) << "a quarter of the pad is a quarter of 240 m";
    EXPECT_NEAR(offset.z, -120.0f, 1e-3f);

    SceneObject* station = SceneObject::Create("Station");
    station->GetTransform().SetPosition({-60.0f, 0.0f, 0.0f});
    auto* mark = station->AddComponent<CountingMark>();
    mark->IconImage = dot;
    SceneObject* icon = mark->DrawedIcon();
    ASSERT_NE(icon, nullptr);
    // The box is in the icon's own units: at the icon's scale of 20 it covers 40 m, or 100 units
    // of the pad, around the station.
    icon->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.01f});
    icon->AddComponent<MarkButton>()->Init(mark);
    Frames(1);

    const Engine::Vector2 overStation{640.0f - 150.0f, 360.0f};
    // The press starts 120 units off the station and moves onto it, so the release at frame 6
    // lands on the button; the 8 frames run below go past it.
    input.Play(Engine::InputScript()
                   .PointerDown(0, overStation + Engine::Vector2{0.0f, 120.0f})
                   .AtFrame(2)
                   .PointerMove(0, overStation + Engine::Vector2{0.0f, 60.0f})
                   .AtFrame(4)
                   .PointerMove(0, overStation)
                   .AtFrame(6)
                   .PointerUp(0));
    Frames(8);
    EXPECT_FALSE(userMark->ActiveSelf()) << "a drag sets no mark";
    EXPECT_EQ(mark->Clicks, 1) << "its release over a button still presses it";

    Tap({640.0f + 150.0f, 360.0f});
    EXPECT_TRUE(userMark->ActiveSelf());
    EXPECT_NEAR(userMark->GetTransform().Position().x, 60.0f, 0.5f);
    // The tap was 120 m from the station, so its button must stay unpressed.
    EXPECT_EQ(mark->Clicks, 1);
}

TEST_F(MiniMapTest, ThePictureIsDrawnAgainOnlyWhenTheViewMovedByMoreThanAPixel) {
    // 240 m over 256 pixels: a pixel is 0.94 m.
    Frames(2);
    const int drawn = map->Redraws();
    EXPECT_FALSE(camera->Enabled());
    hero->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(map->Redraws(), drawn);
    // The view is measured against the last picture drawn, not the last frame: 1.2 m from 0 is
    // over a pixel, though it is only 0.7 m from the step before.
    hero->GetTransform().SetPosition({1.2f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(map->Redraws(), drawn + 1);
    // The camera is switched on for a redraw: it was off while nothing changed and is on after the
    // frame that asked for a picture.
    EXPECT_TRUE(camera->Enabled());
    Frames(2);
    EXPECT_EQ(map->Redraws(), drawn + 1);

    MarkForMiniMap* car = Mark("Car", 30.0f, 0.0f);
    Frames(2);
    const int withCar = map->Redraws();
    EXPECT_GT(withCar, drawn + 1) << "a new mark is drawn";
    car->GetTransform().SetPosition({30.5f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(map->Redraws(), withCar);
    car->GetTransform().SetPosition({33.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(map->Redraws(), withCar + 1) << "a mark that moved by a pixel";
    map->ChangeMapSize(true);
    Frames(1);
    EXPECT_GT(map->Redraws(), withCar + 1);
}

}  // namespace
