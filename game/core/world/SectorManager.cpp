/*
 * Cuts a square around the grid object into numbered sectors and keeps a set of active ones around
 * the viewer. Awake computes the first set without announcing it; after that the fixed step drives
 * a timer whose callback measures the viewer's speed, sets the next period and, on a change of
 * sector, announces the difference between the old and new sets. Listeners therefore have to read
 * the current set once themselves. Sector numbers run along x first, then z, and -1 stands for off
 * the grid.
 */
#include "game/core/world/SectorManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/render/Camera.h"
#include "game/core/util/GameException.h"

using Engine::Transform;
using Engine::Vector3;

namespace {
// The countdown starts at 0, so the first fixed step already fires, and this value serves as the
// elapsed time of that call. It becomes a real wait if no viewer is found then, because the
// callback returns before setting another period.
constexpr float FirstUpdatePeriod = 1.0f;

// The viewer is the main camera.
Transform* MainCameraTransform() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}

// Normalised velocity component beyond which the look-ahead sector lies that way.
constexpr float AheadDirectionThreshold = 0.3f;

bool Contains(const std::vector<int>& set, int sector) {
    return std::find(set.begin(), set.end(), sector) != set.end();
}

// A heading of (0.96, 0.28) gives 1 and 0, straight along x; (0.6, 0.8) gives 1 and 1, the
// diagonal.
int AheadOffset(float direction) {
    if (direction > AheadDirectionThreshold) return 1;
    if (direction < -AheadDirectionThreshold) return -1;
    return 0;
}
}  // namespace

Engine::Ref<SectorManager> SectorManager::instance;

SectorManager& SectorManager::Instance() {
    if (SectorManager* s = instance.Get()) return *s;
    throw Game::GameException("SectorManager is not initialized");
}

void SectorManager::Awake() {
    // A later grid stays inert.
    if (instance) return;
    instance = this;
    sectorUpdateProc.emplace([this] { SectorStatusUpdate(); }, FirstUpdatePeriod);
    Transform* viewer = Viewer();
    viewerSector = viewer ? GetSector(viewer->Position()) : -1;
    AroundSectors(viewerSector, activeSectors);
    if (IsDebug) {
        activateSectors.Add(SectorStatusChange(
            this, [this](const std::vector<int>& sectors) { debugActiveSectors = sectors; }));
        deactivateSectors.Add(SectorStatusChange(
            this, [this](const std::vector<int>& sectors) { debugDeactiveSectors = sectors; }));
    }
}

void SectorManager::FixedUpdate() {
    if (sectorUpdateProc) sectorUpdateProc->ProceedOnFixedUpdate();
}

void SectorManager::Update() {
    if (IsDebug && Engine::DebugDraw::Enabled()) DrawDebug();
}

void SectorManager::DrawDebug() const {
    using Engine::Color;
    using Engine::DebugDraw;
    const Vector3 start = StartPoint(), end = EndPoint();
    const Color grid{0.85f, 0.85f, 0.85f, 0.7f};
    // One line more than there are sectors, to close the far side: 10 sectors need 11 lines.
    for (int i = 0; i <= SectorLineCount; ++i) {
        const float along = static_cast<float>(i) * SectorSize;
        DebugDraw::DrawLine({start.x + along, start.y, start.z}, {start.x + along, start.y, end.z},
                            grid);
        DebugDraw::DrawLine({start.x, start.y, start.z + along}, {end.x, start.y, start.z + along},
                            grid);
    }
    // Slightly smaller than a sector, so that neighbouring boxes stay apart.
    const float side = 0.95f * SectorSize;
    auto boxes = [this, side](const std::vector<int>& sectors, float share, const Color& color) {
        const Vector3 size{side * share, 0.05f * side * share, side * share};
        for (int sector : sectors)
            if (sector >= 0) DebugDraw::DrawBox(GetSectorCenter(sector), size, color);
    };
    // The sets of the last change inside the active boxes, smaller, so that all three show.
    boxes(activeSectors, 1.0f, {0.20f, 0.85f, 1.0f, 1.0f});
    boxes(debugActiveSectors, 0.85f, {0.30f, 1.0f, 0.35f, 1.0f});
    boxes(debugDeactiveSectors, 0.85f, {1.0f, 0.30f, 0.25f, 1.0f});
}

