// The menu's level list: a button per level; choosing an available one records it, shows the
// loading panel and loads the game scene half a second later.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {
class Animator;
}
class MenuPanelManager;

class LevelSelectManager : public Engine::Component {
public:
    static constexpr float LoadDelay = 0.5f;

    Engine::Ref<::MenuPanelManager> MenuPanelManager;
    Engine::Ref<Engine::Animator> LoadingPanel;
    // The button template, copied once per level.
    Engine::Ref<Engine::SceneObject> LevelButtonPrefab;
    int LevelsCount = 0;

    void SelectLevel(int level);
    void LoadLevel();

    void Awake() override;
    bool CallOperation(std::string_view name, const Engine::OperationArg& arg) override;
};
