// A value of any registered kind, or null: what the serializer writes as "any object" and what
// it builds from a text without a kind asked for.
#pragma once

#include <any>
#include <optional>
#include <utility>

#include "game/core/serialization/KindCodec.h"

namespace Game::GlobalComponent {

class AnyObject {
public:
    AnyObject() = default;
    AnyObject(const KindInfo* kind, std::any value) : kind(kind), value(std::move(value)) {}

    template <typename T>
    static AnyObject Of(T value) {
        return AnyObject(&KindRegistry::Add<T>(), std::any(std::move(value)));
    }

    bool IsNull() const { return kind == nullptr; }
    const KindInfo* Kind() const { return kind; }
    const std::any& Value() const { return value; }

    // The value when it is exactly of kind T.
    template <typename T>
    const T* Get() const {
        return std::any_cast<T>(&value);
    }

    // The value converted to T: the same kind as it is, numbers numerically (a double into an
    // integer rounds halves to even; out of range gives nothing). Empty when not convertible.
    template <typename T>
    std::optional<T> To() const {
        if (IsNull()) return std::nullopt;
        if (const T* v = Get<T>()) return *v;
        if constexpr (NumericKind<T>) {
            T out{};
            auto from = [&](auto* v) { return v && ConvertNumber(*v, out); };
            if (from(Get<int32_t>()) || from(Get<int64_t>()) || from(Get<float>()) ||
                from(Get<double>()))
                return out;
        }
        return std::nullopt;
    }

private:
    const KindInfo* kind = nullptr;
    std::any value;
};

}  // namespace Game::GlobalComponent
