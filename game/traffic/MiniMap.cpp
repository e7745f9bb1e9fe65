/*
 * Runs the city map by moving a rig over a textured plane and drawing its picture only when
 * something on it changed. Awake sizes the camera and builds the plane, and Start picks the hero
 * when no target was set. Each Update either follows the target or, in full screen, scrolls and
 * zooms; LateUpdate then compares the resulting view with the last drawn one and switches the
 * camera on or off. Taps become downward rays that place or remove the user's mark, or press a
 * mark's button.
 */
#include "game/traffic/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/gps/GPSManager.h"
#include "game/traffic/map/MarkForMiniMap.h"
#include "game/traffic/map/WorldSpaceForMiniMap.h"
#include "game/traffic/roads/RoadPoint.h"

using Engine::Vector3;

Engine::Ref<MiniMap> MiniMap::instance;
int MiniMap::miniMapLayerNumber = -1;

namespace {
float Yaw(const Engine::SceneObject& o) {
    return o.GetTransform().EulerAngles().y;
}
// Height is left out, so offsets of 3 m and 4 m give 5 m whatever the height difference.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
// [Units: seconds] how often a map without route lines looks for them again.
constexpr float RoutesLookupPeriod = 1.0f;
}  // namespace

MiniMap* MiniMap::Instance() {
    if (MiniMap* m = instance.Get()) return m;
    if (Engine::World* world = Engine::World::CurrentOrNull())
        instance = world->FindObjectOfType<MiniMap>();
    return instance.Get();
}

int MiniMap::MiniMapLayer() {
    // Any negative number means not found yet, so a missing layer is looked up again on every
    // call, while a found one is kept for all maps.
    if (miniMapLayerNumber < 0)
        miniMapLayerNumber = Engine::LayerMask::NameToLayer(MiniMapLayerName);
    return miniMapLayerNumber;
}

void MiniMap::ResetTarget() {
    using Game::Character::CharacterController::PlayerManager;
    PlayerManager* players = PlayerManager::Instance();
    // Without a player the present target stays as it is.
    if (auto* player = players ? players->Player.Get() : nullptr)
        Target = &player->GetSceneObject();
}

void MiniMap::Awake() {
    MiniMapLayer();
    if (!instance) instance = this;
    if (Engine::Camera* camera = MiniMapCamera.Get())
        camera->OrthographicSize = MiniMapOrthographicSize;
    if (Engine::SceneObject* mark = PlayerMark.Get()) mark->SetActive(false);
    CreateMapPlane();
}

void MiniMap::Start() {
    // The hero, when the scene left the target to the running game.
    if (!Target) ResetTarget();
}

void MiniMap::OnDestroy() {
    // Only the registered map clears the reference, so destroying a second map leaves the first
    // one reachable.
    if (instance.Get() == this) instance.Reset();
}

Engine::MaterialPtr MiniMap::CreateMaterial() const {
    auto material =
        MapPlaneShader
            ? std::make_shared<Engine::Material>(const_cast<Engine::Shader*>(MapPlaneShader))
            : Engine::Material::Create("Unlit/Texture");
    // Without a picture yet the material goes out untextured; SetMapTexture fills it in later.
    if (MapTexture) material->SetMainTexture(MapTexture);
    material->SetColor(tintColor);
    material->SetColor(ShaderSpecularColorPropertyName, specularColor);
    material->SetColor(ShaderEmissionPropertyName, emessiveColor);
    return material;
}

