// Wrapper of ShrinkText.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/ShrinkText.h"

namespace bindings::wrap {

void ShrinkText(lua::LuaState& L) {
    using T = ::ShrinkText;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Text>(L, "ShrinkText");
    // Just a getter is given, without the setter other Var calls add, so scripts can read it but
    // not assign it.
    Var<&T::VisibleLines>(L, "VisibleLines");
    L.EndClass();
}

}  // namespace bindings::wrap
