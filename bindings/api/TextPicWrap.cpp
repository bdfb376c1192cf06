// Wrapper of TextPic.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/TextPic.h"

namespace bindings::wrap {

void TextPic(lua::LuaState& L) {
    using T = ::TextPic;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Text>(L, "TextPic");
    Fn<[](T& t) { t.SetVerticesDirty(); }>(L, "SetVerticesDirty");
    // A null event is dropped here, because OnPointerClick takes a reference and could not receive
    // it.
    Fn<[](T& t, engine::PointerEventData* e) {
        if (e != nullptr) t.OnPointerClick(*e);
    }>(L, "OnPointerClick", {"eventData"});
    Var<&T::preferredWidth>(L, "preferredWidth");
    Var<&T::preferredHeight>(L, "preferredHeight");
    // Reading yields the address of the component's own event, not a copy. Assigning null stores a
    // fresh, empty HrefClickEvent.
    Var<[](T& t) { return &t.onHrefClick(); }, [](T& t, HrefClickEvent* e) {
        t.SetOnHrefClick(e != nullptr ? *e : HrefClickEvent());
    }>(L, "onHrefClick");
    Var<&T::luaFunction, &T::SetLuaFunction>(L, "luaFunction");
    L.EndClass();
}

}  // namespace bindings::wrap
