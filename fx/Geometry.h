#pragma once
// Small geometry helpers: an angular range and the nearest-first order of ray hits.
#include "engine/physics/Collider.h"

// An angular range in degrees; moving its start keeps its size.
class AngleBounds {
public:
    AngleBounds(float min, float max) : min_(min), max_(max), extents_((max - min) / 2.0f) {}
    float min() const { return min_; }
    float max() const { return max_; }
    float extents() const { return extents_; }
    void SetMin(float min) {
        min_ = min;
        max_ = min + 2.0f * extents_;
    }

private:
    float min_, max_, extents_;
};

// Orders ray hits by distance from the ray's origin, nearest first.
class RayHitComparer {
public:
    static const RayHitComparer& Comparer() {
        static const RayHitComparer comparer;
        return comparer;
    }
    // Negative, zero or positive as a is nearer, as near or farther than b.
    int Compare(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.distance < b.distance ? -1 : (b.distance < a.distance ? 1 : 0);
    }
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const { return a.distance < b.distance; }
};
