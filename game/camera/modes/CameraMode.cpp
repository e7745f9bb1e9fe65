/*
 * Holds what camera modes share: references to the view camera, target, input hub, collision and
 * parameter store, plus helpers built on them. Init fills most of the references and takes the
 * first target position and distance. GameUpdate then runs once a frame for the marker sphere, the
 * store and the projection. The projection switch, the zoom factor and the marker all measure from
 * cameraTarget, so they depend on it being current. Helpers that find a reference null do nothing
 * or return a neutral value.
 */
#include "game/camera/modes/CameraMode.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/Config.h"
#include "game/camera/rig/CameraManager.h"
#include "game/camera/utils/Math.h"
#include "game/camera/utils/Profiler.h"
#include "game/controls/input/InputManager.h"

namespace Game::Character::Modes {

using Engine::Vector3;

void CameraMode::Init() {
    CameraManager* rig = CameraManager::Instance();
    if (rig) ViewCamera = rig->ViewCamera;
    InputManager = Input::InputManager::Instance();
    collision = Collision::CameraCollision::Instance();
    // A target set before Init is kept; the rig's is only the fallback.
    if (!Target && rig) Target = rig->CameraTarget;
    if (Engine::Transform* target = Target.Get()) {
        cameraTarget = target->Position();
        if (Engine::Camera* camera = ViewCamera.Get())
            targetDistance =
                Engine::Vec3::Distance(camera->GetTransform().Position(), cameraTarget);
    }
}

void CameraMode::SetCameraTarget(Engine::Transform* target) {
    // Changes the reference only: cameraTarget keeps its old position here.
    Target = target;
}

bool CameraMode::SetCameraConfigMode(std::string_view name) {
    Config* store = config.Get();
    // False also when there is no store.
    return store && store->SetCameraMode(name);
}

void CameraMode::GameUpdate() {
    // A development aid: a look at the scene from above the target without perspective.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
    UpdateTargetDummy();
    if (Config* store = config.Get()) {
        store->EnableLiveGUI(EnableLiveGUI);
        store->GameUpdate();
        // Read after the store's own update. A set that has this parameter overrides the O key
        // within the same frame; one without it leaves the key's choice alone.
        if (store->IsBool("Orthographic")) EnableOrthoCamera(store->GetBool("Orthographic"));
    }
}

Config* CameraMode::Configuration() const {
    return config.Get();
}

void CameraMode::EnableOrthoCamera(bool status) {
    Engine::Camera* camera = ViewCamera.Get();
    // Returning when nothing changes lets GameUpdate call this every frame without moving the
    // camera.
    if (!camera || camera->Orthographic == status) return;
    Engine::Transform& t = camera->GetTransform();
    if (status) {
        camera->Orthographic = true;
        // Half the distance is kept as the size, and the way back doubles it: 8 m away gives size
        // 4, then 2 × 4 = 8 m behind the target. A size changed in between changes the distance
        // returned to.
        camera->OrthographicSize = 0.5f * Engine::Vec3::Distance(t.Position(), cameraTarget);
    } else {
        camera->Orthographic = false;
        t.SetPosition(cameraTarget - t.Forward() * (2.0f * camera->OrthographicSize));
    }
}

bool CameraMode::IsOrthoCamera() const {
    const Engine::Camera* camera = ViewCamera.Get();
    return camera && camera->Orthographic;
}

void CameraMode::EnableCollision(bool status) {
    if (Collision::CameraCollision* c = collision.Get()) c->Enable(status);
}

Vector3 CameraMode::GetTargetHeadPos() const {
    const Collision::CameraCollision* c = collision.Get();
    // Crouching takes a fixed height ahead of the collision's head offset; without either the
    // height is 0.
    const float h = InputFlag(Input::InputType::Crouch) ? 1.2f : c ? c->GetHeadOffset() : 0.0f;
    const Engine::Transform* target = Target.Get();
    // Without a target, the last known position stands in.
    return (target ? target->Position() : cameraTarget) + Engine::Vec3::Up * h;
}

void CameraMode::SetCameraForward(const Vector3& dir) {
    Engine::Camera* camera = ViewCamera.Get();
    // A direction shorter than about 1e-6 is too small to define a heading, so the view keeps its
    // own.
    if (!camera || Engine::Vec3::SqrMagnitude(dir) < 1e-12f) return;
    camera->GetTransform().SetForward(dir);
}

Vector3 CameraMode::LookOffset() const {
    const Config* store = config.Get();
    const Engine::Camera* camera = ViewCamera.Get();
    if (!store || !camera || !store->IsVector3("TargetOffset")) return Vector3(0.0f);
    const Vector3 o = store->GetVector3("TargetOffset");
    const Engine::Transform& t = camera->GetTransform();
    // x and z follow the view's right and forward through VectorXZ, while y is added along world
    // up whatever the view's pitch.
    return Utils::Math::VectorXZ(t.Forward()) * o.z + Utils::Math::VectorXZ(t.Right()) * o.x +
           Engine::Vec3::Up * o.y;
}

bool CameraMode::InputFlag(Input::InputType type) const {
    Input::InputManager* hub = InputManager.Get();
    if (!hub) return false;
    const Input::Input& slot = hub->GetInput(type);
    // A slot holding another type than bool yields null and reads as false.
    const bool* value = std::get_if<bool>(&slot.Value);
    return slot.Valid && value && *value;
}

float CameraMode::GetZoomFactor() const {
    const Engine::Camera* camera = ViewCamera.Get();
    if (!camera) return 0.0f;
    float d = camera->Orthographic
                  ? camera->OrthographicSize
                  : Engine::Vec3::Distance(camera->GetTransform().Position(), cameraTarget);
    // Damps large distances: 10 becomes 10 / (2.30 + 1), about 3.03. At 1 the logarithm is 0, so
    // both branches meet without a step, and smaller values skip a divisor that would reach zero
    // near 0.37.
    if (d > 1.0f) d = d / (std::log(d) + 1.0f);
    return d;
}

void CameraMode::UpdateTargetDummy() {
    Engine::SceneObject* dummy = targetDummy.Get();
    // Nothing to do until CreateTargetDummy has made the sphere.
    if (!dummy) return;
    dummy->SetActive(ShowTargetDummy);
    // Set in world space each frame, because the sphere is a child of the mode's object and would
    // otherwise move with it.
    dummy->GetTransform().SetPosition(cameraTarget);
    if (const Engine::Camera* camera = ViewCamera.Get()) {
        const float d = Engine::Vec3::Distance(camera->GetTransform().Position(), cameraTarget);
        // Scale grows with distance up to 1, so the marker does not fill a close view: 35 m gives
        // 0.5, 70 m and beyond give 1.
        dummy->GetTransform().SetLocalScale(Vector3(std::min(d, 70.0f) / 70.0f));
    }
}

void CameraMode::CreateTargetDummy() {
    Engine::SceneObject* dummy = Engine::CreatePrimitive(Engine::PrimitiveType::Sphere);
    dummy->SetName("TargetDummy");
    dummy->GetTransform().SetParent(&GetTransform(), false);
    auto material = Engine::Material::Create("Standard");
    material->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
    // The colour is applied only if the primitive carries a mesh renderer.
    if (auto* renderer = dummy->GetComponent<Engine::MeshRenderer>())
        renderer->SetSharedMaterial(std::move(material));
    targetDummy = dummy;
}

void CameraMode::OnGUI() {
    // Where the interface draws nothing, the lines have no one to be seen by: the base call
    // takes the mode out of its pass for good.
    const Engine::UISystem* ui = Engine::UISystem::Current();
    if (ui && !ui->DrawsLists()) {
        Component::OnGUI();
        return;
    }
    // Without a current ImGui context the draw list below could not be fetched.
    if (Utils::Profiler::Empty() || !ImGui::GetCurrentContext()) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // The text starts 300 pixels from the right edge: x = 1620 on a screen 1920 wide.
    const float x = static_cast<float>(Engine::Screen::Width()) - 300.0f;
    float y = 10.0f;
    for (const std::string& line : Utils::Profiler::GetResults()) {
        // Each line has its own clip box, cut to the enclosing one as well. Every push needs its
        // pop before the next line.
        draw->PushClipRect({x, y}, {x + 500.0f, y + 30.0f}, true);
        draw->AddText({x, y}, IM_COL32(255, 255, 255, 255), line.c_str());
        draw->PopClipRect();
        y += 20.0f;
    }
}

}  // namespace Game::Character::Modes
