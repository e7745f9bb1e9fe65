// The map of the HUD: an orthographic camera over a picture of the city below the streets. The
// mini map follows the hero (or what he drives); the full map scrolls and zooms, and a tap sets
// or takes away the player's own mark and its route.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
class Camera;
class MeshRenderer;
class RectTransform;
}  // namespace Engine

namespace Game::GPS {
class GPSManager;
}

class WorldSpaceForMiniMap;
class MarkForMiniMap;
class CircleHighlight;

class MiniMap : public Engine::Component {
public:
    static constexpr float AdditionalBorderSize = 1000.0f;  // [Units: metres]
    static constexpr const char* MiniMapLayerName = "MiniMap";
    static constexpr const char* ShaderSpecularColorPropertyName = "_SpecColor";
    static constexpr const char* ShaderEmissionPropertyName = "_Emission";
    static constexpr const char* HorizontalScrollAxis = "Horizontal_Map";
    static constexpr const char* VerticalScrollAxis = "Vertical_Map";
    static constexpr const char* ZoomAxis = "MapZoom";
    // [Units: metres] a second tap nearer than this to the shown mark takes it away.
    static constexpr float UserMarkRemoveDistance = 64.0f;

    // What the mini map follows and whose yaw turns the player icon.
    Engine::Ref<Engine::SceneObject> Target;
    // Its yaw turns the view cone.
    Engine::Ref<Engine::SceneObject> GameCamera;
    Engine::Ref<Engine::Camera> MiniMapCamera;
    // The world rectangle the map's picture covers.
    Engine::Ref<WorldSpaceForMiniMap> WorldSpace;
    Engine::Ref<Engine::RectTransform> PlayerIcon;
    Engine::Ref<Engine::RectTransform> VisibleAreaImage;
    const Engine::Shader* MapPlaneShader = nullptr;
    float MiniMapOrthographicSize = 120.0f;  // [Units: metres] [Limits: > 0] half the height shown
    float FullMapOrthographicSize = 550.0f;  // [Units: metres] [Limits: > 0]
    float ScrollSpeed = 2.0f;                // [Limits: >= 0] full-map scroll factor
    float ZoomSpeed = 10.0f;                 // [Units: metres per unit of the zoom axis]
    float MinOrthographicSize = 250.0f;      // [Units: metres] smallest full-map size
    // The player's own mark, shown where the player tapped.
    Engine::Ref<Engine::SceneObject> UserMark;
    // The player's mark on the full map only.
    Engine::Ref<Engine::SceneObject> PlayerMark;
    Engine::TexturePtr MapTexture;
    // The ring put round highlighted marks; none shows no ring.
    Engine::Ref<CircleHighlight> HighlightPrefab;
    bool IsFullScreen = false;
    Engine::Color tintColor{1.0f, 1.0f, 1.0f, 0.9f};
    Engine::Color specularColor{1.0f, 1.0f, 1.0f, 0.9f};
    Engine::Color emessiveColor{0.0f, 0.0f, 0.0f, 0.9f};

    // Set when it wakes; else the scene's map, looked up once and kept; null when there is none.
    static MiniMap* Instance();
    // The woken map's full map is open (no lookup: asked every frame).
    static bool IsFullMapOpen() {
        const MiniMap* map = instance.Get();
        return map && map->IsFullScreen;
    }
    // The layer of the map's picture, its marks and routes; -1 when the project has none.
    static int MiniMapLayer();

    void SetTarget(Engine::SceneObject* target) { Target = target; }
    // Back to the hero's current body.
    void ResetTarget();
    void ChangeMapSize(bool fullScreen);
    // Offsets are world offsets from the map camera, as the touch area makes them.
    void LocateUserMark(const Engine::Vector3& pointerPosition);
    void MarkOnClick(const Engine::Vector3& pointerPosition);
    // The nearest road or sidewalk point once the traffic has started, else the location.
    Engine::Vector3 FindClosestTrafficPoint(const Engine::Vector3& location) const;

    // Where the map camera looks down from; the rig's place when it has no camera.
    Engine::Vector3 ViewCentre() const;
    // A pixel of the map's picture in metres, at the current size.
    float PixelSize() const;
    // Something drawn on the map changed: the picture is drawn again this frame.
    void SetDirty() { dirty = true; }
    // Pictures drawn so far: the camera draws only when the view moved by more than a pixel of
    // the picture, or its size or what it shows changed.
    int Redraws() const { return redraws; }
    Engine::MeshRenderer* MapPlane() const;
    // A new picture of the city on the map plane, drawn from the next frame.
    void SetMapTexture(Engine::TexturePtr texture);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CreateMapPlane();
    Engine::MaterialPtr CreateMaterial() const;
    void FullMapControl();
    // The downward ray from the origin onto the map layer.
    bool MapRaycast(const Engine::Vector3& origin, Engine::RaycastHit& hit) const;
    // The route lines' state, to draw the picture again when a route changed.
    int RouteSignature();

    static Engine::Ref<MiniMap> instance;
    static int miniMapLayerNumber;
    Engine::Ref<Engine::MeshRenderer> plane;
    bool dirty = true;
    int redraws = 0;
    Engine::Vector3 drawnPosition{0.0f};
    float drawnSize = 0.0f;
    int drawnRoutes = -1;
    Engine::Ref<Game::GPS::GPSManager> routes;
    // The scene's route service however it is switched: it is off while the hero walks, and a
    // search of the whole world for one switched on each second cost ~10 us a frame.
    Engine::Ref<Game::GPS::GPSManager> routesSeen;
    float routesLookupTime = -1.0f;
};
