// The profile store: every value the game keeps between runs, as JSON text under "v1_3_" + name
// in the preference store, with defaults written back on read, arrays as a length plus one entry
// per element, and the progress reset that keeps the device settings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/serialization/QuelmSerializier.h"

// Raised by GetValue when nothing readable is stored.
class NullValueStoredExeption : public std::exception {};

class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "v1_3_";
    static constexpr std::string_view ArrayLengthInteline = "Length";
    // A stored array length above this (or below 0) is not trusted: it reads as no array.
    static constexpr int32_t MaxArrayLength = 100000;

    // Holds back the flushes of the stores made while it lives and flushes once when the
    // outermost one ends, so that a sequence of stores reaches the disk whole or not at all.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    template <typename T>
    static void StoreValue(const T& value, std::string_view name) {
        if constexpr (std::is_convertible_v<const T&, std::string_view> &&
                      !std::is_same_v<T, std::string>) {
            StoreValue(std::string(std::string_view(value)), name);
        } else {
            Scratch scratch;
            Game::GlobalComponent::QuelmSerializier::JSONSerialize(value, scratch.Text());
            StoreText(name, scratch);
        }
    }

    template <typename T>
    static T ResolveValue(std::string_view name, const T& defaultValue) {
        T value{};
        if (Read(name, value) == ReadResult::Ok) return value;
        StoreValue(defaultValue, name);
        return defaultValue;
    }
    static std::string ResolveValue(std::string_view name, const char* defaultValue) {
        return ResolveValue(name, std::string(defaultValue));
    }

    // A stored number within the owner's bounds: whatever number is stored (of any kind, too
    // large for T as well) is clamped to min..max, the same way for every stored number, so a
    // hand-edited or damaged store reads as the nearest bound. When nothing readable is stored,
    // the default is written and returned as by ResolveValue. T is int32_t, float or double.
    template <typename T>
    static T ResolveClamped(std::string_view name, T defaultValue, T min, T max) {
        static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double>);
        double stored = 0.0;
        if (Read(name, stored) == ReadResult::Ok && !std::isnan(stored)) {
            const double v = std::clamp(stored, static_cast<double>(min), static_cast<double>(max));
            if constexpr (std::is_integral_v<T>)
                return static_cast<T>(Game::GlobalComponent::RoundHalfToEven(v));
            else
                return static_cast<T>(v);
        }
        return std::clamp(ResolveValue<T>(name, defaultValue), min, max);
    }

    // No value, and a logged load error, for an entry that is missing (read as an empty text)
    // or cannot be read.
    template <typename T>
    static std::optional<T> ResolveValueWitoutDefault(std::string_view name) {
        T value{};
        if (Read(name, value) == ReadResult::Ok) return value;
        LogLoadError(name);
        return std::nullopt;
    }

    template <typename T>
    static T GetValue(std::string_view name) {
        T value{};
        if (Read(name, value) != ReadResult::Ok) throw NullValueStoredExeption();
        return value;
    }

    // A value of any kind converted to T; for an optional T, to its underlying kind, with a null
    // value giving the empty optional. Raises std::invalid_argument when it does not convert.
    template <typename T>
    static T To(const Game::GlobalComponent::AnyObject& value) {
        if constexpr (IsOptional<T>::value) {
            if (value.IsNull()) return T{};
            return To<typename T::value_type>(value);
        } else {
            if (auto v = value.To<T>()) return *v;
            throw std::invalid_argument("The value does not convert to the kind asked for");
        }
    }

    // Writes pending changes to disk now, unless a transaction holds the flush back.
    static void Flush();
    // Deletes the entry; the next flush makes it final.
    static void ClearValue(std::string_view name);
    static bool HasKey(std::string_view name);
    // Deletes every entry of the preference store, unprefixed ones too.
    static void ClearProfile();

    template <typename T>
    static void StoreArray(const std::vector<T>& values, std::string_view name) {
        if (!CheckStoredLength(values.size(), name)) return;
        Transaction transaction;
        std::string elementName(name);
        StoreValue(static_cast<int32_t>(values.size()), LengthName(name));
        for (size_t i = 0; i < values.size(); ++i)
            StoreValue<T>(values[i], ElementName(elementName, name, i));
    }

    template <typename T>
    static void StoreLastElementOfArray(const T& value, std::string_view name) {
        int32_t n = ReadArrayLength(name).value_or(0);
        if (!CheckStoredLength(static_cast<size_t>(n) + 1, name)) return;
        Transaction transaction;
        std::string elementName(name);
        StoreValue(n + 1, LengthName(name));
        StoreValue(value, ElementName(elementName, name, static_cast<size_t>(n)));
    }

    // No array (not an empty one) when the length is 0, missing (then written as 0) or not
    // trusted. A missing or unreadable element is logged and reads as T's empty value.
    template <typename T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view name) {
        int32_t n = ReadArrayLength(name).value_or(0);
        if (n == 0) return std::nullopt;
        std::vector<T> values;
        values.reserve(static_cast<size_t>(n));
        std::string elementName(name);
        for (int32_t i = 0; i < n; ++i) {
            std::string_view element = ElementName(elementName, name, static_cast<size_t>(i));
            T value{};
            if (Read(element, value) != ReadResult::Ok) LogLoadError(element);
            values.push_back(std::move(value));
        }
        return values;
    }

    static void ClearArray(std::string_view name);

    // The progress reset: everything the player earned goes, the device settings stay.
    static void ClearBaseProfileWithoutSystemSettings();

    // Stored as a double, given to callers as a single.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static bool SkipTraining();
    static void SetSkipTraining(bool value);

