#include "content/scenes/SceneData.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Content::Scenes {

float Number(const Engine::JsonReader& r, const std::string& key, float fallback, float min,
             float max) {
    const float v = r.Get<float>(key, fallback);
    if (!std::isfinite(v) || v < min || v > max)
        r.Fail(r.Path() + "." + key,
               "must be " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

Engine::SceneObject* FindPath(const Engine::Scene& scene, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetSceneObject();
    }
    return nullptr;
}

}  // namespace Content::Scenes
