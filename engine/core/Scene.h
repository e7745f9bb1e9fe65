// A scene: a named set of root objects, loaded or not.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene {
public:
    const std::string& Name() const { return name; }
    bool IsLoaded() const { return loaded; }
    // Order of registration; -1 for scenes made at run time.
    int BuildIndex() const { return buildIndex; }
    const std::vector<SceneObject*>& GetRootGameObjects() const { return roots; }
    int RootCount() const { return static_cast<int>(roots.size()); }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    // Objects of a prototype scene never run.
    bool prototypes = false;
    std::vector<SceneObject*> roots;
};

}  // namespace Engine
