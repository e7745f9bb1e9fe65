#include "content/scenes/GameMap.h"

#include <algorithm>
#include <memory>

#include "content/city/CityLayout.h"
#include "content/city/CityMapPicture.h"
#include "content/city/CityScene.h"
#include "content/scenes/Blocks.h"
#include "content/ui/Layout.h"
#include "content/ui/MapIcons.h"
#include "content/ui/MarkIcons.h"
#include "content/ui/Shapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/traffic/MiniMap.h"
#include "game/traffic/gps/AdvancedGPSRenderer.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/map/CircleHighlight.h"
#include "game/traffic/map/MarkForMiniMap.h"
#include "game/traffic/map/SnapShotForMiniMap.h"
#include "game/traffic/map/TouchPadForUserMark.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"
#include "game/traffic/map/ZoomPinch.h"

namespace Content::Scenes {

namespace {
using namespace Content::UI;
using Engine::Color;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

// [Units: pixels] the map camera's picture, each way: about a pixel of the screen for a pixel
// of the picture, on the mini map and on the full map.
constexpr int MiniPictureSide = 256;
constexpr int FullPictureSide = 768;
// [Units: canvas units] the mini map in the corner and the full map's square.
constexpr float MiniMapSide = 280.0f;
constexpr float FullMapSide = 960.0f;
// [Units: metres] how large the marks stand on the mini map.
constexpr float IconMetres = 0.6f;     // times the mark's scale of 20: 12 m
constexpr float ArrowMetres = 0.16f;   // times the arrow's scale of 90: 14 m
constexpr float VehicleMetres = 0.3f;  // times 20: 6 m
constexpr float RouteWidth = 7.0f;     // [Units: metres]
constexpr Color UserMarkColour{0.25f, 0.85f, 1.0f, 1.0f};
constexpr Color HeroColour{0.96f, 0.70f, 0.09f, 1.0f};
constexpr Color VehicleColour{0.92f, 0.94f, 0.98f, 1.0f};
constexpr Color PoliceColour{0.25f, 0.45f, 1.0f, 1.0f};
constexpr Color HospitalColour{0.95f, 0.25f, 0.25f, 1.0f};

// Feeds the full map's scroll axes from drags on its picture: the picture follows the finger.
class MapScrollPad : public Engine::Component, public Engine::IDragHandler {
public:
    Engine::Ref<Engine::RectTransform> Area;

    void OnEnable() override {
        Engine::VirtualInput::CreateAxis(MiniMap::HorizontalScrollAxis, true);
        Engine::VirtualInput::CreateAxis(MiniMap::VerticalScrollAxis, true);
    }
    void OnDisable() override {
        Engine::VirtualInput::RemoveAxis(MiniMap::HorizontalScrollAxis);
        Engine::VirtualInput::RemoveAxis(MiniMap::VerticalScrollAxis);
        pending = Vector2{0.0f};
    }
    void OnDrag(Engine::PointerEventData& e) override {
        const Engine::RectTransform* rect = Area.Get();
        if (!rect) return;
        const Vector2 size = rect->Size();
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        const Vector2 moved =
            rect->ScreenPointToLocal(e.Position) - rect->ScreenPointToLocal(e.Position - e.Delta);
        pending += moved / size;
    }
    // Written after the map read this frame's value, so each drag moves it exactly once.
    void LateUpdate() override {
        Engine::VirtualInput::SetAxis(MiniMap::HorizontalScrollAxis, pending.x);
        Engine::VirtualInput::SetAxis(MiniMap::VerticalScrollAxis, pending.y);
        pending = Vector2{0.0f};
    }

private:
    Vector2 pending{0.0f};
};

// The map's copy of a route line: a wider band on the map's picture, drawn again whenever the
// line is worked out again. It lies under the line's object, so it shows and hides with it.
class MapRoute : public Engine::Component {
public:
    Engine::Ref<Game::GPS::GPSManager> Gps;
    bool Quest = false;
    Engine::Ref<Game::GPS::AdvancedGPSRenderer> Ribbon;

