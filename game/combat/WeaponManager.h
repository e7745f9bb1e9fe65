// The scene's owner of what the player's weapons share; so far the weapon choice panel, which
// it closes when a slot was chosen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::Weapons {

class WeaponManager : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> chooseWeaponPanel;

    // The one that woke; no search.
    static WeaponManager* Instance() { return instance.Get(); }

    // Hides the weapon choice panel and lets the game run again.
    void CloseWeaponPanel();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<WeaponManager> instance;
};

}  // namespace Game::Weapons
