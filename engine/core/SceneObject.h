// A named object of a scene: tag, layer, active flag, its transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
struct TemplateDef;

class SceneObject : public Object {
public:
    // A new active object at the root of the scene being built, or of the active scene.
    static SceneObject* Create(std::string name = "New Game Object");
    static SceneObject* CreateIn(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int value);
    // Sets the layer on this object and all its descendants.
    void SetLayerRecursively(int value);
    // Grows whenever any object's layer is set, so services that keep layers (physics) know
    // when to look again.
    static uint64_t LayerChangeCount();

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    // The template this object was built from, if any.
    const TemplateDef* SourceTemplate() const { return sourceTemplate; }
    // True for the prototype object of a template (it never runs).
    bool IsTemplatePrototype() const { return isPrototype; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested())
                out.push_back(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Searches this object, then its descendants depth first; inactive ones only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Searches this object, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    int ComponentCount() const { return static_cast<int>(components.size()); }
    // Whether some live component of the object may answer the trigger or collision callback
    // (phase 0 enter, 1 stay, 2 exit). Kept from call to call: worked out again after a
    // component is added anywhere or a class is found to answer less.
    bool AnswersContact(bool trigger, int phase) const;
    // Told when a component's class was found to leave a contact callback at the base.
    static void ContactAnswersChanged();
    Component* GetComponentAt(int index) const { return components[index].get(); }

    // Calls the named operation on every component of this object; true when one answered.
    // An operation nobody answers is ignored with a debug line.
    bool SendMessage(std::string_view operation, const OperationArg& arg = {});
    // The same on this object and all its descendants.
    bool BroadcastMessage(std::string_view operation, const OperationArg& arg = {});

    // Searches of the loaded scenes; only active objects are found.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string ToString() const override;

private:
    friend class World;
    friend class Transform;
    friend struct TemplateAccess;
    explicit SceneObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    Component* AddComponentInternal(std::unique_ptr<Component> component);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isPrototype = false;
    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    const TemplateDef* sourceTemplate = nullptr;
    mutable uint16_t contactAnswers = 0;         // Component's skip bits that some one lacks
    mutable uint64_t contactAnswersVersion = 0;  // 0: not worked out yet

public:
    // Colliders of this object registered with the physics, kept by the physics: a body that
    // joins looks for them below it without testing the type of every component.
    int registeredColliders = 0;

private:
    size_t worldIndex = 0;
};

template <typename T, typename... A>
T* SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned));
    } else {
        AddComponentInternal(std::move(owned));
    }
    return raw;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy && !isPrototype) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform->Children()) {
        SceneObject& o = child->GetSceneObject();
        if (!includeInactive && !o.activeSelf) continue;
        if (T* t = o.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf) return;
    GetComponents(out);
    for (Transform* child : transform->Children())
        child->GetSceneObject().GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->Parent())
        if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return sceneObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return sceneObject->GetComponentInParent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return sceneObject->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
