// The data form of animator controllers (content/data/*.controller.json).
#include <map>

#include "engine/animation/AnimatorController.h"
#include "engine/json/JsonReader.h"

namespace Engine {

namespace {

using Clips = std::map<std::string, std::shared_ptr<const AnimationClip>>;

// The limits of a controller file: far above a humanoid's controller, low enough that the player
// never meets a number it can't step (a time, a speed or a threshold that overflows a cast) nor a
// list that stalls the start.
constexpr size_t MaxFileBytes = 4 * 1024 * 1024;
// These counts each cap one list, not the file's total: MaxStates holds for a single machine's
// "states", so a layer with nested groups may hold more, and MaxTransitions holds separately for
// each state's list and for "anyState".
constexpr size_t MaxParameters = 256;
constexpr size_t MaxClips = 512;
constexpr size_t MaxTracks = 64;
constexpr size_t MaxKeys = 4096;
constexpr size_t MaxEvents = 64;
constexpr size_t MaxLayers = 16;
constexpr size_t MaxStates = 512;
constexpr size_t MaxTransitions = 64;
constexpr size_t MaxConditions = 16;
constexpr size_t MaxBehaviours = 16;
constexpr size_t MaxBlendChildren = 64;
constexpr size_t MaxSubMachines = 64;
constexpr int MaxMachineDepth = 8;
// [Units: seconds] a clip's length and the time of its keys and events; a transition's times.
constexpr float MaxSeconds = 3600.0f;
// A key's value (a position in metres, a rotation in degrees, a scale), a root motion's speed
// and a blend's place: far beyond a pose, with room for their differences to stay finite.
constexpr float MaxKeyValue = 100000.0f;
// A state's speed, a multiplier of its clip's time.
constexpr float MaxSpeed = 100.0f;
// A condition's threshold and a parameter's default, within what an Int parameter holds.
constexpr float MaxThreshold = 1000000.0f;

// The fallback stands in only for an absent key. A key that is present must match a name in the
// table exactly, case included, so a misspelt "additive" is refused instead of quietly becoming
// Override. Nothing is returned after Fail, so the function relies on Fail leaving by an
// exception. The table is taken by reference to an array so that its length N is deduced.
template <typename E, size_t N>
E ParseEnum(const JsonReader& r, const std::string& key,
            const std::pair<const char*, E> (&names)[N], E fallback) {
    if (!r.Has(key)) return fallback;
    std::string text = r.Get<std::string>(key);
    for (const auto& [name, value] : names)
        if (text == name) return value;
    r.Child(key).Fail(r.Child(key).Path(), "has unknown value '" + text + "'");
}

// Takes exactly three numbers, each within MaxKeyValue either way. Key values and a clip's root
// velocity both pass through here, so changing the bound affects both.
Vector3 ParseVector(const JsonReader& r) {
    constexpr float max = MaxKeyValue;
    if (r.Size() != 3) r.Fail(r.Path(), "expected 3 numbers");
    return {r.At(0).AsInRange(-max, max), r.At(1).AsInRange(-max, max),
            r.At(2).AsInRange(-max, max)};
}

// The strings in these tables are the spelling used in controller files. Changing one makes
// existing files that use it fail in ParseEnum, while adding an entry is enough to make a new
// value readable.
constexpr std::pair<const char*, AnimatedProperty> PropertyNames[] = {
    {"LocalPosition", AnimatedProperty::LocalPosition},
    {"LocalRotation", AnimatedProperty::LocalRotation},
    {"LocalScale", AnimatedProperty::LocalScale}};

// LastBone has no entry here, so a file can't ask for it by name; a track gets it only by leaving
// out "bone".
constexpr std::pair<const char*, HumanBodyBones> BoneNames[] = {
    {"Hips", HumanBodyBones::Hips},
    {"LeftUpperLeg", HumanBodyBones::LeftUpperLeg},
    {"RightUpperLeg", HumanBodyBones::RightUpperLeg},
    {"LeftLowerLeg", HumanBodyBones::LeftLowerLeg},
    {"RightLowerLeg", HumanBodyBones::RightLowerLeg},
    {"LeftFoot", HumanBodyBones::LeftFoot},
    {"RightFoot", HumanBodyBones::RightFoot},
    {"Spine", HumanBodyBones::Spine},
    {"Chest", HumanBodyBones::Chest},
    {"Head", HumanBodyBones::Head},
    {"LeftUpperArm", HumanBodyBones::LeftUpperArm},
    {"RightUpperArm", HumanBodyBones::RightUpperArm},
    {"LeftLowerArm", HumanBodyBones::LeftLowerArm},
    {"RightLowerArm", HumanBodyBones::RightLowerArm},
    {"LeftHand", HumanBodyBones::LeftHand},
    {"RightHand", HumanBodyBones::RightHand},
    {"LeftToes", HumanBodyBones::LeftToes},
    {"RightToes", HumanBodyBones::RightToes}};

constexpr std::pair<const char*, AnimatorControllerParameterType> TypeNames[] = {
    {"Float", AnimatorControllerParameterType::Float},
    {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool},
    {"Trigger", AnimatorControllerParameterType::Trigger}};

constexpr std::pair<const char*, AnimatorConditionMode> ModeNames[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

constexpr std::pair<const char*, AnimatorLayerBlendingMode> BlendingNames[] = {
    {"Override", AnimatorLayerBlendingMode::Override},
    {"Additive", AnimatorLayerBlendingMode::Additive}};

// A clip of the file: its own tracks, or a library clip's (`from`) played over the length given,
// with the events of the file added to the library clip's.
std::shared_ptr<const AnimationClip> ParseClip(const JsonReader& r) {
    // Held as non-const while it is filled in; the return converts it to a pointer to const, which
    // is how states and blend trees share it.
    std::shared_ptr<AnimationClip> clip;
    const std::string name = r.Get<std::string>("name");
    if (r.Has("from")) {
        const std::string from = r.Get<std::string>("from");
        // Only the library is searched, as this function isn't given the file's own clips. A
        // `from` that names another clip of the same file fails unless the library also knows that
        // name.
        auto base = AnimationClipLibrary::Find(from);
        if (!base)
            r.Child("from").Fail(r.Child("from").Path(), "names unknown clip '" + from + "'");
        // Without a "length" the library clip keeps its own, so `from` can be used just to rename
        // a clip, change its looping or add events.
        const float length = r.Get<float>("length", base->Length);
        // Zero needs this test of its own because the range check below starts at 0. Both run
        // before Retimed, so the clip is never stretched to a length that would be refused.
        if (length <= 0.0f) r.Child("length").Fail(r.Child("length").Path(), "must be positive");
        r.InRange(length, r.Path() + ".length", 0.0f, MaxSeconds);
        // From here on changes go to the retimed clip; the library's clip is held through a
        // pointer to const and other controllers may be using it.
        clip = base->Retimed(name, length);
        clip->Loop = r.Get<bool>("loop", base->Loop);
    } else {
        clip = std::make_shared<AnimationClip>(name, r.Get<float>("length", 1.0f),
                                               r.Get<bool>("loop", false));
        if (clip->Length <= 0.0f)
            r.Child("length").Fail(r.Child("length").Path(), "must be positive");
        r.InRange(clip->Length, r.Path() + ".length", 0.0f, MaxSeconds);
    }
    // The rest applies to both kinds of clip. A root motion key that is absent leaves the value
    // the clip already has, which matters for one made by Retimed.
    if (r.Has("rootVelocity")) clip->RootVelocity = ParseVector(r.Child("rootVelocity"));
    if (r.Has("rootAngularSpeed"))
        clip->RootAngularSpeed = r.GetInRange<float>("rootAngularSpeed", -MaxKeyValue, MaxKeyValue);
    // This also runs for a clip made with `from`: tracks given beside it are appended after those
    // the retimed clip already carries.
    if (r.Has("tracks")) {
        JsonReader tracks = r.Child("tracks");
        const size_t trackCount = tracks.Size(MaxTracks);
        for (size_t i = 0; i < trackCount; ++i) {
            JsonReader t = tracks.At(i);
            ClipTrack track;
            track.bone = ParseEnum(t, "bone", BoneNames, HumanBodyBones::LastBone);
            track.path = t.Get<std::string>("path", std::string());
            track.property =
                ParseEnum(t, "property", PropertyNames, AnimatedProperty::LocalRotation);
            track.relative = t.Get<bool>("relative", false);
            JsonReader keys = t.Child("keys");
            const size_t keyCount = keys.Size(MaxKeys);
            for (size_t k = 0; k < keyCount; ++k) {
                JsonReader key = keys.At(k);
                // Each key is a pair of a time and a vector, for example [0.5, [0, 90, 0]]. The
                // shape is checked first so that At(0) and At(1) below have something to read.
                if (key.Size() != 2) key.Fail(key.Path(), "expected [time, [x, y, z]]");
                float time = key.At(0).AsInRange(-MaxSeconds, MaxSeconds);
                // Each key is compared with the one before it, so the finished curve is sorted by
                // time. Equal times pass: 0, 0.5, 0.5 is accepted, while 0.5 followed by 0.4 is
                // refused. The test for an empty curve guards back(), which must not be called on
                // the first key.
                if (!track.curve.keys.empty() && time < track.curve.keys.back().first)
                    key.Fail(key.Path(), "keys must be in time order");
                track.curve.keys.emplace_back(time, ParseVector(key.At(1)));
            }
            clip->Tracks.push_back(std::move(track));
        }
    }
    if (r.Has("events")) {
        JsonReader events = r.Child("events");
        const size_t eventCount = events.Size(MaxEvents);
        for (size_t i = 0; i < eventCount; ++i) {
            JsonReader e = events.At(i);
            OperationArg arg;
            // An event carries at most one argument. If several are given, "int" wins over "float"
            // and "float" over "string"; with none of them the argument stays as it was
            // constructed.
            if (e.Has("int"))
                arg = e.Get<int>("int");
            else if (e.Has("float"))
                arg = e.GetInRange<float>("float", -MaxThreshold, MaxThreshold);
            else if (e.Has("string"))
                arg = e.Get<std::string>("string");
            // An event past the end would never be called, and the move waiting for it would
            // never end.
            const float time = e.Get<float>("time");
            // Both ends are allowed: in a clip of 1.2 seconds, events at 0 and 1.2 pass and one at
            // 1.3 is refused. For a clip made with `from`, Length is already the new length, so
            // event times are written against the retimed clip, not the library's.
            if (time < 0.0f || time > clip->Length)
                e.Child("time").Fail(e.Child("time").Path(), "lies outside the clip's length");
            clip->AddEvent(time, e.Get<std::string>("function"), std::move(arg));
        }
    }
    return clip;
}

// Looks among the file's clips before the library, so a file can replace a library clip for its
// own states by reusing the name. The file's clips must therefore all be parsed before the first
// state is.
std::shared_ptr<const AnimationClip> ClipByName(const JsonReader& r, const std::string& key,
                                                const Clips& clips) {
    std::string name = r.Get<std::string>(key);
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    if (auto clip = AnimationClipLibrary::Find(name)) return clip;
    r.Child(key).Fail(r.Child(key).Path(), "names unknown clip '" + name + "'");
}

// Reads a plain list of type names and collects their factories in file order. No behaviour is
// created here; an unknown name is refused at once, so the result holds no empty factory.
std::vector<StateMachineBehaviour::Factory> ParseBehaviours(const JsonReader& r) {
    std::vector<StateMachineBehaviour::Factory> out;
    if (!r.Has("behaviours")) return out;
    JsonReader list = r.Child("behaviours");
    const size_t count = list.Size(MaxBehaviours);
    for (size_t i = 0; i < count; ++i) {
        std::string type = list.At(i).As<std::string>();
        auto factory = StateMachineBehaviour::Find(type);
        if (!factory) list.At(i).Fail(list.At(i).Path(), "names unknown behaviour '" + type + "'");
        out.push_back(std::move(factory));
    }
    return out;
}

// Serves both a state's "transitions" and a machine's "anyState", which share one form. An absent
// key gives an empty list, and file order is kept. Destination and parameter names are only stored
// here; they are checked when FromJson compiles the finished controller.
std::vector<AnimatorStateTransition> ParseTransitions(const JsonReader& r, const std::string& key) {
    std::vector<AnimatorStateTransition> out;
    if (!r.Has(key)) return out;
    JsonReader list = r.Child(key);
    const size_t count = list.Size(MaxTransitions);
    for (size_t i = 0; i < count; ++i) {
        JsonReader t = list.At(i);
        AnimatorStateTransition tr;
        tr.isExit = t.Get<bool>("exit", false);
        // A destination is required unless the transition is an exit. With "exit" set, a "to" in
        // the file is not read and destinationState stays empty.
        if (!tr.isExit) tr.destinationState = t.Get<std::string>("to");
        tr.hasExitTime = t.Get<bool>("hasExitTime", false);
        // Read and range-checked even when hasExitTime is false, so an out-of-range value is
        // refused whether or not it would be used.
        tr.exitTime = t.GetInRange<float>("exitTime", 1.0f, 0.0f, MaxSeconds);
        tr.hasFixedDuration = t.Get<bool>("fixedDuration", true);
        tr.duration = t.GetInRange<float>("duration", 0.25f, 0.0f, MaxSeconds);
        // The offset is a fraction of the destination's length, hence the bound of 1: 0.25 starts
        // it a quarter of the way through.
        tr.offset = t.GetInRange<float>("offset", 0.0f, 0.0f, 1.0f);
        tr.canTransitionToSelf = t.Get<bool>("canTransitionToSelf", true);
        if (t.Has("conditions")) {
            JsonReader conditions = t.Child("conditions");
            const size_t conditionCount = conditions.Size(MaxConditions);
            for (size_t c = 0; c < conditionCount; ++c) {
                JsonReader cr = conditions.At(c);
                AnimatorCondition cond;
                cond.parameter = cr.Get<std::string>("parameter");
                // "mode" and "threshold" may be left out, giving If and 0, so a condition on a
                // Bool or Trigger needs only its parameter's name.
                cond.mode = ParseEnum(cr, "mode", ModeNames, AnimatorConditionMode::If);
                cond.threshold =
                    cr.GetInRange<float>("threshold", 0.0f, -MaxThreshold, MaxThreshold);
                tr.conditions.push_back(std::move(cond));
            }
        }
        out.push_back(std::move(tr));
    }
    return out;
}

// Reads one machine and, through itself, the groups inside it. The layer's own machine has depth 0
// and each nesting adds 1, so depth 8 is still read and depth 9 is refused: eight levels of groups
// below the layer. The depth is tested before anything else is read.
AnimatorStateMachine ParseMachine(const JsonReader& r, const Clips& clips, int depth = 0) {
    // Nested machines are read by recursion: a deep nesting must not exhaust the stack.
    if (depth > MaxMachineDepth)
        r.Fail(r.Path(), "nests machines deeper than " + std::to_string(MaxMachineDepth));
    AnimatorStateMachine m;
    m.name = r.Get<std::string>("name", std::string());
    m.defaultState = r.Get<std::string>("defaultState", std::string());
    m.behaviours = ParseBehaviours(r);
    m.anyStateTransitions = ParseTransitions(r, "anyState");
    if (r.Has("states")) {
        JsonReader states = r.Child("states");
        const size_t stateCount = states.Size(MaxStates);
        for (size_t i = 0; i < stateCount; ++i) {
            JsonReader s = states.At(i);
            AnimatorState st;
            st.name = s.Get<std::string>("name");
            st.tag = s.Get<std::string>("tag", std::string());
            // A negative speed is accepted, down to -MaxSpeed; a state without the key plays at 1.
            st.speed = s.GetInRange<float>("speed", 1.0f, -MaxSpeed, MaxSpeed);
            st.speedParameter = s.Get<std::string>("speedParameter", std::string());
            // The three kinds of motion are read independently of one another, and a state with
            // none of them is accepted. Nothing here picks one when a state gives several.
            if (s.Has("clip")) st.clip = ClipByName(s, "clip", clips);
            if (s.Has("blendTree")) {
                JsonReader b = s.Child("blendTree");
                auto tree = std::make_shared<BlendTree1D>();
                tree->parameter = b.Get<std::string>("parameter");
                JsonReader children = b.Child("children");
                const size_t childCount = children.Size(MaxBlendChildren);
                for (size_t c = 0; c < childCount; ++c) {
                    JsonReader child = children.At(c);
                    // Unlike a condition's threshold, this one is read without a fallback and is
                    // bounded by MaxKeyValue, since it is a place on the blend's axis. The
                    // children keep their file order.
                    tree->children.push_back(
                        {ClipByName(child, "clip", clips),
                         child.GetInRange<float>("threshold", -MaxKeyValue, MaxKeyValue)});
                }
                st.blendTree = std::move(tree);
            }
            if (s.Has("blendTree2D")) {
                JsonReader b = s.Child("blendTree2D");
                auto tree = std::make_shared<BlendTree2D>();
                tree->parameterX = b.Get<std::string>("parameterX");
                tree->parameterY = b.Get<std::string>("parameterY");
                JsonReader children = b.Child("children");
                const size_t childCount = children.Size(MaxBlendChildren);
                for (size_t c = 0; c < childCount; ++c) {
                    JsonReader child = children.At(c);
                    JsonReader at = child.Child("position");
                    // Here a position is a point on the plane of parameterX and parameterY, in
                    // that order, so it takes two numbers and can't go through ParseVector.
                    if (at.Size() != 2) at.Fail(at.Path(), "expected 2 numbers");
                    tree->children.push_back({ClipByName(child, "clip", clips),
                                              {at.At(0).AsInRange(-MaxKeyValue, MaxKeyValue),
                                               at.At(1).AsInRange(-MaxKeyValue, MaxKeyValue)}});
                }
                st.blendTree2D = std::move(tree);
            }
            st.transitions = ParseTransitions(s, "transitions");
            st.behaviours = ParseBehaviours(s);
            m.states.push_back(std::move(st));
        }
    }
    if (r.Has("stateMachines")) {
        JsonReader subs = r.Child("stateMachines");
        const size_t subCount = subs.Size(MaxSubMachines);
        for (size_t i = 0; i < subCount; ++i) {
            AnimatorStateMachine sub = ParseMachine(subs.At(i), clips, depth + 1);
            // A group needs a name because its states are addressed as "Group.State". The check
            // sits with the caller because the layer's top machine may go unnamed. It runs after
            // the group has been parsed, so an error inside the group is reported first.
            if (sub.name.empty()) subs.At(i).Fail(subs.At(i).Path() + ".name", "is missing");
            m.stateMachines.push_back(std::move(sub));
        }
    }
    return m;
}

}  // namespace

// Builds the controller in a fixed order: parameters, then clips, then the layers whose states
// look those clips up, and last the compile that checks names across the whole. A failure leaves
// by an exception, so the caller gets either a complete controller or none.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const JsonValue& json,
                                                                 const std::string& source) {
    JsonReader r(json, source);
    auto c = std::make_shared<AnimatorController>();
    c->name = r.Get<std::string>("name", std::string());
    if (r.Has("parameters")) {
        JsonReader params = r.Child("parameters");
        const size_t count = params.Size(MaxParameters);
        for (size_t i = 0; i < count; ++i) {
            JsonReader p = params.At(i);
            // The reference is used only within this pass of the loop: parameters are kept in a
            // vector, and adding the next one may move them.
            auto& param = c->AddParameter(
                p.Get<std::string>("name"),
                ParseEnum(p, "type", TypeNames, AnimatorControllerParameterType::Float));
            // The parameter's type decides how "default" is read, so only the matching field is
            // set and the others keep their initial values. Bool and Trigger share the last case
            // and both take true or false.
            switch (param.type) {
                case AnimatorControllerParameterType::Float:
                    param.defaultFloat =
                        p.GetInRange<float>("default", 0.0f, -MaxThreshold, MaxThreshold);
                    break;
                case AnimatorControllerParameterType::Int:
                    param.defaultInt = p.Get<int>("default", 0);
                    break;
                default:
                    param.defaultBool = p.Get<bool>("default", false);
                    break;
            }
        }
    }
    // Needed only while parsing. States and blend trees hold shared pointers, so the clips they
    // use outlive this map, and a clip that nothing refers to is released with it.
    Clips clips;
    if (r.Has("clips")) {
        JsonReader list = r.Child("clips");
        const size_t count = list.Size(MaxClips);
        for (size_t i = 0; i < count; ++i) {
            auto clip = ParseClip(list.At(i));
            // When two clips of the file share a name, the later one replaces the earlier, and
            // states naming it get the later one.
            clips[clip->Name] = clip;
        }
    }
    // Read without the Has test that makes "parameters" and "clips" optional.
    JsonReader layers = r.Child("layers");
    const size_t layerCount = layers.Size(MaxLayers);
    for (size_t i = 0; i < layerCount; ++i) {
        JsonReader l = layers.At(i);
        AnimatorControllerLayer layer;
        // Only the first layer has a default name. The others fall back to an empty string, which
        // the next line turns into an error; an empty name written in the file is refused the same
        // way, even for the first layer.
        layer.name = l.Get<std::string>("name", std::string(i == 0 ? "Base Layer" : ""));
        if (layer.name.empty()) l.Fail(l.Path() + ".name", "is missing");
        layer.defaultWeight = l.GetInRange<float>("weight", 1.0f, 0.0f, 1.0f);
        layer.iKPass = l.Get<bool>("ikPass", false);
        layer.blendingMode =
            ParseEnum(l, "blending", BlendingNames, AnimatorLayerBlendingMode::Override);
        layer.stateMachine = ParseMachine(l.Child("stateMachine"), clips);
        c->layers.push_back(std::move(layer));
    }
    // Names in transitions are checked now, so a bad file is refused before anything uses it.
    std::string error;
    // This is the first use that builds the compiled form, so parameters and layers must be
    // complete by now. The result is kept in the controller, and changing its layers after this
    // point would not rebuild it.
    if (!c->Compiled(&error)) throw DataError(source + ": " + error);
    return c;
}

// The size limit is handed to the loader along with the path, and the path doubles as the source
// name that error messages begin with.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    return FromJson(Json::LoadFile(path, MaxFileBytes), path);
}

}  // namespace Engine