Transform* SectorManager::Viewer() {
    if (Transform* t = dynamicWorldCenter.Get()) return t;
    SetViewer(MainCameraTransform());
    return dynamicWorldCenter.Get();
}

void SectorManager::SetViewer(Transform* viewer) {
    dynamicWorldCenter = viewer;
    // Measuring from the new viewer's own place keeps a change of viewer from reading as a sudden
    // burst of speed. With null the last position stays, for DynamicWorldCenter to fall back on.
    if (viewer) dynamicWorldCenterOld = viewer->Position();
}

Vector3 SectorManager::StartPoint() const {
    // With the defaults this is 500, so the grid reaches 500 to either side of its object in x and
    // z.
    const float half = SectorLineCount * SectorSize * 0.5f;
    return GetTransform().Position() - Vector3(half, 0.0f, half);
}

Vector3 SectorManager::EndPoint() const {
    const float half = SectorLineCount * SectorSize * 0.5f;
    return GetTransform().Position() + Vector3(half, 0.0f, half);
}

float SectorManager::SectorCount() const {
    return static_cast<float>(SectorLineCount * SectorLineCount);
}

int SectorManager::GetSector(const Vector3& position) const {
    const Vector3 start = StartPoint();
    const Vector3 end = EndPoint();
    // Written as "inside" so that a position with NaN counts as outside.
    if (!(position.x >= start.x && position.x <= end.x && position.z >= start.z &&
          position.z <= end.z)) {
        Engine::Debug::LogError("Out of sector net");
        return -1;
    }
    const Vector3 d = position - start;
    // The offset is not negative here, so the cast rounds down. With the default grid at the
    // origin, x -250 and z 130 give offsets 250 and 630, hence column 2, row 6 and sector 62.
    const int x = static_cast<int>(d.x / SectorSize);
    const int z = static_cast<int>(d.z / SectorSize);
    // The far edge passes the test above but lies one past the last index; column 10 of row 0
    // would otherwise become sector 10, which is column 0 of row 1.
    if (x == SectorLineCount || z == SectorLineCount) return -1;
    return x + z * SectorLineCount;
}

bool SectorManager::IsInActiveSector(const Vector3& position) const {
    const int sector = GetSector(position);
    return sector == viewerSector || Contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> all;
    all.reserve(activeSectors.size() + 1);
    GetAllActiveSectorsNonAlloc(all);
    return all;
}

// Appends without clearing, so a caller that reuses its list empties it first. The last entry is
// -1 while the viewer is off the grid.
void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& list) const {
    list.insert(list.end(), activeSectors.begin(), activeSectors.end());
    list.push_back(viewerSector);
}

void SectorManager::AddOnActivateListener(SectorStatusChange listener) {
    activateSectors.Add(std::move(listener));
}

void SectorManager::AddOnDeactivateListener(SectorStatusChange listener) {
    deactivateSectors.Add(std::move(listener));
}

std::vector<int> SectorManager::GetAroundSectors(int sector) const {
    std::vector<int> around;
    AroundSectors(sector, around);
    return around;
}

void SectorManager::AroundSectors(int sector, std::vector<int>& out) const {
    out.clear();
    const int n = SectorLineCount;
    // For -1 the result stays empty, so a viewer leaving the grid has all its active sectors
    // deactivated.
    if (sector < 0 || sector >= n * n) return;
    const int cx = sector % n;
    const int cz = sector / n;
    // Neighbours beyond the border are dropped: on the default grid sector 0 yields 10, 1, 11 and
    // then 0, while an inner sector yields nine numbers.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            const int neighbour = SectorByCoords(cx + dx, cz + dz);
            if (neighbour >= 0) out.push_back(neighbour);
        }
    }
    out.push_back(sector);
}

// Expects a number inside the grid, as do GetSectorCenter and DistanceInSectors, which build on
// it.
Engine::Vector2Int SectorManager::GetSectorCoords(int sector) const {
    return {sector % SectorLineCount, sector / SectorLineCount};
}

int SectorManager::SectorByCoords(int x, int z) const {
    // Both coordinates are checked before they are combined, since column -1 of row 3 would
    // otherwise come out as 29, a real sector at the other side of the grid.
    if (x < 0 || x >= SectorLineCount || z < 0 || z >= SectorLineCount) return -1;
    return x + z * SectorLineCount;
}

