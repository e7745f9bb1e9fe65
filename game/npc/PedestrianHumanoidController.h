// The sidewalk pedestrian: a quiet walker that keeps a segment and a line of the sidewalk graph,
// takes the next segment when it arrives and turns back when it has stood blocked for more than
// four seconds.
#pragma once

#include <optional>

#include "game/core/util/SlowUpdateProc.h"
#include "game/npc/SimpleHumanoidController.h"

namespace Game::Traffic {
struct RoadPoint;
}

namespace Game::Enemy {

class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    // [Units: seconds] of standing blocked before turning back.
    static constexpr float StayTimeout = 4.0f;
    // Layer of the zones a walkers' red light puts over its crossing: a pedestrian whose next
    // segment runs through one waits at its end of the segment until it goes.
    static constexpr const char* PseudoObstaclesLayerName = "PedestrianPseudoObstacles";
    // [Units: metres] of the probe at the middle of the next segment.
    static constexpr float CrossingProbeRadius = 0.5f;

    // The traffic manager's spawn sets the segment right after the swap.
    void InitPedestrianPath(Game::Traffic::RoadPoint* fromPoint, Game::Traffic::RoadPoint* toPoint,
                            int line);
    Game::Traffic::RoadPoint* CurrentFromPoint() const { return currentFromPoint; }
    Game::Traffic::RoadPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }
    // Waiting at the kerb for the walkers' light of the next segment's crossing.
    bool WaitingToCross() const { return waitingToCross; }

    void Awake() override;
    void FixedUpdate() override;
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;

private:
    void SlowUpdate();
    void RecalcMovePoint();
    // Takes the next segment, unless a walkers' red light closes it; then waits for it.
    void TakeNextSegment();
    bool CrossingClosed(Game::Traffic::RoadPoint& from, Game::Traffic::RoadPoint& to,
                        int line) const;

    std::optional<SlowUpdateProc> slowUpdateProc;
    // Points of the traffic manager's graph, which outlives every pedestrian.
    Game::Traffic::RoadPoint* currentFromPoint = nullptr;
    Game::Traffic::RoadPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.0f;
    // The segment chosen while waiting to cross, kept so the walker crosses where it meant to.
    bool waitingToCross = false;
    Game::Traffic::RoadPoint* nextFromPoint = nullptr;
    Game::Traffic::RoadPoint* nextToPoint = nullptr;
    int nextLine = 1;
};

}  // namespace Game::Enemy
