#pragma once

#include "engine/math/Color.h"

namespace engine {

class Material;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's lighting and fog settings (one set for the process). ambientLight is the same
// value as ambientSkyColor, as the engine keeps it.
class RenderSettings {
public:
    static Color ambientLight() { return ambientSkyColor(); }
    static void SetAmbientLight(const Color& c) { SetAmbientSkyColor(c); }
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& c);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& c);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float i);
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode m);

    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static float fogDensity();
    static void SetFogDensity(float d);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);

    // Not owned: the material's owner keeps it; a destroyed one reads as null.
    static Material* skybox();
    static void SetSkybox(Material* m);

    // Back to the defaults of a new scene.
    static void Reset();
};

}  // namespace engine