    void Update() override {
        Game::GPS::GPSManager* gps = Gps.Get();
        Game::GPS::AdvancedGPSRenderer* ribbon = Ribbon.Get();
        if (!gps || !ribbon || gps->Recalculations() == seen) return;
        seen = gps->Recalculations();
        const Game::GPS::GPSLine& line = Quest ? gps->qwestLine : gps->userMarkLine;
        ribbon->SetPositions(line.PathArray ? &*line.PathArray : nullptr);
        if (MiniMap* map = MiniMap::Instance()) map->SetDirty();
    }

private:
    int seen = -1;
};

void AddMapRoutes(Engine::Scene& scene, const Color& quest, const Color& user) {
    Game::GPS::GPSManager* gps = nullptr;
    for (SceneObject* root : scene.GetRootGameObjects())
        if (!gps) gps = root->GetComponent<Game::GPS::GPSManager>();
    if (!gps) return;
    const int layer = Engine::LayerMask::NameToLayer(MiniMap::MiniMapLayerName);
    for (bool isQuest : {true, false}) {
        SceneObject* line = (isQuest ? gps->qwestLine : gps->userMarkLine).RendererObject.Get();
        if (!line) continue;
        SceneObject* o = SceneObject::Create("MapRoute");
        o->GetTransform().SetParent(&line->GetTransform(), false);
        if (layer >= 0) o->SetLayer(layer);
        o->AddComponent<Engine::MeshFilter>();
        o->AddComponent<Engine::MeshRenderer>();
        auto* ribbon = o->AddComponent<Game::GPS::AdvancedGPSRenderer>();
        ribbon->Width = RouteWidth;
        ribbon->Y = MapPlaneHeight + 0.5f;
        ribbon->Color = isQuest ? quest : user;
        ribbon->Material = Engine::Material::Create("Unlit/Color");
        auto* route = o->AddComponent<MapRoute>();
        route->Gps = gps;
        route->Quest = isQuest;
        route->Ribbon = ribbon;
    }
}

// Opens and closes the full map: its button, the mini map's tap and the M key. The camera's
// picture is shared by both, the full map showing it larger.
class MapScreen : public Engine::Component {
public:
    Engine::Ref<MiniMap> Map;
    Engine::Ref<SceneObject> FullMap;
    Engine::Ref<SceneObject> MiniMapCorner;
    Engine::Ref<Engine::Image> MiniView;
    Engine::Ref<Engine::Image> FullView;

