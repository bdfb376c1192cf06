// Wrapper of DailyFlag: a static library.
#include "bindings/api/MessageWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "messages/DailyFlag.h"

namespace bindings::wrap {

void DailyFlag(lua::LuaState& L) {
    using D = ::DailyFlag;
    L.BeginStaticLibs("DailyFlag");
    L.RegFunction("HasFlag", lua::Static<&D::HasFlag>::Call, {"name"});
    L.RegFunction("SetFlag", lua::Static<&D::SetFlag>::Call, {"name"});
    // BeginTime() returns a reference to the stored time, so the one function serves for reading
    // and, as the target of the assignment, for writing.
    L.RegVar("BeginTime", lua::Getter<[] { return D::BeginTime(); }>::Call,
             lua::Setter<[](base::DateTime v) { D::BeginTime() = v; }>::Call);
    // Converted to double, Lua's usual number type, which holds whole numbers exactly up to 2^53.
    L.RegVar("ZeroClickRemained", lua::Getter<[] { return static_cast<double>(D::ZeroClickRemained()); }>::Call, nullptr);
    L.EndStaticLibs();
}

}  // namespace bindings::wrap
