// An authored quest: a name, a chain of tasks and the task now running.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/quests/BaseTask.h"

namespace Game::GlobalComponent::Qwest {

class Qwest {
public:
    // The quest's key, unique in the quest list.
    std::string Name;
    // [Units: seconds] a time limit above 0 makes a timed quest.
    float TimerValue = 0.0f;
    // The first task is where the quest begins.
    std::vector<std::shared_ptr<BaseTask>> TasksList;

    Qwest() = default;
    // The first task becomes the running one.
    Qwest(std::string name, std::vector<std::shared_ptr<BaseTask>> tasks);

    bool IsTimeQwest() const { return TimerValue > 0.0f; }
    // Null when the quest has no task running.
    BaseTask* GetCurrentTask() const { return currentTask; }
    // The task becomes the running one (null: none runs).
    void MoveToTask(BaseTask* task) { currentTask = task; }

private:
    BaseTask* currentTask = nullptr;
};

}  // namespace Game::GlobalComponent::Qwest
