// OrbitEngine.Sprite and Light. Light kinds and shadow modes cross as their numbers.

#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

// Registers Sprite as an engine Object, not a component, so it is opened with BeginClass. A script
// gets a new one from the static Create, since no New is registered for it.
void RegisterSprite(LuaState& s) {
    using engine::Sprite;
    BeginClass<Sprite, engine::Object>(s, "Sprite");
    // Three arguments leave the last setting to the engine's own three-argument call, and a fourth
    // number is passed on as ppu. The lambdas give each form one exact signature for Overloads to
    // match.
    s.RegFunction("Create", Overloads<Static<[](engine::Texture2D* t, engine::Rect r, engine::Vector2 pivot) {
                                          return Sprite::Create(t, r, pivot);
                                      }>,
                                      Static<[](engine::Texture2D* t, engine::Rect r, engine::Vector2 pivot,
                                                float ppu) { return Sprite::Create(t, r, pivot, ppu); }>>::Call);
    // These fields have no setters. To get a different texture, rect or pivot, a script calls
    // Create again with the new values.
    Var<&Sprite::texture>(s, "texture");
    Var<&Sprite::rect>(s, "rect");
    Var<&Sprite::textureRect>(s, "textureRect");
    Var<&Sprite::pivot>(s, "pivot");
    Var<&Sprite::pixelsPerUnit>(s, "pixelsPerUnit");
    Var<&Sprite::border>(s, "border");
    Var<&Sprite::bounds>(s, "bounds");
    s.EndClass();
}

// Light is based on Behaviour, not directly on Component as Renderer is. Each field is bound with
// both a getter and a setter, so scripts can change them all.
void RegisterLight(LuaState& s) {
    using engine::Light;
    BeginComponent<Light, engine::Behaviour>(s, "Light");
    Var<&Light::type, &Light::SetType>(s, "type");
    Var<&Light::color, &Light::SetColor>(s, "color");
    Var<&Light::intensity, &Light::SetIntensity>(s, "intensity");
    Var<&Light::range, &Light::SetRange>(s, "range");
    Var<&Light::spotAngle, &Light::SetSpotAngle>(s, "spotAngle");
    Var<&Light::shadows, &Light::SetShadows>(s, "shadows");
    Var<&Light::shadowStrength, &Light::SetShadowStrength>(s, "shadowStrength");
    Var<&Light::cullingMask, &Light::SetCullingMask>(s, "cullingMask");
    Var<&Light::bounceIntensity, &Light::SetBounceIntensity>(s, "bounceIntensity");
    s.EndClass();
}

}  // namespace lua::engine_wrap
