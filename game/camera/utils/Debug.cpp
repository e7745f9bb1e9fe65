/*
 * Collects the components below an object and measures or switches them as a group, with activity
 * switches and log forwarding alongside. Functions taking a pointer accept null, while those
 * taking a reference need an existing object.
 */
#include "game/camera/utils/Debug.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace Game::Character::Utils {

using Engine::SceneObject;
using Engine::Vector3;

void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) Engine::Debug::LogError("Assert! " + std::string(message));
}

void Debug::Log(std::string_view message) {
    Engine::Debug::Log(message);
}

// Each mesh counts equally whatever its size: bounds centres at x = 0, 0 and 6 give 2. The check
// for an empty list also keeps the division away from zero.
Vector3 Debug::GetCentroid(const SceneObject& obj) {
    std::vector<Engine::MeshRenderer*> meshes;
    obj.GetComponentsInChildren(meshes);
    if (!meshes.empty()) {
        Vector3 sum{0.0f};
        for (const Engine::MeshRenderer* m : meshes) sum += m->GetBounds().center;
        return sum / static_cast<float>(meshes.size());
    }
    if (auto* skinned = obj.GetComponentInChildren<Engine::SkinnedMeshRenderer>())
        return skinned->GetBounds().center;
    return obj.GetTransform().Position();
}

void Debug::SetVisible(SceneObject& obj, bool status, bool includeInactive) {
    std::vector<Engine::Renderer*> renderers;
    obj.GetComponentsInChildren(renderers, includeInactive);
    // The kind check leaves other renderers below the object in the state they had.
    for (Engine::Renderer* r : renderers)
        if (r->Kind() == Engine::RendererKind::Mesh ||
            r->Kind() == Engine::RendererKind::SkinnedMesh)
            r->SetEnabled(status);
}

bool Debug::IsActive(const SceneObject* obj) {
    // Null counts as inactive.
    return obj && obj->ActiveSelf();
}

void Debug::SetActive(SceneObject* obj, bool status) {
    if (obj) obj->SetActive(status);
}

void Debug::SetActiveRecursively(SceneObject* obj, bool status) {
    // Matters only for the outermost call, since the recursive ones take the address of a
    // reference.
    if (!obj) return;
    for (Engine::Transform* child : obj->GetTransform().Children())
        SetActiveRecursively(&child->GetSceneObject(), status);
    obj->SetActive(status);
}

void Debug::EnableCollider(SceneObject& obj, bool status) {
    // Passing true takes in inactive objects too, so their colliders already have the wanted state
    // when the objects are activated.
    for (Engine::Collider* c : obj.GetComponentsInChildren<Engine::Collider>(true))
        c->SetEnabled(status);
}

void Debug::Destroy(Engine::Object* obj, bool) {
    if (obj) Engine::Destroy(obj);
}

}  // namespace Game::Character::Utils
