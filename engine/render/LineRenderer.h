// Polylines drawn as camera-facing ribbons, and the trails moving objects leave behind.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

// Width and colour run linearly from the first point to the last.
struct LineStyle {
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    float WidthMultiplier = 1.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
};

// Appends a ribbon through the world points that faces the view.
void BuildRibbon(GeometryBuffer& out, const Vector3* points, int count, bool loop,
                 const LineStyle& style, const ViewInfo& view);

class LineRenderer : public Renderer {
public:
    bool UseWorldSpace = true;
    bool Loop = false;
    LineStyle Style;
    // [Limits: 0..1] how much of the line is drawn, from its first point on (an open line only).
    float DrawnFraction = 1.0f;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& Positions() const { return positions; }

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Line; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;

private:
    void WorldPoints(std::vector<Vector3>& out) const;
    std::vector<Vector3> positions;
};

class TrailRenderer : public Renderer {
public:
    // Seconds a point stays.
    float Time = 5.0f;
    // A new point once the object moved this far from the last one.
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    // Width and colour start at the object and end at the oldest point.
    LineStyle Style;

    void Clear() { points.clear(); }
    int PositionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const;

    Bounds GetBounds() const override;
    RendererKind Kind() const override { return RendererKind::Trail; }
    void BuildGeometry(GeometryBuffer& out, const ViewInfo& view) const override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    // Oldest first.
    std::vector<Point> points;
};

}  // namespace Engine
