// What one animator keeps while it plays: parameter values, the state of each layer, its own
// behaviour instances, the bound pose and the limb targets of the current pass.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/CompiledController.h"
#include "engine/animation/PoseBinding.h"

namespace Engine {

struct AnimatorStateTime {
    int state = -1;
    float time = 0.0f;
    float previous = 0.0f;
    // Entered and not yet advanced: the first step counts its time from just before it starts,
    // so events at the entry time fire.
    bool fresh = true;
    // Entered during the current update: no update callback until the next one.
    bool entered = true;
};

struct AnimatorLayerState {
    AnimatorStateTime current;
    AnimatorStateTime next;
    bool inTransition = false;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    float weight = 1.0f;
    bool started = false;

    enum class Request { None, Play, CrossFade };
    Request request = Request::None;
    int requestState = -1;
    float requestTime = 0.0f;
    float requestDuration = 0.0f;
    bool requestFixed = false;

    float NextWeight() const {
        if (!inTransition) return 0.0f;
        return transitionDuration > 0.0f ? Mathf::Clamp01(transitionElapsed / transitionDuration)
                                         : 1.0f;
    }
};

struct AnimatorParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float velocity = 0.0f;  // of damped float writes
};

struct Animator::Runtime {
    const CompiledController* cc = nullptr;
    std::vector<AnimatorParameterValue> params;
    std::vector<AnimatorLayerState> layers;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> machineBehaviours;
    PoseBinding pose;
    std::vector<ObjectTable::Handle> bones = std::vector<ObjectTable::Handle>(Avatar::BoneCount);
    // The avatar is a humanoid one, as it was when bound (the bones above are found then too).
    bool human = false;
    std::vector<float> blendWeights;
    std::vector<float> infoWeights;
    std::vector<int> warned;

    struct Goal {
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Hint {
        Vector3 position{0.0f};
        float weight = 0.0f;
    };
    struct LookAt {
        Vector3 position{0.0f};
        float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
    };
    Goal goals[4];
    Hint hints[4];
    LookAt look;

    // Base-layer root motion of the last step, in the object's axes.
    Vector3 rootDelta{0.0f};
    float rootYaw = 0.0f;
};

// Two-bone limb and look-at solving on a humanoid skeleton.
void SolveHumanoidIK(Animator& animator, Animator::Runtime& rt);

}  // namespace Engine
