#pragma once
// Geometry shared by the adapters and the guide.
#include "engine/math/Bounds.h"

namespace engine {
class Transform;
}

namespace ui {

// The axis-aligned box around the rectangles of `child` and of its active descendants, in the
// local space of `space`; a zero box when there is no rectangle.
engine::Bounds RelativeRectBounds(const engine::Transform* space, const engine::Transform* child);

}  // namespace ui
