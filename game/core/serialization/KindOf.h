// How each stored kind describes itself. C++ has no reflection, so every record, enumeration
// and dictionary kind describes itself once, next to its type, by specialising KindOf:
//
//   template <>
//   struct Game::GlobalComponent::KindOf<Achievement::SaveLoadAchievmentStruct>
//       : Game::GlobalComponent::RecordKind<Achievement::SaveLoadAchievmentStruct> {
//       static constexpr std::string_view Name = "Achievement+SaveLoadAchievmentStruct";
//       static constexpr auto Fields = std::make_tuple(Field("isDone", &Type::isDone), ...);
//   };
//   OVERCITY_STORED_KIND(Achievement::SaveLoadAchievmentStruct)
//
// Records list their public fields in declaration order and name their base kind (written
// after the record's own fields) as RecordKind's second argument. Enumerations list their
// values once, in a table of X(name, number) entries that gives both the enumerators and the
// stored names (OVERCITY_ENUM_VALUE, OVERCITY_ENUM_KIND below); bit sets derive from EnumKind
// by hand and set BitSet.
//
// A kind placed with OVERCITY_STORED_KIND in a header has its codec made once, in a source
// file that includes KindCodec.h and names it with OVERCITY_KIND_CODEC.
//
// Sections:
//   1. Kinds and their names
//   2. Scalars
//   3. Enumerations, and the value tables of stored enumerations
//   4. Records
//   5. Dictionaries, arrays and shared records
//   6. Number conversions (the reader's and AnyObject's)
//   7. The scalar kinds, known by name from the start of the run
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/serialization/Dictionary.h"
#include "game/core/serialization/KindRegistry.h"

namespace Game::GlobalComponent {

// ---------------------------------------------------------------------------------------------
// 1. Kinds and their names

template <typename T>
struct KindOf;

template <typename T>
concept StoredKind = requires {
    KindOf<T>::Category;
};
template <typename T>
concept ScalarKind = StoredKind<T> && KindOf<T>::Category == KindCategory::Scalar;
template <typename T>
concept NumericKind = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

// The full type name of a kind.
template <typename T>
std::string_view KindName() {
    if constexpr (std::is_invocable_v<decltype(KindOf<T>::Name)>) {
        return KindOf<T>::Name();
    } else {
        return KindOf<T>::Name;
    }
}

// ---------------------------------------------------------------------------------------------
// 2. Scalars

struct ScalarKindBase {
    static constexpr KindCategory Category = KindCategory::Scalar;
};

template <>
struct KindOf<int32_t> : ScalarKindBase {
    static constexpr std::string_view Name = "System.Int32";
};
template <>
struct KindOf<int64_t> : ScalarKindBase {
    static constexpr std::string_view Name = "System.Int64";
};
template <>
struct KindOf<float> : ScalarKindBase {
    static constexpr std::string_view Name = "System.Single";
};
template <>
struct KindOf<double> : ScalarKindBase {
    static constexpr std::string_view Name = "System.Double";
};
template <>
struct KindOf<bool> : ScalarKindBase {
    static constexpr std::string_view Name = "System.Boolean";
};
template <>
struct KindOf<std::string> : ScalarKindBase {
    static constexpr std::string_view Name = "System.String";
};

// ---------------------------------------------------------------------------------------------
// 3. Enumerations, and the value tables of stored enumerations

template <typename E>
struct EnumMember {
    std::string_view Name;
    E Value;
};

template <typename E>
struct EnumKind {
    using Type = E;
    using Member = EnumMember<E>;
    static constexpr KindCategory Category = KindCategory::Enumeration;
    static constexpr bool BitSet = false;
};

// The name of a member, or empty when the value has none.
template <typename E>
std::string_view EnumName(E value) {
    for (const auto& m : KindOf<E>::Members)
        if (m.Value == value) return m.Name;
    return {};
}

template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& m : KindOf<E>::Members)
        if (m.Name == name) return m.Value;
    return std::nullopt;
}

// The two readings of a stored enumeration's value table, X(name, number) per value:
//
//   #define OVERCITY_QWEST_PROFILE_LIST(X) X(QwestStatus, 0) X(QwestArrow, 1)
//   enum class QwestProfileList : int { OVERCITY_QWEST_PROFILE_LIST(OVERCITY_ENUM_VALUE) };
//   OVERCITY_ENUM_KIND(QwestProfileList, "QwestProfileList", OVERCITY_QWEST_PROFILE_LIST)
//
// OVERCITY_ENUM_KIND stands at the global namespace, after the enumeration's own namespace.
#define OVERCITY_ENUM_VALUE(name, number) name = number,
#define OVERCITY_ENUM_MEMBER(name, number) Member{#name, Type::name},
#define OVERCITY_ENUM_KIND(Enum, kindName, table)                                        \
    template <>                                                                          \
    struct Game::GlobalComponent::KindOf<Enum> : Game::GlobalComponent::EnumKind<Enum> { \
        static constexpr std::string_view Name = kindName;                               \
        static constexpr std::array Members = {table(OVERCITY_ENUM_MEMBER)};             \
    };

