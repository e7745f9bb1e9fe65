/*
 * Turns a controller's nested layers, groups and transitions into flat tables addressed by index,
 * and keeps a shared registry of clips by name. The tables are built once, on the first call to
 * Compiled; each layer is flattened before its transitions are resolved, because a transition may
 * name a state declared after it. The result keeps raw pointers to the controller's clips and
 * behaviour lists, so it depends on the controller staying alive with its state machines
 * unchanged. A failure discards the whole result and leaves a message instead.
 */
#include "engine/animation/AnimatorController.h"

#include <map>
#include <unordered_map>

#include "engine/animation/Animator.h"
#include "engine/animation/CompiledController.h"

namespace Engine {

namespace {

// Single-use builder that fills the given tables. Its output counts as valid only if Run returns
// true and error is still empty, since Collect notes errors without stopping.
class Compiler {
public:
    explicit Compiler(CompiledController& out) : out(out) {}

    bool Run(const AnimatorController& c) {
        out.parameters = c.parameters;
        for (const auto& p : c.parameters)
            out.parameterHashes.push_back(Animator::StringToHash(p.name));
        // Runs once both lists are filled; entry i of parameterHashes belongs to entry i of
        // parameters.
        out.IndexParameters();
        for (size_t li = 0; li < c.layers.size(); ++li) {
            const AnimatorControllerLayer& layer = c.layers[li];
            CompiledLayer L;
            L.name = layer.name;
            // The first layer gets full weight whatever its own setting says.
            L.defaultWeight = li == 0 ? 1.0f : layer.defaultWeight;
            L.iKPass = layer.iKPass;
            L.blendingMode = layer.blendingMode;
            // States of all layers share one list, and a layer owns a contiguous range of it:
            // after a layer with 4 states, the next one with 3 has firstState 4 and covers indices
            // 4 to 6.
            L.firstState = static_cast<int>(out.states.size());
            // Leftover entries would add an earlier layer's transitions a second time, resolved
            // against this layer's states.
            sources.clear();
            Collect(layer.stateMachine, layer.name, static_cast<int>(li), {});
            L.stateCount = static_cast<int>(out.states.size()) - L.firstState;
            layerName = layer.name;
            // FindState searches only this range, so it has to be set before the default state and
            // the transitions are resolved.
            first = L.firstState;
            count = L.stateCount;
            if (count == 0) return Fail("layer '" + layer.name + "' has no states");
            const std::string& def = layer.stateMachine.defaultState;
            // With no default named, the layer starts in its first collected state; a machine's
            // own states come before those of its groups.
            L.defaultState = def.empty() ? first : FindState(def);
            if (L.defaultState < 0)
                return Fail("layer '" + layer.name + "': unknown default state '" + def + "'");
            for (auto [state, index] : sources)
                for (const auto& t : state->transitions)
                    if (!Transition(t, state->name, out.states[index].transitions)) return false;
            for (const auto& t : layer.stateMachine.anyStateTransitions)
                if (!Transition(t, "Any State", L.anyState)) return false;
            out.layers.push_back(std::move(L));
        }
        return true;
    }

    std::string error;

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Flattens a machine depth first. The chain is passed by value, so each state ends up with the
    // indices of the machines around it, outermost first, and sibling groups don't appear in each
    // other's chains.
    void Collect(const AnimatorStateMachine& m, const std::string& path, int layer,
                 std::vector<int> chain) {
        out.machines.push_back({path, Animator::StringToHash(path), &m.behaviours});
        chain.push_back(static_cast<int>(out.machines.size()) - 1);
        for (const AnimatorState& s : m.states) {
            CompiledState cs;
            cs.layer = layer;
            cs.fullPath = path + "." + s.name;
            cs.fullPathHash = Animator::StringToHash(cs.fullPath);
            cs.shortNameHash = Animator::StringToHash(s.name);
            cs.tagHash = Animator::StringToHash(s.tag);
            cs.speed = s.speed;
            cs.machines = chain;
            cs.behaviours = &s.behaviours;
            if (s.clip) cs.motion.push_back({Clip(s.clip.get()), 0.0f});
            // Children without a clip are dropped, so motion indices can differ from child
            // indices.
            if (s.blendTree) {
                for (const auto& child : s.blendTree->children)
                    if (child.clip) cs.motion.push_back({Clip(child.clip.get()), child.threshold});
                cs.blendParameter = Parameter(s.blendTree->parameter);
                // Only the first problem is kept and collecting goes on; the next Transition call
                // refuses to run, or Compiled sees the message if there are no transitions.
                if (cs.blendParameter < 0 && error.empty())
                    error = "state '" + cs.fullPath + "' blends by unknown parameter '" +
                            s.blendTree->parameter + "'";
            }
            if (s.blendTree2D) {
                for (const auto& child : s.blendTree2D->children)
                    if (child.clip)
                        cs.motion.push_back(
                            {Clip(child.clip.get()), child.position.x, child.position.y});
                cs.blendParameter = Parameter(s.blendTree2D->parameterX);
                cs.blendParameterY = Parameter(s.blendTree2D->parameterY);
                for (const std::string* p :
                     {&s.blendTree2D->parameterX, &s.blendTree2D->parameterY})
                    if (Parameter(*p) < 0 && error.empty())
                        error =
                            "state '" + cs.fullPath + "' blends by unknown parameter '" + *p + "'";
            }
            if (!s.speedParameter.empty()) {
                cs.speedParameter = Parameter(s.speedParameter);
                if (cs.speedParameter < 0 && error.empty())
                    error = "state '" + cs.fullPath + "' has unknown speed parameter '" +
                            s.speedParameter + "'";
            }
            sources.emplace_back(&s, static_cast<int>(out.states.size()));
            out.states.push_back(std::move(cs));
        }
        // Paths grow with depth: state "Run" in group "Move" of layer "Base" becomes
        // "Base.Move.Run".
        for (const auto& sub : m.stateMachines) Collect(sub, path + "." + sub.name, layer, chain);
    }

