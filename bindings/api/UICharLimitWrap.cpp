// Wrapper of UICharLimit.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/UICharLimit.h"

namespace bindings::wrap {

// Gives scripts the character limit as a method and as a read-write property, and lets them run
// OnEnable themselves.
void UICharLimit(lua::LuaState& L) {
    using T = ::UICharLimit;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UICharLimit");
    Fn<&T::SetCharLimit>(L, "SetCharLimit", {"limit"});
    Fn<[](T& t) { t.OnEnable(); }>(L, "OnEnable");
    Var<&T::CharLimit, &T::CharLimit>(L, "CharLimit");
    L.EndClass();
}

}  // namespace bindings::wrap
