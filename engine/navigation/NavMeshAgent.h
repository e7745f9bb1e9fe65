// A path agent: finds a path to its destination on the navigation mesh and steers its object
// along it with the platform's speed, acceleration, turning and stopping rules.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

class dtPathCorridor;

namespace Engine {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Settings.
    float Speed = 3.5f;
    float Acceleration = 8.0f;
    // Degrees per second.
    float AngularSpeed = 120.0f;
    float StoppingDistance = 0.0f;
    bool AutoBraking = true;
    bool AutoRepath = true;
    // The mesh is baked for one agent size (NavMeshBuildSettings); agents do not steer round
    // each other, so these only describe the agent to game code.
    float Radius = 0.5f;
    float Height = 2.0f;
    // Height of the object's origin above the mesh.
    float BaseOffset = 0.0f;
    int AreaMask = NavMesh::AllAreas;
    // When off, the agent only simulates: NextPosition moves, the transform does not.
    bool UpdatePosition = true;
    bool UpdateRotation = true;

    // Asks for a path; it is computed in the next navigation step (PathPending until then).
    // False, with an error line, when the agent is not on the mesh.
    bool SetDestination(const Vector3& target);
    // The requested destination, moved onto the mesh once the path is known.
    Vector3 Destination() const { return destination; }
    // Computes a path from the agent now, without taking it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);
    // Takes over a path computed for this agent.
    bool SetPath(const NavMeshPath& path);
    // The current path's corners from the agent's position.
    NavMeshPath Path();
    void ResetPath();

    bool PathPending() const { return pathPending; }
    bool HasPath() const { return hasPath; }
    NavMeshPathStatus PathStatus() const { return pathStatus; }
    bool IsOnNavMesh() const { return onMesh; }
    // Along the path; infinity when the path is longer than the corners the agent keeps.
    float RemainingDistance() const { return remainingDistance; }
    // The next corner the agent heads for; its own position without a path.
    Vector3 SteeringTarget() const { return steeringTarget; }
    Vector3 DesiredVelocity() const { return desiredVelocity; }
    Vector3 Velocity() const { return velocity; }
    void SetVelocity(const Vector3& v) { velocity = v; }

    bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value) { stopped = value; }
    void Stop() { stopped = true; }
    void Resume() { stopped = false; }

    // Moves the agent to a point on the mesh (the nearest one) without walking; drops the path.
    bool Warp(const Vector3& position);
    // The simulated position on the mesh; setting it moves the agent along the surface.
    Vector3 NextPosition() const { return position; }
    void SetNextPosition(const Vector3& value);

    // Walks the current path up to maxDistance; true when the path ends, or leaves the area
    // mask, before that distance. The hit is where it stopped.
    bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    static constexpr int MaxCorners = 32;

    void Step(NavigationSystem& nav, float deltaTime);
    void MeshChanged(NavigationSystem& nav);
    bool Attach(NavigationSystem& nav, const Vector3& point);
    void Detach();
    void FollowTransform(NavigationSystem& nav);
    bool Replan(NavigationSystem& nav);
    void UpdateCorners(NavigationSystem& nav);
    void Steer(float deltaTime);
    void Move(NavigationSystem& nav, float deltaTime);
    void WriteTransform();

    std::unique_ptr<dtPathCorridor> corridor;
    // Reused by every re-plan so a moving destination costs no allocation once warm.
    NavMeshPath scratch;
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Vector3 desiredVelocity{0.0f};
    Vector3 destination{0.0f};
    Vector3 steeringTarget{0.0f};
    Vector3 lastWritten{0.0f};
    float remainingDistance = 0.0f;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    int revision = -1;
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool stopped = false;
    bool registered = false;
    // Corners ahead, refreshed every step (no allocation once the agent exists).
    float cornerVerts[MaxCorners * 3] = {};
    unsigned char cornerFlags[MaxCorners] = {};
    unsigned int cornerPolys[MaxCorners] = {};
    int cornerCount = 0;
};

}  // namespace Engine
