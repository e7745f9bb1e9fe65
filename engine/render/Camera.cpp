/*
 * Keeps the enabled cameras in the shared registry and turns a camera's fields into matrices,
 * point conversions, rays and frustum planes. Nothing derived is cached, so a changed field or
 * moved transform counts from the next call. World and screen points convert by way of viewport
 * space, with PixelRect linking viewport to pixels. Its aspect feeds both ProjectionMatrix and
 * ViewportToWorldPoint, which work out the same view separately and have to change together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

namespace {
int& IndexOf(Camera* c) {
    return c->registryIndex;
}
}  // namespace

Camera::~Camera() {
    detail::RegistryRemove(detail::Registry().cameras, registryIndex, IndexOf);
}

void Camera::OnEnable() {
    detail::RegistryAdd(detail::Registry().cameras, this, registryIndex);
}

void Camera::OnDisable() {
    detail::RegistryRemove(detail::Registry().cameras, registryIndex, IndexOf);
}

Camera* Camera::Main() {
    for (Camera* c : detail::Registry().cameras)
        if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live registry list, not a copy: enabling or disabling a camera while looping over it
// changes the list being walked.
const std::vector<Camera*>& Camera::AllCameras() {
    return detail::Registry().cameras;
}

Vector2 Camera::TargetSize() const {
    if (TargetTexture)
        return {static_cast<float>(TargetTexture->Width()),
                static_cast<float>(TargetTexture->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Camera::PixelRect() const {
    Vector2 size = TargetSize();
    // The edges are clamped, not the width: x -0.25 with width 0.5 on a target 800 pixels wide
    // leaves 0 to 0.25, so 200 pixels.
    float x0 = Mathf::Clamp01(ViewportRect.x), y0 = Mathf::Clamp01(ViewportRect.y);
    float x1 = Mathf::Clamp01(ViewportRect.XMax()), y1 = Mathf::Clamp01(ViewportRect.YMax());
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x,
            std::max(0.0f, y1 - y0) * size.y};
}

int Camera::PixelWidth() const {
    return Mathf::RoundToInt(PixelRect().width);
}
int Camera::PixelHeight() const {
    return Mathf::RoundToInt(PixelRect().height);
}

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::ViewFarClipPlane() const {
    if (!GroundHeight || Orthographic) return FarClipPlane;
    // Far enough that the ground FarClipPlane away along it still lies in front of the plane.
    const float h = std::max(GetTransform().Position().y - *GroundHeight, 0.0f);
    // The slant distance to that ground point: with FarClipPlane 1000 and the camera 750 up, the
    // plane goes out to 1250.
    return std::sqrt(FarClipPlane * FarClipPlane + h * h);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // Far stays a little beyond near, since equal planes would make the projection divide by zero.
    float n = NearClipPlane, f = std::max(ViewFarClipPlane(), NearClipPlane + 1e-3f);
    if (Orthographic) {
        float h = OrthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(FieldOfView), aspect, n, f);
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // The transform's scale is left out, so a scaled camera object doesn't stretch the view.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Camera space looks down -z; the world looks down +z.
    return m * glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return glm::inverse(CameraToWorldMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = ProjectionMatrix() * view;
    // In perspective w is the distance in front of the eye, so it is zero for a point level with
    // the eye. Behind the eye it is negative and x and y come out mirrored; callers tell such
    // points by a negative z.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f, depth = v.z;
    Vector3 local;
    if (Orthographic) {
        local = {nx * OrthographicSize * Aspect(), ny * OrthographicSize, -depth};
    } else {
        // Half the view's height at distance 1; at 60 degrees and depth 10 the view reaches about
        // 5.77 up and down. The negative z is turned forwards again by CameraToWorldMatrix.
        float t = std::tan(glm::radians(FieldOfView) * 0.5f);
        local = {nx * depth * t * Aspect(), ny * depth * t, -depth};
    }
    return Vector3(CameraToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, NearClipPlane});
    if (Orthographic) return Ray(origin, GetTransform().Forward());
    // Perspective rays fan out from the eye but start on the near plane. NearClipPlane has to be
    // above zero here, or both points coincide and leave no direction.
    return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

void Camera::GetImageEffects(std::vector<ImageEffect*>& out) const {
    out.clear();
    const SceneObject& o = GetSceneObject();
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (auto* e = dynamic_cast<ImageEffect*>(c);
            e && e->IsActiveAndEnabled() && !e->IsDestroyRequested())
            out.push_back(e);
    }
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.WorldToProjectionMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Rows of the matrix; glm stores columns.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when -w <= x <= w, and likewise for y and z. Each half becomes a plane: x
    // >= -w gives r3 + r0 >= 0. Taking near as r3 + r2 relies on clip depth running from -w, not
    // from 0.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        // Normal and distance are divided by the same length, which makes plane distances world
        // units that TestPlanesAABB can compare with a box's extents.
        float len = Vec3::Magnitude(n);
        planes[i].normal = len > 0 ? n / len : Vec3::Up;
        planes[i].distance = len > 0 ? raw[i].w / len : 0.0f;
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The corner furthest along the normal decides.
        float r = Vec3::Dot(b.extents, glm::abs(p.normal));
        // With r 1, a centre 0.5 behind the plane still passes and one 1.5 behind fails. A box
        // beyond a corner of the frustum but wholly behind no single plane also passes, so true
        // can include boxes out of sight.
        if (p.GetDistanceToPoint(b.center) + r < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
