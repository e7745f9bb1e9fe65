// The hub's dispatcher: each event goes to the running task of every active quest (only the
// timed quest's while one runs), then to every active achievement, both over snapshots so
// receivers may leave the lists while it runs.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

#include "game/quests/IEvent.h"

namespace Game::GlobalComponent::Qwest {

class GameEventManager;
class Qwest;
class Achievement;

class GameEvent : public IEvent {
public:
    explicit GameEvent(GameEventManager& hub) : hub(hub) {}

    // The quests hear every death as None; the achievements hear its kind.
    void PlayerDeadEvent(DethType type) override;
    void NpcKilledEvent(const Engine::Vector3& position,
                        Game::Character::CharacterController::Faction npcFaction,
                        Game::Character::CharacterController::HitEntity* victim,
                        Game::Character::CharacterController::HitEntity* killer) override;
    void GetLevelEvent(int level) override;
    void GetIntoVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) override;
    void GetOutVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) override;
    void VehicleDrawingEvent(Game::Vehicle::DrivableVehicle* vehicle) override;

private:
    template <typename F>
    void ToQwests(F&& call);
    template <typename F>
    void ToAchievements(F&& call);

    GameEventManager& hub;
    // One snapshot per dispatch under way: a receiver may raise an event in turn. Kept between
    // dispatches, so a warm hub allocates nothing.
    std::vector<std::vector<std::shared_ptr<Qwest>>> qwestSnapshots;
    std::vector<std::vector<Engine::Ref<Achievement>>> achievementSnapshots;
    size_t depth = 0;
};

}  // namespace Game::GlobalComponent::Qwest