    void Open(bool full) {
        MiniMap* map = Map.Get();
        if (!map || map->IsFullScreen == full) return;
        Show(full ? FullView.Get() : MiniView.Get(), full ? FullPictureSide : MiniPictureSide);
        map->ChangeMapSize(full);
        if (SceneObject* panel = FullMap.Get()) panel->SetActive(full);
        if (SceneObject* corner = MiniMapCorner.Get()) corner->SetActive(!full);
    }
    void Update() override {
        if (Engine::VirtualInput::GetButtonDown(MapButtonName))
            if (MiniMap* map = Map.Get()) Open(!map->IsFullScreen);
    }

private:
    // The camera's picture at the size the image shows it, on that image.
    void Show(Engine::Image* image, int side) {
        MiniMap* map = Map.Get();
        Engine::Camera* camera = map ? map->MiniMapCamera.Get() : nullptr;
        if (!camera || !camera->TargetTexture || !image) return;
        camera->TargetTexture->SetSize(side, side);
        image->SetSprite(
            Engine::Sprite::Create(camera->TargetTexture, {0, 0, float(side), float(side)}));
        map->SetDirty();
    }
};

SceneObject* FindUnder(Engine::Scene& scene, std::string_view root, std::string_view path) {
    for (SceneObject* r : scene.GetRootGameObjects()) {
        if (r->Name() != root) continue;
        if (path.empty()) return r;
        if (Transform* t = r->GetTransform().Find(path)) return &t->GetSceneObject();
    }
    return nullptr;
}

// On an object not yet active, so that the mark wakes with its pictures.
MarkForMiniMap* AddMark(SceneObject& o, const Engine::SpritePtr& icon, const Color& colour,
                        const Engine::SpritePtr& arrow = nullptr, float sortLayer = 0.0f) {
    auto* mark = o.AddComponent<MarkForMiniMap>();
    mark->IconImage = icon;
    mark->ArrowImage = arrow;
    mark->Color = colour;
    mark->SortLayer = sortLayer;
    return mark;
}

// A mark on a child of its own, carried by the object and leaving the object as it was.
void AddChildMark(Transform& parent, const std::string& name, const Vector3& at,
                  const Engine::SpritePtr& icon, const Color& colour, float sortLayer = 0.0f) {
    SceneObject* o = SceneObject::Create(name);
    o->SetActive(false);
    o->GetTransform().SetParent(&parent, false);
    o->GetTransform().SetPosition(at);
    AddMark(*o, icon, colour, nullptr, sortLayer);
    o->SetActive(true);
}

Engine::Image* Picture(const std::string& name, Transform& parent, const Place& place,
                       const Engine::SpritePtr& sprite, const Color& colour = Color::White()) {
    SceneObject* o = Node(name, parent, place);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    return image;
}

// The mini map in the HUD's corner, under the health bars; a tap on it opens the full map.
SceneObject* AddCorner(Transform& game, MiniMap& map, const Engine::SpritePtr& picture,
                       MapScreen& screen) {
    SceneObject* corner = Node(
        "MiniMap", game, Place::At({0, 1}, {60.0f, -300.0f}, {MiniMapSide, MiniMapSide}, {0, 1}));
    Box("Frame", corner->GetTransform(), Place::Fill({-8, -8, -8, -8}), Palette::Card, 18.0f);
    Engine::Image* view = Picture("MapView", corner->GetTransform(), Place::Fill(), picture);
    auto* button = view->GetSceneObject().AddComponent<Engine::Button>();
    OnClick(*button, screen, [s = &screen] { s->Open(true); });
    Engine::Image* cone = Picture("VisibleArea", corner->GetTransform(),
                                  Place::At({0.5f, 0.5f}, {0, 0}, {220.0f, 220.0f}),
                                  MapConeSprite(), {1, 1, 1, 0.6f});
    cone->RaycastTarget = false;
    Engine::Image* hero =
        Picture("PlayerIcon", corner->GetTransform(),
                Place::At({0.5f, 0.5f}, {0, 0}, {44.0f, 44.0f}), MapArrowSprite(), HeroColour);
    hero->RaycastTarget = false;
    Engine::Text* caption = Label("Hint", corner->GetTransform(),
                                  Place::At({0.5f, 0}, {0, -30.0f}, {MiniMapSide, 40.0f}),
                                  "MAP (M)", Metrics::SmallSize, Palette::SoftText);
    caption->RaycastTarget = false;
    map.PlayerIcon = &hero->GetRectTransform();
    map.VisibleAreaImage = &cone->GetRectTransform();
    return corner;
}

// The full map: the picture large in the middle, dragged to scroll, pinched or wheeled to
// zoom, tapped to set or take away the player's own mark.
SceneObject* AddFullMap(Transform& screenRoot, const Engine::SpritePtr& picture,
                        MapScreen& screen) {
    SceneObject* panel = Node("FullMap", screenRoot, Place::Fill());
    Box("Shade", panel->GetTransform(), Place::Fill(), {0.0f, 0.0f, 0.0f, 0.8f}, 0.0f);
    Box("Frame", panel->GetTransform(),
        Place::At({0.5f, 0.5f}, {0, 0}, {FullMapSide + 24.0f, FullMapSide + 24.0f}), Palette::Card,
        24.0f);
    Engine::Image* view =
        Picture("MapView", panel->GetTransform(),
                Place::At({0.5f, 0.5f}, {0, 0}, {FullMapSide, FullMapSide}), picture);
    SceneObject& area = view->GetSceneObject();
    auto* pad = area.AddComponent<TouchPadForUserMark>();
    pad->MainRect = &view->GetRectTransform();
    area.AddComponent<ZoomPinch>();
    area.AddComponent<MapScrollPad>()->Area = &view->GetRectTransform();
    Title("Header", panel->GetTransform(),
          Place::At({0, 1}, {60.0f, -70.0f}, {400.0f, 80.0f}, {0, 1}), "Map", Metrics::HeaderSize,
          Engine::TextAnchor::MiddleLeft);
    Label("Help", panel->GetTransform(),
          Place::At({0, 1}, {60.0f, -150.0f}, {380.0f, 200.0f}, {0, 1}),
          "Drag to scroll\nWheel or pinch to zoom\nTap to set your mark,\nagain to take it away",
          Metrics::SmallSize, Palette::SoftText);
    Engine::Button* close =
        MakeButton("CloseButton", panel->GetTransform(),
                   Place::At({0, 1}, {60.0f, -380.0f}, {260.0f, Metrics::ButtonHeight}, {0, 1}),
                   "CLOSE", ButtonKind::Secondary);
    OnClick(*close, screen, [s = &screen] { s->Open(false); });
    panel->SetActive(false);
    return panel;
}
}  // namespace

Engine::Template::Builder WithMapMark(Engine::Template::Builder build, MapMarkKind kind) {
    return [build = std::move(build), kind](SceneObject& root) {
        build(root);
        const bool police = kind == MapMarkKind::Police;
        // Police cars a little larger and above the others, so they stand out in traffic.
        AddChildMark(root.GetTransform(), "MapMark", root.GetTransform().Position(),
                     WorldSized(MapDotSprite(), police ? VehicleMetres * 1.4f : VehicleMetres),
                     police ? PoliceColour : VehicleColour, police ? 1.0f : 0.0f);
    };
}

void AddMap(Engine::Scene& scene, const City::LoadedCity* city) {
    SceneObject* game = FindUnder(scene, "UI", "Canvas/Game");
    if (!game) return;

    // The world the picture covers, and the picture.
    City::Area area{{-600.0f, -600.0f}, {600.0f, 600.0f}};
    Engine::Texture2DPtr cityPicture;
    if (city) {
        area = City::MapArea(city->data);
        cityPicture = City::PaintCityMap(city->data, area);
    } else {
        cityPicture = City::PaintCityMap(City::CityData{}, area, 64);
    }
    SceneObject* spaceObject = SceneObject::Create("MapWorldSpace");
    const Vector2 centre = area.Centre();
    spaceObject->GetTransform().SetPosition({centre.x, MapPlaneHeight, centre.y});
    // Lying flat as the picture does: the marks' turns are taken within it.
    spaceObject->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* space = spaceObject->AddComponent<WorldSpaceForMiniMap>();
    space->Size = area.Size();

    SceneObject* userMark = SceneObject::Create("UserMark");
    userMark->SetActive(false);
    // Where he asked to go pulses on the map, so his eye finds it at once.
    AddMark(*userMark, WorldSized(MarkIcon("Pin"), IconMetres * 1.4f), UserMarkColour,
            WorldSized(MapArrowSprite(), ArrowMetres), 2.0f)
        ->highLight = true;
    SceneObject* playerMark = SceneObject::Create("PlayerMark");
    playerMark->SetActive(false);
    AddMark(*playerMark, WorldSized(MapArrowSprite(), IconMetres), HeroColour, nullptr, 3.0f);

    // The rig follows the hero; its camera looks straight down onto the picture.
    SceneObject* rig = SceneObject::Create("MiniMap");
    rig->SetActive(false);
    SceneObject* view = SceneObject::Create("MiniMapCamera");
    view->GetTransform().SetParent(&rig->GetTransform(), false);
    view->GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    view->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = view->AddComponent<Engine::Camera>();
    camera->Orthographic = true;
    camera->NearClipPlane = 1.0f;
    camera->FarClipPlane = 100.0f;
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = {0.24f, 0.43f, 0.66f, 1.0f};
    camera->Depth = -10.0f;
    // The picture is seen from straight above: the street's haze has nothing to do on it.
    camera->Fog = false;
    auto texture = std::make_shared<Engine::RenderTexture>(MiniPictureSide, MiniPictureSide);
    texture->Name = "MiniMapPicture";
    texture->Wrap = Engine::TextureWrapMode::Clamp;
    camera->TargetTexture = texture;
    auto* map = rig->AddComponent<MiniMap>();
    map->MiniMapCamera = camera;
    map->WorldSpace = space;
    map->MapTexture = cityPicture;
    map->HighlightPrefab =
        Engine::Template::Get(CircleHighlightTemplate)->GetComponent<CircleHighlight>();
    map->UserMark = userMark;
    map->PlayerMark = playerMark;
    map->GameCamera = SceneObject::FindWithTag("MainCamera");

    auto* screen = rig->AddComponent<MapScreen>();
    screen->Map = map;
    const Engine::SpritePtr picture =
        Engine::Sprite::Create(texture, {0, 0, MiniPictureSide, MiniPictureSide});
    screen->MiniMapCorner = AddCorner(game->GetTransform(), *map, picture, *screen);
    screen->MiniView = screen->MiniMapCorner->GetTransform()
                           .Find("MapView")
                           ->GetSceneObject()
                           .GetComponent<Engine::Image>();
    // Over the HUD, under the pause menu.
    Engine::Canvas* canvas = CreateCanvas("MapCanvas", 10);
    screen->FullMap = AddFullMap(canvas->GetTransform(), picture, *screen);
    screen->FullView = screen->FullMap->GetTransform()
                           .Find("MapView")
                           ->GetSceneObject()
                           .GetComponent<Engine::Image>();
    rig->SetActive(true);

    AddMapRoutes(scene, {1.0f, 0.78f, 0.1f, 1.0f}, UserMarkColour);

    // The city's police stations and hospitals.
    if (city) {
        SceneObject* places = SceneObject::Create("MapPlaces");
        const Engine::SpritePtr badge = WorldSized(MapDotSprite(), IconMetres * 1.5f);
        for (const City::Place& place : city->data.places)
            if (place.kind == City::PlaceKind::Hospital ||
                place.kind == City::PlaceKind::PoliceStation)
                AddChildMark(
                    places->GetTransform(), place.name, City::PlaceBase(place), badge,
                    place.kind == City::PlaceKind::Hospital ? HospitalColour : PoliceColour, 0.5f);
    }
}

namespace {

// [Units: metres] above the map's picture the snapshot camera stands, and as far as it sees
// down: over the highest roof, down to the sea floor.
constexpr float SnapshotHeight = 300.0f;
constexpr float SnapshotDepth = 400.0f;

// The city as it stands, not the map drawn of it: every layer but the map's own and the HUD's.
void BuildSnapshotCamera(SceneObject& root) {
    // Under the map's world rectangle, which lies flat: its local -z points up.
    root.GetTransform().SetLocalPosition({0.0f, 0.0f, -SnapshotHeight});
    auto* camera = root.AddComponent<Engine::Camera>();
    camera->Orthographic = true;
    camera->NearClipPlane = 1.0f;
    camera->FarClipPlane = SnapshotDepth;
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = {0.24f, 0.43f, 0.66f, 1.0f};
    camera->Fog = false;
    camera->CullingMask =
        Engine::LayerMask(Engine::LayerMask::All().value &
                          ~Engine::LayerMask::GetMask({MiniMap::MiniMapLayerName, "UI"}).value);
    // Drawn on demand only.
    camera->SetEnabled(false);
    root.AddComponent<SnapShotForMiniMap>();
}

class MapSnapshotCommand : public Engine::Component {
public:
    void Update() override {
        if (!Engine::Input::GetKeyDown(Engine::KeyCode::F10)) return;
        SnapShotForMiniMap::CreateNewMinimapSnapshot(SnapshotSize);
    }
};

// A quad the ring grows across, as wide as the mark's scale: a little wider than its icon.
void BuildCircleHighlight(SceneObject& root) {
    root.SetLayer(MarkForMiniMap::MMLayer);
    AddShape(root, Engine::PrimitiveType::Quad, Engine::Material::Create("Map/CircleHighlight"));
    auto* ring = root.AddComponent<CircleHighlight>();
    ring->m_Renderer = root.GetComponent<Engine::MeshRenderer>();
}

}  // namespace

void RegisterMapTemplates() {
    Engine::Template::Register(SnapshotCameraTemplate, BuildSnapshotCamera);
    Engine::Template::Register(CircleHighlightTemplate, BuildCircleHighlight);
}

void AddMapSnapshotCommand(SceneObject& tools) {
    tools.AddComponent<MapSnapshotCommand>();
}

}  // namespace Content::Scenes
