// The hero's trigger that finds the vehicles around him: while one stays inside, it is listed
// for the get-in button, or, while the hero walks to a car, made an obstacle to walk round. A
// passer-by who can talk greets him as he comes near.
#pragma once

#include "engine/core/Component.h"

namespace Game::Character {

class CharacterSensor : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace Game::Character
