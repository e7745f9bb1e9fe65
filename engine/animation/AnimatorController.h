// An animator's state machine as data: parameters, layers of states with their motions and
// transitions, and the behaviours attached to states. Built in code or read from JSON.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/json/Json.h"

namespace Engine {

struct CompiledController;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

enum class AnimatorLayerBlendingMode { Override, Additive };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    // A state of the same layer by name ("Grounded") or path below the layer ("Vehicle.GetIn").
    std::string destinationState;
    // Leaves the layer's state machine: the layer goes back to its default state.
    bool isExit = false;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalised time reaches it (on
    // a looping state: the fraction of every loop).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Blend length: seconds with a fixed duration, else a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0.25f;
    // Normalised time the destination starts at.
    float offset = 0.0f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

// A one-parameter blend of clips by thresholds, played in step (by normalised time).
struct BlendTree1D {
    std::string parameter;
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0.0f;
    };
    std::vector<Child> children;
};

// A blend of clips placed on a plane of two parameters (say sideways and forward speed): each
// clip counts most at its own point and fades out towards its neighbours.
struct BlendTree2D {
    std::string parameterX;
    std::string parameterY;
    struct Child {
        std::shared_ptr<const AnimationClip> clip;
        Vector2 position{0.0f};
    };
    std::vector<Child> children;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    // The motion: a clip or a blend tree (a state without one just passes time).
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const BlendTree1D> blendTree;
    std::shared_ptr<const BlendTree2D> blendTree2D;
    float speed = 1.0f;
    // A float parameter the speed is multiplied by; none when empty.
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateMachineBehaviour::Factory> behaviours;
};

struct AnimatorStateMachine {
    std::string name;
    std::vector<AnimatorState> states;
    // Groups of states; a state inside is named "Group.State" from the layer.
    std::vector<AnimatorStateMachine> stateMachines;
    // Entered when the layer starts or its machine is left; the first state when empty.
    std::string defaultState;
    // Checked before the current state's own transitions; only the layer's top machine has them.
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // Told about every state of this group (and its groups).
    std::vector<StateMachineBehaviour::Factory> behaviours;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    // The first layer always counts fully.
    float defaultWeight = 1.0f;
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    // The layer runs the look-at and limb target pass (OnAnimatorIK).
    bool iKPass = false;
    AnimatorStateMachine stateMachine;
};

class AnimatorController {
public:
    AnimatorController();
    ~AnimatorController();

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string parameterName,
                                              AnimatorControllerParameterType type);
    // The checked, flattened form animators run on; built once, on first use. Null (with the
    // reason in error) when a transition names an unknown state or parameter. A controller in
    // use must not be edited any more.
    const CompiledController* Compiled(std::string* error = nullptr) const;

    // A controller from its data form. Clips are given in the file or named from the clip
    // library, behaviours by their registered type names. A bad document is refused with a
    // DataError naming the source and the field.
    static std::shared_ptr<AnimatorController> FromJson(const JsonValue& json,
                                                        const std::string& source);
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);

private:
    mutable std::once_flag compileOnce;
    mutable std::unique_ptr<CompiledController> compiled;
    mutable std::string compileError;
};

// Clips known by name to controllers written as data ("Humanoid/Walk").
class AnimationClipLibrary {
public:
    static void Register(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    static std::shared_ptr<const AnimationClip> Find(const std::string& name);
};

}  // namespace Engine
