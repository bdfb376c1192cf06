#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Width and colour from the start of a line to its end.
struct LineStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float maxWidth() const { return (startWidth > endWidth ? startWidth : endWidth) * widthMultiplier; }
};

// A polyline through its positions, in world space or in the object's space.
class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New positions are at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are refused (error logged); GetPosition then reads zero.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    LineStyle& style() { return style_; }
    const LineStyle& style() const { return style_; }
    float startWidth() const { return style_.startWidth; }
    void SetStartWidth(float w) { style_.startWidth = w; }
    float endWidth() const { return style_.endWidth; }
    void SetEndWidth(float w) { style_.endWidth = w; }
    float widthMultiplier() const { return style_.widthMultiplier; }
    void SetWidthMultiplier(float m) { style_.widthMultiplier = m; }
    const Color& startColor() const { return style_.startColor; }
    void SetStartColor(const Color& c) { style_.startColor = c; }
    const Color& endColor() const { return style_.endColor; }
    void SetEndColor(const Color& c) { style_.endColor = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }

    // Around the points, grown by the widest width.
    Bounds bounds() const override;
    Bounds localBounds() const override;

private:
    std::vector<Vector3> positions_;
    LineStyle style_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

// A trail behind a moving object: each frame's render pass adds the object's position once it
// has moved minVertexDistance from the last point, and drops points older than `time` seconds.
class TrailRenderer : public Renderer {
public:
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    LineStyle& style() { return style_; }
    const LineStyle& style() const { return style_; }

    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }
    // One sample at scaled time `now` (the render pass calls this).
    void Sample(double now);

    Bounds bounds() const override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
    LineStyle style_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
};

}  // namespace engine
