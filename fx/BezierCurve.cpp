/*
 * Evaluates a path of cubic segments strung between point objects. GetPointAt turns a fraction of
 * the path's length into a world position and look angles: Live leaves out destroyed points,
 * Segments pairs the neighbours, and a walk along short chords finds the place. Nothing is cached,
 * so moved points and handles count from the next call on, at the price of measuring the path
 * again each time.
 */
#include "fx/BezierCurve.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

Vector3 BezierPoint::localPosition() const { return transform()->localPosition(); }
void BezierPoint::SetLocalPosition(const Vector3& p) { transform()->SetLocalPosition(p); }
Vector3 BezierPoint::position() const { return transform()->position(); }
Vector3 BezierPoint::globalHandle1() const { return transform()->TransformPoint(handle1_); }
Vector3 BezierPoint::globalHandle2() const { return transform()->TransformPoint(handle2_); }

void BezierCurve::Awake() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        // Children without a BezierPoint are skipped. The order of points_ is the order of the
        // path.
        if (auto* p = transform()->GetChild(i)->gameObject()->GetComponent<BezierPoint>()) points_.emplace_back(p);
    }
}

// Indexes and counts refer to the surviving points: if the middle one of three is destroyed, the
// count is 2 and index 1 is the former third.
std::vector<BezierPoint*> BezierCurve::Live() const {
    std::vector<BezierPoint*> live;
    for (const auto& p : points_) {
        if (p) live.push_back(p.get());
    }
    return live;
}

int BezierCurve::pointCount() const { return static_cast<int>(Live().size()); }

bool BezierCurve::TryGetPointByIndex(int index, BezierPoint*& point) const {
    const auto live = Live();
    point = index >= 0 && index < static_cast<int>(live.size()) ? live[index] : nullptr;
    return point != nullptr;
}

BezierPoint* BezierCurve::operator[](int index) const {
    BezierPoint* p = nullptr;
    TryGetPointByIndex(index, p);
    return p;
}

BezierPoint* BezierCurve::lastPt() const {
    const auto live = Live();
    return live.empty() ? nullptr : live.back();
}

void BezierCurve::ClearPoint() {
    for (BezierPoint* p : Live()) engine::Object::Destroy(p->gameObject());
    points_.clear();
}

engine::GameObject* BezierCurve::AddPointAt(const Vector3& position, bool local) {
    // The number is the count of live points, so it can repeat after one is destroyed; names are
    // not unique keys.
    engine::GameObject* go = engine::GameObject::Create(base::Format("Point_{0:00}", pointCount()));
    go->transform()->SetParent(transform(), false);
    if (local) go->transform()->SetLocalPosition(position);
    else go->transform()->SetPosition(position);
    points_.emplace_back(go->AddComponent<BezierPoint>());
    return go;
}

Vector3 BezierCurve::CubicPoint(const Vector3& p0, const Vector3& c0, const Vector3& c1, const Vector3& p1, float u) {
    // The four weights add up to 1; at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * c0 + 3.0f * v * u * u * c1 + u * u * u * p1;
}

namespace {
// The derivative of CubicPoint by u. It is zero at u = 0 when c0 lies on p0, as with a zero
// handle.
Vector3 CubicTangent(const Vector3& p0, const Vector3& c0, const Vector3& c1, const Vector3& p1, float u) {
    const float v = 1.0f - u;
    return 3.0f * v * v * (c0 - p0) + 6.0f * v * u * (c1 - c0) + 3.0f * u * u * (p1 - c1);
}

Vector3 LookAngles(const Vector3& tangent) {
    // A zero tangent has no direction to look along, so the angles stay zero.
    if (tangent.sqrMagnitude() < 1e-12f) return Vector3::zero();
    return engine::Quaternion::LookRotation(tangent).eulerAngles();
}
}  // namespace

std::vector<BezierCurve::Segment> BezierCurve::Segments() const {
    const auto live = Live();
    std::vector<Segment> segments;
    // Writing i + 1 < size avoids size() - 1, which would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < live.size(); ++i) {
        segments.push_back(Segment{live[i]->position(), live[i]->globalHandle2(), live[i + 1]->globalHandle1(),
                                   live[i + 1]->position()});
    }
    return segments;
}

float BezierCurve::SegmentLength(const Segment& s) const {
    // At least one chord, so a resolution of 0 or less cannot cause a division by zero.
    const int steps = std::max(1, resolution);
    float total = 0.0f;
    Vector3 last = s.p0;
    for (int k = 1; k <= steps; ++k) {
        const Vector3 p = CubicPoint(s.p0, s.c0, s.c1, s.p1, static_cast<float>(k) / steps);
        total += Vector3::Distance(last, p);
        last = p;
    }
    return total;
}

float BezierCurve::length() const {
    float total = 0.0f;
    for (const Segment& s : Segments()) total += SegmentLength(s);
    return total;
}

std::optional<Vector3> BezierCurve::GetPointAt(float t, Vector3& direction) const {
    direction = Vector3::zero();
    const auto live = Live();
    if (live.empty()) return std::nullopt;
    const auto segments = Segments();
    // A single point is returned for every t, with a zero direction.
    if (segments.empty()) return live.front()->position();
    if (t <= 0.0f) {
        const Segment& s = segments.front();
        direction = LookAngles(CubicTangent(s.p0, s.c0, s.c1, s.p1, 0.0f));
        return s.p0;
    }
    if (t >= 1.0f) {
        const Segment& s = segments.back();
        direction = LookAngles(CubicTangent(s.p0, s.c0, s.c1, s.p1, 1.0f));
        return s.p1;
    }
    float remaining = t * length();
    // The chords must match those in SegmentLength, because t was scaled by their sum.
    const int steps = std::max(1, resolution);
    for (const Segment& s : segments) {
        Vector3 last = s.p0;
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / steps;
            const Vector3 p = CubicPoint(s.p0, s.c0, s.c1, s.p1, u);
            const float chord = Vector3::Distance(last, p);
            // Chords of zero length are passed over, which keeps the division below from being 0 /
            // 0.
            if (remaining <= chord && chord > 0.0f) {
                // Within the chord, u is interpolated linearly: with 30 steps, k = 4 and half the
                // chord left, it is 3.5 / 30, about 0.117.
                const float at = (static_cast<float>(k - 1) + remaining / chord) / steps;
                direction = LookAngles(CubicTangent(s.p0, s.c0, s.c1, s.p1, at));
                return CubicPoint(s.p0, s.c0, s.c1, s.p1, at);
            }
            remaining -= chord;
            last = p;
        }
    }
    // Reached when rounding leaves a little distance over, or when all chords have zero length;
    // the path's end is the answer.
    const Segment& s = segments.back();
    direction = LookAngles(CubicTangent(s.p0, s.c0, s.c1, s.p1, 1.0f));
    return s.p1;
}
