// Queries of the running world's navigation mesh (nearest point, paths, rays along the surface)
// and the project's table of navigation areas with their names and costs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class NavMeshData;

// Result of a nearest-point, ray or path-sample query.
struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    // Area bit (1 << area) of the polygon at the position; 0 when nothing was found.
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path computed on the mesh: its corners and whether it reaches the target.
class NavMeshPath {
public:
    // The most a path query keeps.
    static constexpr int MaxPolygons = 1024;
    static constexpr int MaxCorners = 256;

    const std::vector<Vector3>& Corners() const { return corners; }
    // Room for the longest path, so that a path reused for every query never allocates.
    void ReserveLongest();
    // Copies up to count corners; returns how many were copied.
    int GetCornersNonAlloc(Vector3* results, int count) const;
    NavMeshPathStatus Status() const { return status; }
    void ClearCorners();

private:
    friend class NavigationSystem;
    friend class NavMeshAgent;
    std::vector<Vector3> corners;
    // The polygon corridor behind the corners, so an agent can take the path over.
    std::vector<unsigned int> polygons;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    // Area masks are 16 bits wide (the mesh keeps one flag bit per area).
    static constexpr int MaxAreas = 16;
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
    static constexpr int Jump = 2;

    // The nearest point on the mesh within maxDistance whose area is in the mask; the hit's
    // mask tells the area found there.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // True when a complete or partial path was found.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition,
                              int areaMask, NavMeshPath& path);
    // Walks a straight line along the surface; true when something (an edge or an area outside
    // the mask) stops it before the target.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition,
                        NavMeshHit& hit, int areaMask);

    // The area index of a name, or -1.
    static int GetAreaFromName(std::string_view name);
    static std::string GetAreaName(int area);
    // Names the project's areas; built in are "Walkable" 0, "Not Walkable" 1 and "Jump" 2.
    static void SetAreaName(int area, std::string name);
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
    // Back to the built-in names and unit costs.
    static void ResetAreas();

    // Makes the data the mesh of the running world, replacing the previous one. False (with an
    // error line) when there is no navigation system or the data can't be used.
    static bool AddNavMeshData(std::shared_ptr<const NavMeshData> data);
    static void RemoveAllNavMeshData();
};

}  // namespace Engine
