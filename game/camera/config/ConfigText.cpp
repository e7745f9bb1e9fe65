// The configuration text: one JSON object with a member per mode (key -> parameter list) and
// "Transitions" (mode -> seconds). Values written with their run-time kind ({"$type", "$content"})
// read as well.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/camera/config/Config.h"
#include "game/camera/utils/IO.h"
#include "game/core/serialization/JsonData.h"
#include "game/core/serialization/JsonTextWriter.h"

namespace Game::Character {

using GlobalComponent::JsonData;
using GlobalComponent::JsonParseError;
using GlobalComponent::JsonTextWriter;

namespace {

// Names such as "$type" describe a wrapper and are neither modes nor keys, so the loops of
// DeserializeText pass over them without a warning. The empty check must come first, since front()
// on an empty view is undefined.
bool IsReserved(std::string_view name) {
    return !name.empty() && name.front() == '$';
}

// Takes off one wrapper, and "$content" wins when both names are present. An object with neither
// comes back as it is, which is how a plain map of modes or keys passes through. The result refers
// into the given tree and lives only as long as that does.
const JsonData& Unwrapped(const JsonData& v) {
    if (!v.IsObject()) return v;
    if (const JsonData* c = v.Find("$content")) return *c;
    if (const JsonData* c = v.Find("$values")) return *c;
    return v;
}

// Walks the tree as parsed, wrappers included, so a number under a skipped or unknown key counts
// too. Integers, strings, booleans and null pass.
bool AllFinite(const JsonData& v) {
    if (v.IsDouble()) return std::isfinite(v.AsDouble());
    if (v.IsArray()) {
        for (const JsonData& item : v.AsArray())
            if (!AllFinite(item)) return false;
    } else if (v.IsObject()) {
        for (const auto& [name, member] : v.AsObject())
            if (!AllFinite(member)) return false;
    }
    return true;
}

// Far beyond any distance, offset or angle of a camera, and small enough that sums of them stay
// finite. [Units: metres or degrees]
constexpr float MaxMagnitude = 100000.0f;

// Why a parameter read from a text can't be used beside its built-in one, or empty: a number
// beyond MaxMagnitude, a range whose min lies above its max, or a range below 0 where the
// built-in one is not (a negative distance).
std::string Unusable(const Param& read, const Param& builtIn) {
    // Written as a negated "within" test so that NaN, for which each comparison is false, counts
    // as beyond the limit.
    auto beyond = [](float v) { return !(std::fabs(v) <= MaxMagnitude); };
    if (const auto* r = dynamic_cast<const RangeParam*>(&read)) {
        if (beyond(r->value) || beyond(r->min) || beyond(r->max))
            return "a number beyond -100000 to 100000";
        if (r->min > r->max) return "its min lies above its max";
        const auto* b = dynamic_cast<const RangeParam*>(&builtIn);
        // The value is tested as well as the min. With a built-in range of [1, 10], a text giving
        // value -2 in [0, 10] is refused here and does not go on to be clamped to 0. The max needs
        // no test, because it is not below the min by now.
        if (b && b->min >= 0.0f && (r->min < 0.0f || r->value < 0.0f))
            return "below 0 where the built-in range is not";
    } else if (const auto* v3 = dynamic_cast<const Vector3Param*>(&read)) {
        for (int i = 0; i < 3; ++i)
            if (beyond(v3->value[i])) return "a number beyond -100000 to 100000";
    } else if (const auto* v2 = dynamic_cast<const Vector2Param*>(&read)) {
        for (int i = 0; i < 2; ++i)
            if (beyond(v2->value[i])) return "a number beyond -100000 to 100000";
    }
    // The kinds without numeric limits, such as texts and selections, end here with the empty
    // string that means usable.
    return {};
}

// The kind name at the head of a parameter list, or null when the value is no such list.
const JsonData* KindName(const JsonData& list) {
    // The list and its first element may each be wrapped, so both are unwrapped before they are
    // looked at.
    const JsonData& l = Unwrapped(list);
    if (!l.IsArray() || l.AsArray().empty()) return nullptr;
    const JsonData& head = Unwrapped(l.AsArray().front());
    return head.IsString() ? &head : nullptr;
}

// Holds only a view of the source name, so the string behind it must outlive this object.
class Warnings {
public:
    explicit Warnings(std::string_view source) : source(source) {}
    template <typename... Args>
    void operator()(std::string_view pattern, const Args&... args) const {
        // The prefix is formatted apart from the pattern, so braces in a path are not read as
        // placeholders of the message.
        Engine::Debug::LogWarning(Engine::Format("Camera configuration {0}: ", source) +
                                  Engine::Format(pattern, args...));
    }

private:
    std::string_view source;
};

}  // namespace

// A file that can't be read and an empty one are treated alike: both fall back to the resource.
// The resource is fetched only while ResourceAsset is unset, so later calls reuse the text already
// held. With neither source the sets stay as built, and no warning is given.
void Config::Deserialize(const std::string& path) {
    std::optional<std::string> text = Utils::IO::ReadTextFile(path);
    std::string source = path;
    if (!text || text->empty()) {
        if (!ResourceAsset) RefreshResourceAsset();
        text = ResourceAsset;
        source = std::string(ResourceDirRel) + std::string(ClassName());
    }
    if (!text || text->empty()) return;
    DeserializeText(*text, source);
}

// The checks that refuse the text as a whole come before the first write. After them each entry
// stands alone: it is built aside, checked, and moved into its set only when it passes, so one bad
// entry does not undo its neighbours. Only Params and Transitions change here, not the current
// values.
void Config::DeserializeText(std::string_view text, std::string_view source) {
    const Warnings warn(source);
    JsonData root;
    try {
        root = JsonData::Parse(text);
    } catch (const JsonParseError& e) {
        warn("not JSON ({0}); the built-in values stay", e.what());
        return;
    }
    if (!AllFinite(root)) {
        warn("a number is not finite; the built-in values stay");
        return;
    }
    const JsonData& top = Unwrapped(root);
    if (!top.IsObject()) {
        warn("not a map of modes; the built-in values stay");
        return;
    }
    // Looked up each time: adding a mode moves the sets.
    auto defaults = [this]() -> const ParamSet* { return Params.Find("Default"); };
    if (!defaults()) {
        warn("{0} has no \"Default\" set to check the text against; nothing is read", ClassName());
        return;
    }

    // Modes first created by this text. They are completed after the loop, so they inherit the
    // values "Default" has once the whole text is read, wherever it stands in the text.
    std::vector<std::string> added;
    for (const auto& [name, member] : top.AsObject()) {
        if (IsReserved(name)) continue;
        const JsonData& value = Unwrapped(member);
        if (!value.IsObject()) {
            warn("member \"{0}\" is not a map; skipped", name);
            continue;
        }
        // This name is taken before modes are considered, so it can't serve as a mode name in a
        // text. A length may be given before its mode appears, or for a mode that has no set.
        if (name == "Transitions") {
            for (const auto& [mode, seconds] : value.AsObject()) {
                if (IsReserved(mode)) continue;
                const JsonData& s = Unwrapped(seconds);
                // Anything that is not a number becomes -1 and is refused by the test below, while
                // 0 is accepted.
                const double d = s.IsInteger()  ? static_cast<double>(s.AsInteger())
                                 : s.IsDouble() ? s.AsDouble()
                                                : -1.0;
                if (d < 0.0 || d > std::numeric_limits<float>::max()) {
                    warn("transition of \"{0}\" is not a length in seconds; skipped", mode);
                    continue;
                }
                Transitions[mode] = static_cast<float>(d);
            }
            continue;
        }
        if (name.empty()) {
            warn("a mode without a name; skipped");
            continue;
        }
        // Must be asked before the entries are read, because storing the first accepted one
        // creates the mode.
        const bool isNew = !Params.Contains(name);
        for (const auto& [key, list] : value.AsObject()) {
            if (IsReserved(key)) continue;
            // Keys are checked against "Default" for every mode. The pointer refers into the sets,
            // so it must not be used after the store at the end of this pass, which can move them
            // or replace the very parameter it points to.
            const std::unique_ptr<Param>* builtIn = defaults()->Find(key);
            if (!builtIn) {
                warn("mode \"{0}\" key \"{1}\" is not a parameter of {2}; skipped", name, key,
                     ClassName());
                continue;
            }
            const JsonData* kindName = KindName(list);
            if (!kindName) {
                warn("mode \"{0}\" key \"{1}\" is not a parameter list; skipped", name, key);
                continue;
            }
            const std::optional<ConfigValue> kind = ConfigValueFromName(kindName->AsString());
            if (!kind) {
                warn("mode \"{0}\" key \"{1}\" names no parameter kind \"{2}\"; skipped", name, key,
                     kindName->AsString());
                continue;
            }
            const ConfigValue expected = (*builtIn)->Type();
            if (*kind != expected) {
                warn(
                    "mode \"{0}\" key \"{1}\" is a {2} here but a {3} in the built-in values; "
                    "skipped",
                    name, key, ConfigValueName(*kind), ConfigValueName(expected));
                continue;
            }
            std::unique_ptr<Param> param = Param::Create(*kind);
            if (!param->Deserialize(list)) {
                warn("mode \"{0}\" key \"{1}\": the values do not make a {2}; skipped", name, key,
                     ConfigValueName(*kind));
                continue;
            }
            if (const std::string why = Unusable(*param, **builtIn); !why.empty()) {
                warn("mode \"{0}\" key \"{1}\": {2}; skipped", name, key, why);
                continue;
            }
            // Unusable has already refused a min above the max, which std::clamp requires. For
            // example, 0 in [20, 90] is stored as 20.
            if (auto* range = dynamic_cast<RangeParam*>(param.get())) {
                // A value outside its own range reaches the view as it stands (a field of view
                // of 0 makes no picture): it is held to the range.
                const float held = std::clamp(range->value, range->min, range->max);
                if (held != range->value) {
                    warn(
                        "mode \"{0}\" key \"{1}\": {2} lies outside its range [{3}, {4}]; "
                        "taken as {5}",
                        name, key, range->value, range->min, range->max, held);
                    range->value = held;
                }
            }
            // Replaces the whole parameter, so a range brings its own limits and a selection its
            // own options. The mode comes into being only here.
            Params[name][key] = std::move(param);
        }
        // A new mode whose entries were all skipped has no set, and so is not listed.
        if (isNew && Params.Contains(name)) added.push_back(name);
    }

    // A new mode gets the keys it does not name from "Default", in the order of "Default".
    for (const std::string& mode : added) {
        // If "Default" holds a, b, c and the text gave c, a, the result is a from the text, b
        // cloned, c from the text. No given key is lost, since each was found in "Default" before
        // it was stored.
        ParamSet& given = Params[mode];
        ParamSet complete;
        complete.Reserve(defaults()->Count());
        for (const auto& [key, param] : *defaults()) {
            std::unique_ptr<Param>* own = given.Find(key);
            complete[key] = own ? std::move(*own) : param->Clone();
        }
        given = std::move(complete);
    }
    // Runs last so that lengths given anywhere in the text are kept, and only modes still without
    // one get the default.
    for (auto& [mode, set] : Params)
        if (!Transitions.Contains(mode)) Transitions[mode] = DefaultTransition;
}

// Writes the stored sets in the layout DeserializeText reads: each parameter writes its own list
// under its key.
std::string Config::SerializeText() const {
    std::string text;
    JsonTextWriter w(text);
    w.BeginObject();
    for (const auto& [mode, set] : Params) {
        w.Key(mode);
        w.BeginObject();
        for (const auto& [key, param] : set) {
            w.Key(key);
            param->Serialize(w);
        }
        w.EndObject();
    }
    // With a single mode there is nothing to switch to, so the lengths are left out.
    if (Params.Count() > 1) {
        w.Key("Transitions");
        w.BeginObject();
        for (const auto& [mode, seconds] : Transitions) {
            w.Key(mode);
            w.Single(seconds);
        }
        w.EndObject();
    }
    w.EndObject();
    return text;
}

// The text is complete before the file is touched.
void Config::Serialize(const std::string& path) const {
    const std::string text = SerializeText();
    if (!text.empty()) Utils::IO::WriteTextFile(path, text);
}

}  // namespace Game::Character
