/*
 * Stores one process-wide set of ambient, fog and skybox values behind static getters and setters.
 * The accessors all go through a single Settings object, so a change is seen by the next read
 * anywhere, and Reset replaces that object as a whole. Nothing here computes lighting or fog.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// The initialisers are the defaults that Reset restores, so a field added here needs its own
// initialiser to be reset properly.
struct Settings {
    Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    // A Ref, not an owning pointer, so holding the skybox here does not keep the material alive.
    Ref<Material> skybox;
};

Settings& S() {
    static Settings settings;
    return settings;
}

}  // namespace

// Returned by value: changing the result does not change the setting. The header's ambientLight
// pair forwards here, so both names read and write one field.
Color RenderSettings::ambientSkyColor() { return S().ambientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { S().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { S().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { S().ambientGround = c; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
// Numbers are stored as given, here and in the fog setters below, with no clamping; ranges are up
// to the caller.
void RenderSettings::SetAmbientIntensity(float i) { S().ambientIntensity = i; }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode m) { S().ambientMode = m; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
Material* RenderSettings::skybox() { return S().skybox.get(); }
void RenderSettings::SetSkybox(Material* m) { S().skybox = m; }
// Assigning a fresh Settings also drops the skybox reference.
void RenderSettings::Reset() { S() = Settings(); }

}  // namespace engine
