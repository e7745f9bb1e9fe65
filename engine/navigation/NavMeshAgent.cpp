/*
 * Keeps one agent on the navigation mesh through a Detour path corridor, whose first polygon is
 * the one under the agent. Enabling registers it with the navigation system and snaps it to the
 * nearest polygon. SetDestination only records a goal and a pending flag. Step does the work in a
 * fixed order: take in outside transform moves, check the ground polygon, plan or revalidate the
 * path, steer, then move. The corners and remaining distance are derived from the corridor, so
 * code that changes the corridor refreshes or clears them before steering reads them.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"

namespace Engine {

namespace {

// Capacity of the corridor in polygons, allocated once by the constructor.
constexpr int MaxCorridorPolygons = 1024;
// How far from the mesh an agent may be placed, and how far a moved transform may jump before
// the agent is put down again instead of sliding along the surface.
const Vector3 PlacementExtent{2.0f, 4.0f, 2.0f};
constexpr float SlideLimit = 2.0f;

// Reads three consecutive floats, the layout in which Detour hands out points; passing &v.x is the
// same convention in the other direction.
Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Height is left out, so a transform lifted straight up by 3 units counts as distance 0 and slides
// instead of being placed anew.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor(std::make_unique<dtPathCorridor>()) {
    corridor->init(MaxCorridorPolygons);
}

// Defined here because unique_ptr needs the complete dtPathCorridor to delete it, and the header
// only declares that class.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) {
        Debug::LogWarning("NavMeshAgent on \"" + Name() + "\": no navigation system runs");
        return;
    }
    // Registration does not depend on a mesh being there: an agent enabled too early stays off the
    // mesh until MeshChanged or FollowTransform attaches it.
    nav->Register(*this);
    registered = true;
    Vector3 at = GetTransform().Position() - Vec3::Up * BaseOffset;
    if (nav->HasMesh() && !Attach(*nav, at))
        Debug::LogWarning("Failed to create agent \"" + Name() +
                          "\" because it is not close enough to the NavMesh");
}

void NavMeshAgent::OnDisable() {
    Detach();
    if (!registered) return;
    // The flag keeps Unregister paired with a Register that took place; the system itself may
    // already be gone by now, which is why Current is tested again.
    registered = false;
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->Unregister(*this);
}

// Puts the agent on the polygon nearest to the point with a one-polygon corridor. An existing path
// is dropped, but a pending request and the velocity are kept on success; on failure Detach clears
// those too.
bool NavMeshAgent::Attach(NavigationSystem& nav, const Vector3& point) {
    Vector3 nearest;
    unsigned int ref = nav.NearestPolygon(point, PlacementExtent, AreaMask, &nearest);
    revision = nav.Revision();
    if (!ref) {
        Detach();
        return false;
    }
    // The corridor must start from the snapped point, not the requested one, since its position
    // has to lie on its first polygon.
    corridor->reset(ref, &nearest.x);
    position = nearest;
    onMesh = true;
    hasPath = false;
    cornerCount = 0;
    steeringTarget = position;
    remainingDistance = 0.0f;
    if (UpdatePosition) WriteTransform();
    return true;
}

// Clears the motion and path state but neither destination nor the corridor. Callers that want to
// resume the journey rely on destination surviving and only set pathPending again.
void NavMeshAgent::Detach() {
    onMesh = false;
    hasPath = false;
    pathPending = false;
    cornerCount = 0;
    velocity = desiredVelocity = Vec3::Zero;
    remainingDistance = 0.0f;
    pathStatus = NavMeshPathStatus::PathInvalid;
}

void NavMeshAgent::MeshChanged(NavigationSystem& nav) {
    // Read before Detach, which clears both flags.
    bool wanted = hasPath || pathPending;
    // The simulated position is preferred to the transform, because the two can differ when
    // UpdatePosition is off.
    Vector3 at = onMesh ? position : GetTransform().Position() - Vec3::Up * BaseOffset;
    Detach();
    if (nav.HasMesh() && Attach(nav, at) && wanted) pathPending = true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!onMesh || !IsActiveAndEnabled()) {
        Debug::LogError(
            "\"SetDestination\" can only be called on an active agent that has been placed on a "
            "NavMesh.");
        return false;
    }
    destination = target;
    pathPending = true;
    return true;
}

// Plans from the agent's own polygon and position but leaves its corridor untouched, so the
// current journey goes on.
bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !onMesh) {
        path.ClearCorners();
        return false;
    }
    return nav->FindPath(corridor->getFirstPoly(), position, target, AreaMask, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !onMesh || path.Status() == NavMeshPathStatus::PathInvalid ||
        path.polygons.empty() || path.corners.empty())
        return false;
    const Vector3& end = path.corners.back();
    // A path computed from elsewhere is joined at this agent's polygon when it passes there.
    size_t from = 0;
    while (from < path.polygons.size() && path.polygons[from] != corridor->getFirstPoly()) ++from;
    // The agent's polygon is not on the given path, so only the goal is taken over and a path of
    // its own is planned at once.
    if (from == path.polygons.size()) {
        destination = end;
        return Replan(*nav);
    }
    // The corridor keeps its position and takes a new target and polygon list, so the list must
    // begin at the agent's polygon. With polygons A, B, C, D and the agent on C, from is 2 and the
    // corridor receives C and D.
    corridor->setCorridor(&end.x, path.polygons.data() + from,
                          static_cast<int>(path.polygons.size() - from));
    destination = end;
    hasPath = true;
    pathPending = false;
    pathStatus = path.Status();
    UpdateCorners(*nav);
    return true;
}

NavMeshPath NavMeshAgent::Path() {
    NavMeshPath path;
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !hasPath) return path;
    nav->StraightPath(position, Vec(corridor->getTarget()), corridor->getPath(),
                      corridor->getPathCount(), path);
    // The corridor's polygons are copied along with the corners, as SetPath refuses a path without
    // them.
    path.polygons.assign(corridor->getPath(), corridor->getPath() + corridor->getPathCount());
    path.status = pathStatus;
    return path;
}

// Velocity is left alone, so a walking agent slows down over the next steps by its acceleration
// instead of freezing.
void NavMeshAgent::ResetPath() {
    hasPath = false;
    pathPending = false;
    cornerCount = 0;
    steeringTarget = position;
    remainingDistance = 0.0f;
    pathStatus = NavMeshPathStatus::PathInvalid;
    if (onMesh) corridor->reset(corridor->getFirstPoly(), &position.x);
}

bool NavMeshAgent::Warp(const Vector3& target) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !nav->HasMesh() || !IsActiveAndEnabled()) return false;
    Vector3 nearest;
    // The target is tested before anything is dropped, so a failed warp leaves the agent and its
    // path as they were.
    if (!nav->NearestPolygon(target, PlacementExtent, AreaMask, &nearest)) return false;
    // Attach alone would keep a pending request and the old velocity; Detach ends both.
    Detach();
    return Attach(*nav, nearest);
}

void NavMeshAgent::SetNextPosition(const Vector3& value) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav || !onMesh) return;
    corridor->movePosition(&value.x, nav->Query(), nav->Filter(AreaMask));
    // Read back from the corridor, because movePosition stays on the walkable surface and may stop
    // short of the requested point.
    position = Vec(corridor->getPos());
    if (UpdatePosition) WriteTransform();
}

bool NavMeshAgent::SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = position;
    NavigationSystem* nav = NavigationSystem::Current();
    // Without a mesh or a path the walk ends where it starts: the result is true, with hit.hit
    // still at its default.
    if (!nav || !onMesh) return true;
    hit.mask = nav->AreaMaskOf(corridor->getFirstPoly());
    if (!hasPath) return true;
    NavMeshPath path;
    std::vector<unsigned int> entered;
    nav->StraightPath(position, Vec(corridor->getTarget()), corridor->getPath(),
                      corridor->getPathCount(), path, true, &entered);
    const auto& c = path.Corners();
    float travelled = 0.0f;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        // entered[i] is taken as the polygon of the leg from corner i to corner i + 1. A leg
        // outside the mask ends the walk at its first corner.
        int area = nav->AreaMaskOf(entered[i]);
        if ((area & areaMask) == 0) {
            hit.position = c[i];
            hit.mask = area;
            hit.distance = travelled;
            hit.hit = true;
            return true;
        }
        float length = Vec3::Distance(c[i], c[i + 1]);
        if (travelled + length >= maxDistance) {
            // Interpolates inside the leg that uses up the distance. With legs of 3 and 4 and
            // maxDistance 5, the second leg gives (5 - 3) / 4 = 0.5, its midpoint.
            hit.position = Vec3::Lerp(c[i], c[i + 1], (maxDistance - travelled) / length);
            hit.mask = area;
            hit.distance = maxDistance;
            return false;
        }
        travelled += length;
    }
    if (!c.empty()) hit.position = c.back();
    hit.mask = nav->AreaMaskOf(corridor->getLastPoly());
    hit.distance = travelled;
    // Reaching the end of the path within maxDistance is reported as a hit as well.
    hit.hit = true;
    return true;
}

void NavMeshAgent::Step(NavigationSystem& nav, float deltaTime) {
    if (!nav.HasMesh()) return;
    FollowTransform(nav);
    if (!onMesh) return;
    // Tested before planning and moving, since both start from the first polygon and need a live
    // reference.
    if (!nav.Mesh()->isValidPolyRef(corridor->getFirstPoly())) {
        // The ground under the agent was carved away: stand on the nearest remaining polygon.
        bool wanted = hasPath;
        if (!Attach(nav, position)) return;
        pathPending |= wanted;
    }
    if (pathPending) {
        // Cleared before planning, so a request gets one attempt and a failed one is not repeated
        // each step.
        pathPending = false;
        Replan(nav);
    } else if (revision != nav.Revision()) {
        revision = nav.Revision();
        // The whole corridor, not just the stretch ahead: a tile rebuilt far along the path
        // leaves references to polygons that are gone, and the corners would stop short there
        // with nothing noticing later.
        if (hasPath && !corridor->isValid(corridor->getPathCount(), nav.Query(),
                                          nav.Filter(AreaMask))) {
            if (AutoRepath)
                Replan(nav);
            else
                corridor->trimInvalidPath(corridor->getFirstPoly(), &position.x, nav.Query(),
                                          nav.Filter(AreaMask));
        }
        UpdateCorners(nav);
    }
    Steer(deltaTime);
    Move(nav, deltaTime);
}

void NavMeshAgent::FollowTransform(NavigationSystem& nav) {
    if (!UpdatePosition) return;
    Vector3 at = GetTransform().Position();
    // The limit is a squared length, about 0.0001 units. An agent off the mesh skips this exit, so
    // its placement is tried again each step.
    if (onMesh && Vec3::SqrMagnitude(at - lastWritten) < 1e-8f) return;
    lastWritten = at;
    Vector3 target = at - Vec3::Up * BaseOffset;
    if (!onMesh || HorizontalDistance(target, position) > SlideLimit) {
        // Moved far (or put down for the first time): place the agent anew, keep its goal.
        bool wanted = hasPath || pathPending;
        if (Attach(nav, target) && wanted) pathPending = true;
        return;
    }
    // A small outside move goes through the corridor, which keeps the path and adjusts its first
    // polygons.
    corridor->movePosition(&target.x, nav.Query(), nav.Filter(AreaMask));
    position = Vec(corridor->getPos());
    if (hasPath) UpdateCorners(nav);
}

// Plans from the agent to destination and records the mesh revision, so Step does not recheck a
// fresh path. On success destination becomes the path's real end, which may differ from the
// requested point.
bool NavMeshAgent::Replan(NavigationSystem& nav) {
    revision = nav.Revision();
    NavMeshPath& path = scratch;
    if (!nav.FindPath(corridor->getFirstPoly(), position, destination, AreaMask, path)) {
        hasPath = false;
        pathStatus = NavMeshPathStatus::PathInvalid;
        // Shrinks the corridor to the ground polygon, leaving no stale route behind while the
        // agent can still move on the mesh.
        corridor->reset(corridor->getFirstPoly(), &position.x);
        UpdateCorners(nav);
        return false;
    }
    const Vector3& end = path.corners.back();
    corridor->setCorridor(&end.x, path.polygons.data(), static_cast<int>(path.polygons.size()));
    destination = end;
    hasPath = true;
    pathStatus = path.status;
    UpdateCorners(nav);
    return true;
}

void NavMeshAgent::UpdateCorners(NavigationSystem& nav) {
    if (!hasPath) {
        cornerCount = 0;
        steeringTarget = position;
        remainingDistance = 0.0f;
        return;
    }
    cornerCount = corridor->findCorners(cornerVerts, cornerFlags, cornerPolys, MaxCorners,
                                        nav.Query(), nav.Filter(AreaMask));
    // No corners while a path exists means the agent is practically at its target, so the straight
    // distance serves.
    if (cornerCount == 0) {
        steeringTarget = Vec(corridor->getTarget());
        remainingDistance = Vec3::Distance(position, steeringTarget);
        return;
    }
    steeringTarget = Vec(cornerVerts);
    float sum = 0.0f;
    Vector3 from = position;
    for (int i = 0; i < cornerCount; ++i) {
        Vector3 c = Vec(&cornerVerts[i * 3]);
        sum += Vec3::Distance(from, c);
        from = c;
    }
    bool complete = (cornerFlags[cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
    // Unless the last corner carries the end flag, the path goes on past the stored corners and
    // the sum would be too short. Infinity keeps Steer from braking for an end that is not in
    // sight.
    remainingDistance = complete ? sum : Mathf::Infinity;
}

void NavMeshAgent::Steer(float deltaTime) {
    desiredVelocity = Vec3::Zero;
    // The floor of 0.001 keeps an agent with StoppingDistance 0 from chasing a rounding error
    // around its goal.
    if (hasPath && !stopped && remainingDistance > std::max(StoppingDistance, 1e-3f)) {
        float speed = Speed;
        // Braking so the agent comes to rest at the stopping distance, not past it.
        if (AutoBraking && remainingDistance < Mathf::Infinity)
            speed = std::min(
                speed, std::sqrt(2.0f * Acceleration * (remainingDistance - StoppingDistance)));
        // With acceleration 8, stopping distance 0 and 0.25 units left, the limit is sqrt(2 * 8 *
        // 0.25) = 2; at 1 unit it is 4, so the default speed of 3.5 still applies.
        desiredVelocity = Vec3::Normalize(steeringTarget - position) * speed;
    }
    // The change per step is bounded, at acceleration 8 and 0.02 seconds by 0.16, so a stopped
    // agent coasts to rest.
    velocity = Vec3::MoveTowards(velocity, desiredVelocity, Acceleration * deltaTime);
}

void NavMeshAgent::Move(NavigationSystem& nav, float deltaTime) {
    if (Vec3::SqrMagnitude(velocity) < 1e-10f || deltaTime <= 0.0f) return;
    Vector3 step = velocity * deltaTime;
    // The last leg is never overshot: the agent halts on its destination.
    bool lastLeg = cornerCount == 0 || (cornerCount == 1 && (cornerFlags[0] & DT_STRAIGHTPATH_END));
    if (hasPath && lastLeg && Vec3::Magnitude(step) >= Vec3::Distance(position, steeringTarget)) {
        // At 3.5 units per second a 0.02 second step covers 0.07; with 0.05 left it is cut to 0.05
        // and the velocity dropped.
        step = steeringTarget - position;
        velocity = Vec3::Zero;
    }
    Vector3 target = position + step;
    corridor->movePosition(&target.x, nav.Query(), nav.Filter(AreaMask));
    position = Vec(corridor->getPos());
    UpdateCorners(nav);

    Transform& t = GetTransform();
    // Turning uses the horizontal direction only, so slopes do not tilt the object, and near
    // standstill there is no usable direction to face.
    Vector3 flat{velocity.x, 0.0f, velocity.z};
    if (UpdateRotation && Vec3::SqrMagnitude(flat) > 1e-4f)
        t.SetRotation(
            Quat::RotateTowards(t.Rotation(), Quat::LookRotation(flat), AngularSpeed * deltaTime));
    if (UpdatePosition) WriteTransform();
}

void NavMeshAgent::WriteTransform() {
    Vector3 p = position + Vec3::Up * BaseOffset;
    GetTransform().SetPosition(p);
    // Remembering the written value lets FollowTransform tell the agent's own moves from those
    // made by other code.
    lastWritten = p;
}

}  // namespace Engine
