// The scene's hub through which gameplay events reach the running quests and the achievements.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/quests/Achievement.h"
#include "game/quests/IEvent.h"
#include "game/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

class GameEventManager : public Engine::Component {
public:
    // The dispatcher every raiser calls: it passes each event on to the quests and the
    // achievements that hear it.
    std::unique_ptr<IEvent> Event;
    // Running quests, in the order they were started.
    std::vector<std::shared_ptr<Qwest>> ActiveQwests;
    // While set, only this quest hears events.
    std::shared_ptr<Qwest> CurrentTimeQwest;
    // Achievements not yet done.
    std::vector<Engine::Ref<Achievement>> activeAchievements;
    // The quest the player follows, or none.
    std::shared_ptr<Qwest> MarkedQwest;

    GameEventManager();
    ~GameEventManager() override;

    // Fails with "GameEventManager is not initialized" when none has woken.
    static GameEventManager& Instance();
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }

    void Awake() override;

private:
    static Engine::Ref<GameEventManager> instance;
};

}  // namespace Game::GlobalComponent::Qwest
