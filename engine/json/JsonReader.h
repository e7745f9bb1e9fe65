// Typed reads of JSON fields whose errors name the file and the field, so a bad data file is
// refused with a message a content author can act on.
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
    JsonReader At(size_t index) const {
        if (!value->is_array()) Fail(path, "expected an array");
        if (index >= value->size()) Fail(path + "[" + std::to_string(index) + "]", "is missing");
        return JsonReader((*value)[index], source, path + "[" + std::to_string(index) + "]");
    }
    template <typename T>
    T As() const {
        return Convert<T>(*value, path);
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
        throw DataError(source + ": field '" + (field.empty() ? std::string("(root)") : field) +
                        "' " + why);
    }

private:
    std::string Join(const std::string& key) const { return path.empty() ? key : path + "." + key; }

    template <typename T>
    T Convert(const JsonValue& v, const std::string& field) const {
        try {
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                if (!v.is_number()) Fail(field, "expected a number");
                // A number the field cannot hold would turn into infinity, never a setting.
                const double d = v.get<double>();
                if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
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
                    Fail(field, "is out of range (" + std::to_string(std::numeric_limits<T>::min()) +
                                    " to " + std::to_string(std::numeric_limits<T>::max()) + ")");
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
