/*
 * Measures a UI subtree by carrying each rectangle's world corners into another transform's local
 * space and growing one box around them.
 */
#include "ui/core/UiGeometry.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ui {

engine::Bounds RelativeRectBounds(const engine::Transform* space, const engine::Transform* child) {
    if (space == nullptr || child == nullptr) return {};
    constexpr float big = std::numeric_limits<float>::max();
    // Inverted limits let the first corner replace both ends. Without the `any` test they would
    // come out as a huge inside-out box.
    engine::Vector3 lo{big, big, big};
    engine::Vector3 hi{-big, -big, -big};
    bool any = false;
    for (const engine::RectTransform* rt : child->gameObject()->GetComponentsInChildren<engine::RectTransform>(false)) {
        for (const engine::Vector3& corner : rt->GetWorldCorners()) {
            const engine::Vector3 p = space->InverseTransformPoint(corner);
            lo = engine::Vector3::Min(lo, p);
            hi = engine::Vector3::Max(hi, p);
            any = true;
        }
    }
    if (!any) return {};
    engine::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace ui
