/*
 * Does the longer colour, smoothing, vector, rotation, box and plane calculations on top of glm
 * and the small inline helpers. Much of the vector and rotation code treats zero-length, parallel
 * or opposite input first and then applies the general formula. Cosines are limited to 1 before
 * acos, because rounding can push them slightly past it and acos would give NaN. Nothing is stored
 * here: the smoothing functions keep their velocity in a variable of the caller, who must pass the
 * same one on the next call.
 */
#include "engine/core/Math.h"

namespace Engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

namespace Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.3 the spring sees at
    // most 3 units of distance. An infinite maxSpeed leaves the gap as it is.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, coming from either side. The result then lands on
    // the target and the velocity becomes zero, so the spring doesn't swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // Moves the target to the turn nearest current: from 350 to 10 it becomes 370, so the value
    // rises by 20 instead of falling by 340. The result isn't wrapped back below 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Mathf

namespace Vec3 {

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    Vector3 c = Cross(from, to);
    // Sign gives 1 for zero, so parallel vectors, or an axis at right angles to the cross product,
    // give a positive angle. Forward to Right around Up is +90.
    float sign = Mathf::Sign(axis.x * c.x + axis.y * c.y + axis.z * c.z);
    return unsignedAngle * sign;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    // Limits the length of the whole gap rather than each component, so the direction of travel is
    // kept.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 newTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = newTarget + (change + temp) * exp;
    // A positive dot means the output lies beyond the target as seen from current, the vector form
    // of the scalar overshoot test.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Zero;
    }
    return output;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float ma = Magnitude(a), mb = Magnitude(b);
    // A vector with almost no length has no direction to turn, so blend in a straight line.
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float d = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d) * t;
    // The part of nb at right angles to na. Once it has unit length, na and rel span the plane of
    // the turn, and cos and sin of theta walk along the arc.
    Vector3 rel = nb - na * d;
    float rm = Magnitude(rel);
    Vector3 dir;
    if (rm < 1e-6f) {
        dir = na;
    } else {
        rel /= rm;
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    // Length is blended apart from direction: halfway between lengths 2 and 4 the result has
    // length 3.
    return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                      float maxMagnitude) {
    float mc = Magnitude(current), mt = Magnitude(target);
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitude);
    Vector3 nc = current / mc, nt = target / mt;
    float angle = std::acos(Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f));
    float newMag = Mathf::MoveTowards(mc, mt, maxMagnitude);
    // The target direction is within reach, so take it exactly. The length still moves by at most
    // maxMagnitude.
    if (angle <= maxRadians) return nt * newMag;
    Vector3 axis = Cross(nc, nt);
    // Opposite directions have no cross product to turn about, so take an axis perpendicular to
    // nc. The test on nc.x avoids crossing with a nearly parallel Right.
    if (SqrMagnitude(axis) < 1e-12f) {
        axis = std::fabs(nc.x) < 0.9f ? Cross(nc, Right) : Cross(nc, Up);
    }
    Quaternion q = glm::angleAxis(maxRadians, glm::normalize(axis));
    return (q * nc) * newMag;
}

}  // namespace Vec3

namespace Quat {

Quaternion Euler(float x, float y, float z) {
    const float ax = x * Mathf::Deg2Rad, ay = y * Mathf::Deg2Rad, az = z * Mathf::Deg2Rad;
    // An axis turned by no angle (of either sign) takes its sine and cosine as the library gives
    // them, without the call: most Euler turns (a bone's bend, a heading) use one or two axes.
    Quaternion qx =
        ax == 0.0f ? Quaternion(1.0f, Vec3::Right * (ax * 0.5f)) : glm::angleAxis(ax, Vec3::Right);
    Quaternion qy =
        ay == 0.0f ? Quaternion(1.0f, Vec3::Up * (ay * 0.5f)) : glm::angleAxis(ay, Vec3::Up);
    Quaternion qz = az == 0.0f ? Quaternion(1.0f, Vec3::Forward * (az * 0.5f))
                               : glm::angleAxis(az, Vec3::Forward);
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this line brings back to
    // 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Inverse of y * x * z: the rotation matrix element m[2][1] (row 1, col 2) gives -sin(x).
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can leave the element just outside [-1, 1], where asin gives NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // The limit lies at about 89.74 degrees of x. Beyond it cos(x) is close to zero, and y and z
    // turn about nearly the same line, so only their combination can be recovered: Euler(90, 50,
    // 20) reads back as about (90, 30, 0).
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg),
            Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalize(axis);
    if (Vec3::SqrMagnitude(n) == 0.0f) return Identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalize(forward);
    if (Vec3::SqrMagnitude(f) == 0.0f) return Identity;
    // The order up x forward gives right in these axes: Up x Forward = Right. Swapping the
    // operands would mirror the basis, which is then no rotation.
    Vector3 r = Vec3::Cross(up, f);
    if (Vec3::SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up : Vec3::Forward, f);
    }
    r = Vec3::Normalize(r);
    Vector3 u = Vec3::Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
    if (Vec3::SqrMagnitude(a) == 0.0f || Vec3::SqrMagnitude(b) == 0.0f) return Identity;
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity;
    // For opposite directions both 1 + d and the cross product vanish, so make a half turn about
    // an axis perpendicular to a. Up replaces Right when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vec3::Cross(Vec3::Right, a);
        if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::Up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    Vector3 c = Vec3::Cross(a, b);
    // With w = 1 + cos and a vector part of length sin, normalising gives the half-angle
    // quaternion without any trigonometry. At 90 degrees, (1, axis) becomes (0.707, 0.707 * axis).
    Quaternion q(1.0f + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation. Flipping b when the dot is negative makes the blend take the
    // shorter way.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + bb * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal. Rotations less than about 0.16 degrees
    // apart read as exactly 0.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero. With 90 degrees to go and maxDegrees
    // 30, Slerp gets t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Quat

bool Bounds::Contains(const Vector3& p) const {
    Vector3 mn = Min(), mx = Max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
           p.z <= mx.z;
}

// Boxes that only touch at a face, edge or corner count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

// The box only grows. A default box is the single point at the origin, so growing one from there
// keeps the origin inside.
void Bounds::Encapsulate(const Vector3& p) {
    Vector3 mn = glm::min(Min(), p), mx = glm::max(Max(), p);
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
}

// Two opposite corners are enough, since the box is aligned to the axes.
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.Min());
    Encapsulate(b.Max());
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, Min(), Max()); }

// Zero for a point inside, because ClosestPoint then returns the point itself.
float Bounds::SqrDistance(const Vector3& p) const {
    return Vec3::SqrMagnitude(ClosestPoint(p) - p);
}

// Solves normal . (origin + direction * enter) + distance = 0. From (0, 5, 0) straight down onto y
// = 0, enter = -5 / -1 = 5. A plane behind the origin returns false but leaves a negative enter,
// while a parallel ray sets it to 0.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vec3::Dot(ray.direction, normal);
    float ndot = -Vec3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-8f) {
        enter = 0.0f;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
}

}  // namespace Engine
