#pragma once
// Tweens that move an object along a curve: a quadratic or cubic Bezier and a Catmull-Rom spline
// through a list of points; their own value is the curve parameter 0..1.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "runtime/tweens/uTweener.h"

namespace uTools {

class uTweenBezier : public uTweener {
public:
    static uTweenBezier* Begin(engine::GameObject* go, bool isUIRT, float duration = 1.0f, float delay = 0.0f);
    void Start() override;

    void SetPath(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2);
    void SetPath(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                 const engine::Vector3& p3);
    static engine::Vector3 GetBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2);
    static engine::Vector3 GetBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, const engine::Vector3& p3);
    // The cubic of exactly four points, else the quadratic of the first three.
    engine::Vector3 GetBezierPoint(float t) const;
    engine::RectTransform* cachedRectTransform();
    // Editor-only drawing; nothing at run time.
    void OnDrawGizmos() {}

    float value() const { return value_; }
    void SetValue(float v);

    engine::Ref<engine::Transform> target;
    std::vector<engine::Vector3> path;
    bool isWorld = false;
    bool isUIRT = false;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    void SetPath(std::vector<engine::Vector3> points);

    float fromParam_ = 0.0f;
    float toParam_ = 1.0f;
    engine::Ref<engine::RectTransform> rect_;
    float value_ = 0.0f;
};

class uTweenPath : public uTweener {
public:
    void Start() override;

    // The points with one guide point added at each end (a closed path wraps around).
    static std::vector<engine::Vector3> BuildCRSplinePath(const std::vector<engine::Vector3>& points);
    static engine::Vector3 CRSpline(const std::vector<engine::Vector3>& controlPoints, float t);
    engine::Vector3 GetCRSPoint(float t) const { return CRSpline(controlPoints_, t); }
    void OnDrawGizmos() {}

    float value() const { return value_; }
    void SetValue(float v);

    engine::Ref<engine::Transform> target;
    std::vector<engine::Vector3> path;
    bool isWorld = false;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    float fromParam_ = 0.0f;
    float toParam_ = 1.0f;
    std::vector<engine::Vector3> controlPoints_;
    float value_ = 0.0f;
};

}  // namespace uTools
