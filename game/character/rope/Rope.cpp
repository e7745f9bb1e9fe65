/*
 * Builds a coil of points along the local z axis, with the hand at the origin, and plays it
 * through a line renderer. A shot records where the anchor is, turns the object towards it and
 * calls Shoot, which builds the curve and starts the clock. Update then steps through growing,
 * straightening and holding, at most one state change a frame, timed from startTime. A held rope
 * waits for Decrease or Disable, while a missed one goes on to shrink by itself.
 */
#include "game/character/rope/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace RopeNamespace {

namespace {
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

// Points of the longest rope: the hand, the coil of maxL / dz steps and the anchor.
constexpr size_t ReservedPoints = 256;
}  // namespace

// ---------------------------------------------------------------------------------------------
// The coil

RopePointsMaker::RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
    : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz) {
    // With a 20 m coil and a 0.1 m step there are 200 steps plus both ends, 202 points, so
    // building that curve does not reallocate.
    list.reserve(ReservedPoints);
    points.reserve(ReservedPoints);
}

const std::vector<Vector3>& RopePointsMaker::CreateCurve(float distance) {
    // The radius falls by a per metre and reaches zero at b. With maxR 0.1 and maxL 20, a is about
    // 0.005; a 5.05 m shot makes 50 steps, the first with radius 0.005 * 4.95, about 0.025, so a
    // short rope gets a thinner coil.
    const float a = std::tan(maxR / maxL);
    const float b = std::min(distance, maxL);
    const int n = dz > 0.0f ? static_cast<int>(b / dz) : 0;
    curR = curPhi = curZ = 0.0f;
    list.clear();
    Add({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < n; ++i) {
        curZ += dz;
        curR = std::max(a * (b - curZ), 0.0f);
        curPhi += phiSpeed;
        Add({curR, curPhi, curZ});
    }
    Add({0.0f, 0.0f, distance});
    points.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) points[i] = list[i].ToVector3();
    return points;
}

// Works from the stored coil, which it leaves as it is, so progress is absolute: 0.5 halves the
// original radii however often it is called.
void RopePointsMaker::straighteningPoints(float progress, std::vector<Vector3>& out) const {
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) out[i] = list[i].decreaseR(progress).ToVector3();
}

// ---------------------------------------------------------------------------------------------
// The rope

Vector3 Rope::target() const {
    if (const Engine::Transform* moving = movingTarget.Get()) return moving->Position() + offset;
    return staticTarget;
}

bool Rope::RopeEnabled() const {
    const Engine::LineRenderer* line = lr.Get();
    return line && line->Enabled();
}

void Rope::Awake() {
    state = State::disabled;
    lr = GetComponent<Engine::LineRenderer>();
    frame.reserve(ReservedPoints);
    if (Engine::LineRenderer* line = lr.Get()) {
        line->UseWorldSpace = false;
        mat = line->SharedMaterial();
        line->SetEnabled(false);
    }
}

// The position comes first because the look direction is measured from it. An anchor within 0.1 mm
// gives no usable direction, so the rotation is then kept.
void Rope::FollowHook() {
    Engine::Transform& self = GetTransform();
    if (const Engine::Transform* hook = HookPlaceholder.Get()) self.SetPosition(hook->Position());
    const Vector3 to = target();
    if (Engine::Vec3::SqrMagnitude(to - self.Position()) > 1e-8f) self.LookAt(to);
}

void Rope::ShootTarget(const Vector3& point, float incTime, float strTime, bool) {
    movingTarget = nullptr;
    staticTarget = point;
    FollowHook();
    if (Engine::Vec3::Distance(GetTransform().Position(), point) <= 1.0f) return;
    failShoot = false;
    Shoot(point, incTime, strTime);
}

void Rope::ShootMovingTarget(Engine::Transform& transform, const Vector3& anchorOffset,
                             float incTime, float strTime, bool) {
    movingTarget = &transform;
    offset = anchorOffset;
    failShoot = false;
    FollowHook();
    Shoot(target(), incTime, strTime);
}

