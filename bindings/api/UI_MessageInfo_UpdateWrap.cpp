// Wrapper of UI_MessageInfo_Update. Its complete type has no enumeration table: it crosses as a
// plain integer both ways.
#include "bindings/api/UiWraps.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/core/UI_MessageInfo_Update.h"

namespace bindings::wrap {

// Builds the script class of one UI behaviour: it opens the class with engine::Behaviour as its
// base, adds the methods, then one field, and closes it. The entries name no class, they go to the
// one that is open, so every registration has to stay between BeginComponent and EndClass.
void UI_MessageInfo_Update(lua::LuaState& L) {
    using U = ::UI_MessageInfo_Update;
    lua::engine_wrap::BeginComponent<U, engine::Behaviour>(L, "UI_MessageInfo_Update");
    // The names in braces follow the order of the member's parameters, so a change of order there
    // has to be repeated here.
    L.RegFunction("SetMessageInfoText", lua::Method<&U::SetMessageInfoText>::Call, {"text"});
    L.RegFunction("SetMessageInfoIcon", lua::Method<&U::SetMessageInfoIcon>::Call, {"type", "id"});
    L.RegFunction("SetMessageTaskIcon", lua::Method<&U::SetMessageTaskIcon>::Call, {"type", "id"});
    L.RegFunction("SetMessageHeadIcon", lua::Method<&U::SetMessageHeadIcon>::Call, {"id"});
    L.RegFunction("SetMessageButton", lua::Method<&U::SetMessageButton>::Call, {"number", "fn"});
    L.RegFunction("SetCompleteFunc", lua::Method<&U::SetCompleteFunc>::Call, {"fn"});
    L.RegFunction("Update", lua::Method<&U::Update>::Call);
    L.RegFunction("FinishEvent", lua::Method<&U::FinishEvent>::Call);
    L.RegVar("m_CompleteType", lua::Getter<[](U* u) { return static_cast<int>(u->m_CompleteType); }>::Call,
             lua::Setter<[](U* u, int type) { u->m_CompleteType = static_cast<CompleteEventTypeEnum>(type); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
