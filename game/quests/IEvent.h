// The game events that running quest tasks and achievements hear; a receiver overrides the
// ones it cares about.
#pragma once

#include "engine/core/Math.h"
#include "game/character/factions/Faction.h"
#include "game/quests/DethType.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::GlobalComponent::Qwest {

class IEvent {
public:
    virtual ~IEvent() = default;
    // The player's death sequence ended, once per death, with how the player died.
    virtual void PlayerDeadEvent(DethType type) { (void)type; }
    // A damageable entity died: where, its side, itself and the owner of the last hit on it
    // (may be null).
    virtual void NpcKilledEvent(const Engine::Vector3& position,
                                Game::Character::CharacterController::Faction npcFaction,
                                Game::Character::CharacterController::HitEntity* victim,
                                Game::Character::CharacterController::HitEntity* killer) {
        (void)position, (void)npcFaction, (void)victim, (void)killer;
    }
    // The player reached a new level.
    virtual void GetLevelEvent(int level) { (void)level; }
    // A driver took the vehicle's seat.
    virtual void GetIntoVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) { (void)vehicle; }
    // The ride in the vehicle ended and its controller has finished.
    virtual void GetOutVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) { (void)vehicle; }
    // A driven vehicle lies deep in water, each fixed step.
    virtual void VehicleDrawingEvent(Game::Vehicle::DrivableVehicle* vehicle) { (void)vehicle; }
};

}  // namespace Game::GlobalComponent::Qwest
