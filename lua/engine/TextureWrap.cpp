// OrbitEngine.Texture, Texture2D and RenderTexture. Formats, filter and wrap modes have no
// enumeration table here: they cross as their numbers.

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Color;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::Texture;
using engine::Texture2D;
using engine::TextureFormat;

// Copies the bytes by range and not as a C string, so zero bytes inside image data are kept. An
// empty vector gives an empty string.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }
}  // namespace

// Holds the members common to both texture kinds below, which name Texture as their base. Size,
// texel size and mipmap count have no setters, while the sampling settings do.
void RegisterTexture(LuaState& s) {
    BeginClass<Texture, engine::Object>(s, "Texture");
    Var<&Texture::width>(s, "width");
    Var<&Texture::height>(s, "height");
    Var<&Texture::texelSize>(s, "texelSize");
    Var<&Texture::filterMode, &Texture::SetFilterMode>(s, "filterMode");
    Var<&Texture::wrapMode, &Texture::SetWrapMode>(s, "wrapMode");
    Var<&Texture::anisoLevel, &Texture::SetAnisoLevel>(s, "anisoLevel");
    Var<&Texture::mipmapCount>(s, "mipmapCount");
    s.EndClass();
}

void RegisterTexture2D(LuaState& s) {
    BeginClass<Texture2D, Texture>(s, "Texture2D");
    // A Lua string serves as the byte buffer here. The span takes its length from the view, so
    // zero bytes do not end it, and it borrows the string's memory without copying.
    s.RegFunction("LoadImage", Method<[](Texture2D& t, std::string_view bytes) {
                      auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
                      return t.LoadImage(std::span<const std::uint8_t>(p, bytes.size()));
                  }>::Call);
    // The encoded data goes back through Bytes, so the script receives one binary string and not a
    // table of numbers.
    s.RegFunction("EncodeToPNG", Method<[](Texture2D& t) { return Bytes(t.EncodeToPNG()); }>::Call);
    // Without an argument the quality is left to the engine, and a given number is passed on
    // unchanged.
    s.RegFunction("EncodeToJPG", Overloads<Method<[](Texture2D& t) { return Bytes(t.EncodeToJPG()); }>,
                                           Method<[](Texture2D& t, int q) { return Bytes(t.EncodeToJPG(q)); }>>::Call);
    Fn<&Texture2D::GetPixel>(s, "GetPixel");
    Fn<&Texture2D::SetPixel>(s, "SetPixel");
    // The lambda fixes the call at three arguments and returns nothing to the script.
    s.RegFunction("ReadPixels",
                  Method<[](Texture2D& t, engine::Rect r, int x, int y) { t.ReadPixels(r, x, y); }>::Call);
    // The flags are positional: Apply(true) sets mips alone, and reaching noRead means giving mips
    // first, as in Apply(false, true).
    s.RegFunction(
        "Apply",
        Overloads<Method<[](Texture2D& t) { t.Apply(); }>, Method<[](Texture2D& t, bool mips) { t.Apply(mips); }>,
                  Method<[](Texture2D& t, bool mips, bool noRead) { t.Apply(mips, noRead); }>>::Call);
    // Construction goes through the static Create, so the entries are Static lambdas where
    // DateTime uses Ctor. Two or four arguments match. There is no form with three, so a format
    // must come with its mips flag.
    s.RegFunction(
        "New",
        Constructors<
            Static<[](int w, int h) { return Texture2D::Create(w, h); }>,
            Static<[](int w, int h, TextureFormat f, bool mips) { return Texture2D::Create(w, h, f, mips); }>>::Call);
    Var<&Texture2D::format>(s, "format");
    Var<&Texture2D::isReadable>(s, "isReadable");
    s.EndClass();
}

void RegisterRenderTexture(LuaState& s) {
    BeginClass<RenderTexture, Texture>(s, "RenderTexture");
    // Create is overloaded: this member takes no arguments, while a static one builds a texture
    // from sizes. The cast picks the member, because an overloaded name cannot be a template
    // argument by itself.
    s.RegFunction("Create", Method<static_cast<bool (RenderTexture::*)()>(&RenderTexture::Create)>::Call);
    Fn<&RenderTexture::Release>(s, "Release");
    Fn<&RenderTexture::IsCreated>(s, "IsCreated");
    // Takes 2, 3 or 4 arguments, and whatever is left out is decided by the engine's shorter call.
    s.RegFunction("GetTemporary",
                  Overloads<Static<[](int w, int h) { return RenderTexture::GetTemporary(w, h); }>,
                            Static<[](int w, int h, int depth) { return RenderTexture::GetTemporary(w, h, depth); }>,
                            Static<[](int w, int h, int depth, RenderTextureFormat f) {
                                return RenderTexture::GetTemporary(w, h, depth, f);
                            }>>::Call);
    // The counterpart of GetTemporary, taking the texture to hand back. Release above is a
    // separate member called on the texture itself.
    StaticFn<&RenderTexture::ReleaseTemporary>(s, "ReleaseTemporary");
    // Unlike GetTemporary, this has no two-argument form, so New needs a depth. It calls the
    // static Create, whereas the script's own Create is the member without arguments.
    s.RegFunction("New",
                  Constructors<Static<[](int w, int h, int depth) { return RenderTexture::Create(w, h, depth); }>,
                               Static<[](int w, int h, int depth, RenderTextureFormat f) {
                                   return RenderTexture::Create(w, h, depth, f);
                               }>>::Call);
    Var<&RenderTexture::depth, &RenderTexture::SetDepth>(s, "depth");
    // Writable here, while Texture2D's format has a getter alone.
    Var<&RenderTexture::format, &RenderTexture::SetFormat>(s, "format");
    Var<&RenderTexture::antiAliasing, &RenderTexture::SetAntiAliasing>(s, "antiAliasing");
    Var<&RenderTexture::active, &RenderTexture::SetActive>(s, "active");
    s.EndClass();
}

}  // namespace lua::engine_wrap
