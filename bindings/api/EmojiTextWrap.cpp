// Wrapper of EmojiText.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/EmojiText.h"

namespace bindings::wrap {

void EmojiText(lua::LuaState& L) {
    using T = ::EmojiText;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Text>(L, "EmojiText");
    Var<&T::HrefClickAction, &T::HrefClickAction>(L, "HrefClickAction");
    Var<&T::IsHandleHref, &T::IsHandleHref>(L, "IsHandleHref");
    Var<&T::preferredWidth>(L, "preferredWidth");
    Var<&T::preferredHeight>(L, "preferredHeight");
    L.EndClass();
}

}  // namespace bindings::wrap