    // Gives equal clip pointers one shared index: clips A, B, A yield 0, 1, 0. The list's size
    // before the push is the index a new clip will get.
    int Clip(const AnimationClip* clip) {
        auto [it, added] = clipIndex.emplace(clip, static_cast<int>(out.clips.size()));
        if (added) out.clips.push_back(clip);
        return it->second;
    }

    // Index of the parameter or -1; with duplicate names the first one wins.
    int Parameter(const std::string& name) const {
        for (size_t i = 0; i < out.parameters.size(); ++i)
            if (out.parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // A path below the layer first, then the first state of that short name.
    int FindState(const std::string& name) const {
        // Names are relative to the layer: in "Base", "Move.Run" is looked up as "Base.Move.Run".
        // A bare "Run" prefers "Base.Run" and falls back to the first "Run" inside a group.
        int full = Animator::StringToHash(layerName + "." + name);
        int shortHash = Animator::StringToHash(name);
        for (int i = first; i < first + count; ++i)
            if (out.states[i].fullPathHash == full) return i;
        for (int i = first; i < first + count; ++i)
            if (out.states[i].shortNameHash == shortHash) return i;
        return -1;
    }

    bool Transition(const AnimatorStateTransition& t, const std::string& from,
                    std::vector<CompiledTransition>& into) {
        if (!error.empty()) return false;
        CompiledTransition ct;
        // An unresolved name fails the build, so -1 in a finished transition means exit and
        // nothing else.
        ct.destination = t.isExit ? -1 : FindState(t.destinationState);
        if (!t.isExit && ct.destination < 0)
            return Fail("layer '" + layerName + "': transition from '" + from +
                        "' to unknown state '" + t.destinationState + "'");
        ct.hasExitTime = t.hasExitTime;
        ct.exitTime = t.exitTime;
        ct.hasFixedDuration = t.hasFixedDuration;
        ct.duration = t.duration;
        ct.offset = t.offset;
        ct.canTransitionToSelf = t.canTransitionToSelf;
        using Mode = AnimatorConditionMode;
        using Type = AnimatorControllerParameterType;
        for (const AnimatorCondition& c : t.conditions) {
            int p = Parameter(c.parameter);
            if (p < 0)
                return Fail("layer '" + layerName + "': transition from '" + from +
                            "' tests unknown parameter '" + c.parameter + "'");
            Type type = out.parameters[p].type;
            bool flag = type == Type::Bool || type == Type::Trigger;
            // If and IfNot need a bool or trigger, Equals and NotEqual an int, and the remaining
            // modes an int or float. Equals on a float is therefore refused.
            bool ok = (c.mode == Mode::If || c.mode == Mode::IfNot)          ? flag
                      : (c.mode == Mode::Equals || c.mode == Mode::NotEqual) ? type == Type::Int
                                                                             : !flag;
            if (!ok)
                return Fail("layer '" + layerName + "': transition from '" + from +
                            "' tests parameter '" + c.parameter + "' with a mode its type lacks");
            ct.conditions.push_back({c.mode, p, c.threshold});
            // Lists the triggers this transition tests, by parameter index, next to the conditions
            // themselves.
            if (type == Type::Trigger) ct.triggers.push_back(p);
        }
        into.push_back(std::move(ct));
        return true;
    }

    CompiledController& out;
    std::unordered_map<const AnimationClip*, int> clipIndex;
    // States of the current layer with their index in out.states. An index is stored because a
    // pointer into that list would dangle when it grows.
    std::vector<std::pair<const AnimatorState*, int>> sources;
    std::string layerName;
    int first = 0;
    int count = 0;
};

// Created on first use, so clips can be registered even during static initialisation.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    return clips;
}

}  // namespace

// Accepts a full path hash or a short name hash and returns an index into the shared state list,
// not one relative to the layer; -1 for a bad layer or an unknown hash.
int CompiledController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const CompiledLayer& L = layers[layer];
    for (int i = L.firstState; i < L.firstState + L.stateCount; ++i)
        if (states[i].fullPathHash == hash || states[i].shortNameHash == hash) return i;
    return -1;
}

AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// Names aren't checked for duplicates. Set further fields through the returned reference before
// adding another parameter, as growing the list may move its elements.
AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string parameterName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

// Returns null if the build failed, and then fills error when given; on success error is left
// untouched. Both outcomes are final: changes made to the controller after the first call don't
// reach the tables, and a failed build isn't retried.
const CompiledController* AnimatorController::Compiled(std::string* error) const {
    std::call_once(compileOnce, [this] {
        auto c = std::make_unique<CompiledController>();
        Compiler compiler(*c);
        // Run can return true with an error noted, for example when a state blends by an unknown
        // parameter and no layer has transitions, so both are tested.
        if (layers.empty())
            compileError = "controller '" + name + "' has no layers";
        else if (!compiler.Run(*this) || !compiler.error.empty())
            compileError = "controller '" + name + "': " + compiler.error;
        else
            compiled = std::move(c);
    });
    if (!compiled && error) *error = compileError;
    return compiled.get();
}

// A null clip is ignored, and an empty name falls back to the clip's own. Registering a name again
// replaces the entry, while holders of the earlier clip keep it alive.
void AnimationClipLibrary::Register(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->Name;
    Clips()[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

}  // namespace Engine
