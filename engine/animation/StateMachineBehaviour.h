// Game code attached to animator states (or to groups of states): told when a state is entered,
// updated and left. Each animator gets its own instances.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // The state (on a group: any state of it) starts, runs one more update, or ends.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    // On a group only: the layer moves into or out of one of its states from outside.
    virtual void OnStateMachineEnter(Animator&, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator&, int /*stateMachinePathHash*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    // Behaviour types by name, for controllers written as data.
    static void Register(std::string typeName, Factory factory);
    // Null for an unknown name.
    static Factory Find(std::string_view typeName);

    template <typename T>
    static Factory Of() {
        return [] { return std::make_unique<T>(); };
    }
};

}  // namespace Engine