Vector3 SectorManager::GetSectorCenter(int sector) const {
    const Engine::Vector2Int c = GetSectorCoords(sector);
    // Half a sector in from the corner, at the grid object's height: sector 62 of a default grid
    // at the origin has its centre at x -250, z 150.
    return StartPoint() + Vector3((c.x + 0.5f) * SectorSize, 0.0f, (c.y + 0.5f) * SectorSize);
}

float SectorManager::DistanceInSectors(int a, int b) const {
    const Engine::Vector2Int d = GetSectorCoords(a) - GetSectorCoords(b);
    return std::sqrt(static_cast<float>(d.x * d.x + d.y * d.y));
}

Vector3 SectorManager::DynamicWorldCenter() {
    Transform* viewer = Viewer();
    return viewer ? viewer->Position() : dynamicWorldCenterOld;
}

float SectorManager::DynamicSectorSize() const {
    return IsExtraSectors() ? SectorSize * 2.0f : SectorSize;
}

// Uses the velocity of the last timer update, so the answer can lag behind the viewer by up to a
// period.
bool SectorManager::IsExtraSectors() const {
    return Engine::Vec3::Magnitude(dynamicCenterVelocity) > ExtraSectorsAtVelocity;
}

void SectorManager::Difference(const std::vector<int>& from, const std::vector<int>& without,
                               std::vector<int>& out) {
    out.clear();
    for (int sector : from)
        if (!Contains(without, sector)) out.push_back(sector);
}

void SectorManager::SectorStatusUpdate() {
    Transform* viewer = Viewer();
    if (!viewer) return;
    const Vector3 position = viewer->Position();

    // Read before SetUpdateTime below, because it is worked out from the period still in force: a
    // period of 2 s with the countdown at -0.02 gives 2.02 s.
    const float elapsed = sectorUpdateProc ? sectorUpdateProc->DeltaTime() : 0.0f;
    Vector3 velocity =
        elapsed > 0.0f ? (position - dynamicWorldCenterOld) / elapsed : Vector3(0.0f);
    // The grid is flat, so climbing or falling must not count as speed.
    velocity.y = 0.0f;
    if (Engine::Vec3::Magnitude(velocity) < VelocityEpsilon) velocity = Vector3(0.0f);
    dynamicCenterVelocity = velocity;
    const float speed = Engine::Vec3::Magnitude(velocity);
    // Faster viewers are checked more often: with the defaults, 2 s at rest and 2 / (15 * 0.2 + 1)
    // = 0.5 s at 15 m/s.
    if (sectorUpdateProc)
        sectorUpdateProc->SetUpdateTime(SectorUpdateTime /
                                        (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    const int sector = GetSector(position);
    // The set is rebuilt on a change of sector alone, so speeding up or braking within one neither
    // adds nor drops look-ahead sectors.
    if (sector != viewerSector) {
        AroundSectors(sector, nextSectors);
        // Off the grid there is no sector to look ahead from.
        if (speed > ExtraSectorsAtVelocity && sector >= 0) {
            const Vector3 direction = Engine::Vec3::Normalize(velocity);
            const Engine::Vector2Int c = GetSectorCoords(sector);
            const int ahead =
                SectorByCoords(c.x + AheadOffset(direction.x), c.y + AheadOffset(direction.z));
            // Looking over the border gives -1 and adds nothing. Well inside the grid, a straight
            // heading adds three sectors to the nine and a diagonal one adds five.
            if (ahead >= 0) {
                AroundSectors(ahead, aheadSectors);
                for (int s : aheadSectors)
                    if (!Contains(nextSectors, s)) nextSectors.push_back(s);
            }
        }
        // A slow move from sector 44 to 45 on the default grid activates 36, 46 and 56 and
        // deactivates 33, 43 and 53; sectors in both sets are not announced again.
        Difference(nextSectors, activeSectors, activated);
        Difference(activeSectors, nextSectors, deactivated);
        // Listeners still see the previous set while they run.
        activateSectors.Invoke(activated);
        deactivateSectors.Invoke(deactivated);
        // The old set's storage becomes scratch space, which AroundSectors clears at the next
        // change.
        activeSectors.swap(nextSectors);
        viewerSector = sector;
    }
    // Stored even when the sector is unchanged, so the next velocity spans one period and not the
    // time since the last change.
    dynamicWorldCenterOld = position;
}
