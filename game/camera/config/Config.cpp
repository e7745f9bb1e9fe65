/*
 * Stores the parameter sets of the camera modes and blends the shown values when the mode changes.
 * Params holds one set per mode, currParams the values shown now and oldParams those shown at the
 * last switch. SetCameraMode copies current to old and restarts the time; Step then moves current
 * from old toward the mode's set. Getters taking only a key throw on a miss, while those taking a
 * mode return a fallback. Loading fills all three stores and must come before the reads by key.
 */
#include "game/camera/config/Config.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace Game::Character {

namespace {
// The pointer is borrowed from the set and is null when the key is missing.
const Param* In(const Config::ParamSet& set, std::string_view key) {
    const std::unique_ptr<Param>* p = set.Find(key);
    return p ? p->get() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Reads by key

const Param& Config::CurrentParam(std::string_view key, ConfigValue kind) const {
    // Reads the blended values, so a float or vector fetched this way glides during a transition.
    const Param* p = In(currParams, key);
    // The kind is checked here because the getters cast without a test of their own; a cast to the
    // wrong class would be undefined behaviour.
    if (!p || p->Type() != kind)
        throw std::logic_error(std::string(ClassName()) + " has no " +
                               std::string(ConfigValueName(kind)) + " parameter '" +
                               std::string(key) + "'");
    return *p;
}

const Param& Config::StoredParam(std::string_view key, ConfigValue kind) const {
    // Reads the current mode's own set, past the blend: flags, texts, selections and range limits
    // change at the moment of the switch.
    const ParamSet* set = Params.Find(currentMode);
    const Param* p = set ? In(*set, key) : nullptr;
    if (!p || p->Type() != kind)
        throw std::logic_error(std::string(ClassName()) + " mode '" + currentMode + "' has no " +
                               std::string(ConfigValueName(kind)) + " parameter '" +
                               std::string(key) + "'");
    return *p;
}

float Config::GetFloat(std::string_view key) const {
    return static_cast<const RangeParam&>(CurrentParam(key, ConfigValue::Range)).value;
}
Engine::Vector2 Config::GetVector2(std::string_view key) const {
    return static_cast<const Vector2Param&>(CurrentParam(key, ConfigValue::Vector2)).value;
}
Engine::Vector3 Config::GetVector3(std::string_view key) const {
    return static_cast<const Vector3Param&>(CurrentParam(key, ConfigValue::Vector3)).value;
}
// Answers for the key alone, whatever kind of parameter lies under it.
bool Config::IsFloat(std::string_view key) const {
    return currParams.Contains(key);
}
bool Config::IsVector3(std::string_view key) const {
    return currParams.Contains(key);
}
bool Config::GetBool(std::string_view key) const {
    return static_cast<const BoolParam&>(StoredParam(key, ConfigValue::Bool)).value;
}
// The reference points into the mode's set: SetString changes the text behind it, and a reload
// ends its life.
const std::string& Config::GetString(std::string_view key) const {
    return static_cast<const StringParam&>(StoredParam(key, ConfigValue::String)).value;
}
const std::string& Config::GetSelection(std::string_view key) const {
    const auto& p = static_cast<const SelectionParam&>(StoredParam(key, ConfigValue::Selection));
    if (const std::string* option = p.Selected()) return *option;
    throw std::logic_error(std::string(ClassName()) + " selection '" + std::string(key) +
                           "' has no option at its index");
}
// Gives the vector the transition is heading for, where GetVector3 gives the one shown now.
Engine::Vector3 Config::GetVector3Direct(std::string_view key) const {
    return static_cast<const Vector3Param&>(StoredParam(key, ConfigValue::Vector3)).value;
}
bool Config::IsBool(std::string_view key) const {
    const ParamSet* set = Params.Find(currentMode);
    return set && set->Contains(key);
}
float Config::GetFloatMin(std::string_view key) const {
    return static_cast<const RangeParam&>(StoredParam(key, ConfigValue::Range)).min;
}
float Config::GetFloatMax(std::string_view key) const {
    return static_cast<const RangeParam&>(StoredParam(key, ConfigValue::Range)).max;
}

// ---------------------------------------------------------------------------------------------
// Reads and writes by mode

template <typename T>
const T* Config::Stored(std::string_view mode, std::string_view key) const {
    // An unknown mode, an unknown key and a parameter of another kind all give null, so the
    // getters and setters by mode treat the three alike.
    const ParamSet* set = Params.Find(mode);
    const Param* p = set ? In(*set, key) : nullptr;
    return p && p->Type() == T::Kind ? static_cast<const T*>(p) : nullptr;
}

template <typename T>
T* Config::Stored(std::string_view mode, std::string_view key) {
    // Casting const away is allowed here, since this overload runs on a non-const object; the
    // lookup itself stays in one place.
    return const_cast<T*>(static_cast<const Config*>(this)->Stored<T>(mode, key));
}

bool Config::GetBool(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<BoolParam>(mode, key);
    return p && p->value;
}
float Config::GetFloat(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<RangeParam>(mode, key);
    // A key whose range goes below zero, such as "RotationYMin", can hold -1 itself, so -1 alone
    // does not prove that the key is missing.
    return p ? p->value : -1.0f;
}
float Config::GetFloatMin(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<RangeParam>(mode, key);
    return p ? p->min : -1.0f;
}
float Config::GetFloatMax(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<RangeParam>(mode, key);
    return p ? p->max : -1.0f;
}
Engine::Vector3 Config::GetVector3(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<Vector3Param>(mode, key);
    return p ? p->value : Engine::Vector3(0.0f);
}
Engine::Vector2 Config::GetVector2(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<Vector2Param>(mode, key);
    return p ? p->value : Engine::Vector2(0.0f);
}
const std::string* Config::GetString(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<StringParam>(mode, key);
    return p ? &p->value : nullptr;
}
const std::string* Config::GetSelection(std::string_view mode, std::string_view key) const {
    const auto* p = Stored<SelectionParam>(mode, key);
    return p ? p->Selected() : nullptr;
}

// The setters change the stored set only. For the current mode the shown value follows at the next
// Step; a miss is silently ignored.
void Config::SetBool(std::string_view mode, std::string_view key, bool value) {
    if (auto* p = Stored<BoolParam>(mode, key)) p->value = value;
}
void Config::SetFloat(std::string_view mode, std::string_view key, float value) {
    // The limits are not applied here; a caller that needs them reads GetFloatMin and GetFloatMax.
    if (auto* p = Stored<RangeParam>(mode, key)) p->value = value;
}
void Config::SetVector3(std::string_view mode, std::string_view key, const Engine::Vector3& value) {
    if (auto* p = Stored<Vector3Param>(mode, key)) p->value = value;
}
void Config::SetVector2(std::string_view mode, std::string_view key, const Engine::Vector2& value) {
    if (auto* p = Stored<Vector2Param>(mode, key)) p->value = value;
}
void Config::SetString(std::string_view mode, std::string_view key, std::string_view value) {
    if (auto* p = Stored<StringParam>(mode, key)) p->value = value;
}
void Config::SetSelection(std::string_view mode, std::string_view key, int index) {
    // The index must name an existing option: otherwise the getter by mode returns null and the
    // one by key throws.
    if (auto* p = Stored<SelectionParam>(mode, key)) p->index = index;
}
void Config::SetSelection(std::string_view mode, std::string_view key, std::string_view text) {
    if (auto* p = Stored<SelectionParam>(mode, key))
        if (const int i = p->Find(text); i >= 0) p->index = i;
}

// ---------------------------------------------------------------------------------------------
// Modes and transitions

bool Config::SetCameraMode(std::string_view mode) {
    auto* entry = Params.FindEntry(mode);
    // Asking for the mode already set changes nothing, so repeated calls do not restart a running
    // transition.
    if (!entry || mode == currentMode) return false;
    // The set's own name: a switch builds no text.
    const std::string& target = entry->first;
    // Listeners run before the change and still see the old mode and values. They must not delete
    // the target mode, whose name is used by reference below.
    TransitionStartCallback.Invoke(currentMode, target);
    currentMode = target;
    transitionTime = 0.0f;
    // From the values shown right now, also when the last transition had not finished.
    CopyParams(currParams, oldParams);
    return true;
}

float Config::GetTransitionTime(std::string_view mode) const {
    // Only one clock runs, restarted at each switch, so the answer has a meaning for the current
    // mode only. A mode without a length counts as finished.
    const float* length = Transitions.Find(mode);
    // A zero length switches at once, even at frame time 0 (0 / 0 would never get there).
    if (!length || *length <= 0.0f) return 1.0f;
    // With a length of 0.5, 0.2 seconds give 0.4, and 0.7 seconds are held at 1.
    return std::min(transitionTime / *length, 1.0f);
}

void Config::AddMode(std::string_view name) {
    const ParamSet* defaults = Params.Find("Default");
    if (!defaults || Params.Contains(name)) return;
    // The copy is completed before Params gets its new entry, so defaults is not read after the
    // store has changed.
    ParamSet copy;
    copy.Reserve(defaults->Count());
    CopyParams(*defaults, copy);
    Params[name] = std::move(copy);
    // Without this entry a switch to the new mode would happen at once instead of blending.
    Transitions[name] = DefaultTransition;
}

// Switch away before deleting the current mode: currentMode keeps the name, Step then stops
// updating the shown values and reads from the stored set throw.
void Config::DeleteMode(std::string_view name) {
    Params.Remove(name);
    Transitions.Remove(name);
    ModeIndex = 0;
}

// Merges rather than replaces: keys found only in dst stay. Values are copied or cloned, so the
// two sets share no parameter.
void Config::CopyParams(const ParamSet& src, ParamSet& dst) {
    for (size_t i = 0; i < src.Count(); ++i) {
        const auto& [key, param] = src.At(i);
        std::unique_ptr<Param>* existing = dst.FindNear(i, key);
        // With the same kind the value is written into the existing object, which spares an
        // allocation at each mode switch. Another kind is replaced by a clone, and a missing key
        // is added.
        if (existing && (*existing)->Type() == param->Type())
            (*existing)->Set(*param);
        else if (existing)
            *existing = param->Clone();
        else
            dst[key] = param->Clone();
    }
}

void Config::GameUpdate() {
    Step(Engine::Time::DeltaTime());
}

void Config::Step(float deltaTime) {
    transitionTime += deltaTime;
    ParamSet* target = Params.Find(currentMode);
    if (!target || Params.Empty()) return;
    const float t = GetTransitionTime(currentMode);
    // Called only strictly between the ends. With a length of 0.5 and steps of 0.25, listeners get
    // 0.5 once and no call at 1.
    if (t > 0.0f && t < 1.0f) TransitCallback.Invoke(currentMode, t);
    // The first set supplies the list of keys, so a key found only in another mode's set is not
    // blended.
    const ParamSet& keys = Params.At(0).second;
    for (size_t i = 0; i < keys.Count(); ++i) {
        const std::string& key = keys.At(i).first;
        std::unique_ptr<Param>* current = currParams.FindNear(i, key);
        std::unique_ptr<Param>* old = oldParams.FindNear(i, key);
        std::unique_ptr<Param>* to = target->FindNear(i, key);
        // Runs at t = 1 too, which is how a value set on the current mode after the transition
        // still reaches the screen. A key missing from one of the three sets is passed over.
        if (current && old && to) (*current)->Interpolate(**old, **to, t);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void Config::LoadDefault() {
    // Set directly, without the start callback. Both live sets are filled with the same values, so
    // the first steps blend between equals and show no movement.
    currentMode = "Default";
    transitionTime = 0.0f;
    if (const ParamSet* defaults = Params.Find("Default")) {
        CopyParams(*defaults, currParams);
        CopyParams(*defaults, oldParams);
    }
}

void Config::ClearSets() {
    Params.Clear();
    Transitions.Clear();
}

Config::ParamSet& Config::NewMode(std::string_view name) {
    ParamSet& set = Params[name];
    // A name used before starts empty again, so no key of the earlier set survives.
    set.Clear();
    return set;
}

void Config::FinishLoad() {
    for (auto& [mode, set] : Params) Transitions[mode] = DefaultTransition;
    // Applied before the live values are copied, so that what the text overrides in "Default" is
    // shown from the start.
    Deserialize(DefaultConfigPath());
    // The qualified name is needed: a virtual call would enter the derived LoadDefault, which
    // calls FinishLoad again without end.
    Config::LoadDefault();
}

std::string Config::ResourceDir() {
    const std::string& root = Engine::Resources::Root();
    // An empty root gives an empty path; joining it would yield one that starts at the file
    // system's root.
    return root.empty() ? std::string() : root + "/" + std::string(ResourceDirRel);
}

std::string Config::DefaultConfigPath() const {
    const std::string dir = ResourceDir();
    // The class name follows directly, so ResourceDirRel has to end with its separator.
    return dir.empty() ? std::string() : dir + std::string(ClassName()) + ".json";
}

void Config::RefreshResourceAsset() {
    // Takes the name relative to the resources, without the root and the ".json" that
    // DefaultConfigPath adds.
    ResourceAsset =
        Engine::Resources::LoadText(std::string(ResourceDirRel) + std::string(ClassName()));
}

void Config::OnGUI() {
#ifndef NDEBUG
    // Debug builds do not call the base here, so the store stays in the interface's pass and the
    // window can be switched on later.
    if (enableLiveGUI) DrawLiveGUI();
#else
    // Release builds have no live window: the base call takes the store out of the
    // interface's pass for good.
    Component::OnGUI();
#endif
}

}  // namespace Game::Character