// ---------------------------------------------------------------------------------------------
// 4. Records

template <typename T, typename F>
struct FieldDef {
    std::string_view Name;
    F T::*Member;
};

template <typename T, typename B = void>
struct RecordKind {
    using Type = T;
    using Base = B;
    static constexpr KindCategory Category = KindCategory::Record;

    template <typename F, typename C>
    static constexpr FieldDef<T, F> Field(std::string_view name, F C::*member) {
        return {name, member};
    }
};

// ---------------------------------------------------------------------------------------------
// 5. Dictionaries, arrays and shared records

std::string DictionaryKindName(std::string_view keyKind, std::string_view valueKind);

template <typename D>
struct DictionaryKind {
    using Type = D;
    using Key = typename D::key_type;
    using Value = typename D::mapped_type;
    static constexpr KindCategory Category = KindCategory::Dictionary;
};

// Dictionaries of scalar keys and values are named by rule; others specialise KindOf with
// their full name.
template <typename K, typename V>
requires ScalarKind<K> && ScalarKind<V>
struct KindOf<Dictionary<K, V>> : DictionaryKind<Dictionary<K, V>> {
    static std::string_view Name() {
        static const std::string name = DictionaryKindName(KindName<K>(), KindName<V>());
        return name;
    }
};
template <typename K, typename V>
requires ScalarKind<K> && ScalarKind<V>
struct KindOf<std::map<K, V>> : DictionaryKind<std::map<K, V>> {
    static std::string_view Name() { return KindOf<Dictionary<K, V>>::Name(); }
};

template <typename T>
requires StoredKind<T>
struct KindOf<std::vector<T>> {
    using Element = T;
    static constexpr KindCategory Category = KindCategory::Array;
    static std::string_view Name() {
        static const std::string name = std::string(KindName<T>()) + "[]";
        return name;
    }
};

// A shared record carries the name of its declared record kind.
template <typename T>
requires StoredKind<T>
struct KindOf<std::shared_ptr<T>> {
    static constexpr KindCategory Category = KindCategory::Reference;
    static std::string_view Name() { return KindName<T>(); }
};

// ---------------------------------------------------------------------------------------------
// 6. Number conversions of the reader: integers and floating kinds convert numerically; a double
// read into an integer is rounded to the nearest, halves to even; out of range fails.

inline double RoundHalfToEven(double v) {
    double fl = std::floor(v);
    double diff = v - fl;
    if (diff > 0.5) return fl + 1.0;
    if (diff < 0.5) return fl;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

template <typename To>
bool ConvertNumber(int64_t v, To& out) {
    if constexpr (std::is_integral_v<To>) {
        if (v < std::numeric_limits<To>::min() || v > std::numeric_limits<To>::max()) return false;
    }
    out = static_cast<To>(v);
    return true;
}

template <typename To>
bool ConvertNumber(double v, To& out) {
    if constexpr (std::is_integral_v<To>) {
        if (!std::isfinite(v)) return false;
        double r = RoundHalfToEven(v);
        // Both limits are powers of two, so they are exact as doubles.
        constexpr double lo = static_cast<double>(std::numeric_limits<To>::min());
        constexpr double hi = -lo;
        if (r < lo || r >= hi) return false;
        out = static_cast<To>(r);
    } else if constexpr (std::is_same_v<To, float>) {
        float f = static_cast<float>(v);
        if (std::isinf(f) && !std::isinf(v)) return false;
        out = f;
    } else {
        out = v;
    }
    return true;
}

template <typename To>
bool ConvertNumber(float v, To& out) {
    return ConvertNumber(static_cast<double>(v), out);
}

template <typename To>
bool ConvertNumber(int32_t v, To& out) {
    return ConvertNumber(static_cast<int64_t>(v), out);
}

}  // namespace Game::GlobalComponent

// ---------------------------------------------------------------------------------------------
// 7. The scalar kinds, known by name from the start of the run

OVERCITY_STORED_KIND(int32_t)
OVERCITY_STORED_KIND(int64_t)
OVERCITY_STORED_KIND(float)
OVERCITY_STORED_KIND(double)
OVERCITY_STORED_KIND(bool)
OVERCITY_STORED_KIND(std::string)
