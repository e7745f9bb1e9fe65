// The hero's experience curve: experience raises the level, every level-up grants an upgrade
// point and is announced to the achievements.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::Character::Stats {

class LevelManager : public Engine::Component {
public:
    // [Units: experience] needed to leave the first level.
    int ExpForFirstLevel = 1000;
    // [Limits: 0 <= value] growth of the threshold per level.
    float PercenOfExpForNextLevel = 0.1f;
    // Experience needed to leave the current level.
    int ExpForNextLevel = 0;
    Engine::Event<> OnLevelUpAction;

    // The first one that woke; null before.
    static LevelManager* Instance();

    // Adds experience (with the VIP bonus when asked) and takes every level-up it reaches; the
    // leftover of a level-up gets no second bonus.
    void AddExperience(int64_t exp, bool useVIPmult);
    void LevelUp();
    // The curve step applied lvl times to exp.
    int CalculateExpForLvl(int lvl, int exp) const;

    void Awake() override;

private:
    static Engine::Ref<LevelManager> instance;
};

}  // namespace Game::Character::Stats