void Rope::ShootFail(const Vector3& direction, float maxDistance, float incTime, float strTime,
                     bool) {
    failShoot = true;
    // Anchoring to its own transform makes target() the current position plus the offset, so the
    // end of a miss travels with the hook.
    movingTarget = &GetTransform();
    offset = direction * maxDistance;
    Engine::Transform& self = GetTransform();
    if (const Engine::Transform* hook = HookPlaceholder.Get()) self.SetPosition(hook->Position());
    if (Engine::Vec3::SqrMagnitude(direction) > 1e-8f)
        self.SetRotation(Engine::Quat::LookRotation(direction));
    Shoot(target(), incTime, strTime);
}

void Rope::Shoot(const Vector3& at, float incTime, float strTime) {
    increasingTime = incTime;
    straighteningTime = strTime;
    maker.CreateCurve(Engine::Vec3::Distance(GetTransform().Position(), at));
    startTime = Engine::Time::GetTime();
    t = 0.0f;
    // Set to zero before the line is enabled, so that the whole coil does not show for a frame.
    SetRopeExpandProgress(0.0f);
    if (Engine::LineRenderer* line = lr.Get()) {
        line->SetPositions(maker.points);
        line->SetEnabled(true);
    }
    state = State::increasing;
}

void Rope::Decrease() {
    state = State::dragDecreasing;
    startTime = Engine::Time::GetTime();
}

void Rope::Disable() {
    state = State::disabled;
    if (Engine::LineRenderer* line = lr.Get()) line->SetEnabled(false);
}

void Rope::SetRopeExpandProgress(float n) {
    if (mat) mat->SetFloat(ProgressProperty, n);
    // Our line shader knows no progress of its own: the line draws that fraction itself.
    if (Engine::LineRenderer* line = lr.Get()) line->DrawnFraction = n;
}

void Rope::Update() {
    if (state == State::disabled || state == State::fail) return;
    FollowHook();
    Engine::LineRenderer* line = lr.Get();
    const float now = Engine::Time::GetTime();
    switch (state) {
        case State::increasing:
            t = increasingTime > 0.0f ? Mathf::Clamp01((now - startTime) / increasingTime) : 1.0f;
            SetRopeExpandProgress(t);
            if (t >= 1.0f) state = State::straightening;
            break;
        case State::straightening:
            // startTime still marks the shot, so the growing time is taken off: with 0.5 s for
            // each phase, 0.75 s after the shot gives t = 0.5.
            t = straighteningTime > 0.0f
                    ? Mathf::Clamp01((now - startTime - increasingTime) / straighteningTime)
                    : 1.0f;
            maker.straighteningPoints(t, frame);
            if (line) line->SetPositions(frame);
            if (t >= 1.0f) {
                state = failShoot ? State::dragDecreasing : State::decreasing;
                // The shrinking counts from startTime, so the clock has to restart here, as
                // Decrease does for a held rope.
                if (failShoot) startTime = now;
                // A straight rope needs just its two ends; the decreasing state then moves only
                // the second, as the first is the object's own origin.
                if (line) {
                    line->SetPositionCount(2);
                    line->SetPosition(0, Engine::Vec3::Zero);
                    line->SetPosition(1, GetTransform().InverseTransformPoint(target()));
                }
            }
            break;
        case State::decreasing:
            if (line) line->SetPosition(1, GetTransform().InverseTransformPoint(target()));
            break;
        case State::dragDecreasing:
            t = dragDecreasingTime > 0.0f ? Mathf::Clamp01((now - startTime) / dragDecreasingTime)
                                          : 1.0f;
            SetRopeExpandProgress(1.0f - t);
            if (t >= 1.0f) Disable();
            break;
        default:
            break;
    }
}

}  // namespace RopeNamespace
