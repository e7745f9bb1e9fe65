/*
 * Turns point lists into ribbons of quads that face the viewer. LineRenderer resolves its stored
 * points through WorldPoints, and TrailRenderer records its object's path in LateUpdate and lists
 * it newest first; both then hand world points to BuildRibbon. Bounds are taken from the points as
 * well, widened by the largest half width. The scratch point lists are thread-local, so their
 * memory is reused between calls.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

void BuildRibbon(GeometryBuffer& out, const Vector3* p, int n, bool loop, const LineStyle& style,
                 const ViewInfo& view) {
    if (n < 2) return;
    uint32_t first = static_cast<uint32_t>(out.vertices.size());
    // Points that repeat have no direction of their own; they take the first real one.
    Vector3 lastSide = view.right;
    // Finds a usable side before any row is built, so that rows ahead of the first real segment
    // have one. Normalised sides have length one or near zero, and 0.5 tells them apart.
    for (int i = 0; i + 1 < n; ++i) {
        Vector3 toEye = view.orthographic ? -view.forward : view.position - p[i];
        Vector3 side = Vec3::Normalize(glm::cross(p[i + 1] - p[i], toEye));
        if (Vec3::SqrMagnitude(side) > 0.5f) {
            lastSide = side;
            break;
        }
    }
    // A loop repeats point 0 as a last row to close: 4 points give 5 rows, with t at 0, 0.25, 0.5,
    // 0.75 and 1.
    int rows = loop ? n + 1 : n;
    for (int row = 0; row < rows; ++row) {
        int i = row % n;
        Vector3 tangent;
        if (loop) {
            tangent = p[(i + 1) % n] - p[(i + n - 1) % n];
        } else {
            // Clamped at the ends, so the first and last rows take the direction of their single
            // segment.
            tangent = p[std::min(i + 1, n - 1)] - p[std::max(i - 1, 0)];
        }
        Vector3 toEye = view.orthographic ? -view.forward : view.position - p[i];
        Vector3 side = Vec3::Normalize(glm::cross(tangent, toEye));
        if (Vec3::SqrMagnitude(side) < 0.5f) side = lastSide;  // repeated points keep their side
        lastSide = side;
        float t = static_cast<float>(row) / static_cast<float>(rows - 1);
        float half = 0.5f * Mathf::LerpUnclamped(style.StartWidth, style.EndWidth, t) *
                     style.WidthMultiplier;
        uint32_t c = PackColor(Color::Lerp(style.StartColor, style.EndColor, t));
        Vector3 normal = Vec3::Normalize(toEye);
        out.Add(p[i] - side * half, {t, 0.0f}, c, normal);
        out.Add(p[i] + side * half, {t, 1.0f}, c, normal);
    }
    for (int row = 0; row + 1 < rows; ++row) {
        uint32_t a = first + static_cast<uint32_t>(row) * 2;
        // Each row owns two vertices, and the corners go round the quad: with first 0, row 1 gives
        // 2, 3, 5, 4.
        out.Quad(a, a + 1, a + 3, a + 2);
    }
}

namespace {
Bounds PointBounds(const std::vector<Vector3>& pts, float pad) {
    if (pts.empty()) return Bounds();
    // Corners gathered first and made a box once: a box re-centred at every point rounds
    // itself off the outermost ones.
    Vector3 lo = pts[0], hi = pts[0];
    for (const Vector3& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Bounds b = BoxBetween(lo, hi);
    // Padded on all axes, because the side the ribbon widens to depends on the view.
    b.extents += Vector3(pad);
    return b;
}
float MaxHalfWidth(const LineStyle& s) {
    return 0.5f * std::max(s.StartWidth, s.EndWidth) * std::fabs(s.WidthMultiplier);
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3(0.0f);
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    positions = points;
}

void LineRenderer::WorldPoints(std::vector<Vector3>& out) const {
    out.clear();
    const size_t n = positions.size();
    size_t count = n;
    // A part drawn ends inside its last segment.
    bool partial = false;
    Vector3 end{0.0f};
    if (!Loop && DrawnFraction < 1.0f && n > 0) {
        // Measured in segments: with 4 points and a fraction of 0.5, shown is 1.5, so points 0 and
        // 1 are kept and the end lies halfway from point 1 to point 2.
        const float shown = std::max(DrawnFraction, 0.0f) * static_cast<float>(n - 1);
        const size_t whole = static_cast<size_t>(shown);
        const float rest = shown - static_cast<float>(whole);
        count = shown > 0.0f ? whole + 1 : 0;
        if (rest > 0.0f && whole + 1 < n) {
            partial = true;
            end = Vec3::Lerp(positions[whole], positions[whole + 1], rest);
        }
    }
    if (UseWorldSpace) {
        out.assign(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(count));
        if (partial) out.push_back(end);
        return;
    }
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (size_t i = 0; i < count; ++i) out.push_back(Vector3(m * Vector4(positions[i], 1.0f)));
    if (partial) out.push_back(Vector3(m * Vector4(end, 1.0f)));
}

Bounds LineRenderer::GetBounds() const {
    thread_local std::vector<Vector3> pts;
    WorldPoints(pts);
    return PointBounds(pts, MaxHalfWidth(Style));
}

void LineRenderer::BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const {
    thread_local std::vector<Vector3> pts;
    WorldPoints(pts);
    BuildRibbon(out, pts.data(), static_cast<int>(pts.size()), Loop, Style, view);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3(0.0f);
    return points[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    // The member Time hides the class of that name here, so the call is qualified.
    float now = Engine::Time::GetTime();
    // Points are stored oldest first, so the expired ones form a run at the front and the count
    // can stop at the first young one.
    size_t expired = 0;
    while (expired < points.size() && now - points[expired].time > Time) ++expired;
    if (expired > 0)
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(expired));
    // Expiry comes before this return, so a trail that stops emitting still shrinks away.
    if (!Emitting) return;
    Vector3 here = GetTransform().Position();
    if (points.empty() || Vec3::Distance(points.back().position, here) >= MinVertexDistance)
        points.push_back({here, now});
}

Bounds TrailRenderer::GetBounds() const {
    thread_local std::vector<Vector3> pts;
    pts.clear();
    for (const Point& p : points) pts.push_back(p.position);
    // Added even when not emitting, which also keeps the list from being empty.
    pts.push_back(GetTransform().Position());
    return PointBounds(pts, MaxHalfWidth(Style));
}

void TrailRenderer::BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const {
    // Newest first, so the style starts at the object; the head follows the object.
    thread_local std::vector<Vector3> pts;
    pts.clear();
    if (Emitting) pts.push_back(GetTransform().Position());
    // Counts down with an unsigned index. A point closer than 0.00001 to the last one taken is
    // skipped, as the newest stored point may lie where the object is.
    for (size_t i = points.size(); i-- > 0;)
        if (pts.empty() || Vec3::SqrMagnitude(pts.back() - points[i].position) > 1e-10f)
            pts.push_back(points[i].position);
    BuildRibbon(out, pts.data(), static_cast<int>(pts.size()), false, Style, view);
}

}  // namespace Engine
