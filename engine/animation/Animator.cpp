// The animator: a controller's layers, states and transitions stepped over a procedural
// skeleton, with parameters, events at clip times, root motion and limb targets.
//
// Sections:
//   (top)                          binding a controller and an avatar to the skeleton
//   Parameters                     floats, integers, booleans and triggers by hashed name
//   Layers and states              weights, the current and next state, play and cross-fade
//   The update                     Update: the phases below
//   Limb targets                   look-at and IK goals and hints
//
// An update's phases:
//   1. every layer steps its states and transitions (StepLayers), state callbacks on entry
//      and exit, root motion gathered
//   2. the blended pose written to the bones (ApplyPose)
//   3. root motion moves the object, or reaches OnAnimatorMove (MoveByRoot)
//   4. OnAnimatorIK per layer, then the limb targets (RunIKPasses)
//   5. the events of the clips whose times the states passed (FireEvents)
// A callback that rebinds the animator ends the update where it stands.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

using Type = AnimatorControllerParameterType;

// A state starting at 0 gets a previous time this much earlier. Passed times are tested as later
// than the previous one, so without the gap an event at exactly 0 would be missed on entry.
constexpr float EntryEpsilon = 1e-6f;
// Loops of one clip whose events fire in a single update at most (a huge step is not a reason
// to call an event hundreds of times).
constexpr int MaxEventLoops = 8;

// One entry per byte value, each made by eight shift-and-xor steps, so StringToHash needs a single
// lookup per character.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

// Logs whatever the callback throws and carries on as if it had returned, so one failing behaviour
// or component does not cut short the update for the others.
template <typename F>
void Guarded(const Component& c, const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(where) + " of " + c.ToString() + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(where) + " of " + c.ToString() + " threw");
    }
}

// Weighted mean of the clip lengths. The weights must have been filled by BlendWeights for this
// same state: clips of 1 s and 2 s at 0.25 and 0.75 give 1.75 s. A state without motion, or with a
// sum near zero, counts as 1 s, which lets callers divide by the result.
float MotionLength(const CompiledState& s, const CompiledController& cc,
                   const std::vector<float>& weights) {
    if (s.motion.empty()) return 1.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < s.motion.size(); ++i)
        sum += cc.clips[s.motion[i].clip]->Length * weights[i];
    return sum > 1e-4f ? sum : 1.0f;
}

// The first motion part decides for the whole state, whatever the other parts are set to.
bool MotionLoops(const CompiledState& s, const CompiledController& cc) {
    return !s.motion.empty() && cc.clips[s.motion.front().clip]->Loop;
}

// Whether time passed the exit time during the step: every loop for fractions on looping
// states, once otherwise.
bool CrossedExitTime(const AnimatorStateTime& t, float exitTime, bool loop) {
    // Ordering the two times lets a state that plays backwards cross its exit time as well.
    float lo = std::min(t.previous, t.time), hi = std::max(t.previous, t.time);
    // With exit time 0.75, a step from 1.7 to 1.8 crosses: the floor of 1.05 is above the floor of
    // 0.95. The first test keeps a state entered at a negative time from leaving before it reaches
    // 0.75 for the first time.
    if (loop && exitTime < 1.0f)
        return hi >= exitTime && std::floor(hi - exitTime) > std::floor(lo - exitTime);
    // An exit time of 1 or more on a looping state counts whole loops, so 2.5 is met once, halfway
    // through the third.
    return lo < exitTime && hi >= exitTime;
}

}  // namespace

// A CRC-32 over the bytes of the name, so it is case-sensitive. The cast to int makes many ids
// negative; the sign of an id says nothing about whether it exists.
int Animator::StringToHash(std::string_view name) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// A runtime that outlived a disable is kept, so the states and parameters go on from where they
// were. Binding also happens when no system runs, in which case the animator moves only if someone
// calls Update.
void Animator::OnEnable() {
    if (AnimationSystem* sys = AnimationSystem::Current()) {
        sys->Register(*this);
        registered = true;
    } else {
        Debug::LogWarning("Animator on \"" + Name() + "\": no animation system runs");
    }
    if (!runtime) Bind();
}

// Enabled() still being true here means that the object, not the component, was switched off; that
// is how the two cases below are told apart.
void Animator::OnDisable() {
    if (registered) {
        registered = false;
        if (AnimationSystem* sys = AnimationSystem::Current()) sys->Unregister(*this);
    }
    // Switching the component off pauses it; switching its object off starts it over.
    if (Enabled() && !KeepAnimatorStateOnDisable) Unbind();
}

void Animator::OnDestroy() {
    Unbind();
}

// On an inactive object the old runtime is just dropped. OnEnable then finds none and binds the
// new controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    if (GetSceneObject().ActiveInHierarchy())
        Bind();
    else
        Unbind();
}

// Bones and pose are resolved against the avatar in Bind, so a change while bound means a full
// rebind: states and parameters return to their defaults. Without a runtime the avatar waits for
// the next Bind.
void Animator::SetAvatar(std::shared_ptr<const Avatar> value) {
    avatar = std::move(value);
    if (runtime) Bind();
}

void Animator::Rebind() {
    if (GetSceneObject().ActiveInHierarchy()) Bind();
}

// Destroys the runtime, along with the behaviours it owns. The generation counter is how running
// code learns of it: updates and callback loops compare it with the value they started from and
// stop before touching their old Runtime reference. Whatever replaces the runtime has to go
// through here.
void Animator::Unbind() {
    ++generation;
    runtime.reset();
    initialized = false;
}

