/*
 * Marks a ground point by resizing a flat disc as if a light cone above it were narrowing. Project
 * stores the point and colour and restarts the clock, Update derives the cone angle from the time
 * left, and both end in Apply, which turns the angle into the disc's size. After the pulses the
 * disc stays at its widest; hiding it takes a call to Disable.
 */
#include "game/camera/demo/RTSProjector.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game::Character {

Engine::Ref<RTSProjector> RTSProjector::instance;

void RTSProjector::Awake() {
    instance = this;
    if (!Spot) Spot = GetComponent<Engine::MeshRenderer>();
    fieldOfView = FovMax;
}

void RTSProjector::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void RTSProjector::Enable() {
    // Project does not switch the renderer on, so a disabled spot needs this call to show again.
    if (Engine::MeshRenderer* spot = Spot.Get()) spot->SetEnabled(true);
}

void RTSProjector::Disable() {
    if (Engine::MeshRenderer* spot = Spot.Get()) spot->SetEnabled(false);
}

void RTSProjector::Project(const Engine::Vector3& pos, const Engine::Color& color) {
    point = pos;
    tint = color;
    fieldOfView = FovMax;
    timeout = AnimTimeout;
    GetTransform().SetPosition(pos + Engine::Vec3::Up * Distance);
    Apply();
}

void RTSProjector::Update() {
    if (timeout <= 0.0f) return;
    timeout -= Engine::Time::DeltaTime();
    if (timeout > 0.0f && AnimTimeout > 0.0f) {
        // t falls from 1 to 0 and each half is stretched over the whole range: with the default
        // angles, t = 0.75 and t = 0.25 both give 10 + 20 * 2 * 0.25 = 20 degrees. The cone jumps
        // back to its widest in between.
        const float t = timeout / AnimTimeout;
        fieldOfView = FovMin + (FovMax - FovMin) * 2.0f * (t > 0.5f ? t - 0.5f : t);
    } else {
        fieldOfView = FovMax;
    }
    Apply();
}

// The spot lies just above the ground, as wide as the cone from the projector's height.
void RTSProjector::Apply() {
    Engine::MeshRenderer* spot = Spot.Get();
    if (!spot) return;
    // At 30 degrees and 5 metres the radius is 5 * tan(15 degrees), about 1.34, so the disc is
    // scaled to about 2.68.
    const float radius = Distance * std::tan(fieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    Engine::Transform& t = spot->GetTransform();
    if (&t != &GetTransform()) t.SetPosition(point + Engine::Vec3::Up * 0.02f);
    t.SetLocalScale({2.0f * radius, 0.01f, 2.0f * radius});
    if (Engine::Material* material = spot->GetMaterial()) material->SetColor(tint);
}

}  // namespace Game::Character
