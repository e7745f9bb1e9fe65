/*
 * Keeps the two route lines up to date while the player drives. Init hands the road graph to the
 * shared calculator and gives each line its own finder. Setting a target marks a line for
 * recomputation; Update checks at intervals, has the calculator rebuild the polyline and passes it
 * to the line's renderer. The helper component switches the manager on and off with the vehicle.
 */
#include "game/traffic/gps/GPSManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/interactions/PlayerInteractionsManager.h"
#include "game/character/player/Player.h"
#include "game/character/player/PlayerManager.h"
#include "game/traffic/gps/GPSCalculator.h"

namespace Game::GPS {

Engine::Ref<GPSManager> GPSManager::instance;

void GPSLine::Init(std::unique_ptr<PathFinderAlgorithm> algorithm,
                   const std::vector<RoadPoint*>& allRoadPointsArray) {
    Renderer = nullptr;
    if (Engine::SceneObject* o = RendererObject.Get())
        for (Engine::Component* c : o->GetComponents<Engine::Component>())
            if (auto* r = dynamic_cast<IGPSRenderer*>(c)) {
                Renderer = r;
                break;
            }
    PathFinderForLine = std::move(algorithm);
    // isQwestLine must be set before this call, as the finder takes its label set from it. The
    // algorithm must not be null.
    PathFinderForLine->Init(allRoadPointsArray, isQwestLine);
}

void GPSLine::Show(bool shown) const {
    if (Engine::SceneObject* o = RendererObject.Get()) o->SetActive(shown);
}

GPSManager* GPSManager::Instance() {
    if (GPSManager* m = instance.Get()) return m;
    Engine::Debug::LogError("GPSManager is not initialized");
    return nullptr;
}

void GPSManager::Awake() {
    // The first manager to wake stays the instance.
    if (!instance) instance = this;
    DeleteQwestPoint();
    DeleteUserMarkPoint();
    EnableGPS(false);
}

void GPSManager::OnEnable() {
    recalculateTimer = 0.0f;
}

void GPSManager::Init(const std::vector<RoadPoint*>& roadPoints) {
    inited = true;
    GPSCalculator::Init(roadPoints);
    qwestLine.Init(std::make_unique<AlgorithmDijkstra>(), roadPoints);
    userMarkLine.Init(std::make_unique<AlgorithmDijkstra>(), roadPoints);
}

void GPSManager::EnableGPS(bool enable) {
    if (Enabled() != enable) SetEnabled(enable);
    for (const GPSLine* line : {&qwestLine, &userMarkLine})
        if (line->Enabled) line->Show(enable);
}

void GPSManager::SetPointPosition(const Engine::Vector3& newPos, GPSLine& gpsLine) {
    // The quest hub sets its target every frame: only a new target is a new route.
    if (gpsLine.Enabled && gpsLine.TargetPos == newPos) return;
    gpsLine.TargetPos = newPos;
    gpsLine.Enabled = true;
    // Makes the next check recompute even if the player has not moved.
    gpsLine.FirstRender = true;
    gpsLine.Show(Enabled());
}

void GPSManager::DeletePoint(GPSLine& gpsLine) {
    gpsLine.Enabled = false;
    gpsLine.Show(false);
}

bool GPSManager::PlayerPosition(Engine::Vector3& position) {
    using Game::Character::CharacterController::PlayerManager;
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players ? players->Player.Get() : nullptr;
    if (!player) return false;
    position = player->GetTransform().Position();
    return true;
}

void GPSManager::Update() {
    const float dt = Engine::Time::DeltaTime();
    // A frame without a positive delta counts as a sixtieth of a second, so the timer still
    // advances.
    recalculateTimer += dt > 0.0f ? dt : 1.0f / 60.0f;
    if (!inited || recalculateTimer < timeStep) return;
    Engine::Vector3 player{0.0f};
    // The timer is not reset here, so the check repeats on the next frame until there is a player.
    if (!PlayerPosition(player)) return;
    // Measured once for both lines: recomputing the first moves lastRerenderPlayerPos, and
    // measuring again would give the second a distance of 0.
    const float moved = glm::distance(player, lastRerenderPlayerPos);
    RecalculateGPSLineIfRequired(qwestLine, moved, player);
    RecalculateGPSLineIfRequired(userMarkLine, moved, player);
    recalculateTimer = 0.0f;
}

void GPSManager::RecalculateGPSLineIfRequired(GPSLine& gpsLine, float playerMovedDistance,
                                              const Engine::Vector3& player) {
    if (!gpsLine.Enabled || (!gpsLine.FirstRender && playerMovedDistance < rerenderThreshold))
        return;
    GPSCalculator::CalculatePath(player, gpsLine, UseAdvancedLogic);
    ++recalculations;
    lastRerenderPlayerPos = player;
    if (gpsLine.Renderer)
        gpsLine.Renderer->SetPositions(gpsLine.PathArray ? &*gpsLine.PathArray : nullptr);
    gpsLine.FirstRender = false;
}

void GPSEnableHelper::Start() {
    manager = GetComponent<GPSManager>();
}

void GPSEnableHelper::Update() {
    GPSManager* m = manager.Get();
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    // Called every frame; EnableGPS changes the component's state only when it differs.
    if (m && interactions) m->EnableGPS(interactions->inVehicle);
}

}  // namespace Game::GPS
