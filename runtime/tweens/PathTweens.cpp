/*
 * Moves a target along a curve, either a Bezier set by three or four control points or a
 * Catmull-Rom spline through a list of points. Eased progress is mapped to a curve parameter,
 * clamped to 0..1, and handed to SetValue, which computes the point and writes it as an anchored,
 * world or local position. The Bezier scales its points when the path is set, so UI mode has to be
 * chosen before that; the spline needs Start to build its padded points before it can move
 * anything.
 */
#include "runtime/tweens/PathTweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/RuntimeHooks.h"

namespace uTools {

using engine::Vector3;

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// ---- Bezier

uTweenBezier* uTweenBezier::Begin(engine::GameObject* go, bool isUIRT, float duration, float delay) {
    uTweenBezier* tw = uTweener::Begin<uTweenBezier>(go, duration);
    if (tw == nullptr) return nullptr;
    // On a reused component that still has a target and a path, this moves the target back to the
    // start of the old path.
    tw->SetValue(0.0f);
    tw->fromParam_ = 0.0f;
    tw->toParam_ = 1.0f;
    tw->SetDuration(duration);
    tw->SetDelay(delay);
    tw->target = go->transform();
    tw->isUIRT = isUIRT;
    tw->EndIfInstant(duration);
    return tw;
}

void uTweenBezier::Start() {
    // A target that was already assigned wins; otherwise the tween moves its own object.
    if (!target) target = transform();
}

engine::RectTransform* uTweenBezier::cachedRectTransform() {
    // A failed cast leaves the cache empty, so the lookup is repeated on the next call.
    if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(transform());
    return rect_.get();
}

void uTweenBezier::SetPath(std::vector<Vector3> points) {
    // Depends on isUIRT as it is at this moment. In this mode the list needs at least one point,
    // because points[0] is read to place the object at once.
    if (isUIRT) {
        float scale = RuntimeHooks::screenWidthScale();
        // A zero scale counts as 1 to avoid dividing by zero.
        if (scale == 0.0f) scale = 1.0f;
        for (auto& p : points) p = p / scale;
        if (auto* rt = cachedRectTransform()) rt->SetAnchoredPosition({points[0].x, points[0].y});
    }
    path = std::move(points);
}

void uTweenBezier::SetPath(const Vector3& p0, const Vector3& p1, const Vector3& p2) { SetPath({p0, p1, p2}); }

void uTweenBezier::SetPath(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    SetPath(std::vector<Vector3>{p0, p1, p2, p3});
}

Vector3 uTweenBezier::GetBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 uTweenBezier::GetBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                     const Vector3& p3) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 uTweenBezier::GetBezierPoint(float t) const {
    // Exactly four points give a cubic. Three, or five and more, give a quadratic through the
    // first three, and the rest are ignored.
    if (path.size() == 4) return GetBezierPoint(t, path[0], path[1], path[2], path[3]);
    if (path.size() >= 3) return GetBezierPoint(t, path[0], path[1], path[2]);
    return path.empty() ? Vector3::zero() : path[0];
}

void uTweenBezier::SetValue(float v) {
    // Stored even when nothing can be moved.
    value_ = v;
    engine::Transform* t = target.get();
    // Too few control points give no curve: the target stays where it is.
    if (t == nullptr || path.size() < 3) return;
    const Vector3 p = GetBezierPoint(v);
    if (isUIRT) {
        if (auto* rt = cachedRectTransform()) rt->SetAnchoredPosition({p.x, p.y});
    } else if (isWorld) {
        t->SetPosition(p);
    } else {
        t->SetLocalPosition(p);
    }
}

// Clamping keeps overshooting easings on the curve: a factor of 1.09 simply rests at the end.
void uTweenBezier::ApplyFactor(float v, bool) { SetValue(Clamp01(fromParam_ + (toParam_ - fromParam_) * v)); }

// ---- Catmull-Rom path

void uTweenPath::Start() {
    controlPoints_ = BuildCRSplinePath(path);
    if (!target) target = transform();
}

// Adds one point before and one after the path, since each spline section needs a neighbour on
// both sides.
std::vector<Vector3> uTweenPath::BuildCRSplinePath(const std::vector<Vector3>& p) {
    std::vector<Vector3> out = p;
    const std::size_t n = p.size();
    if (n < 2) return out;  // no section to extend
    // Equal ends mean a closed loop, so the neighbours wrap around: A B C A becomes C A B C A B.
    // An open path is extended in a straight line instead: 0, 10 becomes -10, 0, 10, 20.
    if (p[0] == p[n - 1]) {
        out.insert(out.begin(), p[n - 2]);
        out.push_back(p[1]);
    } else {
        out.insert(out.begin(), p[0] + (p[0] - p[1]));
        out.push_back(p[n - 1] + (p[n - 1] - p[n - 2]));
    }
    return out;
}

Vector3 uTweenPath::CRSpline(const std::vector<Vector3>& q, float t) {
    const std::size_t m = q.size();
    if (m < 4) return m == 0 ? Vector3::zero() : q[m > 1 ? 1 : 0];
    t = Clamp01(t);
    const int sections = static_cast<int>(m) - 3;
    // The cap keeps t = 1 in the last section. With five points there are two sections; t = 1
    // gives i = 1 and u = 1, and t = 0.75 gives i = 1 and u = 0.5.
    const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), static_cast<int>(m) - 4);
    const float u = t * static_cast<float>(sections) - static_cast<float>(i);
    const Vector3& a = q[i];
    const Vector3& b = q[i + 1];
    const Vector3& c = q[i + 2];
    const Vector3& d = q[i + 3];
    // Yields b at u = 0 and c at u = 1, so the curve passes through the inner points while a and d
    // only shape the tangents.
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

void uTweenPath::SetValue(float v) {
    value_ = v;
    engine::Transform* t = target.get();
    if (t == nullptr || controlPoints_.size() < 4) return;
    const Vector3 p = GetCRSPoint(v);
    if (isWorld) {
        t->SetPosition(p);
    } else {
        t->SetLocalPosition(p);
    }
}

void uTweenPath::ApplyFactor(float v, bool) { SetValue(Clamp01(fromParam_ + (toParam_ - fromParam_) * v)); }

}  // namespace uTools