// Starts by unbinding, so a missing or uncompilable controller leaves the animator without a
// runtime, and the getters then answer with defaults. The new runtime is built in a local and
// installed at the end; behaviour factories called on the way still see an unbound animator.
void Animator::Bind() {
    Unbind();
    if (!controller) return;
    std::string error;
    const CompiledController* cc = controller->Compiled(&error);
    if (!cc) {
        Debug::LogError("Animator on \"" + Name() + "\" can't play its controller: " + error);
        return;
    }
    auto rt = std::make_unique<Runtime>();
    rt->cc = cc;
    // Values are stored in the order of the compiled parameters, because conditions, blends and
    // triggers address them by that index.
    for (const auto& p : cc->parameters) {
        AnimatorParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        rt->params.push_back(v);
    }
    std::vector<std::vector<int>> layerClips(cc->layers.size());
    size_t maxParts = 1;
    for (const CompiledLayer& L : cc->layers) {
        AnimatorLayerState ls;
        ls.weight = L.defaultWeight;
        ls.current.state = L.defaultState;
        // Lets the default state's events at time 0 fire in the first update.
        ls.current.previous = -EntryEpsilon;
        rt->layers.push_back(ls);
    }
    // Collects the clip indices that each layer can play, for the pose binding, and finds the
    // largest blend. The scratch vectors are sized to it once because BlendWeights writes by index
    // and does not grow them.
    for (const CompiledState& s : cc->states) {
        for (const auto& part : s.motion) layerClips[s.layer].push_back(part.clip);
        maxParts = std::max(maxParts, s.motion.size());
    }
    rt->blendWeights.resize(maxParts);
    rt->infoWeights.resize(maxParts);
    // Null factories and null results are skipped, so positions in a list need not match the
    // factories. The outer lists still get one entry per state or machine, even an empty one,
    // since they are indexed by state and machine number. Each bind creates fresh behaviours, so
    // they are not shared between animators.
    auto instantiate = [](const std::vector<StateMachineBehaviour::Factory>* factories) {
        std::vector<std::unique_ptr<StateMachineBehaviour>> list;
        if (factories)
            for (const auto& f : *factories)
                if (f)
                    if (auto b = f()) list.push_back(std::move(b));
        return list;
    };
    for (const CompiledState& s : cc->states)
        rt->stateBehaviours.push_back(instantiate(s.behaviours));
    for (const CompiledMachine& m : cc->machines)
        rt->machineBehaviours.push_back(instantiate(m.behaviours));

    rt->pose.Bind(GetTransform(), avatar.get(), cc->clips, layerClips);
    rt->human = IsHuman();
    if (avatar)
        for (int b = 0; b < Avatar::BoneCount; ++b) {
            // Avatar bones are matched to the skeleton by name, the animator's own transform first
            // and then its descendants. A bone with no name or no match keeps its default handle.
            const std::string& bone = avatar->Get(static_cast<HumanBodyBones>(b)).name;
            if (bone.empty()) continue;
            Transform* t =
                GetTransform().Name() == bone ? &GetTransform() : GetTransform().FindDeep(bone);
            if (t) rt->bones[b] = t->GetHandle();
        }
    runtime = std::move(rt);
    initialized = true;
}

// The handle is resolved on every call instead of keeping a pointer, so callers should be ready
// for null and should not store the result beyond the transform's life.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    int b = static_cast<int>(bone);
    if (!runtime || b < 0 || b >= Avatar::BoneCount) return nullptr;
    return static_cast<Transform*>(ObjectTable::Resolve(runtime->bones[b]));
}

