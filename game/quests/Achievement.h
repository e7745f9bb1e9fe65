// The base of achievements: a scene component that hears the game events until it is done.
#pragma once

#include "engine/core/Component.h"
#include "game/quests/IEvent.h"

namespace Game::GlobalComponent::Qwest {

class Achievement : public Engine::Component, public IEvent {};

}  // namespace Game::GlobalComponent::Qwest
