#include "game/quests/GameEvent.h"

#include "game/quests/GameEventManager.h"

namespace Game::GlobalComponent::Qwest {

namespace {
// The list as it stood when a dispatch began, in the next free slot of the stack; the slot is
// emptied again when the dispatch ends, also by an exception.
template <typename T>
class Snapshot {
public:
    Snapshot(std::vector<std::vector<T>>& stack, size_t& depth, const std::vector<T>& list)
        : stack(stack), depth(depth), level(depth++) {
        if (stack.size() <= level) stack.resize(level + 1);
        stack[level].assign(list.begin(), list.end());
    }
    ~Snapshot() {
        stack[level].clear();
        --depth;
    }
    size_t Size() const { return stack[level].size(); }
    // Looked up at each turn, since a nested dispatch may move the stack.
    const T& operator[](size_t i) const { return stack[level][i]; }

private:
    std::vector<std::vector<T>>& stack;
    size_t& depth;
    size_t level;
};
}  // namespace

template <typename F>
void GameEvent::ToQwests(F&& call) {
    Snapshot snapshot(qwestSnapshots, depth, hub.ActiveQwests);
    for (size_t i = 0; i < snapshot.Size(); ++i) {
        Qwest* qwest = snapshot[i].get();
        // Asked at each turn: a timed quest that ends meanwhile lets the next ones hear.
        if (hub.CurrentTimeQwest && hub.CurrentTimeQwest.get() != qwest) continue;
        if (BaseTask* task = qwest->GetCurrentTask()) call(*task);
    }
}

template <typename F>
void GameEvent::ToAchievements(F&& call) {
    Snapshot snapshot(achievementSnapshots, depth, hub.activeAchievements);
    for (size_t i = 0; i < snapshot.Size(); ++i)
        if (Achievement* achievement = snapshot[i].Get()) call(*achievement);
}

void GameEvent::PlayerDeadEvent(DethType type) {
    ToQwests([](IEvent& e) { e.PlayerDeadEvent(DethType::None); });
    ToAchievements([type](IEvent& e) { e.PlayerDeadEvent(type); });
}

void GameEvent::NpcKilledEvent(const Engine::Vector3& position,
                               Game::Character::CharacterController::Faction npcFaction,
                               Game::Character::CharacterController::HitEntity* victim,
                               Game::Character::CharacterController::HitEntity* killer) {
    ToQwests([&](IEvent& e) { e.NpcKilledEvent(position, npcFaction, victim, killer); });
    ToAchievements([&](IEvent& e) { e.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEvent::GetLevelEvent(int level) {
    ToAchievements([&](IEvent& e) { e.GetLevelEvent(level); });
}

void GameEvent::GetIntoVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) {
    ToQwests([&](IEvent& e) { e.GetIntoVehicleEvent(vehicle); });
    ToAchievements([&](IEvent& e) { e.GetIntoVehicleEvent(vehicle); });
}

void GameEvent::GetOutVehicleEvent(Game::Vehicle::DrivableVehicle* vehicle) {
    ToQwests([&](IEvent& e) { e.GetOutVehicleEvent(vehicle); });
    ToAchievements([&](IEvent& e) { e.GetOutVehicleEvent(vehicle); });
}

void GameEvent::VehicleDrawingEvent(Game::Vehicle::DrivableVehicle* vehicle) {
    ToQwests([&](IEvent& e) { e.VehicleDrawingEvent(vehicle); });
    ToAchievements([&](IEvent& e) { e.VehicleDrawingEvent(vehicle); });
}

}  // namespace Game::GlobalComponent::Qwest
