/*
 * Stores a light's settings and hands them back unchanged; setters neither clamp nor validate, so
 * callers must supply sensible values.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The numbers are written out, so reordering the names leaves them unchanged.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };

// A light as a record: what shaders would be given.
class Light : public Behaviour {
public:
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    // Returns a reference into the light, so it reflects a later SetColor and must not outlive the
    // light.
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    LightRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(LightRenderMode m) { renderMode_ = m; }
    float bounceIntensity() const { return bounceIntensity_; }
    void SetBounceIntensity(float i) { bounceIntensity_ = i; }

private:
    // A new light is a white point light of intensity 1 and range 10 that casts no shadows.
    LightType type_ = LightType::Point;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    // -1 has all bits set, so a bit test passes for whichever layer is asked.
    int cullingMask_ = -1;
    LightRenderMode renderMode_ = LightRenderMode::Auto;
    float bounceIntensity_ = 1.0f;
};

}  // namespace engine
