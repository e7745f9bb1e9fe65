// Typed reads of JSON fields whose errors name the file and the field, so a bad data file is
// refused with a message a content author can act on.
//
// Limits: every reader of a data file bounds what it takes, so that a huge or absurd file is
// refused with a message instead of eating the machine:
//   Json::LoadFile(path, maxBytes)        the file's size, refused before it is read
//   reader.Size(maxLength)                a list's length (and MemberCount for an object's)
//   reader.GetInRange<T>(key, min, max)   a number within its bounds, and with a fallback
//   reader.AsInRange<T>(min, max)         the same for an element of a list
// Pick limits that fit the game with room to grow; each message names the field and the limit.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/json/Json.h"

namespace Engine {

class JsonReader {
public:
    JsonReader(const JsonValue& value, std::string source, std::string path = {})
        : value(&value), source(std::move(source)), path(std::move(path)) {}

    const JsonValue& Value() const { return *value; }
    const std::string& Path() const { return path; }
    bool Has(const std::string& key) const { return value->is_object() && value->contains(key); }

    // A required field of the given kind.
    template <typename T>
    T Get(const std::string& key) const {
        if (!value->is_object()) Fail(path, "expected an object");
        auto it = value->find(key);
        if (it == value->end()) Fail(Join(key), "is missing");
        return Convert<T>(*it, Join(key));
    }
    // An optional field; the fallback when absent.
    template <typename T>
    T Get(const std::string& key, T fallback) const {
        if (!value->is_object()) Fail(path, "expected an object");
        auto it = value->find(key);
        if (it == value->end() || it->is_null()) return fallback;
        return Convert<T>(*it, Join(key));
    }
    JsonReader Child(const std::string& key) const {
        if (!value->is_object()) Fail(path, "expected an object");
        auto it = value->find(key);
        if (it == value->end()) Fail(Join(key), "is missing");
        return JsonReader(*it, source, Join(key));
    }
    size_t Size() const {
        if (!value->is_array()) Fail(path, "expected an array");
        return value->size();
    }
    // The length of a list of at most maxLength entries.
    size_t Size(size_t maxLength) const {
        const size_t n = Size();
        if (n > maxLength) Fail(path, TooMany(n, maxLength));
        return n;
    }
    // The number of members of an object of at most maxMembers.
    size_t MemberCount(size_t maxMembers) const {
        if (!value->is_object()) Fail(path, "expected an object");
        const size_t n = value->size();
        if (n > maxMembers) Fail(path, TooMany(n, maxMembers));
        return n;
    }
    JsonReader At(size_t index) const {
        if (!value->is_array()) Fail(path, "expected an array");
        if (index >= value->size()) Fail(path + "[" + std::to_string(index) + "]", "is missing");
        return JsonReader((*value)[index], source, path + "[" + std::to_string(index) + "]");
    }
    template <typename T>
    T As() const {
        return Convert<T>(*value, path);
    }

    // A required number within min..max.
    template <typename T>
    T GetInRange(const std::string& key, T min, T max) const {
        return InRange(Get<T>(key), Join(key), min, max);
    }
    // An optional number within min..max; the fallback when absent.
    template <typename T>
    T GetInRange(const std::string& key, T fallback, T min, T max) const {
        return InRange(Get<T>(key, fallback), Join(key), min, max);
    }
    // This element as a number within min..max.
    template <typename T>
    T AsInRange(T min, T max) const {
        return InRange(As<T>(), path, min, max);
    }
    // Refuses a number outside min..max, naming the field and the bounds.
    template <typename T>
    T InRange(T v, const std::string& field, T min, T max) const {
        static_assert(std::is_arithmetic_v<T>);
        if (!(v >= min && v <= max)) Fail(field, "must be " + Text(min) + " to " + Text(max));
        return v;
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
        throw DataError(source + ": field '" + (field.empty() ? std::string("(root)") : field) +
                        "' " + why);
    }

private:
    std::string Join(const std::string& key) const { return path.empty() ? key : path + "." + key; }

    static std::string TooMany(size_t n, size_t max) {
        return "has " + std::to_string(n) + " entries, more than the limit of " +
               std::to_string(max);
    }
    // A bound as a content author wrote it: 0.5, not 0.500000.
    template <typename T>
    static std::string Text(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            std::string s = std::to_string(v);
            if (s.find('.') != std::string::npos) {
                s.erase(s.find_last_not_of('0') + 1);
                if (s.back() == '.') s.pop_back();
            }
            return s;
        } else {
            return std::to_string(v);
        }
    }

    template <typename T>
    T Convert(const JsonValue& v, const std::string& field) const {
        try {
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                if (!v.is_number()) Fail(field, "expected a number");
                // A number the field cannot hold would turn into infinity, never a setting.
                const double d = v.get<double>();
                if (!std::isfinite(d) ||
                    std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                    Fail(field, "is out of range");
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!v.is_boolean()) Fail(field, "expected true or false");
            } else if constexpr (std::is_integral_v<T>) {
                if (!v.is_number_integer()) Fail(field, "expected an integer");
                // Out of the field's range is refused, never wrapped round.
                const bool fits =
                    v.is_number_unsigned()
                        ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                        : std::in_range<T>(v.get<int64_t>());
                if (!fits)
                    Fail(field, "is out of range (" +
                                    std::to_string(std::numeric_limits<T>::min()) + " to " +
                                    std::to_string(std::numeric_limits<T>::max()) + ")");
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!v.is_string()) Fail(field, "expected a text");
            }
            return v.get<T>();
        } catch (const nlohmann::json::exception& e) {
            Fail(field, e.what());
        }
    }

    const JsonValue* value;
    std::string source;
    std::string path;
};

}  // namespace Engine
