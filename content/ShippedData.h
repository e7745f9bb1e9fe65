// The data files the game shipped with, built into the program: what a reader falls back to when
// the content's copy can't be used, so that one bad field never leaves the game unplayable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"

namespace Content {

// The shipped text of a data file by its name ("powers.json"), or nothing when none is built in.
std::optional<std::string_view> ShippedData(std::string_view name);

// After the data file at path was refused with error: its shipped copy, read with
// read(json, source), and the error logged with a word that the shipped copy is used. Nothing,
// and nothing logged, when no copy is built in or it is refused as well; the caller then logs
// the error and takes its own fallback.
template <typename Read>
auto ShippedInstead(const std::string& path, const Engine::DataError& error, Read read)
    -> std::optional<decltype(read(Engine::JsonValue(), path))> {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::optional<std::string_view> shipped = ShippedData(name);
    if (!shipped) return std::nullopt;
    const std::string source = "shipped " + name;
    try {
        auto value = read(Engine::Json::Parse(*shipped, source), source);
        Engine::Debug::LogError(std::string(error.what()) + "; the shipped " + name +
                                " is used instead");
        return value;
    } catch (const Engine::DataError&) {
        return std::nullopt;
    }
}

}  // namespace Content
