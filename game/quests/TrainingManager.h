// The tutorial driver of the game scene; so far only the clearing of the stored completed steps,
// which the progress reset needs.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Game::GlobalComponent::Training {

class TrainingManager : public Engine::Component {
public:
    static constexpr std::string_view CompletedTrainingsArrayName = "CompletedTrainingsArray";

    // Deletes every stored element of the completed list and stores its count as 0.
    static void ClearCompletedTrainingsInfo();
};

}  // namespace Game::GlobalComponent::Training
