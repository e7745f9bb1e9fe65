/*
 * Keeps a process-wide table of named builder functions and turns them into object hierarchies.
 * Getting a template runs its builder once, marks the whole tree as a prototype and caches it in
 * the current world. Instantiating reruns the builder of the original's template, then copies the
 * root's name and placement, so other changes made to the original after it was built do not reach
 * the copy. Copying through a component works on the whole hierarchy and finds the counterpart by
 * position, which relies on a builder giving the same layout each time.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// A function-local static is created on first use, so templates can be registered from static
// initializers elsewhere. The transparent std::less<> lets a string_view be looked up without
// building a string.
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
        // Only the builder is swapped. The TemplateDef keeps its address, so objects that point to
        // it as their source stay valid, and later copies of them use the new builder.
        it->second->build = std::move(builder);
        return;
    }
    auto def = std::make_unique<TemplateDef>();
    def->name = name;
    def->build = std::move(builder);
    r.emplace(std::move(name), std::move(def));
}

bool Template::Exists(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::vector<std::string> Template::Names() {
    std::vector<std::string> out;
    for (auto& [n, d] : Registry()) out.push_back(n);
    return out;
}

SceneObject* Template::Get(std::string_view name) {
    World& w = World::Current();
    if (SceneObject* cached = w.CachedPrototype(name)) return cached;
    auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    const TemplateDef* def = it->second.get();
    SceneObject* proto = w.BuildDetached(def->name, [def](SceneObject& root) {
        // The source is set before the builder runs, so the builder can already read it from the
        // root.
        TemplateAccess::SetSource(root, def);
        def->build(root);
    });
    // Must follow the build: the walk marks only children that exist by now.
    MarkPrototype(*proto);
    w.CachePrototype(def->name, *proto);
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
    // Built where nothing runs, then moved into place and woken.
    SceneObject* clone = w.BuildDetached(def->name, def->build);
    clone->SetName(original.Name() + "(Clone)");
    TemplateAccess::SetSource(*clone, def);

    Transform& t = clone->GetTransform();
    const Transform& src = original.GetTransform();
    // Only the root takes the original's values; its children keep what the builder gave them.
    t.SetLocalPositionAndRotation(src.LocalPosition(), src.LocalRotation());
    t.SetLocalScale(src.LocalScale());
    // For example, a live original at local (1,0,0) under an unrotated, unscaled parent at
    // (10,0,0) gives a copy that starts at (11,0,0).
    if (original.IsTemplatePrototype() == false) {
        // A copy of a live object starts at the original's world placement.
        t.SetPositionAndRotation(src.Position(), src.Rotation());
    }
    w.PlaceDetached(*clone, parent, worldSpace, position, rotation);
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
    // Climbing and inserting at the front gives a path that reads from the root down: the second
    // child of the root's first child is {0, 1}. A component on the root gives an empty path.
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
    // The path starts at the topmost object, so that is what gets copied; a given position places
    // the copy's root.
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
    if (object) World::Current().Destroy(*object, delay);
}

void DestroyImmediate(Object* object) {
    if (object) World::Current().DestroyImmediate(*object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}

}  // namespace Engine
