// A vehicle item of the shop: the vehicle its template makes; the garage places the chosen one.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/economy/GameItem.h"

namespace Game::Items {

class GameItemVehicle : public GameItem {
public:
    // The vehicle's object template.
    Engine::Ref<Engine::SceneObject> VehiclePrefab;

    GameItemVehicle() { Type = ItemsTypes::Vehicle; }
};

}  // namespace Game::Items
