/*
 * Forgets the completed tutorial steps by clearing their stored array in the profile.
 */
#include "game/quests/TrainingManager.h"

#include "game/core/profile/BaseProfile.h"

namespace Game::GlobalComponent::Training {

void TrainingManager::ClearCompletedTrainingsInfo() {
    BaseProfile::ClearArray(CompletedTrainingsArrayName);
}

}  // namespace Game::GlobalComponent::Training
