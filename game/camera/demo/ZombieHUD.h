// The tally of the camera demo's fight: zombies and worms killed, in the top right corner.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace Game::Character::Demo {

class ZombieHUD : public Engine::Component {
public:
    // Drawn beside the tally.
    Engine::TexturePtr Texture;

    static ZombieHUD* Instance() { return instance.Get(); }

    void ZombieKilled() { ++zombies; }
    void WormKilled() { ++worms; }
    int Zombies() const { return zombies; }
    int Worms() const { return worms; }

    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    static Engine::Ref<ZombieHUD> instance;
    int zombies = 0;
    int worms = 0;
};

}  // namespace Game::Character::Demo
