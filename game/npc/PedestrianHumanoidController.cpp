#include "game/npc/PedestrianHumanoidController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "game/core/util/GameException.h"
#include "game/npc/BaseNPC.h"
#include "game/traffic/TrafficManager.h"

namespace Game::Enemy {

using Game::Traffic::RoadPoint;
using Game::Traffic::TrafficManager;

namespace {
TrafficManager* Traffic() {
    try {
        return &TrafficManager::Instance();
    } catch (const Game::GameException&) {
        return nullptr;
    }
}
}  // namespace

void PedestrianHumanoidController::Awake() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 0.5f);
}

void PedestrianHumanoidController::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::Init(BaseNPC& controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    if (currentFromPoint && currentToPoint) return;
    const TrafficManager* traffic = Traffic();
    RoadPoint* from =
        traffic ? traffic->FindClosestPedestrianPoint(controlledNPC.GetTransform().Position())
                : nullptr;
    // Far from every sidewalk the pedestrian stands on the spot.
    if (!from) return;
    currentLine = Engine::Random::Range(1, std::max(1, from->LineCount) + 1);
    currentFromPoint = from;
    currentToPoint = traffic->BestDestinationPoint(*from);
    if (!currentToPoint) {
        currentFromPoint = nullptr;
        return;
    }
    RecalcMovePoint();
}

void PedestrianHumanoidController::InitPedestrianPath(RoadPoint* fromPoint, RoadPoint* toPoint,
                                                      int line) {
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = currentToPoint = nullptr;
    stayingTime = 0.0f;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::RecalcMovePoint() {
    const TrafficManager* traffic = Traffic();
    if (!traffic || !currentFromPoint || !currentToPoint) return;
    Engine::Vector3 start{0.0f}, end{0.0f};
    traffic->CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start, end);
    MovePoint = end;
    stayingTime = 0.0f;
    // Known at once, not at the next frame: the first slow update after a spawn would otherwise
    // take the pedestrian for arrived and send it across the block to the next segment.
    if (const BaseNPC* npc = CurrentControlledNpc())
        isMoving =
            Engine::Vec3::Distance(npc->GetTransform().Position(), MovePoint) > StoppingDistance &&
            SensorAllowsMoving();
}

void PedestrianHumanoidController::SlowUpdate() {
    if (!IsInited() || !currentFromPoint || !currentToPoint) return;
    if (!isMoving && SensorAllowsMoving()) {
        // Arrived: on to the next segment.
        if (const TrafficManager* traffic = Traffic()) {
            traffic->GetNextRoute(currentFromPoint, currentToPoint, currentLine);
            RecalcMovePoint();
        }
    }
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (isMoving)
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc->DeltaTime();
}

}  // namespace Game::Enemy
