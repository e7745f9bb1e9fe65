// Plays an AnimatorController on an object: parameters, the state machine of each layer, poses
// of the bound transforms, root motion, look-at and limb targets, state behaviours and events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

struct CompiledController;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    // Whole loops plus the fraction of the current one.
    float normalizedTime = 0.0f;
    // Seconds one pass of the state takes at its own speed.
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // Either "State" or "Layer.State" (with groups: "Layer.Group.State").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // The platform's parameter and state name hash.
    static int StringToHash(std::string_view name);

    // Settings.
    bool ApplyRootMotion = false;
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;
    // Multiplies the time of every layer.
    float Speed = 1.0f;
    // Keep state and parameters when the object is switched off and on again.
    bool KeepAnimatorStateOnDisable = false;

    // Swapping the controller rebinds and starts over from the default states; null stops it.
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    void SetController(std::shared_ptr<const AnimatorController> value);
    // The humanoid description; handing it to another animator moves the skeleton's control.
    const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar; }
    void SetAvatar(std::shared_ptr<const Avatar> value);
    bool IsHuman() const { return avatar && avatar->IsHuman(); }
    // True once bound to a controller on an active object.
    bool IsInitialized() const { return initialized; }
    // Finds the animated transforms again and restarts every layer from its default state.
    void Rebind();
    // Steps the animator by hand (it also runs by itself each frame while enabled).
    void Update(float deltaTime);
    using Component::Update;

    // Parameters by name or hash. Unknown names are ignored with a warning.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    // Moves the value towards the target with a smoothing time, for parameters written every
    // step.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it fires (or it is reset).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    int ParameterCount() const;
    bool HasParameter(int id) const;
    // For checking a driver: while a list is given, every parameter write (plain, damped,
    // trigger set or reset) appends the parameter's hash to it; null stops recording.
    void RecordParameterWrites(std::vector<int>* into) { writeLog = into; }

    // Layers.
    int LayerCount() const;
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    // States.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state being blended in; empty (zero hashes) when no transition runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
    bool HasState(int layerIndex, int stateId) const;
    // Jumps to a state at the next update. Layer -1 is the first layer that has the state; a
    // normalised time of -infinity keeps the time when the state is already playing, else 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -Mathf::Infinity) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -Mathf::Infinity);
    // Blends into a state over a fraction of the current state's length, or over seconds.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f) {
        CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer,
                  normalizedTimeOffset);
    }
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = 0.0f) {
        CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer,
                             fixedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    // Root motion of the last update, in world space.
    Vector3 DeltaPosition() const { return deltaPosition; }
    Quaternion DeltaRotation() const { return deltaRotation; }
    Vector3 Velocity() const { return velocity; }
    Vector3 AngularVelocity() const { return angularVelocity; }
    // Where root motion would put the object: its placement plus the last deltas.
    Vector3 RootPosition() const;
    Quaternion RootRotation() const;
    bool HasRootMotion() const;

    // Look-at and limb targets, set in OnAnimatorIK; weights start at 0 in every pass.
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    // A bone of the humanoid skeleton this animator drives; null without an avatar.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // State behaviours of this animator.
    template <typename T>
    T* GetBehaviour() const;
    template <typename T>
    std::vector<T*> GetBehaviours() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Runtime;

private:
    friend class AnimationSystem;
    void Request(int stateNameHash, int layer, bool crossFade, float time, float duration,
                 bool fixedTime);
    void Bind();
    void Unbind();
    void StepLayers(float deltaTime);
    void ApplyPose();
    void MoveByRoot(float deltaTime);
    void RunIKPasses();
    // Calls every other enabled component of the object that `wants` lets through; false when
    // a call rebound this animator (its update must stop then).
    template <typename W, typename F>
    bool ForOtherComponents(W&& wants, F&& call);
    void FireEvents();
    std::vector<StateMachineBehaviour*> AllBehaviours() const;

    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Avatar> avatar;
    std::unique_ptr<Runtime> runtime;
    Vector3 deltaPosition{0.0f};
    Quaternion deltaRotation{1, 0, 0, 0};
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    std::vector<int>* writeLog = nullptr;
    bool initialized = false;
    bool registered = false;
    // Bumped by every rebind so an update notices when a callback swapped the controller.
    int generation = 0;
};

template <typename T>
T* Animator::GetBehaviour() const {
    for (StateMachineBehaviour* b : AllBehaviours())
        if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> out;
    for (StateMachineBehaviour* b : AllBehaviours())
        if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
}

}  // namespace Engine
