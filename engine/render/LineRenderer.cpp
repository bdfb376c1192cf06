/*
 * Computes bounds and guards point access for lines and trails. Both use one helper that wraps the
 * points in a box and widens it; a line's points are set by callers, while a trail gathers its own
 * through sampling.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

Bounds AroundPoints(const std::vector<Vector3>& points, float width) {
    if (points.empty()) return Bounds();
    // Starts from the first point, so the box does not take in the origin by accident.
    Bounds b(points.front(), Vector3::zero());
    for (const auto& p : points) b.Encapsulate(p);
    b.Expand(width);
    return b;
}

}  // namespace

// A negative count is treated as 0; cast directly, it would become a huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition index out of bounds: " + std::to_string(index));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::localBounds() const { return AroundPoints(positions_, style_.maxWidth()); }

Bounds LineRenderer::bounds() const {
    if (useWorldSpace_) return AroundPoints(positions_, style_.maxWidth());
    // Points in object space leave the world box to the base class.
    return Renderer::bounds();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Sample(double now) {
    // Expiry runs before the emitting check, so a stopped trail still fades. With a time of 5, a
    // point born at 2 goes at 7.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= static_cast<double>(time_); });
    if (!emitting_ || !ShouldDraw()) return;
    const Vector3 pos = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minVertexDistance_) {
        points_.push_back(Point{pos, now});
    }
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> positions;
    positions.reserve(points_.size());
    for (const auto& p : points_) positions.push_back(p.position);
    return AroundPoints(positions, style_.maxWidth());
}

}  // namespace engine
