// Base of everything attached to a scene object, with the platform's callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class World;

// Argument of an operation called by name (animation events, messages, delayed calls).
using OperationArg = std::variant<std::monostate, int, float, std::string, Object*>;

// Identifies a running routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& GetSceneObject() const { return *sceneObject; }
    // Through the object's own slot for it: asked for everywhere, every frame, and the slot
    // follows a transform replaced by a rectangle.
    Transform& GetTransform() const { return **transformSlot; }
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    // The user switch. A disabled component gets no update callbacks.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines run on this component; they stop when it is destroyed or its object is
    // deactivated. Starting one on an inactive object logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls in scaled game time, stopped like routines.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void InvokeAfter(std::function<void()> call, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // Operations callable by name. Override and return true for the names this component
    // answers to.
    virtual bool CallOperation(std::string_view name, const OperationArg& arg);

    std::string ToString() const override;

    // The platform's callbacks, in the order they come. The engine calls them; game code
    // overrides the ones it needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&);
    virtual void OnTriggerStay(Collider&);
    virtual void OnTriggerExit(Collider&);
    virtual void OnCollisionEnter(const Collision&);
    virtual void OnCollisionStay(const Collision&);
    virtual void OnCollisionExit(const Collision&);
    virtual void OnAnimatorMove();
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}

    // Whether this component can be switched off (the transform cannot).
    virtual bool IsBehaviour() const { return true; }
    // Whether the class answers OnAnimatorMove, known once the animator has called it: root
    // motion moves the object by itself only when no component of the object answers.
    bool HandlesAnimatorMove() const { return (skip & SkipOnAnimatorMove) == 0; }
    // Whether the class may answer a contact callback (phase 0 enter, 1 stay, 2 exit): taken as
    // yes until the base callback has been reached once. An override must therefore not call
    // the base one of Component; the contact service stops calling classes that never answer.
    bool AnswersTrigger(int phase) const { return (skip & (SkipOnTriggerEnter << phase)) == 0; }
    bool AnswersCollision(int phase) const { return (skip & (SkipOnCollisionEnter << phase)) == 0; }

private:
    friend class SceneObject;
    friend class World;

    // Which per-step and contact callbacks a class leaves at the base: found on the first call.
    enum SkipFlags : uint16_t {
        SkipFixedUpdate = 1,
        SkipUpdate = 2,
        SkipLateUpdate = 4,
        SkipOnGUI = 8,
        SkipOnAnimatorMove = 16,
        SkipOnTriggerEnter = 32,     // then stay and exit
        SkipOnCollisionEnter = 256,  // then stay and exit
    };

    void LeavesContactCall(int flag);

    SceneObject* sceneObject = nullptr;
    Transform* const* transformSlot = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable has run and OnDisable not since
    // Ever started a routine or asked for a delayed call: stopping those scans the world's lists,
    // which most components (shapes, bodies, renderers) never need.
    bool hadRoutines = false;
    bool hadInvokes = false;
    uint16_t skip = 0;
    int listIndex[4] = {-1, -1, -1, -1};
};

}  // namespace Engine

// Transform.h, then SceneObject.h, complete the picture (template bodies live there).
#include "engine/core/Transform.h"
