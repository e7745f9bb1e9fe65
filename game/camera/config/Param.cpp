/*
 * Converts parameters to and from JSON lists made of a kind name followed by values, and copies or
 * blends one parameter into another. Reading starts with Create for the named kind, then
 * Deserialize, which goes through the small converters below and changes the object only when all
 * the elements it needs are good. Interpolate and Set check the kind of their arguments and do
 * nothing on a mismatch. Numeric values are blended by t, while the other kinds take the target's
 * value at once.
 */
#include "game/camera/config/Param.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "game/camera/utils/Interpolation.h"
#include "game/core/serialization/JsonData.h"
#include "game/core/serialization/JsonTextWriter.h"

namespace Game::Character {

using GlobalComponent::JsonData;
using GlobalComponent::JsonTextWriter;
using Utils::Interpolation;

namespace {

// A value written with its run-time kind comes as {"$type": ..., "$content": value}; lists may
// also come as {"$values": [...]}.
const JsonData& Unwrapped(const JsonData& v) {
    if (!v.IsObject()) return v;
    if (const JsonData* c = v.Find("$content")) return *c;
    if (const JsonData* c = v.Find("$values")) return *c;
    return v;
}

// The list's elements after the kind name, or null when it is not a list of at least `count`.
const std::vector<JsonData>* Items(const JsonData& list, size_t count) {
    // One more than count is needed because element 0 is the kind name, so value i sits at index i
    // + 1. Extra elements are allowed. The returned pointer refers into the given tree.
    const JsonData& l = Unwrapped(list);
    if (!l.IsArray() || l.AsArray().size() < count + 1) return nullptr;
    return &l.AsArray();
}

// Each element may carry its own wrapper, even inside a list already unwrapped.
std::optional<double> Number(const JsonData& raw) {
    const JsonData& v = Unwrapped(raw);
    if (v.IsInteger()) return static_cast<double>(v.AsInteger());
    if (v.IsDouble()) return v.AsDouble();
    return std::nullopt;
}

// The size is checked before the cast, because converting a double beyond the float range is
// undefined. On failure the output keeps its old value.
bool ToFloat(const JsonData& raw, float& out) {
    const std::optional<double> d = Number(raw);
    if (!d || !std::isfinite(*d) || std::fabs(*d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(*d);
    return true;
}

// Accepts an integer written as a fraction, so 2.0 reads as 2. In the default rounding mode halves
// go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The limits are tested after rounding and
// before the cast, which is undefined outside them.
bool ToInt(const JsonData& raw, int& out) {
    const std::optional<double> d = Number(raw);
    if (!d || !std::isfinite(*d)) return false;
    const double r = std::nearbyint(*d);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(r);
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which bytes beyond ASCII can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Besides real booleans this takes numbers, where 0 is false and the rest true, and the words
// "true" and "false" in any case. Other text, such as "yes", is refused.
bool ToBool(const JsonData& raw, bool& out) {
    const JsonData& v = Unwrapped(raw);
    if (v.IsBoolean()) {
        out = v.AsBoolean();
    } else if (const std::optional<double> d = Number(v)) {
        out = *d != 0.0;
    } else if (v.IsString() &&
               (EqualsNoCase(v.AsString(), "true") || EqualsNoCase(v.AsString(), "false"))) {
        out = EqualsNoCase(v.AsString(), "true");
    } else {
        return false;
    }
    return true;
}

// Numbers and booleans become text, while null, lists and maps are refused. The capitalised "True"
// and "False" can still be read back by ToBool, which ignores case.
bool ToText(const JsonData& raw, std::string& out) {
    const JsonData& v = Unwrapped(raw);
    if (v.IsString()) {
        out = v.AsString();
    } else if (v.IsBoolean()) {
        out = v.AsBoolean() ? "True" : "False";
    } else if (v.IsInteger()) {
        out = std::to_string(v.AsInteger());
    } else if (v.IsDouble()) {
        // AppendDouble adds to the end, so the old text has to go first.
        out.clear();
        JsonTextWriter::AppendDouble(out, v.AsDouble());
    } else {
        return false;
    }
    return true;
}

// Leaves the array open: each Serialize adds its values and must close it with EndArray.
void Begin(JsonTextWriter& w, ConfigValue kind) {
    w.BeginArray();
    w.String(ConfigValueName(kind));
}

// The cast relies on each class reporting its own Kind from Type(). Another kind gives null, which
// the callers take as a reason to change nothing.
template <typename T>
const T* Same(const Param& p) {
    return p.Type() == T::Kind ? static_cast<const T*>(&p) : nullptr;
}

}  // namespace

// The position in ConfigValueNames is cast to the enum, so the names must stand in the order of
// the enumerators. The match is exact, including case.
std::optional<ConfigValue> ConfigValueFromName(std::string_view name) {
    for (size_t i = 0; i < ConfigValueNames.size(); ++i)
        if (ConfigValueNames[i] == name) return static_cast<ConfigValue>(i);
    return std::nullopt;
}

// The new parameter holds its class's initial values until Deserialize or Set fills it. Null
// results only from a number that is no enumerator.
std::unique_ptr<Param> Param::Create(ConfigValue kind) {
    switch (kind) {
        case ConfigValue::Bool:
            return std::make_unique<BoolParam>();
        case ConfigValue::Range:
            return std::make_unique<RangeParam>();
        case ConfigValue::Vector3:
            return std::make_unique<Vector3Param>();
        case ConfigValue::Vector2:
            return std::make_unique<Vector2Param>();
        case ConfigValue::String:
            return std::make_unique<StringParam>();
        case ConfigValue::Selection:
            return std::make_unique<SelectionParam>();
    }
    return nullptr;
}

// --- Bool ------------------------------------------------------------------------------------

void BoolParam::Serialize(JsonTextWriter& w) const {
    Begin(w, Type());
    w.Boolean(value);
    w.EndArray();
}
bool BoolParam::Deserialize(const JsonData& list) {
    const auto* items = Items(list, 1);
    return items && ToBool((*items)[1], value);
}
// There is no halfway for a flag, so t is ignored and the target's value holds from the first
// step.
void BoolParam::Interpolate(const Param& p0, const Param& p1, float) {
    if (Same<BoolParam>(p0) && Same<BoolParam>(p1)) value = Same<BoolParam>(p1)->value;
}
void BoolParam::Set(const Param& p) {
    if (const auto* o = Same<BoolParam>(p)) value = o->value;
}

// --- Range -----------------------------------------------------------------------------------

void RangeParam::Serialize(JsonTextWriter& w) const {
    Begin(w, Type());
    w.Single(value);
    w.Single(min);
    w.Single(max);
    w.EndArray();
}
// All three numbers are converted into locals first, so a bad max does not leave a new value
// beside old limits. Whether min lies below max is not checked here; DeserializeText does that
// through Unusable.
bool RangeParam::Deserialize(const JsonData& list) {
    const auto* items = Items(list, 3);
    float v, lo, hi;
    if (!items || !ToFloat((*items)[1], v) || !ToFloat((*items)[2], lo) ||
        !ToFloat((*items)[3], hi))
        return false;
    value = v;
    min = lo;
    max = hi;
    return true;
}
// The limits glide with the value, by the same curve and the same t.
void RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* a = Same<RangeParam>(p0);
    const auto* b = Same<RangeParam>(p1);
    if (!a || !b) return;
    value = Interpolation::LerpS2(a->value, b->value, t);
    min = Interpolation::LerpS2(a->min, b->min, t);
    max = Interpolation::LerpS2(a->max, b->max, t);
}
void RangeParam::Set(const Param& p) {
    if (const auto* o = Same<RangeParam>(p)) {
        value = o->value;
        min = o->min;
        max = o->max;
    }
}

// --- Vectors ---------------------------------------------------------------------------------

template <typename V, ConfigValue K>
void VectorParam<V, K>::Serialize(JsonTextWriter& w) const {
    Begin(w, Type());
    for (int i = 0; i < V::length(); ++i) w.Single(value[i]);
    w.EndArray();
}
template <typename V, ConfigValue K>
bool VectorParam<V, K>::Deserialize(const JsonData& list) {
    const auto* items = Items(list, V::length());
    if (!items) return false;
    // Filled aside so that a list failing at its last component leaves the old vector whole. A
    // Vector3 needs four elements, the name and three numbers.
    V v;
    for (int i = 0; i < V::length(); ++i)
        if (!ToFloat((*items)[static_cast<size_t>(i) + 1], v[i])) return false;
    value = v;
    return true;
}
template <typename V, ConfigValue K>
void VectorParam<V, K>::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* a = Same<VectorParam>(p0);
    const auto* b = Same<VectorParam>(p1);
    if (a && b) value = Interpolation::LerpS2(a->value, b->value, t);
}
template <typename V, ConfigValue K>
void VectorParam<V, K>::Set(const Param& p) {
    if (const auto* o = Same<VectorParam>(p)) value = o->value;
}

// The member bodies live in this source file, so other files can link only to the instances named
// here. A further vector kind needs its own line.
template class VectorParam<Engine::Vector3, ConfigValue::Vector3>;
template class VectorParam<Engine::Vector2, ConfigValue::Vector2>;

// --- String ----------------------------------------------------------------------------------

void StringParam::Serialize(JsonTextWriter& w) const {
    Begin(w, Type());
    w.String(value);
    w.EndArray();
}
// A number or boolean is accepted too and stored as its text.
bool StringParam::Deserialize(const JsonData& list) {
    const auto* items = Items(list, 1);
    return items && ToText((*items)[1], value);
}
void StringParam::Interpolate(const Param& p0, const Param& p1, float) {
    // Assigned in place: the text keeps its capacity, so the glide allocates nothing once warm.
    if (Same<StringParam>(p0) && Same<StringParam>(p1)) value = Same<StringParam>(p1)->value;
}
void StringParam::Set(const Param& p) {
    if (const auto* o = Same<StringParam>(p)) value = o->value;
}

// --- Selection -------------------------------------------------------------------------------

void SelectionParam::Serialize(JsonTextWriter& w) const {
    Begin(w, Type());
    w.Integer(index);
    for (const std::string& option : value) w.String(option);
    w.EndArray();
}
// The list is the kind name, the index, then the options: index 1 with "Near" and "Far" selects
// "Far". Without options even index 0 is refused, as it is not below the count of 0.
bool SelectionParam::Deserialize(const JsonData& list) {
    const auto* items = Items(list, 1);
    int i = 0;
    if (!items || !ToInt((*items)[1], i)) return false;
    std::vector<std::string> options;
    // Options start at element 2, after the name and the index.
    for (size_t k = 2; k < items->size(); ++k) {
        std::string text;
        if (!ToText((*items)[k], text)) return false;
        options.push_back(std::move(text));
    }
    // An index past the options would make every read of the selection fail.
    if (i < 0 || i >= static_cast<int>(options.size())) return false;
    index = i;
    value = std::move(options);
    return true;
}
// Only the index is taken over, and the options stay this parameter's own. It therefore means the
// same text only while both lists agree.
void SelectionParam::Interpolate(const Param& p0, const Param& p1, float) {
    if (Same<SelectionParam>(p0) && Same<SelectionParam>(p1))
        index = Same<SelectionParam>(p1)->index;
}
void SelectionParam::Set(const Param& p) {
    if (const auto* o = Same<SelectionParam>(p)) index = o->index;
}
// Exact match, and the first one wins when an option occurs twice. The result is -1 when there is
// none.
int SelectionParam::Find(std::string_view text) const {
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] == text) return static_cast<int>(i);
    return -1;
}
// Null when the index lies outside the options, which includes an empty list. The pointer refers
// into value and is good only until the options are replaced, as a successful Deserialize does.
const std::string* SelectionParam::Selected() const {
    return index >= 0 && index < static_cast<int>(value.size()) ? &value[static_cast<size_t>(index)]
                                                                : nullptr;
}

}  // namespace Game::Character
