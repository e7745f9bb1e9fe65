// A world with an animation system, and small controllers and receivers for the tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "support/WorldFixture.h"

namespace Testing {

// Records the operations animation events call on its object.
struct EventLog : Engine::Component {
    struct Call {
        std::string name;
        Engine::OperationArg arg;
        // Game time at the moment of the call, so a test can tell in which frame an event arrived
        // and not just how often.
        float time;
    };
    std::vector<Call> calls;
    // The name comes as a view, so it is copied into a string that outlives the call. Returning
    // true for whatever name is asked marks it as handled; names are sorted out later through
    // Count.
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override {
        calls.push_back({std::string(name), arg, Engine::Time::GetTime()});
        return true;
    }
    int Count(std::string_view name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; a name that was not called gives 0.
        for (const auto& c : calls) n += c.name == name;
        return n;
    }
};

class AnimTest : public WorldTest {
protected:
    // Set up as a member initialiser, so the system is in the world before a derived SetUp or a
    // test body adds its first animator.
    Engine::AnimationSystem& animation = world.AddSystem<Engine::AnimationSystem>();

    using Type = Engine::AnimatorControllerParameterType;
    using Mode = Engine::AnimatorConditionMode;

    static std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length, bool loop) {
        return std::make_shared<Engine::AnimationClip>(name, length, loop);
    }
    static Engine::AnimatorState State(const char* name,
                                       std::shared_ptr<const Engine::AnimationClip> clip) {
        Engine::AnimatorState s;
        s.name = name;
        s.clip = std::move(clip);
        return s;
    }
    static Engine::AnimatorStateTransition To(
        const char* destination, std::vector<Engine::AnimatorCondition> conditions = {},
        float duration = 0.0f) {
        Engine::AnimatorStateTransition t;
        t.destinationState = destination;
        t.conditions = std::move(conditions);
        t.duration = duration;
        return t;
    }
    static Engine::AnimatorStateTransition AfterExitTime(const char* destination, float exitTime,
                                                         float duration = 0.0f) {
        // The condition list stays empty, so the exit time alone decides when the transition is
        // taken.
        Engine::AnimatorStateTransition t = To(destination, {}, duration);
        t.hasExitTime = true;
        t.exitTime = exitTime;
        return t;
    }
    // An animator on a new object playing a one-layer controller of the given states.
    Engine::Animator* Play(std::shared_ptr<Engine::AnimatorController> c,
                           const char* objectName = "animated") {
        Engine::SceneObject* o = Engine::SceneObject::Create(objectName);
        auto* a = o->AddComponent<Engine::Animator>();
        // The controller is handed on by shared pointer and not cloned here, so calling Play twice
        // with one pointer gives two animators over the same controller.
        a->SetController(std::move(c));
        return a;
    }
    // Sets neither a default state nor a layer name. Tests count on the first state listed being
    // the one that plays at the start, and on "Base Layer" as the first part of a state's full
    // path.
    static std::shared_ptr<Engine::AnimatorController> Controller(
        std::vector<Engine::AnimatorState> states,
        std::vector<Engine::AnimatorControllerParameter> parameters = {}) {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "test";
        c->parameters = std::move(parameters);
        Engine::AnimatorControllerLayer layer;
        layer.stateMachine.states = std::move(states);
        c->layers.push_back(std::move(layer));
        return c;
    }
    static Engine::AnimatorControllerParameter Param(const char* name, Type type) {
        Engine::AnimatorControllerParameter p;
        p.name = name;
        p.type = type;
        return p;
    }
    // The name may be the state's own, such as "Work", or its full path, such as "Base
    // Layer.Shift.Work".
    static bool In(const Engine::Animator& a, const char* state, int layer = 0) {
        return a.GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
};

}  // namespace Testing
