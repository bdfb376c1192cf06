#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A transform laid out as a rectangle relative to its parent's rectangle.
//
// The anchors (normalised corners in the parent's rectangle) give a reference area; sizeDelta is
// how much larger the rectangle is than that area; pivot is the normalised point of the rectangle
// that the anchored position places, measured from the point of the anchor area picked by the
// pivot. Under a parent that is not a RectTransform the parent's rectangle is a zero-size one at
// its origin, so the anchored position is the local position.
//
// The anchored position is the stored truth: a change of the parent's rectangle moves the local
// position so the anchored position is kept. Moving the transform through the base setters
// (SetLocalPosition, SetPosition, SetParent) re-derives the anchored position from the new pose.
class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    ~RectTransform() override;

    void Awake() override;

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around the pivot's new place.
    void SetPivot(const Vector2& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
    void SetAnchoredPosition3D(const Vector3& v);
    // Lower-left corner of the rectangle relative to the lower-left anchor, upper-right likewise.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // In local space: the pivot is the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Makes the size along the axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it, with the size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Re-applies the layout of this rectangle and of everything below it.
    void ForceUpdateRectTransforms();

    // The rectangle of the parent the anchors refer to (zero for a parent that is not a rectangle).
    Rect parentRect() const;

protected:
    void OnTransformChanged() override;

private:
    // Puts the local position where the anchored position says, then re-lays-out the children.
    void ApplyLayout();
    void ApplyPositionOnly();
    Vector2 AnchorReference() const;
    void NotifyDimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    // What ApplyLayout last wrote, so base-setter changes can be told from our own writes.
    Vector3 appliedLocal_{0.0f, 0.0f, 0.0f};
    const Transform* appliedParent_ = nullptr;
    bool applying_ = false;
};

}  // namespace engine
