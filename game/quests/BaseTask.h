// The base of every quest task: it waits for game events and moves its quest on.
#pragma once

#include <memory>
#include <string>

#include "game/quests/IEvent.h"

namespace Game::GlobalComponent::Qwest {

class Qwest;

class BaseTask : public IEvent {
public:
    // Shown after the quest's title in the quest list.
    std::string TaskText;
    // The task after this one; null for the last.
    std::shared_ptr<BaseTask> NextTask;
    // The quest the task belongs to.
    Qwest* CurrentQwest = nullptr;

    virtual void Init(Qwest& qwest) { CurrentQwest = &qwest; }
};

}  // namespace Game::GlobalComponent::Qwest
