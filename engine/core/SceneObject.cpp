/*
 * Implements scene objects: creation, ownership of components, layers, activation, messages by
 * operation name, and searches. An object owns its components, the transform among them from
 * construction on, and hands creation, activation and new components to the current World. Two
 * counters shared by all objects let others notice changes cheaply: one for layers, one that tells
 * each object when its stored contact answers are out of date.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
uint64_t layerChangeCount = 0;
// Starts at 1 because an object's own version starts at 0, so the first question to a new object
// is always worked out.
uint64_t contactAnswersStamp = 1;  // grows with each change that may add answers
}  // namespace

void SceneObject::ContactAnswersChanged() {
    ++contactAnswersStamp;
}

bool SceneObject::AnswersContact(bool trigger, int phase) const {
    if (contactAnswersVersion != contactAnswersStamp) {
        // A component destroyed or asked to go since only makes this say yes in vain: the
        // delivery skips it.
        uint16_t answers = 0;
        // A bit ends up set when at least one live behaviour lacks that skip bit. With skip bits
        // 011 and 110, the inverses 100 and 001 combine to 101, so only the middle callback has no
        // taker.
        for (const auto& c : components)
            if (!c->destroyRequested && c->IsBehaviour())
                answers |= static_cast<uint16_t>(~c->skip);
        contactAnswers = answers;
        contactAnswersVersion = contactAnswersStamp;
    }
    // Relies on the enter, stay and exit bits following one another, so that the phase shifts the
    // enter bit to the right one.
    const int bit = (trigger ? Component::SkipOnTriggerEnter : Component::SkipOnCollisionEnter)
                    << phase;
    return (contactAnswers & bit) != 0;
}

SceneObject::SceneObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    transform = t.get();
    t->sceneObject = this;
    // Components hold the address of the object's transform pointer rather than the transform
    // itself, so they follow when ReplaceTransform changes it.
    t->transformSlot = &transform;
    t->awoken = true;
    components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    World& w = World::Current();
    return w.NewObject(std::move(name), &w.CreationScene());
}

SceneObject* SceneObject::CreateIn(Scene& scene, std::string name) {
    return World::Current().NewObject(std::move(name), &scene);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Debug::LogError("A layer must be in 0 .. 31, got " + std::to_string(value));
        return;
    }
    layer = value;
    // Counts every accepted call, even one that sets the same layer again.
    ++layerChangeCount;
}

uint64_t SceneObject::LayerChangeCount() {
    return layerChangeCount;
}

void SceneObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (Transform* c : transform->Children()) c->GetSceneObject().SetLayerRecursively(value);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    World::Current().RefreshActivation(*this);
}

Component* SceneObject::AddComponentInternal(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The links are set before the world hears of the component. A prototype's component is never
    // announced to it.
    raw->sceneObject = this;
    raw->transformSlot = &transform;
    components.push_back(std::move(component));
    // Makes every object work out its contact answers again, not just this one.
    ++contactAnswersStamp;
    if (isPrototype) return raw;
    World::Current().ComponentAdded(*raw);
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform;
    replacement->sceneObject = this;
    replacement->transformSlot = &transform;
    replacement->awoken = true;
    // Must come before the swap below, which destroys the old transform. The new one takes the
    // same place in the list, so the order of components is kept.
    replacement->TakeOver(*old);
    for (auto& c : components) {
        if (c.get() == old) {
            c = std::move(replacement);
            transform = static_cast<Transform*>(c.get());
            break;
        }
    }
}

bool SceneObject::SendMessage(std::string_view operation, const OperationArg& arg) {
    bool handled = false;
    // Goes by index and reads the size each time, because an operation may add components and so
    // move the list; those added are called too.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyRequested()) continue;
        if (c->CallOperation(operation, arg)) handled = true;
    }
    if (!handled) Debug::Log("\"" + name + "\" has no receiver for " + std::string(operation));
    return handled;
}

bool SceneObject::BroadcastMessage(std::string_view operation, const OperationArg& arg) {
    bool handled = false;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // An inactive object ends the walk for its whole branch. Otherwise its components are
        // called before its children.
        if (!o.activeInHierarchy) return;
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            if (!c->IsDestroyRequested() && c->CallOperation(operation, arg)) handled = true;
        }
        for (size_t i = 0; i < o.transform->Children().size(); ++i)
            walk(o.transform->Children()[i]->GetSceneObject());
    };
    walk(*this);
    if (!handled) Debug::Log("\"" + name + "\" has no receiver for " + std::string(operation));
    return handled;
}

SceneObject* SceneObject::Find(std::string_view path) {
    // A path ("a/b") finds by the root's name, then the children's.
    std::string_view first = path;
    // "a/b/c" splits at the first slash into "a" and "b/c"; without a slash the rest stays empty
    // and the name alone decides.
    std::string_view rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        first = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    SceneObject* found = nullptr;
    World::Current().ForEachObject(
        [&](SceneObject& o) {
            // The visit cannot be stopped early, so later objects are passed over once one is
            // found. When an object has the name but lacks the rest of the path, the search goes
            // on to others of that name.
            if (found || o.name != first) return;
            if (rest.empty()) {
                found = &o;
            } else if (Transform* t = o.transform->Find(rest)) {
                // The target is checked on its own, since it may be inactive below an active
                // object.
                if (t->GetSceneObject().activeInHierarchy) found = &t->GetSceneObject();
            }
        },
        false);
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view t) {
    SceneObject* found = nullptr;
    World::Current().ForEachObject(
        [&](SceneObject& o) {
            // The first match in visiting order is kept; null when no object has the tag.
            if (!found && o.tag == t) found = &o;
        },
        false);
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<SceneObject*> out;
    World::Current().ForEachObject(
        [&](SceneObject& o) {
            if (o.tag == t) out.push_back(&o);
        },
        false);
    return out;
}

std::string SceneObject::ToString() const {
    return name;
}

}  // namespace Engine
