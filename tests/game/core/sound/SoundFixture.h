// A world with its own preference store and a sound settings object read afresh from it.
#pragma once

#include "engine/core/Time.h"
#include "game/core/sound/SoundManager.h"
#include "tests/game/core/profile/ProfileFixture.h"

namespace Testing {

class SoundWorldTest : public ProfileWorldTest {
protected:
    void SetUp() override {
        Game::Managers::SoundManager::DropInstance();
        Engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override { Game::Managers::SoundManager::DropInstance(); }
    static Game::Managers::SoundManager& Sounds() {
        return Game::Managers::SoundManager::instance();
    }
};

}  // namespace Testing
