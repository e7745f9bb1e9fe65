/*
 * Forwards mesh queries to the current NavigationSystem and keeps the table of area names and
 * costs. The table is static, so it outlives any one navigation system and can be filled before
 * one runs. Queries without a system log an error, reset their output and return false, so callers
 * never read a stale result.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/navigation/NavigationSystem.h"

namespace Engine {

namespace {

struct AreaTable {
    std::array<std::string, NavMesh::MaxAreas> names;
    std::array<float, NavMesh::MaxAreas> costs;
    // Every area starts at cost 1 except Jump at 2; areas without a built-in name stay empty.
    AreaTable() {
        costs.fill(1.0f);
        names[NavMesh::Walkable] = "Walkable";
        names[NavMesh::NotWalkable] = "Not Walkable";
        names[NavMesh::Jump] = "Jump";
        costs[NavMesh::Jump] = 2.0f;
    }
};

AreaTable& Areas() {
    static AreaTable table;
    return table;
}

bool ValidArea(int area) {
    return area >= 0 && area < NavMesh::MaxAreas;
}

// Logs the name of the failed operation and returns null, leaving the fallback result to the
// caller.
NavigationSystem* System(const char* operation) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) Debug::LogError(std::string("NavMesh.") + operation + ": no navigation system runs");
    return nav;
}

}  // namespace

// The caller's array needs room for count corners, and count must not be negative. With 5 corners
// and a count of 3, the first 3 are copied and 3 is returned.
int NavMeshPath::GetCornersNonAlloc(Vector3* results, int count) const {
    int n = std::min(count, static_cast<int>(corners.size()));
    std::copy(corners.begin(), corners.begin() + n, results);
    return n;
}

void NavMeshPath::ReserveLongest() {
    corners.reserve(MaxCorners);
    polygons.reserve(MaxPolygons);
}

// Clearing a vector keeps its capacity, so room made by ReserveLongest survives for the next
// query.
void NavMeshPath::ClearCorners() {
    corners.clear();
    polygons.clear();
    status = NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    if (NavigationSystem* nav = System("SamplePosition"))
        return nav->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                            int areaMask, NavMeshPath& path) {
    if (NavigationSystem* nav = System("CalculatePath"))
        return nav->CalculatePath(sourcePosition, targetPosition, areaMask, path);
    path.ClearCorners();
    return false;
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                      int areaMask) {
    if (NavigationSystem* nav = System("Raycast"))
        return nav->Raycast(sourcePosition, targetPosition, hit, areaMask);
    hit = NavMeshHit{};
    return false;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    const auto& names = Areas().names;
    // Unnamed areas are skipped, so an empty name gives -1 instead of the first free slot. If two
    // areas share a name, the lowest index wins.
    for (int i = 0; i < MaxAreas; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string NavMesh::GetAreaName(int area) {
    return ValidArea(area) ? Areas().names[area] : "";
}

void NavMesh::SetAreaName(int area, std::string name) {
    if (!ValidArea(area)) {
        Debug::LogError("Navigation area " + std::to_string(area) + " is out of range 0.." +
                        std::to_string(MaxAreas - 1));
        return;
    }
    Areas().names[area] = std::move(name);
}

// Costs below 1 are raised to 1, so 0.5 is stored as 1; an index outside 0..15 is ignored without
// a message.
void NavMesh::SetAreaCost(int area, float cost) {
    if (ValidArea(area)) Areas().costs[area] = std::max(cost, 1.0f);
}

float NavMesh::GetAreaCost(int area) {
    return ValidArea(area) ? Areas().costs[area] : 1.0f;
}

void NavMesh::ResetAreas() {
    Areas() = AreaTable();
}

bool NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
    NavigationSystem* nav = System("AddNavMeshData");
    return nav && nav->SetData(std::move(data));
}

void NavMesh::RemoveAllNavMeshData() {
    // Asks for the system directly, not through System, because having nothing to remove is no
    // error.
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->Clear();
}

}  // namespace Engine
