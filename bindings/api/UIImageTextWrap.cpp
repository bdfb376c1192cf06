// Wrapper of UIImageText.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/UIImageText.h"

namespace bindings::wrap {

// Binds a text drawn from sprites: SetValue is one script name over an integer and a string form,
// the integer one listed first, and the image it draws on is exposed through its handle.
void UIImageText(lua::LuaState& L) {
    using T = ::UIImageText;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIImageText");
    Fn<&T::SetSprite>(L, "SetSprite", {"id"});
    L.RegFunction("SetValue", lua::Overloads<lua::Method<[](T& t, int v) { t.SetValue(v); }>,
                                             lua::Method<[](T& t, std::string v) { t.SetValue(v); }>>::Call);
    Var<[](T& t) { return t.RawImg.get(); }, [](T& t, engine::Image* img) { t.RawImg = img; }>(L, "RawImg");
    L.EndClass();
}

}  // namespace bindings::wrap
