// Wrapper of FriendChatTools: an engine component whose members are all called on the table.
#include "bindings/api/MessageWraps.h"
#include "bindings/api/WrapSupport.h"
#include "lua/engine/WrapKit.h"
#include "messages/FriendChatTools.h"

namespace bindings::wrap {

namespace {
// Nil, not an empty table, while there is no cache root.
int GetAllChatFolder(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        if (lua_gettop(S) != 0) lua::ThrowCountError(S);
        auto list = ::FriendChatTools::GetAllChatFolder();
        if (list) lua::Stack<std::vector<std::string>>::Push(S, *list);
        else lua_pushnil(S);
        return 1;
    });
}
[[maybe_unused]] const bool kChatFoldersDescribed =
    lua::FileDescription(&GetAllChatFolder, lua::Calling::Static, &lua::Written<"() -> {string}">);
}  // namespace

void FriendChatTools(lua::LuaState& L) {
    using F = ::FriendChatTools;
    lua::engine_wrap::BeginComponent<F, engine::Behaviour>(L, "FriendChatTools");
    L.RegFunction("GetChatFileName", lua::Static<&F::GetChatFileName>::Call, {"file", "chat", "owner"});
    L.RegFunction("GetListFileName", lua::Static<&F::GetListFileName>::Call, {"owner"});
    L.RegFunction("DeleteFolderByName", lua::Static<&F::DeleteFolderByName>::Call, {"name"});
    L.RegFunction("GetAllChatFolder", &GetAllChatFolder);
    L.RegFunction("ReadChatHistory", lua::Static<&F::ReadChatHistory>::Call, {"path"});
    L.RegFunction("WriteChatHistory", lua::Static<&F::WriteChatHistory>::Call, {"path", "text"});
    L.RegFunction("DeleteAllChilds", lua::Static<&F::DeleteAllChilds>::Call, {"go"});
    L.RegFunction("GetGmFilePath", lua::Static<&F::GetGmFilePath>::Call, {"name"});
    L.RegVar("IsEditor", lua::Getter<[] { return F::IsEditor(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
