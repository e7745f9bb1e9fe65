// The kinds of camera parameters and their values: each can glide between two values of its kind,
// copy another, clone itself and write or read its list form in the configuration text.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Game::GlobalComponent {
class JsonData;
class JsonTextWriter;
}  // namespace Game::GlobalComponent

namespace Game::Character {

// Stored and written by name.
enum class ConfigValue : int {
    Bool = 0,
    Range = 1,
    Vector3 = 2,
    Vector2 = 3,
    String = 4,
    Selection = 5
};

// The kind names of the text, in value order; the one table the writer and the reader use.
inline constexpr std::array<std::string_view, 6> ConfigValueNames = {
    "Bool", "Range", "Vector3", "Vector2", "String", "Selection"};
inline std::string_view ConfigValueName(ConfigValue kind) {
    return ConfigValueNames[static_cast<size_t>(kind)];
}
std::optional<ConfigValue> ConfigValueFromName(std::string_view name);

class Param {
public:
    virtual ~Param() = default;

    virtual ConfigValue Type() const = 0;
    // The list form: the kind name, then the values.
    virtual void Serialize(GlobalComponent::JsonTextWriter& writer) const = 0;
    // From the list form (the kind name first); each value converted leniently to its field.
    // False, leaving the parameter as it was, when the list does not make one of this kind.
    virtual bool Deserialize(const GlobalComponent::JsonData& list) = 0;
    // Takes the value between p0 and p1 at t; parameters of another kind change nothing.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    virtual void Set(const Param& p) = 0;
    virtual std::unique_ptr<Param> Clone() const = 0;

    // An empty parameter of the kind.
    static std::unique_ptr<Param> Create(ConfigValue kind);
};

class BoolParam final : public Param {
public:
    bool value = false;

    BoolParam() = default;
    explicit BoolParam(bool v) : value(v) {}
    static constexpr ConfigValue Kind = ConfigValue::Bool;
    ConfigValue Type() const override { return Kind; }
    void Serialize(GlobalComponent::JsonTextWriter& writer) const override;
    bool Deserialize(const GlobalComponent::JsonData& list) override;
    // Takes p1's value at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<BoolParam>(*this); }
};

class RangeParam final : public Param {
public:
    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;

    RangeParam() = default;
    RangeParam(float v, float lo, float hi) : value(v), min(lo), max(hi) {}
    static constexpr ConfigValue Kind = ConfigValue::Range;
    ConfigValue Type() const override { return Kind; }
    void Serialize(GlobalComponent::JsonTextWriter& writer) const override;
    bool Deserialize(const GlobalComponent::JsonData& list) override;
    // Value, min and max each along the fast-start curve.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }
};

// Vector3Param and Vector2Param: the components glide along the fast-start curve.
template <typename V, ConfigValue K>
class VectorParam final : public Param {
public:
    V value{0.0f};

    VectorParam() = default;
    explicit VectorParam(const V& v) : value(v) {}
    static constexpr ConfigValue Kind = K;
    ConfigValue Type() const override { return Kind; }
    void Serialize(GlobalComponent::JsonTextWriter& writer) const override;
    bool Deserialize(const GlobalComponent::JsonData& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<VectorParam>(*this); }
};

using Vector3Param = VectorParam<Engine::Vector3, ConfigValue::Vector3>;
using Vector2Param = VectorParam<Engine::Vector2, ConfigValue::Vector2>;
extern template class VectorParam<Engine::Vector3, ConfigValue::Vector3>;
extern template class VectorParam<Engine::Vector2, ConfigValue::Vector2>;

class StringParam final : public Param {
public:
    std::string value;

    StringParam() = default;
    explicit StringParam(std::string v) : value(std::move(v)) {}
    static constexpr ConfigValue Kind = ConfigValue::String;
    ConfigValue Type() const override { return Kind; }
    void Serialize(GlobalComponent::JsonTextWriter& writer) const override;
    bool Deserialize(const GlobalComponent::JsonData& list) override;
    // Takes p1's text at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<StringParam>(*this); }
};

class SelectionParam final : public Param {
public:
    int index = 0;
    // The option texts.
    std::vector<std::string> value;

    SelectionParam() = default;
    SelectionParam(int i, std::vector<std::string> options) : index(i), value(std::move(options)) {}
    static constexpr ConfigValue Kind = ConfigValue::Selection;
    ConfigValue Type() const override { return Kind; }
    void Serialize(GlobalComponent::JsonTextWriter& writer) const override;
    // The index, then the options from the third element on; an index outside the options is
    // refused.
    bool Deserialize(const GlobalComponent::JsonData& list) override;
    // Takes p1's index at once.
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    // Copies the index only: the options stay.
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override {
        return std::make_unique<SelectionParam>(*this);
    }

    // The position of the first option equal to the text, or -1.
    int Find(std::string_view text) const;
    // The option at the index, or null when the index is outside the options.
    const std::string* Selected() const;
};

}  // namespace Game::Character