private:
    enum class ReadResult { Ok, Missing, Unreadable };

    // The prefixed key and the stored text of one profile operation. Operations nest (a
    // listener of the log may read the profile while a read opens the store and warns), so
    // each depth of nesting has buffers of its own; they are kept for the run, so that a warm
    // profile allocates nothing for them.
    class Scratch {
    public:
        Scratch() {
            if (depth == levels.size()) Grow();
            buffers = levels[depth++].get();
        }
        ~Scratch() { --depth; }
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        // "v1_3_" + name, valid while this scratch lives.
        const std::string& Key(std::string_view name) {
            buffers->key.assign(SerializationPrefix);
            buffers->key.append(name);
            return buffers->key;
        }
        std::string& Text() { return buffers->text; }

    private:
        struct Buffers {
            std::string key;
            std::string text;
        };
        // A new deepest level; each level lives on its own, so that a deeper one never moves
        // those held outside it.
        static void Grow();
        static std::vector<std::unique_ptr<Buffers>> levels;
        static size_t depth;
        Buffers* buffers;
    };

    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename T>
    static ReadResult Read(std::string_view name, T& out) {
        Scratch scratch;
        if (!LoadText(name, scratch)) return ReadResult::Missing;
        try {
            auto value =
                Game::GlobalComponent::QuelmSerializier::JSONDeserialize<T>(scratch.Text());
            if (!value) return ReadResult::Unreadable;
            out = std::move(*value);
            return ReadResult::Ok;
        } catch (const Game::GlobalComponent::JsonParseError&) {
            return ReadResult::Unreadable;
        }
    }

    // The stored text of the entry into the scratch's text; false when there is none.
    static bool LoadText(std::string_view name, Scratch& scratch);
    // Writes the scratch's text under the prefixed name and flushes unless a transaction holds
    // it back.
    static void StoreText(std::string_view name, Scratch& scratch);
    static void LogLoadError(std::string_view name);
    // The stored length of the array, written as 0 when missing; empty (and logged) when it is
    // negative or above MaxArrayLength.
    static std::optional<int32_t> ReadArrayLength(std::string_view name);
    // False (and logged) when an array of that length could not be read back.
    static bool CheckStoredLength(size_t length, std::string_view name);
    static std::string LengthName(std::string_view name);
    // name + index, built in a reused text.
    static std::string_view ElementName(std::string& buffer, std::string_view name, size_t index);
};
