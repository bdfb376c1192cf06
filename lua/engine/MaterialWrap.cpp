// OrbitEngine.Shader and Material. Property setters take a property id or a name; ids are tried
// first because a name parameter also accepts numbers.

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Texture;
using engine::Vector2;
using engine::Vector4;
using Name = std::string_view;
}  // namespace

// Scripts reach Shader both through static functions and through properties on an instance. The
// global setters and getters here take a name and no id, unlike Material's, so an id from
// PropertyToID is of no use with them.
void RegisterShader(LuaState& s) {
    BeginClass<Shader, engine::Object>(s, "Shader");
    StaticFn<[](Name n) { return Shader::Find(n); }>(s, "Find");
    // The id returned here is what Material's id overloads take, so a script can look a property
    // up once and reuse the number.
    StaticFn<[](Name n) { return Shader::PropertyToID(n); }>(s, "PropertyToID");
    StaticFn<[](Name n, float v) { Shader::SetGlobalFloat(n, v); }>(s, "SetGlobalFloat");
    StaticFn<[](Name n, int v) { Shader::SetGlobalInt(n, v); }>(s, "SetGlobalInt");
    StaticFn<[](Name n, Vector4 v) { Shader::SetGlobalVector(n, v); }>(s, "SetGlobalVector");
    StaticFn<[](Name n, Color c) { Shader::SetGlobalColor(n, c); }>(s, "SetGlobalColor");
    StaticFn<[](Name n, Texture* t) { Shader::SetGlobalTexture(n, t); }>(s, "SetGlobalTexture");
    StaticFn<[](Name n) { return Shader::GetGlobalFloat(n); }>(s, "GetGlobalFloat");
    StaticFn<[](Name n) { return Shader::GetGlobalVector(n); }>(s, "GetGlobalVector");
    StaticFn<[](Name n) { return Shader::GetGlobalColor(n); }>(s, "GetGlobalColor");
    StaticFn<[](Name k) { Shader::EnableKeyword(k); }>(s, "EnableKeyword");
    StaticFn<[](Name k) { Shader::DisableKeyword(k); }>(s, "DisableKeyword");
    StaticFn<[](Name k) { return Shader::IsKeywordEnabled(k); }>(s, "IsKeywordEnabled");
    // A Var given a getter alone is read-only to scripts. The two LOD limits below pass a setter
    // as well and can be assigned.
    Var<&Shader::renderQueue>(s, "renderQueue");
    Var<&Shader::isSupported>(s, "isSupported");
    Var<&Shader::maximumLOD, &Shader::SetMaximumLOD>(s, "maximumLOD");
    Var<&Shader::globalMaximumLOD, &Shader::SetGlobalMaximumLOD>(s, "globalMaximumLOD");
    // Fn, StaticFn and Var get no class name, just the state, so they add to whichever class is
    // open. A member registered after this call would miss Shader.
    s.EndClass();
}