void MiniMap::CreateMapPlane() {
    const int layer = MiniMapLayer();
    // The mask serves twice: it limits what the camera draws and, through MapRaycast, what a tap
    // can hit.
    if (Engine::Camera* camera = MiniMapCamera.Get(); camera && layer >= 0)
        camera->CullingMask = Engine::LayerMask::Of(layer % 32);
    const WorldSpaceForMiniMap* space = WorldSpace.Get();
    if (!space) return;
    Engine::SceneObject* o = Engine::CreatePrimitive(Engine::PrimitiveType::Plane);
    o->SetName("MapPlane");
    Engine::Transform& t = o->GetTransform();
    t.SetEulerAngles({0.0f, 180.0f, 0.0f});
    t.SetPosition(space->GetTransform().Position());
    // The plane primitive is 10 units wide, hence the division: a 4000 m wide map gets scale 400,
    // and 10 * 400 is 4000 m again.
    t.SetLocalScale({space->Size.x / 10.0f, 0.1f, space->Size.y / 10.0f});
    if (layer >= 0) o->SetLayer(layer);
    // The taps' rays land on it; nothing else touches it (the map's layer collides with none).
    auto* collider = o->AddComponent<Engine::BoxCollider>();
    collider->SetSize({10.0f, 1.0f, 10.0f});
    // Half the box's height down, so its top face lies level with the plane and a ray from above
    // hits at the picture itself.
    collider->SetCenter({0.0f, -0.5f, 0.0f});
    auto* renderer = o->GetComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(CreateMaterial());
    plane = renderer;
}

void MiniMap::Update() {
    Engine::SceneObject* target = Target.Get();
    // Without a target nothing moves, and the full map does not scroll or zoom either.
    if (!target) return;
    if (IsFullScreen) {
        FullMapControl();
        return;
    }
    const Vector3 at = target->GetTransform().Position();
    GetTransform().SetPosition({at.x, 0.0f, at.z});
    // The yaw is negated for the screen's z axis: a target yaw of 90 turns the icon to -90.
    if (Engine::RectTransform* icon = PlayerIcon.Get())
        icon->SetLocalEulerAngles({0.0f, 0.0f, -Yaw(*target)});
    if (Engine::RectTransform* cone = VisibleAreaImage.Get())
        if (Engine::SceneObject* camera = GameCamera.Get())
            cone->SetLocalEulerAngles({0.0f, 0.0f, -Yaw(*camera)});
}

void MiniMap::FullMapControl() {
    Engine::Camera* camera = MiniMapCamera.Get();
    const WorldSpaceForMiniMap* space = WorldSpace.Get();
    if (!camera || !space) return;
    const float h = Engine::VirtualInput::GetAxis(HorizontalScrollAxis);
    const float v = Engine::VirtualInput::GetAxis(VerticalScrollAxis);
    const float z = Engine::VirtualInput::GetAxis(ZoomAxis);
    const float size = camera->OrthographicSize;
    const Vector3 position = GetTransform().Position();
    // The step grows with the size, so a push scrolls the same share of the view at every zoom:
    // with factor 2 a full unit is 1100 m at size 550 and 500 m at size 250.
    const Vector3 candidate = position + Vector3{-h, 0.0f, -v} * ScrollSpeed * size;
    // The largest size allowed, and also the reach from the centre that view and size share: a
    // 4000 m wide map gives 2000 + 1000 = 3000.
    const float limit = space->Size.x * 0.5f + AdditionalBorderSize;
    const float zoom = z * ZoomSpeed;
    // The lower bound is itself held to the limit, because std::clamp needs its lower bound not to
    // exceed the upper one.
    const float newSize = std::clamp(size + zoom, std::min(MinOrthographicSize, limit), limit);
    const Vector3 centre = space->Centre();
    // With limit 3000 and new size 550 the view may lie up to 2450 m from the centre; zooming out
    // shrinks that reach.
    if (HorizontalDistance(candidate, centre) > limit - newSize) {
        // Too near the edge for this size: stay, and a zoom out draws the view inwards.
        if (zoom > 0.0f && newSize != limit)
            GetTransform().SetPosition(Engine::Vec3::MoveTowards({position.x, 0.0f, position.z},
                                                                 {centre.x, 0.0f, centre.z}, zoom));
    } else {
        GetTransform().SetPosition({candidate.x, 0.0f, candidate.z});
    }
    camera->OrthographicSize = newSize;
}

