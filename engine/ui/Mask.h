#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Clips the content below it to the graphic on its object. Headless, the clipping shows in ray
// casts: a point outside the mask's rectangle hits nothing below it.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    Graphic* graphic() const;
    // Enabled, active and with a graphic to mask with.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

private:
    bool showMaskGraphic_ = true;
};

// Clips the content below it to its own rectangle, no graphic needed.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;

    // Its rectangle in its own local space.
    Rect canvasRect() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine
