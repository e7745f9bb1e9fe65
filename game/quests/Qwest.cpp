/*
 * Builds a quest and hands itself to each non-null task.
 */
#include "game/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

Qwest::Qwest(std::string name, std::vector<std::shared_ptr<BaseTask>> tasks)
    : Name(std::move(name)), TasksList(std::move(tasks)) {
    // Set before any Init runs; an empty list leaves it null.
    if (!TasksList.empty()) currentTask = TasksList.front().get();
    for (const std::shared_ptr<BaseTask>& task : TasksList)
        if (task) task->Init(*this);
}

}  // namespace Game::GlobalComponent::Qwest
