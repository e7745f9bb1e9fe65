// The "PerformanceDetecting" scene: the device benchmark over a city block it draws, with its
// progress display and the result panel of weak devices; its tests come from a data file.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Content::Scenes {

struct BenchmarkSettings {
    struct Test {
        // "CPU", "Fps" or "Instantiate".
        std::string kind;
        float detectingTime = 1.0f;
        bool notCounted = false;
        float count = 100.0f;    // CPU: iterations per step, before the share
        float maxFps = 58.0f;    // Fps
        float objects = 100.0f;  // Instantiate: objects in all, kept at once, start score
        float keep = 20.0f;
        float result = 100.0f;
    };
    struct Group {
        std::string name;
        std::vector<Test> tests;
    };
    float ultra = 95.0f, high = 70.0f, mid = 50.0f, low = 20.0f;
    float minRam = 600.0f;
    float loaderDelay = 0.5f;
    std::vector<Group> groups;
};

// The whole settings or a DataError naming the source and the field.
BenchmarkSettings ReadBenchmarkSettings(const Engine::JsonValue& json, const std::string& source);
// The settings of the content's data file; a bad file is refused with an error line and the
// built-in groups are used instead.
const BenchmarkSettings& LoadedBenchmarkSettings();

}  // namespace Content::Scenes
