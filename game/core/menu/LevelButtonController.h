// One button of the level list: the level's number, its stars and whether it can be chosen.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/core/profile/LevelInfo.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class LevelButtonController : public Engine::Component {
public:
    using LevelSelected = std::function<void(int level)>;

    // One object per star, shown for the stars earned.
    std::vector<Engine::Ref<Engine::SceneObject>> Stars;
    Engine::Ref<Engine::Text> LevelText;
    Engine::Ref<Engine::Button> Button;

    void Init(LevelSelected callback, const LevelInfo& info, int level);
    // Bound to the button: tells the list which level was chosen.
    void SelectLevel();

    int Level() const { return _level; }
    const LevelInfo& Info() const { return _levelInfo; }

private:
    LevelSelected _levelSelected;
    int _level = 0;
    LevelInfo _levelInfo;
};