void MiniMap::ChangeMapSize(bool fullScreen) {
    IsFullScreen = fullScreen;
    Engine::Camera* camera = MiniMapCamera.Get();
    Engine::SceneObject* mark = PlayerMark.Get();
    if (mark) mark->SetActive(fullScreen);
    if (fullScreen) {
        if (camera) camera->OrthographicSize = FullMapOrthographicSize;
        // The mark is placed and turned once, on opening; Update does not move it while the full
        // map is open.
        if (Engine::SceneObject* target = Target.Get(); target && mark) {
            mark->GetTransform().SetPosition(target->GetTransform().Position());
            if (auto* icon = mark->GetComponent<MarkForMiniMap>())
                icon->RotateIcon(target->GetTransform().EulerAngles());
        }
    } else if (camera) {
        // Only the size is put back here; the next Update returns the rig to the target.
        camera->OrthographicSize = MiniMapOrthographicSize;
    }
    SetDirty();
}

bool MiniMap::MapRaycast(const Vector3& origin, Engine::RaycastHit& hit) const {
    const Engine::Camera* camera = MiniMapCamera.Get();
    if (!camera) return false;
    // The ray reaches as far as the camera sees, and trigger colliders count as hits.
    return Engine::Physics::Raycast(origin, Engine::Vec3::Down, hit, camera->FarClipPlane,
                                    camera->CullingMask, Engine::QueryTriggerInteraction::Collide);
}

Vector3 MiniMap::FindClosestTrafficPoint(const Vector3& location) const {
    Engine::World* world = Engine::World::CurrentOrNull();
    auto* traffic = world ? world->FindObjectOfType<Game::Traffic::TrafficManager>() : nullptr;
    if (!traffic || !traffic->Awaked()) return location;
    const Game::Traffic::RoadPoint* road = traffic->FindClosestRoadPointFullSearch(location);
    const Game::Traffic::RoadPoint* walk = traffic->FindClosestPedestrianPointFullSearch(location);
    // On equal distances the pedestrian point wins.
    if (road && walk)
        return Engine::Vec3::Distance(road->Point, location) <
                       Engine::Vec3::Distance(walk->Point, location)
                   ? road->Point
                   : walk->Point;
    if (road) return road->Point;
    if (walk) return walk->Point;
    return location;
}

void MiniMap::LocateUserMark(const Vector3& pointerPosition) {
    const Engine::Camera* camera = MiniMapCamera.Get();
    Engine::SceneObject* mark = UserMark.Get();
    if (!camera || !mark) return;
    // The tap is snapped to the traffic network before the ray is cast, so the mark lands below a
    // road or sidewalk point rather than exactly under the finger.
    const Vector3 origin =
        FindClosestTrafficPoint(camera->GetTransform().Position() + pointerPosition);
    Engine::RaycastHit hit;
    if (!MapRaycast(origin, hit)) return;
    Game::GPS::GPSManager* gps = Game::GPS::GPSManager::Instance();
    // Compared as squares, which spares a root: 50 m away gives 2500, under 64 * 64 = 4096, and
    // removes the mark; 70 m gives 4900 and moves it. A hidden mark is always placed anew.
    const Vector3 d = hit.point - mark->GetTransform().Position();
    if (mark->ActiveSelf() &&
        Engine::Vec3::Dot(d, d) < UserMarkRemoveDistance * UserMarkRemoveDistance) {
        mark->SetActive(false);
        if (gps) gps->DeletePoint(gps->userMarkLine);
    } else {
        mark->GetTransform().SetPosition(hit.point);
        mark->SetActive(true);
        if (gps) gps->SetPointPosition(hit.point, gps->userMarkLine);
    }
    SetDirty();
}