// State behaviours come first, then those of the machines. The runtime owns them, so the pointers
// end with the next Bind or Unbind.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    if (!runtime) return out;
    for (const auto& list : runtime->stateBehaviours)
        for (const auto& b : list) out.push_back(b.get());
    for (const auto& list : runtime->machineBehaviours)
        for (const auto& b : list) out.push_back(b.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Parameters

namespace {

// The parameter setters and getters all come through here for lookup and type check. With
// flagTypes, booleans and triggers stand in for each other, so SetBool(id, false) also clears a
// trigger. Null means no runtime, an unknown id or another type; the setters then drop the write
// and the getters return zero or false.
AnimatorParameterValue* FindValue(Animator::Runtime* rt, int id, Type want, bool flagTypes,
                                  const Animator& a, const char* op) {
    if (!rt) {
        Debug::LogWarning(std::string("Animator.") + op + " on \"" + a.Name() +
                          "\": Animator is not playing an AnimatorController");
        return nullptr;
    }
    int p = rt->cc->FindParameter(id);
    // An unknown id has index -1; taking the wanted type instead avoids indexing the parameter
    // list with it.
    Type type = p >= 0 ? rt->cc->parameters[p].type : want;
    bool ok =
        p >= 0 && (type == want || (flagTypes && (type == Type::Bool || type == Type::Trigger)));
    if (ok) return &rt->params[p];
    // One warning per animator and parameter: game code writes parameters every step.
    if (std::find(rt->warned.begin(), rt->warned.end(), id) == rt->warned.end()) {
        // The list lives in the runtime, so a rebind allows the warning again. It goes by id
        // alone: a failed SetFloat silences a later failed GetFloat on the same id.
        rt->warned.push_back(id);
        Debug::LogWarning(
            std::string("Animator.") + op + " on \"" + a.Name() + "\": " +
            (p < 0 ? "Parameter '" + std::to_string(id) + "' does not exist."
                   : "Parameter '" + rt->cc->parameters[p].name + "' has another type."));
    }
    return nullptr;
}

}  // namespace

void Animator::SetFloat(int id, float value) {
    if (auto* v = FindValue(runtime.get(), id, Type::Float, false, *this, "SetFloat")) v->f = value;
    // The log, when set, records every write asked for, including those that FindValue turned
    // away. The other setters do the same.
    if (writeLog) writeLog->push_back(id);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (writeLog) writeLog->push_back(id);
    auto* v = FindValue(runtime.get(), id, Type::Float, false, *this, "SetFloat");
    if (!v) return;
    // The smoothing velocity is stored with the parameter, so calls in successive steps continue
    // one motion. With a damp time of zero or less the value jumps to the target and the stored
    // velocity stays as it was.
    v->f = dampTime > 0.0f
               ? Mathf::SmoothDamp(v->f, value, v->velocity, dampTime, Mathf::Infinity, deltaTime)
               : value;
}

float Animator::GetFloat(int id) const {
    auto* v = FindValue(runtime.get(), id, Type::Float, false, *this, "GetFloat");
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (auto* v = FindValue(runtime.get(), id, Type::Int, false, *this, "SetInteger")) v->i = value;
    if (writeLog) writeLog->push_back(id);
}

int Animator::GetInteger(int id) const {
    auto* v = FindValue(runtime.get(), id, Type::Int, false, *this, "GetInteger");
    return v ? v->i : 0;
}

void Animator::SetBool(int id, bool value) {
    if (auto* v = FindValue(runtime.get(), id, Type::Bool, true, *this, "SetBool")) v->b = value;
    if (writeLog) writeLog->push_back(id);
}

bool Animator::GetBool(int id) const {
    auto* v = FindValue(runtime.get(), id, Type::Bool, true, *this, "GetBool");
    return v && v->b;
}

// The flag stays up until a transition that lists the trigger starts, or until it is reset. A
// trigger set while no transition can use it is therefore still waiting later.
void Animator::SetTrigger(int id) {
    if (auto* v = FindValue(runtime.get(), id, Type::Trigger, true, *this, "SetTrigger"))
        v->b = true;
    if (writeLog) writeLog->push_back(id);
}

void Animator::ResetTrigger(int id) {
    if (auto* v = FindValue(runtime.get(), id, Type::Trigger, true, *this, "ResetTrigger"))
        v->b = false;
    if (writeLog) writeLog->push_back(id);
}

int Animator::ParameterCount() const {
    return runtime ? static_cast<int>(runtime->params.size()) : 0;
}

bool Animator::HasParameter(int id) const {
    return runtime && runtime->cc->FindParameter(id) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Layers and states

int Animator::LayerCount() const {
    return runtime ? static_cast<int>(runtime->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return {};
    return runtime->cc->layers[layerIndex].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    // LayerCount is 0 without a runtime, which keeps the loop body from dereferencing a null one.
    for (int i = 0; i < LayerCount(); ++i)
        if (runtime->cc->layers[i].name == layerName) return i;
    return -1;
}

// The base layer reports full weight whatever its stored value is, matching ApplyPose, which also
// poses it at 1. SetLayerWeight ignores index 0 for the same reason.
float Animator::GetLayerWeight(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return 0.0f;
    return layerIndex == 0 ? 1.0f : runtime->layers[layerIndex].weight;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (!runtime || layerIndex <= 0 || layerIndex >= LayerCount()) return;
    runtime->layers[layerIndex].weight = Mathf::Clamp01(weight);
}

namespace {

// Gradient-band weights of clips on a plane: a clip's weight is how far the point lies on its
// side of the band towards each other clip, the smallest of those, and the weights are
// normalised. At a clip's own point it alone counts.
void BlendWeights2D(const CompiledState& s, float x, float y, std::vector<float>& out) {
    const size_t n = s.motion.size();
    const Vector2 p(x, y);
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 pi(s.motion[i].threshold, s.motion[i].thresholdY);
        float w = 1.0f;
        // Stops early once the weight is used up, as further clips can only lower it.
        for (size_t j = 0; j < n && w > 0.0f; ++j) {
            if (j == i) continue;
            const Vector2 d = Vector2(s.motion[j].threshold, s.motion[j].thresholdY) - pi;
            const float len2 = glm::dot(d, d);
            // Clips on the same point have no band between them. Skipping the pair avoids a
            // division by zero, and both end up with equal weights.
            if (len2 <= 1e-8f) continue;
            // For clips at (0,0) and (1,0) and the point (0.25,0), the first gets 1 - 0.25 = 0.75
            // and the second 1 - 0.75 = 0.25. Points behind a clip give more than 1 here, and the
            // minimum holds the weight at 1.
            w = std::min(w, 1.0f - glm::dot(p - pi, d) / len2);
        }
        out[i] = std::max(w, 0.0f);
        total += out[i];
    }
    if (total <= 0.0f) {
        // Outside every band: the nearest clip.
        size_t best = 0;
        float bestDistance = Mathf::Infinity;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 d = p - Vector2(s.motion[i].threshold, s.motion[i].thresholdY);
            if (glm::dot(d, d) < bestDistance) {
                bestDistance = glm::dot(d, d);
                best = i;
            }
        }
        // Setting the total along with the weight makes the division below harmless. On equal
        // distances the earlier clip wins.
        out[best] = total = 1.0f;
    }
    for (size_t i = 0; i < n; ++i) out[i] /= total;
}

// Blend weights of a state's motion parts for the current parameter values.
void BlendWeights(const CompiledState& s, const Animator::Runtime& rt, std::vector<float>& out) {
    // Clears just this state's entries; the vector is sized for the largest blend, so what lies
    // beyond n is left over from other states and must not be read.
    size_t n = s.motion.size();
    for (size_t i = 0; i < n; ++i) out[i] = 0.0f;
    if (n == 0) return;
    // Without a blend parameter the first part plays alone, even if the state has several.
    if (n == 1 || s.blendParameter < 0) {
        out[0] = 1.0f;
        return;
    }
    if (s.blendParameterY >= 0) {
        BlendWeights2D(s, rt.params[s.blendParameter].f, rt.params[s.blendParameterY].f, out);
        return;
    }
    // Thresholds must ascend. With 0, 2 and 6 and a value of 3, the second pair matches: t = (3 -
    // 2) / 4 = 0.25, so the middle part gets 0.75 and the last 0.25. Values outside the range give
    // full weight to the nearest end.
    float v = rt.params[s.blendParameter].f;
    if (v <= s.motion.front().threshold) {
        out[0] = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float a = s.motion[i].threshold, b = s.motion[i + 1].threshold;
        if (v <= b) {
            float t = b > a ? (v - a) / (b - a) : 1.0f;
            out[i] = 1.0f - t;
            out[i + 1] = t;
            return;
        }
    }
    out[n - 1] = 1.0f;
}

// May be negative, in which case the state's time runs backwards and its root motion reverses.
float EffectiveSpeed(const CompiledState& s, const Animator::Runtime& rt) {
    float m = s.speedParameter >= 0 ? rt.params[s.speedParameter].f : 1.0f;
    return s.speed * m;
}

AnimatorStateInfo MakeInfo(Animator::Runtime& rt, const AnimatorStateTime& t) {
    AnimatorStateInfo info;
    if (t.state < 0) return info;
    const CompiledState& s = rt.cc->states[t.state];
    // Its own scratch: a callback may ask for state info while the update blends.
    std::vector<float>& w = rt.infoWeights;
    BlendWeights(s, rt, w);
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = t.time;
    info.speed = s.speed;
    info.speedMultiplier = s.speedParameter >= 0 ? rt.params[s.speedParameter].f : 1.0f;
    // The reported length is the time one pass takes at the present speed: 2 s of motion at speed
    // 0.5 reports 4 s. A state that stands still reports infinity instead of dividing by zero.
    float speed = std::fabs(info.speed * info.speedMultiplier);
    float length = MotionLength(s, *rt.cc, w);
    info.length = speed > 1e-6f ? length / speed : Mathf::Infinity;
    info.loop = MotionLoops(s, *rt.cc);
    return info;
}

// A clip's weight is its share of the blend times the state's share in the transition. The weight
// of the layer itself is not included.
std::vector<AnimatorClipInfo> MakeClipInfo(Animator::Runtime& rt, int state, float weight) {
    std::vector<AnimatorClipInfo> out;
    if (state < 0) return out;
    const CompiledState& s = rt.cc->states[state];
    std::vector<float>& w = rt.infoWeights;
    BlendWeights(s, rt, w);
    for (size_t i = 0; i < s.motion.size(); ++i)
        if (w[i] > 0.0f) out.push_back({rt.cc->clips[s.motion[i].clip], w[i] * weight});
    return out;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return {};
    return MakeInfo(*runtime, runtime->layers[layerIndex].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const AnimatorLayerState& L = runtime->layers[layerIndex];
    // Outside a transition the caller gets a default info, not that of the last target.
    return L.inTransition ? MakeInfo(*runtime, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    return runtime && layerIndex >= 0 && layerIndex < LayerCount() &&
           runtime->layers[layerIndex].inTransition;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const AnimatorLayerState& L = runtime->layers[layerIndex];
    return MakeClipInfo(*runtime, L.current.state, 1.0f - L.NextWeight());
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
    if (!runtime || layerIndex < 0 || layerIndex >= LayerCount()) return {};
    const AnimatorLayerState& L = runtime->layers[layerIndex];
    return L.inTransition ? MakeClipInfo(*runtime, L.next.state, L.NextWeight())
                          : std::vector<AnimatorClipInfo>{};
}

bool Animator::HasState(int layerIndex, int stateId) const {
    return runtime && runtime->cc->FindState(layerIndex, stateId) >= 0;
}

namespace {

// The layer and state a request names; layer -1 is the first layer that has the state.
bool ResolveRequest(const Animator::Runtime& rt, int hash, int& layer, int& state) {
    // An explicit layer is searched alone. For a negative one the loop below writes the layer it
    // found back through the reference, and Request then uses it as an index.
    if (layer >= 0) {
        state = rt.cc->FindState(layer, hash);
        return state >= 0;
    }
    for (int l = 0; l < static_cast<int>(rt.layers.size()); ++l)
        if ((state = rt.cc->FindState(l, hash)) >= 0) {
            layer = l;
            return true;
        }
    return false;
}

}  // namespace

// Merely notes the wish on the layer; ApplyRequest carries it out in the layer's next step. Until
// then the state queries still report the old state, and a second request for the same layer
// replaces the first. The time and duration are normalised, or seconds when fixedTime is set.
void Animator::Request(int stateNameHash, int layer, bool crossFade, float time, float duration,
                       bool fixedTime) {
    if (!runtime) return;
    int state = -1;
    if (!ResolveRequest(*runtime, stateNameHash, layer, state)) {
        Debug::LogWarning(std::string(crossFade ? "Animator.CrossFade" : "Animator.GotoState") +
                          ": State could not be found (\"" + Name() + "\")");
        return;
    }
    AnimatorLayerState& L = runtime->layers[layer];
    L.request =
        crossFade ? AnimatorLayerState::Request::CrossFade : AnimatorLayerState::Request::Play;
    L.requestState = state;
    L.requestTime = time;
    L.requestDuration = duration;
    L.requestFixed = fixedTime;
}

// A time of minus infinity means "no time given": a state already playing is then left alone, and
// another one starts at 0.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request(stateNameHash, layer, false, normalizedTime, 0.0f, false);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Request(stateNameHash, layer, true, normalizedTimeOffset, normalizedTransitionDuration, false);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    Request(stateNameHash, layer, true, fixedTimeOffset, fixedTransitionDuration, true);
}

// ---------------------------------------------------------------------------------------------
// The update

namespace {

// Sends the events of the state's clips whose times it passed in its last step. False when a
// receiver rebound the animator: nothing of its old runtime may be touched then.
bool FireStateEvents(Animator& a, Animator::Runtime& rt, const AnimatorStateTime& t,
                     const int& liveGeneration) {
    // Equal times mean that the state stood still, so no event time can have been passed.
    if (t.state < 0 || t.previous == t.time) return true;
    // The reference follows the animator's own counter, so comparing it with this copy after a
    // message shows whether the receiver rebound the animator. By then the state, the clip and the
    // weights may be gone.
    const int generation = liveGeneration;
    const CompiledState& s = rt.cc->states[t.state];
    BlendWeights(s, rt, rt.blendWeights);
    for (size_t i = 0; i < s.motion.size(); ++i) {
        if (rt.blendWeights[i] <= 0.0f) continue;
        const AnimationClip& clip = *rt.cc->clips[s.motion[i].clip];
        if (clip.Events.empty() || clip.Length <= 0.0f) continue;
        float lo = std::min(t.previous, t.time), hi = std::max(t.previous, t.time);
        // A clip that does not loop stays at its end while the state's time runs on. Clamping lets
        // an event at the very end fire once; later steps see 1 to 1 and fire nothing.
        if (!clip.Loop) {
            lo = std::min(lo, 1.0f);
            hi = std::min(hi, 1.0f);
        }
        int first = clip.Loop ? static_cast<int>(std::floor(lo)) : 0;
        int last = clip.Loop ? static_cast<int>(std::floor(hi)) : 0;
        // On a huge step the oldest loops are the ones dropped and the latest are kept.
        first = std::max(first, last - MaxEventLoops);
        for (int k = first; k <= last; ++k)
            for (const AnimationEvent& e : clip.Events) {
                // Event times become state times by adding the loop number. For a 2 s clip with an
                // event at 0.5 s, a step from 1.9 to 2.3 tries loops 1 and 2: 1.25 lies before the
                // step and 2.25 fires.
                float at = k + e.time / clip.Length;
                // The start is excluded and the end included, so an event exactly on the border of
                // two forward steps fires in the first of them and not again in the second.
                if (at <= lo || at > hi) continue;
                a.GetSceneObject().SendMessage(e.functionName, e.parameter);
                if (liveGeneration != generation) return false;
            }
    }
    return true;
}

// Steps the layers of one update and calls the state behaviours on the way. Any such call may
// rebind the animator and destroy rt, and with it every reference into its layers. That is why
// callbacks are followed by an Alive check, and why a false answer has to be passed up without
// touching rt.
class LayerStepper {
public:
    LayerStepper(Animator& a, Animator::Runtime& rt, int generation, int& liveGeneration)
        : a(a), rt(rt), generation(generation), live(liveGeneration) {}

    bool Alive() const { return generation == live; }

    void Step(int li, float dt) {
        AnimatorLayerState& L = rt.layers[li];
        const CompiledLayer& layer = rt.cc->layers[li];
        // On the first step the default state is entered properly, its groups before the state
        // itself. The origin -1 lies outside all groups, so each of them hears of it.
        if (!L.started) {
            L.started = true;
            CrossMachines(-1, L.current.state, true);
            if (!Alive()) return;
            Enter(li, L.current);
            if (!Alive()) return;
        }
        Advance(L.current, dt);
        if (L.inTransition) {
            Advance(L.next, dt);
            L.transitionElapsed += dt;
            // A blend that ends here leaves the layer free to take a transition from its new
            // current state within the same step.
            if (L.transitionElapsed >= L.transitionDuration) Finish(li);
            if (!Alive()) return;
        }
        // A Play or CrossFade asked for since the last update starts from here; its state's
        // time runs from the next update on.
        if (L.request != AnimatorLayerState::Request::None) {
            // A request takes the place of the transition search in this step, so triggers that
            // would have fired stay set.
            ApplyRequest(li);
        } else if (!L.inTransition) {
            // Any-state transitions go before the state's own, and within a list the first that
            // passes wins. None is tested during a blend, so conditions cannot interrupt a
            // transition; a request can.
            const CompiledTransition* fire = nullptr;
            for (const auto& t : layer.anyState)
                if ((t.destination != L.current.state || t.canTransitionToSelf) &&
                    Passes(t, L.current)) {
                    fire = &t;
                    break;
                }
            if (!fire)
                for (const auto& t : rt.cc->states[L.current.state].transitions)
                    if (Passes(t, L.current)) {
                        fire = &t;
                        break;
                    }
            if (fire) Start(li, *fire);
        }
        if (!Alive()) return;
        Update(li, L.current);
        if (!Alive()) return;
        if (L.inTransition) Update(li, L.next);
        if (!Alive()) return;
        // The flag makes Update skip a state in the step that entered it, so OnStateEnter and the
        // first OnStateUpdate fall in different updates.
        L.current.entered = L.next.entered = false;
    }

    // Gathers from the base layer alone, after all layers have stepped, with the transition weight
    // reached by then. Resetting first keeps the last update's motion from being applied again.
    void RootMotion(float dt) {
        rt.rootDelta = Vector3(0.0f);
        rt.rootYaw = 0.0f;
        if (rt.layers.empty()) return;
        const AnimatorLayerState& L = rt.layers[0];
        float wn = L.NextWeight();
        AddRoot(L.current, dt, 1.0f - wn);
        if (L.inTransition) AddRoot(L.next, dt, wn);
    }

private:
    void Advance(AnimatorStateTime& t, float dt) {
        const CompiledState& s = rt.cc->states[t.state];
        BlendWeights(s, rt, rt.blendWeights);
        // The length follows the current blend, so parts of different lengths share one normalised
        // time and stay in phase.
        float length = MotionLength(s, *rt.cc, rt.blendWeights);
        // A fresh state keeps the previous time given on entry, just before its offset; otherwise
        // events lying on the offset would be lost.
        if (!t.fresh) t.previous = t.time;
        t.fresh = false;
        // Time is normalised and not wrapped, so its whole part counts the loops: 0.1 s at speed 2
        // in a 4 s state adds 0.05.
        t.time += dt * EffectiveSpeed(s, rt) / length;
    }

    void AddRoot(const AnimatorStateTime& t, float dt, float weight) {
        if (t.state < 0 || weight <= 0.0f) return;
        const CompiledState& s = rt.cc->states[t.state];
        BlendWeights(s, rt, rt.blendWeights);
        // Clip velocities are per second of clip, so the step is scaled by the state's speed
        // first. At 2 m/s, speed 1.5, a 0.02 s step and weight 0.5, the clip adds 2 * 0.03 * 0.5 =
        // 0.03 m.
        float stateDt = dt * EffectiveSpeed(s, rt);
        for (size_t i = 0; i < s.motion.size(); ++i) {
            const AnimationClip* c = rt.cc->clips[s.motion[i].clip];
            float w = weight * rt.blendWeights[i];
            rt.rootDelta += c->RootVelocity * (stateDt * w);
            rt.rootYaw += c->RootAngularSpeed * stateDt * w;
        }
    }

    float Value(const CompiledCondition& c) const {
        const auto& p = rt.params[c.parameter];
        return rt.cc->parameters[c.parameter].type == Type::Int ? static_cast<float>(p.i) : p.f;
    }

    // All conditions must hold together. If there is an exit time too, it has to be crossed in
    // this very step: a condition that turns true just after the crossing waits for the next loop,
    // or on a state that does not loop misses its chance unless the time passes there again.
    bool Passes(const CompiledTransition& t, const AnimatorStateTime& from) const {
        using Mode = AnimatorConditionMode;
        for (const CompiledCondition& c : t.conditions) {
            const auto& p = rt.params[c.parameter];
            bool ok = false;
            switch (c.mode) {
                case Mode::If:
                    ok = p.b;
                    break;
                case Mode::IfNot:
                    ok = !p.b;
                    break;
                case Mode::Greater:
                    ok = Value(c) > c.threshold;
                    break;
                case Mode::Less:
                    ok = Value(c) < c.threshold;
                    break;
                case Mode::Equals:
                    // Equality reads the integer field and cuts off the fraction of the threshold,
                    // so 2.9 compares as 2.
                    ok = p.i == static_cast<int>(c.threshold);
                    break;
                case Mode::NotEqual:
                    ok = p.i != static_cast<int>(c.threshold);
                    break;
            }
            if (!ok) return false;
        }
        if (t.hasExitTime &&
            !CrossedExitTime(from, t.exitTime, MotionLoops(rt.cc->states[from.state], *rt.cc)))
            return false;
        // A transition with neither conditions nor exit time never fires.
        return t.hasExitTime || !t.conditions.empty();
    }

    void Start(int li, const CompiledTransition& t) {
        AnimatorLayerState& L = rt.layers[li];
        // Triggers are used up when the transition starts, not when it is tested. Parameters are
        // shared by all layers, so a later layer in the same update no longer sees them.
        for (int p : t.triggers) rt.params[p].b = false;
        // A negative destination leads to the layer's default state.
        int dest = t.destination >= 0 ? t.destination : rt.cc->layers[li].defaultState;
        float duration = t.duration;
        // A relative duration is a fraction of the state being left: 0.25 of a 2 s state at speed
        // 1 blends for 0.5 s.
        if (!t.hasFixedDuration) duration *= StateSeconds(L.current);
        Begin(li, dest, t.offset, duration);
    }

    // Seconds one pass of the state takes at its present speed. A state at standstill gives 0,
    // which turns a relative blend into an immediate switch.
    float StateSeconds(const AnimatorStateTime& t) {
        const CompiledState& s = rt.cc->states[t.state];
        BlendWeights(s, rt, rt.blendWeights);
        float speed = std::fabs(EffectiveSpeed(s, rt));
        return speed > 1e-6f ? MotionLength(s, *rt.cc, rt.blendWeights) / speed : 0.0f;
    }

    // A blend from the current state into dest, or a switch when the duration is zero.
    void Begin(int li, int dest, float offset, float duration) {
        AnimatorLayerState& L = rt.layers[li];
        AnimatorStateTime next;
        next.state = dest;
        next.time = offset;
        next.previous = offset - EntryEpsilon;
        if (duration <= 0.0f) {
            // The state being left played up to here: its events of this step are due before
            // the switch.
            if (!FireLeaving(li, L.current)) return;
            // The entry's own slice fires at the end of this update; the next step counts on
            // from the offset, not from before it again.
            next.fresh = false;
            AnimatorStateTime old = L.current;
            // The layer already holds the new state when the callbacks run, so a behaviour that
            // asks the animator during OnStateExit sees where it is going. The order is exit of
            // the state, exit of its groups, entry of the new groups, entry of the new state.
            L.current = next;
            Exit(li, old);
            if (!Alive()) return;
            CrossMachines(old.state, dest, false);
            if (!Alive()) return;
            CrossMachines(old.state, dest, true);
            if (!Alive()) return;
            Enter(li, rt.layers[li].current);
            return;
        }
        // While blending both states are live: the new one is entered now, and the old one's exit
        // calls wait for Finish.
        L.next = next;
        L.inTransition = true;
        L.transitionElapsed = 0.0f;
        L.transitionDuration = duration;
        CrossMachines(L.current.state, dest, true);
        if (!Alive()) return;
        Enter(li, rt.layers[li].next);
    }

    void Finish(int li) {
        // The state blended out still played through this step, so its events of the step
        // are due before it goes.
        if (!FireLeaving(li, rt.layers[li].current)) return;
        AnimatorLayerState& L = rt.layers[li];
        AnimatorStateTime old = L.current;
        // The incoming state carries on with the time it reached during the blend. Its enter calls
        // were made in Begin, so just the exit side is left to do.
        L.current = L.next;
        L.inTransition = false;
        L.next = AnimatorStateTime{};
        Exit(li, old);
        if (!Alive()) return;
        CrossMachines(old.state, rt.layers[li].current.state, false);
    }

    void ApplyRequest(int li) {
        AnimatorLayerState& L = rt.layers[li];
        auto request = L.request;
        // Cleared before any callback runs, so a request made from within one stays pending for
        // the next step.
        L.request = AnimatorLayerState::Request::None;
        if (request == AnimatorLayerState::Request::None) return;
        int dest = L.requestState;
        // A layer holds one current and one next state. A running blend is therefore completed at
        // once, and the new request starts from its target.
        if (L.inTransition) Finish(li);
        if (!Alive()) return;
        if (request == AnimatorLayerState::Request::Play) {
            // Naming the playing state without a time changes nothing. With an explicit time it
            // restarts there, with exit and enter calls.
            if (dest == L.current.state && L.requestTime == -Mathf::Infinity) return;
            float time = L.requestTime == -Mathf::Infinity ? 0.0f : L.requestTime;
            Begin(li, dest, time, 0.0f);
            return;
        }
        // Fixed requests give seconds: the blend directly, the offset in the destination.
        float duration =
            L.requestFixed ? L.requestDuration : L.requestDuration * StateSeconds(L.current);
        float offset = L.requestTime;
        if (L.requestFixed) {
            AnimatorStateTime probe;
            probe.state = dest;
            // Turns the offset into the destination's own normalised time: 0.5 s into a 2 s state
            // is 0.25. A destination standing still starts at 0.
            float seconds = StateSeconds(probe);
            offset = seconds > 0.0f ? offset / seconds : 0.0f;
        }
        Begin(li, dest, offset, duration);
    }

    // Takes the state by value because the layer it came from can change, or vanish with the
    // runtime, while receivers run. Layers of no weight stay silent, as in FireEvents. False
    // obliges the caller to return at once.
    bool FireLeaving(int li, AnimatorStateTime leaving) {
        if (li > 0 && rt.layers[li].weight <= 0.0f) return true;
        return FireStateEvents(a, rt, leaving, live);
    }

    // Behaviour calls: the state's own, then those of its groups, innermost last.
    template <typename F>
    void ForBehaviours(int state, F&& f) {
        for (auto& b : rt.stateBehaviours[state]) {
            f(*b);
            // A rebind has destroyed the very list being walked, so the loop must not take another
            // step.
            if (!Alive()) return;
        }
        for (int m : rt.cc->states[state].machines)
            for (auto& b : rt.machineBehaviours[m]) {
                f(*b);
                if (!Alive()) return;
            }
    }

    // Spares the blend and length work of MakeInfo for states that nobody listens to.
    bool Listened(int state) const {
        if (!rt.stateBehaviours[state].empty()) return true;
        for (int m : rt.cc->states[state].machines)
            if (!rt.machineBehaviours[m].empty()) return true;
        return false;
    }
    void Enter(int li, const AnimatorStateTime& t) {
        if (!Listened(t.state)) return;
        // Taken once before the calls, so all behaviours get the same snapshot even if an earlier
        // one changes parameters.
        AnimatorStateInfo info = MakeInfo(rt, t);
        ForBehaviours(t.state, [&](StateMachineBehaviour& b) {
            Guarded(a, "OnStateEnter", [&] { b.OnStateEnter(a, info, li); });
        });
    }
    void Update(int li, const AnimatorStateTime& t) {
        if (t.entered || !Listened(t.state)) return;
        AnimatorStateInfo info = MakeInfo(rt, t);
        ForBehaviours(t.state, [&](StateMachineBehaviour& b) {
            Guarded(a, "OnStateUpdate", [&] { b.OnStateUpdate(a, info, li); });
        });
    }
    void Exit(int li, const AnimatorStateTime& t) {
        if (!Listened(t.state)) return;
        AnimatorStateInfo info = MakeInfo(rt, t);
        ForBehaviours(t.state, [&](StateMachineBehaviour& b) {
            Guarded(a, "OnStateExit", [&] { b.OnStateExit(a, info, li); });
        });
    }

    static bool Contains(const std::vector<int>& v, int x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    }
    const std::vector<int>& Machines(int state) {
        // A lasting empty list, so the returned reference stays valid for state -1.
        static const std::vector<int> none;
        return state >= 0 ? rt.cc->states[state].machines : none;
    }
    // Tells the groups of `to` that `from` was outside of that the layer entered them (or, on
    // leaving, the groups of `from` that `to` is outside of).
    void CrossMachines(int from, int to, bool entering) {
        // Going from a state in groups 1 and 2 to one in groups 1 and 3, the leaving call reaches
        // group 2 and the entering call group 3. Group 1 contains both states and hears nothing.
        const std::vector<int>& inside = Machines(entering ? to : from);
        const std::vector<int>& outside = Machines(entering ? from : to);
        for (int m : inside) {
            if (Contains(outside, m)) continue;
            const int hash = rt.cc->machines[m].fullPathHash;
            for (auto& b : rt.machineBehaviours[m]) {
                if (entering)
                    Guarded(a, "OnStateMachineEnter", [&] { b->OnStateMachineEnter(a, hash); });
                else
                    Guarded(a, "OnStateMachineExit", [&] { b->OnStateMachineExit(a, hash); });
                if (!Alive()) return;
            }
        }
    }

    Animator& a;
    Animator::Runtime& rt;
    int generation;
    int& live;
};

}  // namespace

void Animator::Update(float deltaTime) {
    if (!runtime || !initialized) return;
    const int gen = generation;
    // Speed scales the layers' step but not the time given to MoveByRoot. At Speed 2 the root
    // covers twice the clip distance in the same real time, so the reported velocity doubles too.
    StepLayers(deltaTime * Speed);
    if (gen != generation || !runtime) return;
    ApplyPose();
    MoveByRoot(deltaTime);
    if (gen != generation || !runtime) return;
    RunIKPasses();
    if (gen != generation || !runtime) return;
    // Events come last, so their receivers find the bones and the root where this update has put
    // them.
    FireEvents();
}

void Animator::StepLayers(float deltaTime) {
    Runtime& rt = *runtime;
    // The counter is passed twice on purpose: by value as the starting point and by reference as
    // the live one.
    LayerStepper stepper(*this, rt, generation, generation);
    for (int li = 0; li < static_cast<int>(rt.layers.size()); ++li) {
        stepper.Step(li, deltaTime);
        if (!stepper.Alive()) return;
    }
    stepper.RootMotion(deltaTime);
}

void Animator::ApplyPose() {
    Runtime& rt = *runtime;
    if (rt.pose.Empty()) return;
    rt.pose.BeginFrame();
    for (int li = 0; li < static_cast<int>(rt.layers.size()); ++li) {
        const AnimatorLayerState& L = rt.layers[li];
        // The base layer is posed at full weight; the others are skipped when they would add
        // nothing.
        float weight = li == 0 ? 1.0f : L.weight;
        if (li > 0 && weight <= 0.0f) continue;
        rt.pose.BeginLayer();
        float wn = L.NextWeight();
        for (const auto* t : {&L.current, &L.next}) {
            float w = t == &L.current ? 1.0f - wn : wn;
            if (t->state < 0 || w <= 0.0f) continue;
            const CompiledState& s = rt.cc->states[t->state];
            BlendWeights(s, rt, rt.blendWeights);
            for (size_t i = 0; i < s.motion.size(); ++i) {
                const AnimationClip* c = rt.cc->clips[s.motion[i].clip];
                // A clip's share is the state's part of the transition times its part of the
                // blend. With the next weight at 0.25 and two equal clips in the next state, each
                // of them gets 0.125 and the current state keeps 0.75. The layer's own weight is
                // applied in EndLayer.
                rt.pose.AddClip(s.motion[i].clip, c->ClipTime(t->time), w * rt.blendWeights[i]);
            }
        }
        rt.pose.EndLayer(li, weight, rt.cc->layers[li].blendingMode, li == 0);
    }
    rt.pose.Write();
}

template <typename W, typename F>
bool Animator::ForOtherComponents(W&& wants, F&& call) {
    const int gen = generation;
    SceneObject& o = GetSceneObject();
    // The count is read anew each round and access is by index, since a callback may add
    // components to the object or remove them.
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c == this || !wants(*c) || !c->IsActiveAndEnabled()) continue;
        call(*c);
        // False tells the caller that the runtime it holds a reference to is gone.
        if (gen != generation) return false;
    }
    return true;
}

Vector3 Animator::RootPosition() const {
    // Where this update's motion would take the root. Ask during OnAnimatorMove: once the motion
    // has been applied, the position already contains the delta and it would count twice.
    return GetTransform().Position() + deltaPosition;
}
Quaternion Animator::RootRotation() const {
    return GetTransform().Rotation() * deltaRotation;
}

// Looks through all clips of the controller, not just those playing now.
bool Animator::HasRootMotion() const {
    if (!runtime) return false;
    for (const AnimationClip* c : runtime->cc->clips)
        if (c->HasRootMotion()) return true;
    return false;
}

void Animator::MoveByRoot(float deltaTime) {
    Runtime& rt = *runtime;
    Transform& t = GetTransform();
    // The gathered motion is in the root's own axes; the rotation from before this update's turn
    // brings it into the world.
    deltaPosition = t.Rotation() * rt.rootDelta;
    deltaRotation = Quat::AngleAxis(rt.rootYaw, Vec3::Up);
    velocity = deltaTime > 0.0f ? deltaPosition / deltaTime : Vec3::Zero;
    // In radians per second, while the yaw is in degrees: 1.8 degrees in 0.02 s is 90 degrees, or
    // about 1.57 radians, per second. A step of zero time reports no velocity instead of dividing
    // by zero.
    angularVelocity = deltaTime > 0.0f
                          ? Vector3(0.0f, rt.rootYaw * Mathf::Deg2Rad / deltaTime, 0.0f)
                          : Vec3::Zero;

    bool handled = false;
    // A figure carries many components and one or two take its root motion: a class found to
    // leave the call at the base is passed by without being called again.
    bool alive = ForOtherComponents([](const Component& c) { return c.HandlesAnimatorMove(); },
                                    [&](Component& c) {
                                        Guarded(c, "OnAnimatorMove", [&c] { c.OnAnimatorMove(); });
                                        // Asked again after the call, because the answer may have
                                        // changed during it. One component that still claims the
                                        // move keeps the animator from applying the motion itself.
                                        handled |= c.HandlesAnimatorMove();
                                    });
    if (!alive) return;
    // A root that has not moved is not written.
    bool moved = rt.rootDelta != Vector3(0.0f) || rt.rootYaw != 0.0f;
    if (!handled && ApplyRootMotion && moved) {
        t.SetPositionAndRotation(t.Position() + deltaPosition, t.Rotation() * deltaRotation);
    }
}

void Animator::RunIKPasses() {
    Runtime& rt = *runtime;
    for (int li = 0; li < static_cast<int>(rt.layers.size()); ++li) {
        if (!rt.cc->layers[li].iKPass) continue;
        // Weights start from zero for every pass, so a target has effect only if OnAnimatorIK sets
        // its weight again each time; weights set elsewhere are wiped before use. Positions and
        // rotations are kept.
        for (auto& g : rt.goals) g.positionWeight = g.rotationWeight = 0.0f;
        for (auto& h : rt.hints) h.weight = 0.0f;
        rt.look.weight = 0.0f;
        bool alive = ForOtherComponents(
            [](const Component&) { return true; },
            [li](Component& c) { Guarded(c, "OnAnimatorIK", [&c, li] { c.OnAnimatorIK(li); }); });
        if (!alive) return;
        // The callbacks run for any rig, but the targets are solved for humanoids alone. With
        // several IK layers, each solve works on the bones as the previous one left them.
        if (rt.human) SolveHumanoidIK(*this, rt);
    }
}

void Animator::FireEvents() {
    Runtime& rt = *runtime;
    for (int li = 0; li < static_cast<int>(rt.layers.size()); ++li) {
        if (li > 0 && rt.layers[li].weight <= 0.0f) continue;
        // Copies: an event may change the layer's state.
        const AnimatorLayerState L = rt.layers[li];
        float wn = L.NextWeight();
        for (const auto* t : {&L.current, &L.next}) {
            // During a blend both states send their events. One with no share in it stays silent.
            float w = t == &L.current ? 1.0f - wn : wn;
            if (w <= 0.0f) continue;
            if (!FireStateEvents(*this, rt, *t, generation)) return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Limb targets

namespace {
// Null without a runtime or for a goal outside the four slots. Unlike parameter access, the goal
// setters then do nothing without a warning, and the getters return neutral values.
Animator::Runtime::Goal* GoalOf(const std::unique_ptr<Animator::Runtime>& rt, AvatarIKGoal g) {
    int i = static_cast<int>(g);
    return rt && i >= 0 && i < 4 ? &rt->goals[i] : nullptr;
}
}  // namespace

void Animator::SetLookAtPosition(const Vector3& position) {
    if (runtime) runtime->look.position = position;
}

// All five factors are replaced by each call and held within 0 to 1.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    if (!runtime) return;
    auto& l = runtime->look;
    l.weight = Mathf::Clamp01(weight);
    l.body = Mathf::Clamp01(bodyWeight);
    l.head = Mathf::Clamp01(headWeight);
    l.eyes = Mathf::Clamp01(eyesWeight);
    l.clamp = Mathf::Clamp01(clampWeight);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    if (auto* g = GoalOf(runtime, goal)) g->position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (auto* g = GoalOf(runtime, goal)) g->positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (auto* g = GoalOf(runtime, goal)) g->rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (auto* g = GoalOf(runtime, goal)) g->rotationWeight = Mathf::Clamp01(weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    auto* g = GoalOf(runtime, goal);
    return g ? g->position : Vec3::Zero;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    auto* g = GoalOf(runtime, goal);
    return g ? g->rotation : Quat::Identity;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    auto* g = GoalOf(runtime, goal);
    return g ? g->positionWeight : 0.0f;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    auto* g = GoalOf(runtime, goal);
    return g ? g->rotationWeight : 0.0f;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    // The same range rule as for goals: a hint outside the four slots is ignored.
    int i = static_cast<int>(hint);
    if (runtime && i >= 0 && i < 4) runtime->hints[i].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    int i = static_cast<int>(hint);
    if (runtime && i >= 0 && i < 4) runtime->hints[i].weight = Mathf::Clamp01(weight);
}

}  // namespace Engine
