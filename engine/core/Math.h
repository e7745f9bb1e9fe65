// Vector, rotation and scalar helpers in the platform's conventions: y up, z forward, x right,
// angles in degrees at the interface.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Channels are plain floats that nothing here limits to [0, 1]. Equality is exact, so colours that
// went through arithmetic may differ by rounding.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Maps 0..255 to 0..1, so 128 becomes about 0.502. Values outside that range aren't clamped.
    static Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // t is clamped to [0, 1], and alpha is blended like the other channels.
    static Color Lerp(const Color& x, const Color& y, float t);

    Vector4 ToVector() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The gap between 1 and the next float, about 1.19e-7, not the smallest positive float.
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
// Can be passed as maxSpeed to the SmoothDamp functions for no speed limit.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxValue = std::numeric_limits<float>::max();

// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// t outside [0, 1] runs past the ends: from 0 to 10 at t = 1.5 gives 15.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The inverse of Lerp: 15 between 10 and 20 gives 0.5. It also works with a greater than b, and
// gives 0 for an empty range instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance grows with the larger value, about 0.001 at 1000. Near zero the floor of 8 *
// Epsilon takes over, where a purely relative test would be too strict.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Returns target itself once it is within maxDelta, so repeated steps end exactly there. A
// negative maxDelta moves away from it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // floor makes negative values wrap upwards: t = -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding at the ends. length must not be 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Runs up and back down over two lengths: with length 3, t = 4 gives 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20. Exactly half a turn stays +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Within reach it returns target as given, otherwise a value counted on from current: 350 towards
// 10 by 5 gives 355, while by 30 it gives 10 rather than 370.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}
// from and to are the output values, not the edges of the input. The curve 3t^2 - 2t^3 is flat at
// both ends: t = 0.25 becomes 0.15625.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
// Rounds to nearest, halves to even.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounds down for negatives too, -1.5 to -2, where a bare cast would give -1. The value must fit
// in an int, as the conversion is undefined otherwise.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};

inline float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
// Saves the square root; compare it with a squared limit.
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
// Zero for vectors too short to normalise, as the platform does.
inline Vector3 Normalize(const Vector3& v) {
    float m = Magnitude(v);
    // The short case returns exact zeros, which lets callers such as Quat::LookRotation test the
    // squared length against 0.
    return m > 1e-5f ? v / m : Zero;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    // The test for m == 0 matters when maxDelta is negative, where the first test fails and the
    // division would give NaN.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
// Shorter vectors come back untouched, the zero vector among them as long as maxLength isn't
// negative.
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength ? v / m * maxLength : v;
}
// Dividing by the squared length means onNormal needn't have unit length: (3, 4, 0) onto (2, 0, 0)
// gives (2, 0, 0) * 6 / 4 = (3, 0, 0).
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = Dot(onNormal, onNormal);
    return sq < Mathf::Epsilon ? Zero : onNormal * (Dot(v, onNormal) / sq);
}
// With a near-zero normal Project gives Zero, so v comes back whole.
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}
// normal must have unit length, or the result is scaled wrongly. (1, -1, 0) off Up gives (1, 1,
// 0).
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
// Unsigned angle in degrees.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to`, signed by the rotation sense around `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
// The turn limit is in radians, unlike the degrees of Quat::RotateTowards. Direction and length
// move separately, each with its own limit.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                      float maxMagnitude);
}  // namespace Vec3

namespace Quat {
// The constructor takes w first, so this is w = 1 with no vector part.
inline const Quaternion Identity{1, 0, 0, 0};

// Rotation by Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// axis may have any length; one too short to normalise gives Identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Turns at an even rate over t, while Lerp below blends the components and renormalises, which
// makes its rate uneven on wide angles.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
inline float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
}  // namespace Quat

// Trivial axis-aligned box.
struct Bounds {
    Vector3 center{0.0f};
    // Half the size along each axis. The constructor takes the full size: (2, 4, 6) is stored as
    // (1, 2, 3). Negative extents would swap Min and Max and break the tests.
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    bool Contains(const Vector3& p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    Vector3 ClosestPoint(const Vector3& p) const;
    float SqrDistance(const Vector3& p) const;
};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Ray() = default;
    // A unit direction makes the distances in GetPoint and Plane::Raycast real lengths. Writing to
    // direction later skips this step.
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalize(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Holds the points p where normal . p + distance = 0, so distance is the negated offset of the
// plane along its normal.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.0f;
    Plane() = default;
    // distance reads the already normalised member, which works because normal is declared first.
    // With n = (0, 2, 0) through (0, 3, 0), distance is -3.
    Plane(const Vector3& n, const Vector3& point)
        : normal(Vec3::Normalize(n)), distance(-Vec3::Dot(normal, point)) {}
    float GetDistanceToPoint(const Vector3& p) const { return Vec3::Dot(normal, p) + distance; }
    // Points exactly on the plane count as being on the negative side.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool Raycast(const Ray& ray, float& enter) const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The left and lower-value edges belong to the rectangle, the far edges don't, so a point on
    // the border of two adjoining rectangles lies in just one.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
