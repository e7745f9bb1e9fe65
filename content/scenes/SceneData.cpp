#include "content/scenes/SceneData.h"

#include <cmath>

namespace Content::Scenes {

float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max) {
    const float v = r.Get<float>(key, fallback);
    if (!std::isfinite(v) || v < min || v > max)
        r.Fail(r.Path() + "." + key,
               "must be " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

}  // namespace Content::Scenes
