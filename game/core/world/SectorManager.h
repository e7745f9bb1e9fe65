// The square sector grid around the viewer (the main camera): the sector of a position, which
// sectors are active, and events when sectors become active or stop being active.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/util/SlowUpdateProc.h"

// Listeners get the sector numbers that changed state.
using SectorStatusChange = Engine::Callback<const std::vector<int>&>;

class SectorManager : public Engine::Component {
public:
    static constexpr float VelocityEpsilon = 0.1f;
    static constexpr float ExtraSectorsAtVelocity = 15.0f;

    // Base period of the update, in seconds, shortened by the viewer's speed.
    float SectorUpdateTime = 2.0f;
    float SectorUpdateTimeSpeedFactor = 0.2f;
    float SectorSize = 100.0f;
    int SectorLineCount = 10;
    // Keeps the last announced sets and, in debug builds, draws the grid: its lines, the last
    // activated and deactivated sets and each active sector as a flat box.
    bool IsDebug = false;

    // Fails with "SectorManager is not initialized" when none has woken.
    static SectorManager& Instance();
    // The grid that woke, or null: for callers that do without one (and must not pay for a
    // thrown failure on a periodic check).
    static SectorManager* InstanceIfAwake() { return instance.Get(); }

    // -1 outside the grid; logs "Out of sector net" except on the exact far edges.
    int GetSector(const Engine::Vector3& position) const;
    bool IsInActiveSector(const Engine::Vector3& position) const;
    // The active set followed by the viewer's sector (so that one is listed twice).
    std::vector<int> GetAllActiveSectors() const;
    void GetAllActiveSectorsNonAlloc(std::vector<int>& list) const;
    void AddOnActivateListener(SectorStatusChange listener);
    void AddOnDeactivateListener(SectorStatusChange listener);

    // The neighbours of a sector in column-major order, then the sector itself; empty for a
    // number outside the grid.
    std::vector<int> GetAroundSectors(int sector) const;
    Engine::Vector2Int GetSectorCoords(int sector) const;
    int SectorByCoords(int x, int z) const;
    Engine::Vector3 GetSectorCenter(int sector) const;
    float DistanceInSectors(int a, int b) const;
    Engine::Vector3 StartPoint() const;
    Engine::Vector3 EndPoint() const;
    float SectorCount() const;
    Engine::Vector3 DynamicWorldCenter();
    float DynamicSectorSize() const;
    bool IsExtraSectors() const;

    // The timer's callback: measures the viewer's speed, adapts the period and, when the viewer
    // changed sector, announces the sectors that changed state.
    void SectorStatusUpdate();

    // Sets the viewer instead of the main camera (as a fetch does, its position becomes the
    // last known one).
    void SetViewer(Engine::Transform* viewer);
    float UpdatePeriod() const { return sectorUpdateProc ? sectorUpdateProc->UpdateTime() : 0.0f; }
    const std::vector<int>& DebugActiveSectors() const { return debugActiveSectors; }
    const std::vector<int>& DebugDeactiveSectors() const { return debugDeactiveSectors; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void DrawDebug() const;
    // Writes the neighbourhood into `out` (cleared first).
    void AroundSectors(int sector, std::vector<int>& out) const;
    // The viewer, fetched again when the stored one is gone; null when there is none.
    Engine::Transform* Viewer();
    // Appends the numbers of `from` that are not in `without`, in order.
    static void Difference(const std::vector<int>& from, const std::vector<int>& without,
                           std::vector<int>& out);

    static Engine::Ref<SectorManager> instance;

    Engine::Event<const std::vector<int>&> activateSectors;
    Engine::Event<const std::vector<int>&> deactivateSectors;
    std::optional<SlowUpdateProc> sectorUpdateProc;
    Engine::Ref<Engine::Transform> dynamicWorldCenter;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    Engine::Vector3 dynamicCenterVelocity{0.0f};
    Engine::Vector3 dynamicWorldCenterOld{0.0f};
    // Scratch sets of the update, kept so that a sector change allocates nothing once warm.
    std::vector<int> nextSectors;
    std::vector<int> aheadSectors;
    std::vector<int> activated;
    std::vector<int> deactivated;
};