void RegisterMaterial(LuaState& s) {
    BeginClass<Material, engine::Object>(s, "Material");
    // Overloads are tried in the order listed, so the id form has to stay first. With the name
    // form first, SetFloat(7, 0.5) would take 7 as the text "7" and write to a property of that
    // name instead of the one with id 7.
    s.RegFunction("SetFloat", Overloads<Method<[](Material& m, int id, float v) { m.SetFloat(id, v); }>,
                                        Method<[](Material& m, Name n, float v) { m.SetFloat(n, v); }>>::Call);
    s.RegFunction("SetInt", Overloads<Method<[](Material& m, int id, int v) { m.SetInt(id, v); }>,
                                      Method<[](Material& m, Name n, int v) { m.SetInt(n, v); }>>::Call);
    s.RegFunction("SetVector", Overloads<Method<[](Material& m, int id, Vector4 v) { m.SetVector(id, v); }>,
                                         Method<[](Material& m, Name n, Vector4 v) { m.SetVector(n, v); }>>::Call);
    s.RegFunction("SetColor", Overloads<Method<[](Material& m, int id, Color c) { m.SetColor(id, c); }>,
                                        Method<[](Material& m, Name n, Color c) { m.SetColor(n, c); }>>::Call);
    s.RegFunction("SetTexture", Overloads<Method<[](Material& m, int id, Texture* t) { m.SetTexture(id, t); }>,
                                          Method<[](Material& m, Name n, Texture* t) { m.SetTexture(n, t); }>>::Call);
    // The getters keep the same id-then-name order. Both forms take one argument after the
    // material, so the argument's type is all that tells them apart, and swapping them would send
    // ids to the name lookup.
    s.RegFunction("GetFloat", Overloads<Method<[](Material& m, int id) { return m.GetFloat(id); }>,
                                        Method<[](Material& m, Name n) { return m.GetFloat(n); }>>::Call);
    s.RegFunction("GetInt", Overloads<Method<[](Material& m, int id) { return m.GetInt(id); }>,
                                      Method<[](Material& m, Name n) { return m.GetInt(n); }>>::Call);
    s.RegFunction("GetVector", Overloads<Method<[](Material& m, int id) { return m.GetVector(id); }>,
                                         Method<[](Material& m, Name n) { return m.GetVector(n); }>>::Call);
    s.RegFunction("GetColor", Overloads<Method<[](Material& m, int id) { return m.GetColor(id); }>,
                                        Method<[](Material& m, Name n) { return m.GetColor(n); }>>::Call);
    s.RegFunction("GetTexture", Overloads<Method<[](Material& m, int id) { return m.GetTexture(id); }>,
                                          Method<[](Material& m, Name n) { return m.GetTexture(n); }>>::Call);
    s.RegFunction("HasProperty", Overloads<Method<[](Material& m, int id) { return m.HasProperty(id); }>,
                                           Method<[](Material& m, Name n) { return m.HasProperty(n); }>>::Call);
    // Texture offset and scale have no id overload. A number passed here is taken as its decimal
    // text and not as a property id, so scripts must give the name.
    s.RegFunction("SetTextureOffset", Method<[](Material& m, Name n, Vector2 v) { m.SetTextureOffset(n, v); }>::Call);
    s.RegFunction("SetTextureScale", Method<[](Material& m, Name n, Vector2 v) { m.SetTextureScale(n, v); }>::Call);
    s.RegFunction("EnableKeyword", Method<[](Material& m, Name k) { m.EnableKeyword(k); }>::Call);
    s.RegFunction("DisableKeyword", Method<[](Material& m, Name k) { m.DisableKeyword(k); }>::Call);
    s.RegFunction("IsKeywordEnabled", Method<[](Material& m, Name k) { return m.IsKeywordEnabled(k); }>::Call);
    // The engine call takes its source by reference, so a nil source has to be caught before the
    // dereference. It leaves the material unchanged and raises no error, unlike New below.
    s.RegFunction("CopyPropertiesFromMaterial", Method<[](Material& m, Material* other) {
                      if (other) m.CopyPropertiesFromMaterial(*other);
                  }>::Call);
    // Both constructors take a single argument, so the choice between them rests on whether it is
    // a Shader or a Material.
    s.RegFunction("New",
                  Constructors<Static<[](Shader* sh) { return Material::Create(sh); }>, Static<[](Material* source) {
                                   // Create copies from a reference, so a null source must stop
                                   // here. Throwing tells the script at the call that there was
                                   // nothing to copy.
                                   if (source == nullptr) throw std::runtime_error("Material.New: no source material");
                                   return Material::Create(*source);
                               }>>::Call);
    Var<&Material::shader, &Material::SetShader>(s, "shader");
    // SetColor is overloaded by id, by name and for the main color alone. The cast picks the
    // one-argument overload, since the address of an overloaded member cannot be deduced as a
    // template argument without it.
    Var<&Material::color, static_cast<void (Material::*)(const Color&)>(&Material::SetColor)>(s, "color");
    Var<&Material::mainTexture, &Material::SetMainTexture>(s, "mainTexture");
    Var<&Material::mainTextureOffset, &Material::SetMainTextureOffset>(s, "mainTextureOffset");
    Var<&Material::mainTextureScale, &Material::SetMainTextureScale>(s, "mainTextureScale");
    // Writable here, while the property of the same name on Shader has no setter.
    Var<&Material::renderQueue, &Material::SetRenderQueue>(s, "renderQueue");
    Var<&Material::shaderKeywords, &Material::SetShaderKeywords>(s, "shaderKeywords");
    s.EndClass();
}

}  // namespace lua::engine_wrap
