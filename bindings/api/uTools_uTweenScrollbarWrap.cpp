// Wrapper of uTools.uTweenScrollbar.
#include "lua/EngineValues.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "runtime/tweens/ValueTweens.h"

namespace bindings::wrap {

void uTools_uTweenScrollbar(lua::LuaState& L) {
    using C = uTools::uTweenScrollbar;
    lua::engine_wrap::BeginComponent<C, uTools::uTween<float>>(L, "uTweenScrollbar");
    // The first argument is the scrollbar, not a game object as in most of the kit's Begin
    // functions.
    L.RegFunction("Begin", lua::Static<&C::Begin>::Call, {"bar", "from", "to", "duration", "delay"});
    L.RegVar("NeedCarry", lua::Getter<&C::NeedCarry>::Call, lua::Setter<&C::NeedCarry>::Call);
    // Scripts may read the scrollbar but not swap it.
    L.RegVar("cacheScrollbar", lua::Getter<[](C* t) { return t->cacheScrollbar(); }>::Call, nullptr);
    // The reverse case: the getter is null, so scripts can write it through SetScrollbarValue but
    // not read it.
    L.RegVar("ScrollbarValue", nullptr, lua::Setter<&C::SetScrollbarValue>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
