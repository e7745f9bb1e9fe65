/*
 * Glides the camera to a helper object placed beside the target. Init and SetCameraTarget both
 * place that helper, and GameUpdate eases the view's position and rotation toward it.
 */
#include "game/camera/modes/ShopCameraMode.h"

namespace Game::Character::Modes {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceFinder();
}

void ShopCameraMode::SetCameraTarget(Engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    PlaceFinder();
}

void ShopCameraMode::PlaceFinder() {
    Engine::Transform* target = Target.Get();
    // Without a target an existing finder stays where it was, and the camera goes on gliding to
    // it.
    if (!target) return;
    if (!positionFinder) positionFinder = Engine::SceneObject::Create("Position Finder");
    Engine::Transform& finder = positionFinder->GetTransform();
    finder.SetParent(target->Parent(), false);
    finder.SetLocalRotation(target->LocalRotation());
    const Engine::Vector3 local = target->LocalPosition();
    // Indent replaces the item's local x and is not added to it: an item at (3, 1, 2) with Indent
    // -2 puts the finder at (-2, 1, 2).
    finder.SetLocalPosition({Indent, local.y, local.z});
    // Aimed last, because the direction depends on the position just set.
    finder.LookAt(*target);
}

void ShopCameraMode::GameUpdate() {
    CameraMode::GameUpdate();
    const Engine::SceneObject* finder = positionFinder.Get();
    Engine::Camera* camera = ViewCamera.Get();
    if (!finder || !camera) return;
    Engine::Transform& view = camera->GetTransform();
    const Engine::Transform& to = finder->GetTransform();
    // Each frame covers a share of what is left, so the glide slows as it nears: at 0.01, 10 m
    // becomes 9.9 m.
    view.SetPositionAndRotation(Engine::Vec3::Lerp(view.Position(), to.Position(), CameraSpeed),
                                Engine::Quat::Slerp(view.Rotation(), to.Rotation(), CameraSpeed));
}

}  // namespace Game::Character::Modes
