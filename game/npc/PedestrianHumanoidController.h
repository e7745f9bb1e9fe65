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

    // The traffic manager's spawn sets the segment right after the swap.
    void InitPedestrianPath(Game::Traffic::RoadPoint* fromPoint, Game::Traffic::RoadPoint* toPoint,
                            int line);
    Game::Traffic::RoadPoint* CurrentFromPoint() const { return currentFromPoint; }
    Game::Traffic::RoadPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }

    void Awake() override;
    void FixedUpdate() override;
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;

private:
    void SlowUpdate();
    void RecalcMovePoint();

    std::optional<SlowUpdateProc> slowUpdateProc;
    // Points of the traffic manager's graph, which outlives every pedestrian.
    Game::Traffic::RoadPoint* currentFromPoint = nullptr;
    Game::Traffic::RoadPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.0f;
};

}  // namespace Game::Enemy
