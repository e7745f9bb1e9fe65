#include "engine/core/Template.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
std::map<std::string, std::unique_ptr<TemplateDef>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<TemplateDef>, std::less<>> registry;
    return registry;
}

void MarkPrototype(SceneObject& o);
}  // namespace

struct TemplateAccess {
    static void SetSource(SceneObject& o, const TemplateDef* def) { o.sourceTemplate = def; }
    static void SetPrototype(SceneObject& o) { o.isPrototype = true; }
};

namespace {
void MarkPrototype(SceneObject& o) {
    TemplateAccess::SetPrototype(o);
    for (Transform* c : o.GetTransform().Children()) MarkPrototype(c->GetSceneObject());
}
}  // namespace

void Template::Register(std::string name, Builder builder) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it != r.end()) {
        it->second->build = std::move(builder);
        return;
    }
    auto def = std::make_unique<TemplateDef>();
    def->name = name;
    def->build = std::move(builder);
    r.emplace(std::move(name), std::move(def));
}

bool Template::Exists(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> Template::Names() {
    std::vector<std::string> out;
    for (auto& [n, d] : Registry()) out.push_back(n);
    return out;
}

SceneObject* Template::Get(std::string_view name) {
    World& w = World::Current();
    auto cached = w.prototypes.find(std::string(name));
    if (cached != w.prototypes.end()) {
        if (ObjectTable::Resolve(cached->second->GetHandle())) return cached->second;
        w.prototypes.erase(cached);
    }
    auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    const TemplateDef* def = it->second.get();
    Scene* previous = w.buildingScene;
    w.buildingScene = w.prototypeScene;
    SceneObject* proto = w.NewObject(def->name, w.prototypeScene);
    TemplateAccess::SetSource(*proto, def);
    try {
        def->build(*proto);
    } catch (...) {
        w.buildingScene = previous;
        throw;
    }
    w.buildingScene = previous;
    MarkPrototype(*proto);
    w.prototypes[def->name] = proto;
    return proto;
}

SceneObject* InstantiateImpl(const SceneObject& original, Transform* parent, bool worldSpace,
                             const Vector3* position, const Quaternion* rotation) {
    World& w = World::Current();
    const TemplateDef* def = original.SourceTemplate();
    if (!def) {
        Debug::LogError("Can't instantiate \"" + original.Name() +
                        "\": it is not built from a template");
        return nullptr;
    }
    // Build in the prototype scene, where nothing runs, then move it into place and wake it.
    Scene* previous = w.buildingScene;
    w.buildingScene = w.prototypeScene;
    SceneObject* clone = w.NewObject(def->name, w.prototypeScene);
    try {
        def->build(*clone);
    } catch (...) {
        w.buildingScene = previous;
        w.DestroyObjectTree(*clone);
        throw;
    }
    w.buildingScene = previous;
    clone->SetName(original.Name() + "(Clone)");
    TemplateAccess::SetSource(*clone, def);

    Transform& t = clone->GetTransform();
    const Transform& src = original.GetTransform();
    t.SetLocalPositionAndRotation(src.LocalPosition(), src.LocalRotation());
    t.SetLocalScale(src.LocalScale());
    if (original.IsTemplatePrototype() == false) {
        // A copy of a live object starts at the original's world placement.
        t.SetPositionAndRotation(src.Position(), src.Rotation());
    }
    if (parent) {
        w.Reparent(t, parent, worldSpace, false);
    } else {
        w.MoveRoot(*clone, w.CreationScene());
    }
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
    w.RefreshActivation(*clone);
    return clone;
}

SceneObject* Instantiate(const SceneObject& original) {
    return InstantiateImpl(original, nullptr, false, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent,
                         bool instantiateInWorldSpace) {
    return InstantiateImpl(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, true, &position, &rotation);
}

namespace {
// Path of child indices from the root, and the component's index on its object.
bool LocateComponent(const Component& c, std::vector<int>& path, int& componentIndex) {
    const SceneObject& o = c.GetSceneObject();
    componentIndex = -1;
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (o.GetComponentAt(i) == &c) componentIndex = i;
    if (componentIndex < 0) return false;
    for (const Transform* t = &o.GetTransform(); t->Parent(); t = t->Parent())
        path.insert(path.begin(), t->GetSiblingIndex());
    return true;
}
}  // namespace

Component* InstantiateComponent(const Component& original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    std::vector<int> path;
    int index = 0;
    if (!LocateComponent(original, path, index)) return nullptr;
    const SceneObject& root = original.GetTransform().Root().GetSceneObject();
    SceneObject* clone = InstantiateImpl(root, parent, position != nullptr, position, rotation);
    if (!clone) return nullptr;
    Transform* t = &clone->GetTransform();
    for (int i : path) {
        t = t->GetChild(i);
        if (!t) return nullptr;
    }
    SceneObject& o = t->GetSceneObject();
    return index < o.ComponentCount() ? o.GetComponentAt(index) : nullptr;
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    World& w = World::Current();
    if (delay > 0.0f) {
        w.delayedDestroys.push_back({object->GetHandle(), w.time.time + delay});
        return;
    }
    w.RequestDestroy(*object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    World::Current().DestroyNow(*object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    World& w = World::Current();
    SceneObject& root = object->GetTransform().Root().GetSceneObject();
    if (root.GetScene() == w.dontDestroyScene) return;
    w.MoveRoot(root, *w.dontDestroyScene);
}

}  // namespace Engine
