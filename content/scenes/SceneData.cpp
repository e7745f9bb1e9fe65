/*
 * Helpers that read numbers and vectors from scene data and report a bad value with its path in
 * the document.
 */
#include "content/scenes/SceneData.h"

#include <cmath>

namespace Content::Scenes {

float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max) {
    const float v = r.Get<float>(key, fallback);
    // NaN fails both comparisons, so the finite test is what stops it. The fallback is checked as
    // well and must lie within min and max, bounds included.
    if (!std::isfinite(v) || v < min || v > max)
        r.Fail(r.Path() + "." + key,
               "must be " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

Engine::Vector3 Triple(const Engine::JsonReader& r, const std::string& key, float min, float max) {
    const Engine::JsonReader at = r.Child(key);
    if (at.Size() != 3) at.Fail(at.Path(), "must give x, y and z");
    Engine::Vector3 v{0.0f};
    for (size_t i = 0; i < 3; ++i) {
        const float f = at.At(i).As<float>();
        if (!std::isfinite(f) || f < min || f > max)
            at.At(i).Fail(at.At(i).Path(),
                          "must be " + std::to_string(min) + " to " + std::to_string(max));
        v[static_cast<int>(i)] = f;
    }
    return v;
}

// Only a missing key gives the fallback, which is returned unchecked; a present but malformed one
// still fails.
Engine::Vector3 Triple(const Engine::JsonReader& r, const std::string& key,
                       const Engine::Vector3& fallback, float min, float max) {
    return r.Has(key) ? Triple(r, key, min, max) : fallback;
}

}  // namespace Content::Scenes
