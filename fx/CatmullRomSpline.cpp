/*
 * Moves a point along the curve frame by frame, using the tangent length to turn a speed into a
 * step of segment time. The front four points define the current segment, so dropping the first
 * one shifts the walk to the next segment.
 */
#include "fx/CatmullRomSpline.h"

#include <cmath>
#include <stdexcept>

namespace Flexo {

using engine::Vector3;

CatmullRomSpline::CatmullRomSpline(std::span<const MySplineVector> points, std::function<void()> onEnd)
    : points_(points.begin(), points.end()), onEnd_(std::move(onEnd)) {
    if (points_.size() < 4) throw std::invalid_argument("Null or not enough control points.");
}

Vector3 CatmullRomSpline::PointAt(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomSpline::TangentAt(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

Vector3 CatmullRomSpline::UpdateCurveAtSpeed(float deltaTime, float speed) {
    if (ended_) return P(1);
    const float length = TangentAt(P(0), P(1), P(2), P(3), t_).magnitude();
    // Returns before t_ is touched, so a NaN never gets into the segment time.
    if (!std::isfinite(length)) return P(points_.size() - 2);
    t_ += 2.0f * speed / std::max(length, 0.00001f) * deltaTime;
    if (t_ > 1.0f) {
        t_ = 0.0f;
        points_.erase(points_.begin());
        if (points_.size() < 4) {
            // Set before the callback, so an update made from inside it returns at once instead of
            // ending the curve again.
            ended_ = true;
            if (onEnd_) onEnd_();
            return P(1);
        }
    }
    return PointAt(P(0), P(1), P(2), P(3), t_);
}

}  // namespace Flexo
