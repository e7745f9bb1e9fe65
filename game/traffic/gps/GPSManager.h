// The two route lines of the map, to the quest target and to the player's own mark: recomputed
// on the road graph when the player has moved far enough, and shown while he drives.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/traffic/gps/IGPSRenderer.h"
#include "game/traffic/gps/PathFinderAlgorithm.h"

namespace Game::GPS {

// One route line.
class GPSLine {
public:
    // The line has a target and is recomputed by the check step.
    bool Enabled = false;
    // Carries the line's renderer; shown and hidden as a whole.
    Engine::Ref<Engine::SceneObject> RendererObject;
    IGPSRenderer* Renderer = nullptr;
    Engine::Vector3 TargetPos{0.0f};
    std::unique_ptr<PathFinderAlgorithm> PathFinderForLine;
    // The last polyline, from the target end to the player end; none for no route.
    std::optional<std::vector<Engine::Vector3>> PathArray;
    // Forces a recomputation at the next check, whatever the distance.
    bool FirstRender = false;
    // The quest line writes the quest labels of the road graph, the other the user's.
    bool isQwestLine = false;

    void Init(std::unique_ptr<PathFinderAlgorithm> algorithm,
              const std::vector<RoadPoint*>& allRoadPointsArray);
    void Show(bool shown) const;
};

class GPSManager : public Engine::Component {
public:
    // Selects the advanced path assembly (ends moved onto the road) for both lines.
    bool UseAdvancedLogic = false;
    float rerenderThreshold = 5.0f;  // [Units: metres] the player moves before a line is recomputed
    float timeStep = 0.5f;           // [Units: seconds] between two checks
    GPSLine qwestLine;
    GPSLine userMarkLine;

    // Logs "GPSManager is not initialized" and gives null when none has woken.
    static GPSManager* Instance();

    // Takes the baked vehicle graph: the route finder's index and each line's own search.
    void Init(const std::vector<RoadPoint*>& roadPoints);
    bool Inited() const { return inited; }
    // Switches the checks on or off and shows or hides the lines that have a target.
    void EnableGPS(bool enable);
    // A new target for the line; the same target again changes nothing. The line shows only
    // while the GPS is enabled.
    void SetPointPosition(const Engine::Vector3& newPos, GPSLine& gpsLine);
    void SetQwestPointPosition(const Engine::Vector3& newPos) {
        SetPointPosition(newPos, qwestLine);
    }
    void SetUserMarkPointPosition(const Engine::Vector3& newPos) {
        SetPointPosition(newPos, userMarkLine);
    }
    void DeletePoint(GPSLine& gpsLine);
    void DeleteQwestPoint() { DeletePoint(qwestLine); }
    void DeleteUserMarkPoint() { DeletePoint(userMarkLine); }

    // Recomputations of either line so far.
    int Recalculations() const { return recalculations; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RecalculateGPSLineIfRequired(GPSLine& gpsLine, float playerMovedDistance,
                                      const Engine::Vector3& player);
    static bool PlayerPosition(Engine::Vector3& position);

    static Engine::Ref<GPSManager> instance;
    float recalculateTimer = 0.0f;
    Engine::Vector3 lastRerenderPlayerPos{0.0f};
    bool inited = false;
    int recalculations = 0;
};

// Shows the route lines only while the player sits in a vehicle.
class GPSEnableHelper : public Engine::Component {
public:
    Engine::Ref<GPSManager> manager;
    void Start() override;
    void Update() override;
};

}  // namespace Game::GPS
