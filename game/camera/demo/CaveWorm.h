// The demo cave worm: an enemy played by four clips, which crawls and bites.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/camera/demo/EnemyAI.h"

namespace Engine {
class Animator;
}

namespace Game::Character {

class CaveWorm : public EnemyAI {
public:
    // The animator's states that play the clips.
    std::string ClipIdle = "Idle";
    std::string ClipMove = "Move";
    std::string ClipAttack = "Attack";
    std::string ClipDead = "Dead";
    Engine::Ref<Engine::Animator> animator;

    const std::string& PlayingClip() const { return playing; }

    void Start() override;
    void OnDie() override;

protected:
    void UpdateAnimState() override;

private:
    void Play(const std::string& clip);
    std::string playing;
};

}  // namespace Game::Character
