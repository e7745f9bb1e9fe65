// The demo zombie: an animated enemy that shambles, limps when injured and falls when it dies.
#pragma once

#include "engine/core/Object.h"
#include "game/camera/demo/EnemyAI.h"

namespace Engine {
class Animator;
}

namespace Game::Character {

class Zombie : public EnemyAI {
public:
    Engine::Ref<Engine::Animator> animator;
    // Limps; drawn with even chance at start.
    bool injured = false;

    // The blended speed s as the agent's: 2s up to 0.5, then 7(s − 0.5) + 0.5.
    static float AgentSpeedOf(float s);

    void Start() override;
    void OnDie() override;

protected:
    void UpdateAnimState() override;
};

}  // namespace Game::Character
