#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Sets the scale factor of the canvas on its object from the screen size.
//
// ScaleWithScreenSize + MatchWidthOrHeight blends the width and height ratios in log space:
// factor = 2^lerp(log2(screenW / refW), log2(screenH / refH), match), so match 0 keeps the
// reference width on screen, match 1 the reference height. Expand takes the smaller ratio (the
// whole reference fits), Shrink the larger one. World-space canvases get dynamicPixelsPerUnit.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; Handle(); }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; Handle(); }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; Handle(); }
    // Clamped to 0..1.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);
    // Used by ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v) { scaleFactor_ = v > 0.01f ? v : 0.01f; Handle(); }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; Handle(); }
    // ConstantPhysicalSize: the headless screen reports no density, so fallbackScreenDPI is used.
    Unit physicalUnit() const { return physicalUnit_; }
    void SetPhysicalUnit(Unit u) { physicalUnit_ = u; Handle(); }
    float fallbackScreenDPI() const { return fallbackScreenDPI_; }
    void SetFallbackScreenDPI(float v) { fallbackScreenDPI_ = v; Handle(); }
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }
    void SetDefaultSpriteDPI(float v) { defaultSpriteDPI_ = v > 1.0f ? v : 1.0f; Handle(); }
    float dynamicPixelsPerUnit() const { return dynamicPixelsPerUnit_; }
    void SetDynamicPixelsPerUnit(float v) { dynamicPixelsPerUnit_ = v; Handle(); }

    // The factor the current settings give for a screen of this size.
    float ComputeScaleFactor(const Vector2& screenSize) const;
    // Applies the settings to the canvas now (the UI pass does it every frame).
    void Handle();

    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float defaultSpriteDPI_ = 96.0f;
    float dynamicPixelsPerUnit_ = 1.0f;
};

}  // namespace engine
