#pragma once
// A Catmull-Rom curve walked at a steady speed, one segment at a time: it evaluates the segment
// between its second and third control points and drops the first point each time a segment ends.
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

class MySplineVector {
public:
    explicit MySplineVector(const engine::Vector3& position) : position_(position) {}
    MySplineVector(float x, float y, float z) : position_(x, y, z) {}
    engine::Vector3 Position() const { return position_; }

private:
    engine::Vector3 position_;
};

namespace Flexo {

class CatmullRomSpline {
public:
    // Copies the points. Fewer than four (an empty list stands for none) throw
    // std::invalid_argument("Null or not enough control points.").
    explicit CatmullRomSpline(std::span<const MySplineVector> points, std::function<void()> onEnd = {});

    void AddVector(const MySplineVector& point) { points_.push_back(point); }
    // Advances the segment time by 2 × speed ÷ |tangent| × dt and returns the point there. Once
    // fewer than four points remain the curve has ended: the end callback has run once and the
    // second point is returned from then on.
    engine::Vector3 UpdateCurveAtSpeed(float deltaTime, float speed);

    bool ended() const { return ended_; }
    float segmentTime() const { return t_; }
    const std::vector<MySplineVector>& points() const { return points_; }

    static engine::Vector3 PointAt(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                   const engine::Vector3& p3, float t);
    static engine::Vector3 TangentAt(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                     const engine::Vector3& p3, float t);

private:
    engine::Vector3 P(std::size_t i) const { return points_[i].Position(); }

    std::vector<MySplineVector> points_;
    std::function<void()> onEnd_;
    float t_ = 0.0f;
    bool ended_ = false;
};

}  // namespace Flexo
