// Wrapper of CaretPosRecorder.
#include "bindings/api/TextWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/text/CaretPosRecorder.h"

namespace bindings::wrap {

void CaretPosRecorder(lua::LuaState& L) {
    using T = ::CaretPosRecorder;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "CaretPosRecorder");
    Fn<&T::GetEmojiString>(L, "GetEmojiString", {"text", "emoji"});
    // The same member is named for reading and for writing, so scripts reach the value directly,
    // with no setter function between.
    Var<&T::caretPosition, &T::caretPosition>(L, "caretPosition");
    L.EndClass();
}

}  // namespace bindings::wrap
