// A camera component: how the world is seen (perspective or orthographic), which layers, onto
// which part of the screen or into which texture, and the conversions between world, viewport
// and screen points. Screen points are pixels from the bottom left; viewport points run 0 to 1.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class CameraClearFlags : uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class ImageEffect;

class Camera : public Component {
public:
    ~Camera() override;

    // Vertical, in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    bool Orthographic = false;
    // Half the height of the view in world units.
    float OrthographicSize = 5.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    Color BackgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    LayerMask CullingMask = LayerMask::All();
    // Cameras draw in order of depth, lowest first.
    float Depth = 0.0f;
    // The part of the target drawn to, as fractions of its size.
    Rect ViewportRect{0, 0, 1, 1};
    // Draws into this texture instead of the screen.
    RenderTexturePtr TargetTexture;
    // Whether the scene's fog tints what this camera draws (a map seen from above wants none).
    bool Fog = true;
    // The height of the ground below the view [Units: metres, world y]. When set, the far clip
    // and the fog are measured along the ground: a camera high above it still sees the ground
    // out to FarClipPlane and fogged as from the street, instead of the far plane cutting the
    // ground away under roofs that then float. Unset, or with the camera below the ground (under
    // water), both are measured from the eye.
    std::optional<float> GroundHeight;

    // The far plane the view is drawn and culled with: FarClipPlane, pushed out with the
    // height above the ground when GroundHeight is set.
    float ViewFarClipPlane() const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    static const std::vector<Camera*>& AllCameras();

    // Width over height of the pixel rect, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride = aspect; }
    void ResetAspect() { aspectOverride = 0.0f; }

    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Matrix4x4 ProjectionMatrix() const;
    // World to camera space, looking down -z as GL expects.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 WorldToProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // z of a screen or viewport point is the distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The enabled image effects on this camera's object, in component order.
    void GetImageEffects(std::vector<ImageEffect*>& out) const;

    void OnEnable() override;
    void OnDisable() override;

    int registryIndex = -1;

private:
    // Size of what the camera draws into: its texture or the screen.
    Vector2 TargetSize() const;
    float aspectOverride = 0.0f;
};

// The six planes of a view frustum (left, right, bottom, top, near, far), facing inwards.
using FrustumPlanes = std::array<Plane, 6>;

class GeometryUtility {
public:
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // True when the box is inside the frustum or crosses it.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

// A component on a camera's object that processes the camera's finished image.
class ImageEffect : public Component {
public:
    // Write the processed source into destination, usually with Graphics::Blit. Headless runs
    // call it too, with textures that hold no pixels.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace Engine
