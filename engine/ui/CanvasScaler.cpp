/*
 * Turns the screen size and the scaler's settings into a scale factor and a pixels-per-unit value,
 * and pushes both to the root canvas on the same object. Enabling registers with the UI pass and
 * applies them at once; Handle does nothing while the scaler is inactive or its canvas is nested.
 * Disabling puts the canvas back to the defaults of its own fields, 1 and 100.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFrame.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = Mathf::Clamp01(v);
    Handle();
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
            const float rw = screen.x / referenceResolution_.x;
            const float rh = screen.y / referenceResolution_.y;
            switch (screenMatchMode_) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // log2 has no finite result for zero or negative ratios.
                    if (rw <= 0.0f || rh <= 0.0f) return 1.0f;
                    // In log space opposite ratios cancel: 2 and 0.5 at match 0.5 blend logs 1 and
                    // -1 to 0, giving factor 1, where a plain average would give 1.25.
                    const float logWeighted = Mathf::Lerp(std::log2(rw), std::log2(rh), matchWidthOrHeight_);
                    return std::pow(2.0f, logWeighted);
                }
                case ScreenMatchMode::Expand:
                    return std::min(rw, rh);
                case ScreenMatchMode::Shrink:
                    return std::max(rw, rh);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float perInch = 72.0f;
            switch (physicalUnit_) {
                case Unit::Centimeters: perInch = 2.54f; break;
                case Unit::Millimeters: perInch = 25.4f; break;
                case Unit::Inches: perInch = 1.0f; break;
                case Unit::Points: perInch = 72.0f; break;
                case Unit::Picas: perInch = 6.0f; break;
            }
            // Pixels per physical unit: 96 DPI in points gives 96 / 72, about 1.33.
            return fallbackScreenDPI_ / perInch;
        }
    }
    return 1.0f;
}

void CanvasScaler::Handle() {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(dynamicPixelsPerUnit_);
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
        return;
    }
    const auto s = ScreenSize::Get();
    canvas->SetScaleFactor(ComputeScaleFactor({static_cast<float>(s.width), static_cast<float>(s.height)}));
    float ppu = referencePixelsPerUnit_;
    if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize) {
        // The screen argument can be empty because this mode never reads it. DPI over the factor
        // gives back units per inch: for points at the defaults, 100 * 72 / 96 = 75.
        ppu = referencePixelsPerUnit_ * (fallbackScreenDPI_ / ComputeScaleFactor({})) / defaultSpriteDPI_;
    }
    canvas->SetReferencePixelsPerUnit(ppu);
}

void CanvasScaler::OnEnable() {
    UIFrame::Register(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    UIFrame::Unregister(this);
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

}  // namespace engine
