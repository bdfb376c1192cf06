#pragma once
// A path of cubic Bezier segments through point objects (children of the path object). Each point
// has two handles, offsets in the point's own space: handle1 shapes the segment arriving at the
// point, handle2 the one leaving it. The handles are connected: setting one mirrors the other, so
// the path passes through each point smoothly.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class BezierPoint : public engine::Component {
public:
    engine::Vector3 localPosition() const;
    void SetLocalPosition(const engine::Vector3& p);
    engine::Vector3 position() const;
    engine::Vector3 handle1() const { return handle1_; }
    engine::Vector3 handle2() const { return handle2_; }
    void SetHandle1(const engine::Vector3& h) {
        handle1_ = h;
        handle2_ = -h;
    }
    void SetHandle2(const engine::Vector3& h) {
        handle2_ = h;
        handle1_ = -h;
    }
    // World positions of the handles.
    engine::Vector3 globalHandle1() const;
    engine::Vector3 globalHandle2() const;

private:
    engine::Vector3 handle1_, handle2_;
};

class BezierCurve : public engine::Behaviour {
public:
    engine::Color drawColor = engine::Color::white();
    // Chords per segment for the length approximation.
    int resolution = 30;

    // Takes up the point objects already under the path, in sibling order.
    void Awake() override;

    int pointCount() const;
    bool TryGetPointByIndex(int index, BezierPoint*& point) const;
    BezierPoint* operator[](int index) const;
    BezierPoint* lastPt() const;
    // Destroys every point object and empties the list.
    void ClearPoint();
    // A new point object "Point_NN" under the path at the local or world position.
    engine::GameObject* AddPointAt(const engine::Vector3& position, bool local);

    // Approximate length: the sum of the chords.
    float length() const;
    // The point at fraction t of the length (t <= 0 the first point, t >= 1 the last). `direction`
    // receives the Euler angles (degrees) of the rotation that looks along the path there, which
    // is how the cameras riding the path read it. None (direction zero) for an empty path, so a
    // caller can tell it from a point at the origin.
    std::optional<engine::Vector3> GetPointAt(float t, engine::Vector3& direction) const;

    static engine::Vector3 CubicPoint(const engine::Vector3& p0, const engine::Vector3& c0, const engine::Vector3& c1,
                                      const engine::Vector3& p1, float u);

private:
    struct Segment {
        engine::Vector3 p0, c0, c1, p1;
    };
    std::vector<BezierPoint*> Live() const;
    std::vector<Segment> Segments() const;
    float SegmentLength(const Segment& s) const;

    std::vector<engine::Ref<BezierPoint>> points_;
};
