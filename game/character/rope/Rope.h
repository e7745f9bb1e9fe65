// The drawn rope of the rope power: it leaves the hero's hand as a coil that grows, straightens
// into a line, then stays stretched to its anchor while the hero flies or drags, or, after a
// miss, shrinks away by itself. The shot, flight and drag logic is the movement driver's.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace RopeNamespace {

// A point in cylinder co-ordinates around the rope's axis (z along it).
struct CPoint {
    float z = 0.0f;
    float r = 0.0f;
    // [Units: radians]
    float phi = 0.0f;

    CPoint() = default;
    CPoint(float radius, float angle, float along) : z(along), phi(angle) { SetR(radius); }
    float x() const { return r * std::cos(phi); }
    float y() const { return r * std::sin(phi); }
    Engine::Vector3 ToVector3() const { return {x(), y(), z}; }
    void SetR(float radius) { r = std::max(radius, 0.0f); }
    // The same point with its radius shrunk by the progress (0..1).
    CPoint decreaseR(float progress) const { return {(1.0f - progress) * r, phi, z}; }
};

// Builds the coil: a spiral whose radius falls linearly from about maxR at the hand to nothing
// maxL out, then straight on to the anchor. Its buffers are kept from shot to shot.
class RopePointsMaker {
public:
    // [Units: radians per point] ten points per turn.
    float phiSpeed = 0.62831855f;
    // [Units: metres] the widest coil, the length of the coiled part, the step along the axis.
    float maxR = 0.1f;
    float maxL = 20.0f;
    float dz = 0.1f;

    RopePointsMaker() = default;
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz);

    // The curve to an anchor the distance away; its points are also in points.
    const std::vector<Engine::Vector3>& CreateCurve(float distance);
    // Every point with its radius scaled by (1 - progress), into out (resized to fit).
    void straighteningPoints(float progress, std::vector<Engine::Vector3>& out) const;

    const std::vector<CPoint>& Points() const { return list; }
    std::vector<Engine::Vector3> points;

private:
    void Add(const CPoint& p) { list.push_back(p); }

    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    std::vector<CPoint> list;
};

class Rope : public Engine::Component {
public:
    enum class State : int {
        disabled = 0,
        increasing = 1,
        straightening = 2,
        decreasing = 3,
        dragDecreasing = 4,
        fail = 5,
    };

    // The hand point the rope leaves from.
    Engine::Ref<Engine::Transform> HookPlaceholder;
    // [Units: seconds] of growing, straightening and shrinking away.
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;
    // The material property that shows a fraction of the rope.
    static constexpr const char* ProgressProperty = "_Progress";

    Engine::Vector3 target() const;
    bool RopeEnabled() const;
    // The rope holds on to its anchor.
    bool IsFlying() const { return state == State::decreasing; }
    State CurrentState() const { return state; }
    const RopePointsMaker& Maker() const { return maker; }
    Engine::LineRenderer* Line() const { return lr.Get(); }

    // Nothing is drawn for an anchor 1 m away or nearer.
    void ShootTarget(const Engine::Vector3& point, float incTime, float strTime, bool useDelay);
    void ShootMovingTarget(Engine::Transform& transform, const Engine::Vector3& offset,
                           float incTime, float strTime, bool useDelay);
    // A miss: the end stays maxDistance ahead of the hook along the world direction.
    void ShootFail(const Engine::Vector3& direction, float maxDistance, float incTime,
                   float strTime, bool useDelay);
    void Decrease();
    void Disable();
    void SetRopeExpandProgress(float n);

    void Awake() override;
    void Update() override;

private:
    void Shoot(const Engine::Vector3& at, float incTime, float strTime);
    void FollowHook();

    State state = State::disabled;
    float startTime = 0.0f;
    bool failShoot = false;
    Engine::Vector3 staticTarget{0.0f};
    Engine::Ref<Engine::Transform> movingTarget;
    Engine::Vector3 offset{0.0f};
    Engine::MaterialPtr mat;
    Engine::Ref<Engine::LineRenderer> lr;
    RopePointsMaker maker{0.62831855f, 0.1f, 20.0f, 0.1f};
    float t = 0.0f;
    // The straightening curve of this frame, kept between frames.
    std::vector<Engine::Vector3> frame;
};

}  // namespace RopeNamespace
