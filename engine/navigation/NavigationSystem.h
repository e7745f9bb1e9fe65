// The world's navigation service: the runtime mesh with its carved obstacles, the queries the
// static NavMesh operations forward to, and the stepping of path agents after Update.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem : public WorldSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The system of the running world, or null when it has none.
    static NavigationSystem* Current();

    // Agents move after Update and before the animators read their bodies.
    int Order() const override { return -20; }
    void OnAfterUpdate() override;

    // Obstacle carving, path requests and agent movement for one step of the given length.
    void Step(float deltaTime);

    bool SetData(std::shared_ptr<const NavMeshData> data, std::string* error = nullptr);
    void Clear();
    bool HasMesh() const;
    const NavMeshData* Data() const { return data.get(); }

    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                       NavMeshPath& path);
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

    // For agents and obstacles.
    dtNavMeshQuery* Query() const;
    const dtNavMesh* Mesh() const;
    // A filter of the area mask with the current area costs; valid until the next call.
    const dtQueryFilter* Filter(int areaMask);
    // The polygon nearest to a point within the given half extents, or 0.
    unsigned int NearestPolygon(const Vector3& point, const Vector3& halfExtents, int areaMask,
                                Vector3* nearest);
    // Area bit of a polygon, 0 for none.
    int AreaMaskOf(unsigned int polygon) const;
    // Counts changes of the mesh (new data, carved tiles) so agents notice stale paths.
    int Revision() const { return revision; }
    // Builds the polygon path and its corners between two points already on the mesh.
    bool FindPath(unsigned int startRef, const Vector3& start, const Vector3& target, int areaMask,
                  NavMeshPath& path);
    // The corners of a polygon corridor from start to end into path (its polygons untouched);
    // with areaCrossings a corner is added wherever the area changes, and each corner's
    // polygon (the one entered there) goes to polygonsEntered when given.
    void StraightPath(const Vector3& start, const Vector3& end, const unsigned int* polygons,
                      int count, NavMeshPath& path, bool areaCrossings = false,
                      std::vector<unsigned int>* polygonsEntered = nullptr);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

    // How far around a path's end its target is searched for on the mesh.
    static constexpr float TargetSearchExtent = 8.0f;

private:
    struct Runtime;
    void UpdateObstacles(float deltaTime);
    void StepAgents(float deltaTime);

    std::shared_ptr<const NavMeshData> data;
    std::unique_ptr<Runtime> runtime;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    int revision = 0;
    // Obstacle requests the tile cache has not finished.
    bool cacheBusy = false;
    bool stepping = false;
};

}  // namespace Engine
