#include "game/npc/PedestrianHumanoidController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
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
    waitingToCross = false;
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = currentToPoint = nullptr;
    nextFromPoint = nextToPoint = nullptr;
    waitingToCross = false;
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
    // Arrived: on to the next segment.
    if (!isMoving && SensorAllowsMoving()) TakeNextSegment();
    // Waiting for a green light is not being blocked.
    if (waitingToCross) return;
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (isMoving)
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc->DeltaTime();
}

void PedestrianHumanoidController::TakeNextSegment() {
    const TrafficManager* traffic = Traffic();
    if (!traffic) return;
    if (!waitingToCross) {
        nextFromPoint = currentFromPoint;
        nextToPoint = currentToPoint;
        nextLine = currentLine;
        traffic->GetNextRoute(nextFromPoint, nextToPoint, nextLine);
    }
    waitingToCross =
        nextFromPoint && nextToPoint && CrossingClosed(*nextFromPoint, *nextToPoint, nextLine);
    if (waitingToCross) {
        stayingTime = 0.0f;
        return;
    }
    currentFromPoint = nextFromPoint;
    currentToPoint = nextToPoint;
    currentLine = nextLine;
    RecalcMovePoint();
}

bool PedestrianHumanoidController::CrossingClosed(RoadPoint& from, RoadPoint& to, int line) const {
    const int layer = Engine::LayerMask::NameToLayer(PseudoObstaclesLayerName);
    const TrafficManager* traffic = Traffic();
    if (layer < 0 || !traffic) return false;
    Engine::Vector3 start{0.0f}, end{0.0f};
    traffic->CalcTargetSidewalkPoint(from, to, line, start, end);
    // A zone lies over the road between the kerbs, so the middle of a crossing meets it and a
    // segment along the pavement never does.
    const Engine::Vector3 middle = (start + end) * 0.5f + Engine::Vector3{0.0f, 1.0f, 0.0f};
    return Engine::Physics::CheckSphere(middle, CrossingProbeRadius, 1 << layer,
                                        Engine::QueryTriggerInteraction::Collide);
}

}  // namespace Game::Enemy