void MiniMap::MarkOnClick(const Vector3& pointerPosition) {
    const Engine::Camera* camera = MiniMapCamera.Get();
    if (!camera) return;
    Engine::RaycastHit hit;
    // Unlike LocateUserMark, this uses the tapped place unsnapped, since a mark's button must be
    // hit where it is drawn.
    if (!MapRaycast(camera->GetTransform().Position() + pointerPosition, hit) || !hit.collider)
        return;
    if (auto* button = hit.collider->GetSceneObject().GetComponent<MarkButton>())
        button->OnMarkClick();
}

Engine::Vector3 MiniMap::ViewCentre() const {
    const Engine::Camera* camera = MiniMapCamera.Get();
    return camera ? camera->GetTransform().Position() : GetTransform().Position();
}

float MiniMap::PixelSize() const {
    const Engine::Camera* camera = MiniMapCamera.Get();
    if (!camera) return 0.0f;
    const int rows =
        camera->TargetTexture ? camera->TargetTexture->Height() : camera->PixelHeight();
    // The orthographic size is half the height shown, hence the 2: size 120 on 256 rows gives 240
    // / 256, about 0.94 m. At least one row is assumed, so the division never meets zero.
    return 2.0f * camera->OrthographicSize / static_cast<float>(std::max(1, rows));
}

int MiniMap::RouteSignature() {
    // The lookup time starts at -1, so the first call already searches. Once found, the lines are
    // kept and the search stops until that reference empties.
    if (!routes && Engine::Time::UnscaledTime() - routesLookupTime >= RoutesLookupPeriod) {
        routesLookupTime = Engine::Time::UnscaledTime();
        Engine::World* world = Engine::World::CurrentOrNull();
        if (!routesSeen && world) routesSeen = world->FindObjectOfType<Game::GPS::GPSManager>(true);
        Game::GPS::GPSManager* seen = routesSeen.Get();
        // A service that is switched off is remembered but not used yet; later tries only check
        // whether it has come on.
        if (seen && seen->IsActiveAndEnabled()) routes = seen;
    }
    const Game::GPS::GPSManager* gps = routes.Get();
    if (!gps) return 0;
    auto shown = [](const Game::GPS::GPSLine& line) {
        const Engine::SceneObject* o = line.RendererObject.Get();
        return o && o->ActiveSelf() ? 1 : 0;
    };
    // The two flags fill the values 0 to 3 below the counter, so no two states share a number: 5
    // recalculations with only the user's line shown give 5 * 4 + 0 + 1 = 21.
    return gps->Recalculations() * 4 + shown(gps->qwestLine) * 2 + shown(gps->userMarkLine);
}

// Runs after Update, so it judges the view as this frame left it.
void MiniMap::LateUpdate() {
    Engine::Camera* camera = MiniMapCamera.Get();
    if (!camera) return;
    const Vector3 at = camera->GetTransform().Position();
    const float size = camera->OrthographicSize;
    const int route = RouteSignature();
    const bool moved = HorizontalDistance(at, drawnPosition) > PixelSize();
    const bool draw = dirty || moved || size != drawnSize || route != drawnRoutes;
    camera->SetEnabled(draw);
    if (!draw) return;
    ++redraws;
    // Stored only when drawing, so slow movement adds up against the last picture until it passes
    // a pixel, instead of being lost frame by frame.
    drawnPosition = at;
    drawnSize = size;
    drawnRoutes = route;
    dirty = false;
}

void MiniMap::SetMapTexture(Engine::TexturePtr texture) {
    // Kept even when there is no plane yet, because CreateMaterial reads it when the plane is
    // built.
    MapTexture = std::move(texture);
    if (Engine::MeshRenderer* renderer = plane.Get())
        if (const Engine::MaterialPtr& material = renderer->SharedMaterial())
            material->SetMainTexture(MapTexture);
    SetDirty();
}

Engine::MeshRenderer* MiniMap::MapPlane() const {
    return plane.Get();
}
