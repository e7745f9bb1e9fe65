/*
 * Holds the world's Detour mesh, answers queries on it and moves obstacles and agents forward each
 * step. New data is built into a separate runtime, which replaces the old one only when complete.
 * A path query snaps its ends to polygons, searches for a chain of polygons and pulls that into
 * corners. Queries share one filter and one set of buffers, so they must not overlap. The revision
 * number goes up when the mesh is swapped, cleared or has had tile updates run on it.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/RecastSupport.h"

namespace Engine {

namespace {

constexpr int MaxQueryNodes = 8192;
constexpr int MaxPathPolygons = NavMeshPath::MaxPolygons;
constexpr int MaxPathCorners = NavMeshPath::MaxCorners;
// Tile rebuilds done per step at most; more wait for the next step.
constexpr int MaxTileUpdatesPerStep = 256;
// How near a query's source must be to the mesh.
constexpr float SourceExtent[3] = {2.0f, 4.0f, 2.0f};

// Detour takes points as three floats in a row, so this relies on x, y and z lying side by side.
// The pointer is good only as long as the vector it came from.
const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// The smallest power of two not below v: 5 gives 8, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds up, so 5 gives 3; for a power of two it is exact.
int Log2(int v) {
    int l = 0;
    while ((1 << l) < v) ++l;
    return l;
}

// Detour objects come from Detour's own allocator and must go back through its free functions, not
// delete.
struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct CacheDeleter {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

}  // namespace

// The member order matters. Members are destroyed from the last to the first, so the query goes
// before the mesh it searches, and the cache before the allocator, compressor and process it keeps
// pointers to. Those pointers are also why it lives on the heap: moving the unique_ptr leaves the
// addresses as they are.
struct NavigationSystem::Runtime {
    NavDetail::RawCompressor compressor;
    NavDetail::AreaFlagsProcess process;
    dtTileCacheAlloc alloc;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtTileCache, CacheDeleter> cache;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    float agentRadius = 0.0f;
    // Scratch buffers of one query at a time.
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(MaxPathPolygons);
    std::vector<float> straight = std::vector<float>(MaxPathCorners * 3);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(MaxPathCorners);
    std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(MaxPathCorners);
};

NavigationSystem::NavigationSystem() = default;

// Components can outlive the system. With registered cleared, an obstacle disabled later returns
// at once instead of trying to unregister.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents) a->registered = false;
    for (NavMeshObstacle* o : obstacles) {
        o->registered = false;
        o->carvedRef = 0;
    }
}

NavigationSystem* NavigationSystem::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::OnAfterUpdate() {
    Step(Time::DeltaTime());
}

bool NavigationSystem::HasMesh() const {
    return runtime != nullptr;
}
dtNavMeshQuery* NavigationSystem::Query() const {
    return runtime ? runtime->query.get() : nullptr;
}
const dtNavMesh* NavigationSystem::Mesh() const {
    return runtime ? runtime->mesh.get() : nullptr;
}

// Everything is built in rt. On any failure rt is dropped, and the mesh in use, its data and the
// obstacles' holes stay untouched.
bool NavigationSystem::SetData(std::shared_ptr<const NavMeshData> newData, std::string* error) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Navigation mesh not used: " + why);
        if (error) *error = why;
        return false;
    };
    if (!newData) return fail("no data");
    const NavMeshData::Grid& g = newData->GetGrid();
    const NavMeshBuildSettings& s = newData->Settings();
    auto rt = std::make_unique<Runtime>();
    rt->agentRadius = s.agentRadius;

    const int layers = std::max(1, g.maxLayersPerTile);
    // At most NavMeshData::MaxTileLayers for loaded and baked data alike, so an int holds it.
    const int tileLayers = static_cast<int>(
        std::min<int64_t>(int64_t{g.tilesX} * g.tilesZ * layers, NavMeshData::MaxTileLayers));
    // A 32-bit polygon reference is split between tile, polygon and salt; 22 bits go to the first
    // two, leaving the 10 of salt Detour asks for as a minimum. A grid of 10 x 10 tiles with 4
    // layers has 400 layers, rounded up to 512: 9 tile bits, and 13 polygon bits or 8192 polygons
    // a tile. The cap of 14 tile bits keeps at least 8 for polygons, which is 256.
    const int tileBits = std::min(Log2(NextPow2(tileLayers)), 14);
    const int polyBits = 22 - tileBits;

    dtTileCacheParams tcp{};
    tcp.orig[0] = g.origin.x, tcp.orig[1] = g.origin.y, tcp.orig[2] = g.origin.z;
    tcp.cs = g.cellSize;
    tcp.ch = g.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    // The cache takes these three in metres, so they come from the settings and not from the
    // grid's voxel counts.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tileLayers;
    // At least one slot, even where the settings allow no obstacles.
    tcp.maxObstacles = std::max(1, s.maxObstacles);
    rt->cache.reset(dtAllocTileCache());
    if (!rt->cache ||
        dtStatusFailed(rt->cache->init(&tcp, &rt->alloc, &rt->compressor, &rt->process)))
        return fail("the tile cache could not be set up");

    dtNavMeshParams np{};
    np.orig[0] = g.origin.x, np.orig[1] = g.origin.y, np.orig[2] = g.origin.z;
    // In metres: 64 cells of 0.25 m make 16 m. It must equal the tile size of the bake, or tiles
    // would not line up with the mesh's grid.
    np.tileWidth = s.tileSize * g.cellSize;
    np.tileHeight = s.tileSize * g.cellSize;
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << polyBits;
    rt->mesh.reset(dtAllocNavMesh());
    if (!rt->mesh || dtStatusFailed(rt->mesh->init(&np)))
        return fail("the mesh could not be set up");

    std::vector<dtCompressedTileRef> added;
    added.reserve(newData->Tiles().size());
    for (const auto& tile : newData->Tiles()) {
        // The data is shared and const, while the cache wants a buffer of its own.
        // DT_COMPRESSEDTILE_FREE_DATA lets the cache release it with dtFree, hence dtAlloc here.
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        std::copy(tile.begin(), tile.end(), copy);
        dtCompressedTileRef ref = 0;
        if (dtStatusFailed(rt->cache->addTile(copy, static_cast<int>(tile.size()),
                                              DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            // A tile the cache turned down still belongs to the caller.
            dtFree(copy);
            return fail("a tile does not fit the mesh");
        }
        added.push_back(ref);
    }
    // A layer the cache can't decode or the mesh can't hold would leave a hole nobody sees.
    // Only the tiles there are built: the grid's empty parts have nothing to build.
    for (dtCompressedTileRef ref : added) {
        if (dtStatusFailed(rt->cache->buildNavMeshTile(ref, rt->mesh.get()))) {
            const dtTileCacheLayerHeader* h = rt->cache->getTileByRef(ref)->header;
            return fail("the tile at " + std::to_string(h->tx) + ", " + std::to_string(h->ty) +
                        " could not be built");
        }
    }

    rt->query.reset(dtAllocNavMeshQuery());
    if (!rt->query || dtStatusFailed(rt->query->init(rt->mesh.get(), MaxQueryNodes)))
        return fail("the path query could not be set up");

    // These references belong to the old cache and mean nothing in the new one. At zero, the next
    // step carves each obstacle afresh if it still wants its hole.
    for (NavMeshObstacle* o : obstacles) o->carvedRef = 0;
    data = std::move(newData);
    runtime = std::move(rt);
    cacheBusy = false;
    ++revision;
    // Told last, so an agent that queries the system from here already finds the new mesh and
    // revision.
    for (NavMeshAgent* a : agents) a->MeshChanged(*this);
    return true;
}

// Agents are told here as well; with no runtime, the queries they make find nothing.
void NavigationSystem::Clear() {
    for (NavMeshObstacle* o : obstacles) o->carvedRef = 0;
    runtime.reset();
    data.reset();
    cacheBusy = false;
    ++revision;
    for (NavMeshAgent* a : agents) a->MeshChanged(*this);
}

// Needs a runtime; callers check for one first. The result points to the single shared filter,
// which the next call overwrites. Area costs are read anew each time, so a changed cost counts
// from the next query on.
const dtQueryFilter* NavigationSystem::Filter(int areaMask) {
    dtQueryFilter& f = runtime->filter;
    // Detour's polygon flags are 16 bits wide, so higher bits of the mask have no effect.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    f.setExcludeFlags(0);
    for (int i = 0; i < NavMesh::MaxAreas; ++i) f.setAreaCost(i, NavMesh::GetAreaCost(i));
    return &f;
}

// Returns 0 without a mesh or when no allowed polygon lies in the box, and leaves nearest
// unwritten then.
unsigned int NavigationSystem::NearestPolygon(const Vector3& point, const Vector3& halfExtents,
                                              int areaMask, Vector3* nearest) {
    if (!runtime) return 0;
    dtPolyRef ref = 0;
    Vector3 found = point;
    runtime->query->findNearestPoly(Ptr(point), Ptr(halfExtents), Filter(areaMask), &ref, &found.x);
    if (ref && nearest) *nearest = found;
    return ref;
}

// Area 3 gives 8. An invalid polygon gives 0, a mask that matches no area.
int NavigationSystem::AreaMaskOf(unsigned int polygon) const {
    unsigned char area = 0;
    if (!runtime || dtStatusFailed(runtime->mesh->getPolyArea(polygon, &area))) return 0;
    return 1 << area;
}

bool NavigationSystem::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                      int areaMask) {
    hit = NavMeshHit{};
    hit.position = Vector3(Mathf::Infinity);
    hit.distance = Mathf::Infinity;
    if (!runtime || maxDistance <= 0.0f) return false;
    Vector3 nearest;
    dtPolyRef ref = NearestPolygon(source, Vector3(maxDistance), areaMask, &nearest);
    if (!ref) return false;
    float d = Vec3::Distance(source, nearest);
    // The search box is a cube, whose corners lie farther off than maxDistance: with 1 m, up to
    // about 1.73 m.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vec3::Up;
    hit.distance = d;
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

// startRef must be a polygon of the present mesh with start on it. The path is emptied first, so
// after a failure it holds no old corners and is marked invalid.
bool NavigationSystem::FindPath(unsigned int startRef, const Vector3& start, const Vector3& target,
                                int areaMask, NavMeshPath& path) {
    path.corners.clear();
    path.polygons.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!runtime || !startRef) return false;
    Runtime& rt = *runtime;
    const dtQueryFilter* filter = Filter(areaMask);
    Vector3 end;
    // Runs Filter again on the shared filter, but with the same mask, so the one fetched above
    // still holds the right values.
    dtPolyRef endRef = NearestPolygon(target, Vector3(TargetSearchExtent), areaMask, &end);
    if (!endRef) return false;
    int count = 0;
    dtStatus st = rt.query->findPath(startRef, endRef, Ptr(start), Ptr(end), filter,
                                     rt.polys.data(), &count, MaxPathPolygons);
    if (dtStatusFailed(st) || count == 0) return false;
    // Partial if the search ended short of the target's polygon, or if Detour flagged the result
    // as incomplete.
    bool partial = rt.polys[count - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    // Unreachable targets end at the closest point of the last polygon reached.
    if (rt.polys[count - 1] != endRef)
        rt.query->closestPointOnPoly(rt.polys[count - 1], Ptr(target), &end.x, nullptr);
    path.polygons.assign(rt.polys.begin(), rt.polys.begin() + count);
    // Clears the path's corners but not its polygons, which is why they can be passed from the
    // same path.
    StraightPath(start, end, path.polygons.data(), count, path);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Entry i of polygonsEntered belongs to corner i, so the two lists have the same length. With
// areaCrossings there are extra corners where the path passes from one area into another.
void NavigationSystem::StraightPath(const Vector3& start, const Vector3& end,
                                    const unsigned int* polygons, int count, NavMeshPath& path,
                                    bool areaCrossings,
                                    std::vector<unsigned int>* polygonsEntered) {
    path.corners.clear();
    if (polygonsEntered) polygonsEntered->clear();
    if (!runtime || count <= 0) return;
    Runtime& rt = *runtime;
    int corners = 0;
    rt.query->findStraightPath(Ptr(start), Ptr(end), polygons, count, rt.straight.data(),
                               rt.straightFlags.data(), rt.straightRefs.data(), &corners,
                               MaxPathCorners, areaCrossings ? DT_STRAIGHTPATH_AREA_CROSSINGS : 0);
    for (int i = 0; i < corners; ++i) {
        // Three floats a corner: corner 2 starts at float 6.
        path.corners.push_back(Vec(&rt.straight[i * 3]));
        if (polygonsEntered) polygonsEntered->push_back(rt.straightRefs[i]);
    }
}

bool NavigationSystem::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                     NavMeshPath& path) {
    Vector3 start;
    dtPolyRef startRef = NearestPolygon(source, Vec(SourceExtent), areaMask, &start);
    if (!startRef) {
        path.ClearCorners();
        return false;
    }
    return FindPath(startRef, start, target, areaMask, path);
}

bool NavigationSystem::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit,
                               int areaMask) {
    hit = NavMeshHit{};
    // Without a mesh nothing blocks the ray, whereas a source off an existing mesh counts as
    // blocked below.
    if (!runtime) return false;
    Runtime& rt = *runtime;
    Vector3 start;
    dtPolyRef startRef = NearestPolygon(source, Vec(SourceExtent), areaMask, &start);
    if (!startRef) {
        // Off the mesh the ray is stopped where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    Vector3 normal(0.0f);
    int count = 0;
    rt.query->raycast(startRef, Ptr(start), Ptr(target), Filter(areaMask), &t, &normal.x,
                      rt.polys.data(), &count, MaxPathPolygons);
    // Detour gives t as a fraction of the way, or a huge value when the end was reached. On a ray
    // from x = 0 to x = 8, t = 0.25 stops it at x = 2.
    bool blocked = t <= 1.0f;
    Vector3 p = blocked ? start + (target - start) * t : target;
    dtPolyRef last = count > 0 ? rt.polys[count - 1] : startRef;
    // The raycast works in the ground plane, so p has the height of the straight line. The last
    // polygon gives the surface height; if it can't, the line's height stays.
    float h = p.y;
    if (dtStatusSucceed(rt.query->getPolyHeight(last, Ptr(p), &h))) p.y = h;
    hit.position = p;
    hit.normal = normal;
    hit.distance = Vec3::Distance(start, p);
    hit.mask = AreaMaskOf(last);
    hit.hit = blocked;
    return blocked;
}

// An agent entered twice would be stepped twice as fast, so a repeated call does nothing.
void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}
void NavigationSystem::Unregister(NavMeshAgent& agent) {
    std::erase(agents, &agent);
}
void NavigationSystem::Register(NavMeshObstacle& obstacle) {
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) == obstacles.end())
        obstacles.push_back(&obstacle);
}
void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
    if (obstacle.carvedRef && runtime) {
        runtime->cache->removeObstacle(obstacle.carvedRef);
        // The cache only queues the removal. The flag makes the next step process it even if no
        // other obstacle changes.
        cacheBusy = true;
    }
    obstacle.carvedRef = 0;
    std::erase(obstacles, &obstacle);
}

// An agent's step may lead back here; the nested call is ignored. Obstacles go first, so agents
// move on a mesh that has this step's tile updates.
void NavigationSystem::Step(float deltaTime) {
    if (stepping) return;
    stepping = true;
    if (runtime) UpdateObstacles(deltaTime);
    StepAgents(deltaTime);
    stepping = false;
}

void NavigationSystem::UpdateObstacles(float deltaTime) {
    Runtime& rt = *runtime;
    // Starts true when the last step left tiles to rebuild or an obstacle was unregistered.
    bool requests = cacheBusy;
    for (NavMeshObstacle* o : obstacles) {
        Transform& t = o->GetTransform();
        Vector3 centre = t.TransformPoint(o->Center);
        Vector3 forward = t.Forward();
        // Measured from +z towards +x: a forward of (1, 0, 0) gives 90 degrees, in radians.
        float yaw = std::atan2(forward.x, forward.z);
        // The hole is widened by the agents' radius, as the baked edges are.
        Vector3 half =
            glm::abs(o->Size * t.LossyScale()) * 0.5f + Vector3(rt.agentRadius, 0, rt.agentRadius);

        // lastCenter stays put until the threshold is passed, so slow creeping adds up. At 0.03 m
        // a step and a threshold of 0.1 m, the fourth step (0.12 m) restarts the timer.
        if (Vec3::Distance(centre, o->lastCenter) > o->CarvingMoveThreshold) {
            o->stillTime = 0.0f;
            o->lastCenter = centre;
        } else {
            o->stillTime += deltaTime;
        }
        bool want =
            o->Carving && (!o->CarveOnlyStationary || o->stillTime >= o->CarvingTimeToStationary);
        // Measured against the box as it was cut, not against the last step. DeltaAngle takes the
        // short way round, so from 179.5 to -179.5 degrees is a turn of 1, not 359.
        bool moved = Vec3::Distance(centre, o->carvedCenter) > o->CarvingMoveThreshold ||
                     std::fabs(Mathf::DeltaAngle(yaw * Mathf::Rad2Deg,
                                                 o->carvedYaw * Mathf::Rad2Deg)) > 2.0f ||
                     Vec3::Distance(half, o->carvedHalfExtents) > o->CarvingMoveThreshold;
        if (o->carvedRef && (!want || moved)) {
            // If the cache can't take the request, the reference is kept and the removal tried
            // again next step. That also holds back the new box below, so an obstacle has no two
            // holes at once.
            if (dtStatusSucceed(rt.cache->removeObstacle(o->carvedRef))) {
                o->carvedRef = 0;
                requests = true;
            }
        }
        if (want && !o->carvedRef) {
            dtObstacleRef ref = 0;
            if (dtStatusSucceed(rt.cache->addBoxObstacle(Ptr(centre), Ptr(half), yaw, &ref))) {
                requests = true;
                o->carvedRef = ref;
                o->carvedCenter = centre;
                o->carvedHalfExtents = half;
                o->carvedYaw = yaw;
            }
        }
    }
    // Nothing changed and nothing is pending, so the revision stays as it is.
    if (!requests) return;
    bool upToDate = false;
    for (int i = 0; i < MaxTileUpdatesPerStep && !upToDate; ++i)
        rt.cache->update(deltaTime, rt.mesh.get(), &upToDate);
    // Rebuilds beyond this step's limit carry over to the next one through this flag.
    cacheBusy = !upToDate;
    ++revision;
}

void NavigationSystem::StepAgents(float deltaTime) {
    // Agents may be disabled or destroyed by what a step triggers; walk a stable index range.
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        if (a->IsActiveAndEnabled()) a->Step(*this, deltaTime);
    }
}

}  // namespace Engine
