/*
 * Turns experience into levels. AddExperience adds to the stored total, and when that reaches
 * ExpForNextLevel it calls LevelUp, works out the next threshold, empties the total and feeds the
 * surplus back in. The level, the experience and the upgrade points are kept by PlayerInfoManager;
 * the threshold is kept here and is 0 until Awake works it out, so Awake has to run before
 * experience is added.
 */
#include "game/character/stats/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/PlayerInfoManager.h"
#include "game/core/util/GameException.h"
#include "game/quests/GameEventManager.h"

namespace Game::Character::Stats {

namespace {
Game::Character::PlayerInfoManager& Info() {
    if (auto* info = Game::Character::PlayerInfoManager::Instance()) return *info;
    throw Game::GameException("PlayerInfoManager is not initialized");
}
}  // namespace

Engine::Ref<LevelManager> LevelManager::instance;

LevelManager* LevelManager::Instance() {
    return instance.Get();
}

void LevelManager::Awake() {
    if (!instance) instance = this;
    ExpForNextLevel =
        CalculateExpForLvl(Info().GetInfoValue(PlayerInfoType::LvL), ExpForFirstLevel);
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) const {
    // Single precision and truncated after every step, as the thresholds were always worked out;
    // a curve that outgrows an int stays at its largest value instead of wrapping.
    constexpr float top = static_cast<float>(std::numeric_limits<int>::max());
    // With the defaults 1000 and 0.1, lvl 0 gives 1000, lvl 1 gives 1100 and lvl 2 gives 1210.
    for (int i = 0; i < lvl; ++i) {
        const float next =
            static_cast<float>(exp) + PercenOfExpForNextLevel * static_cast<float>(exp);
        // Written as a negated test so that NaN is caught too and never reaches the cast.
        if (!(next < top)) return std::numeric_limits<int>::max();
        exp = static_cast<int>(std::max(next, 0.0f));
    }
    return exp;
}

void LevelManager::AddExperience(int64_t exp, bool useVIPmult) {
    Game::Character::PlayerInfoManager& info = Info();
    for (;;) {
        // Summed in 64 bits by the player value and clamped to its range there.
        const int64_t top = info.GetMaxValue(PlayerInfoType::Experience);
        info.ChangeInfoValue(PlayerInfoType::Experience,
                             static_cast<int>(std::clamp<int64_t>(exp, -top, top)), useVIPmult);
        const int experience = info.GetInfoValue(PlayerInfoType::Experience);
        if (experience < ExpForNextLevel) return;
        if (ExpForNextLevel <= 0) {
            // Every amount would reach it again: the loop would never end.
            Engine::Debug::LogError("LevelManager: the experience for a level must be above 0");
            return;
        }
        // LevelUp runs first because the new threshold is read from the level it raises, and the
        // surplus is taken before the old threshold is overwritten. At 1150 of 1000, 150 goes
        // round again and stays below 1100.
        LevelUp();
        exp = experience - ExpForNextLevel;
        ExpForNextLevel =
            CalculateExpForLvl(info.GetInfoValue(PlayerInfoType::LvL), ExpForFirstLevel);
        // Emptied because the next pass adds the surplus to the stored total; otherwise it would
        // be counted twice.
        info.SetInfoValue(PlayerInfoType::Experience, 0);
        useVIPmult = false;
    }
}

void LevelManager::LevelUp() {
    Game::Character::PlayerInfoManager& info = Info();
    // The point and the level are stored before the event and the listeners run, so both find the
    // new level in place.
    info.ChangeInfoValue(PlayerInfoType::UpgradePoints, 1, false);
    info.ChangeInfoValue(PlayerInfoType::LvL, 1, false);
    const int level = info.GetInfoValue(PlayerInfoType::LvL);
    Game::GlobalComponent::Qwest::GameEventManager::Instance().Event->GetLevelEvent(level);
    if (!OnLevelUpAction.Empty()) OnLevelUpAction.Invoke();
    if (Game::Managers::GameManager::ShowDebugs)
        Engine::Debug::Log("new lvl: " + std::to_string(level));
}

}  // namespace Game::Character::Stats
