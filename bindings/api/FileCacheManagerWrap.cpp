// Wrapper of FileCacheManager: every argument is read as text.
#include "bindings/api/DataWraps.h"
#include "data/FileCacheManager.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using F = ::FileCacheManager;

std::string GetFilePath(F& f, const std::string& folder, const std::string& name) { return f.GetFilePath(folder, name); }
void DeleteFile(F& f, const std::string& folder, const std::string& name) { f.DeleteFile(folder, name); }
void DeleteFolder(F& f, const std::string& folder) { f.DeleteFolder(folder); }
std::string GetContent(F& f, const std::string& path) { return f.GetContent(path); }
void WriteContent(F& f, const std::string& path, const std::string& content) { f.WriteContent(path, content); }

// nil for a missing folder, else the list of its subfolders.
int GetChildFoldersBody(lua_State* L) {
    if (lua_gettop(L) != 2) lua::ThrowCountError(L);
    F* self = lua::detail::ReadSelf<F>(L);
    const auto folders = self->GetChildFolders(lua::Stack<std::string>::Read(L, 2));
    if (folders) lua::Stack<std::vector<std::string>>::Push(L, *folders);
    else lua_pushnil(L);
    return 1;
}
int GetChildFolders(lua_State* L) { return lua::Protected(L, GetChildFoldersBody); }
[[maybe_unused]] const bool kChildFoldersDescribed =
    lua::FileDescription(&GetChildFolders, lua::Calling::Instance, &lua::Written<"(string) -> {string}">);
}  // namespace

void FileCacheManager(lua::LuaState& L) {
    lua::BeginClass<F, lua::RootObject>(L, "FileCacheManager");
    L.RegFunction("GetFilePath", lua::Method<&GetFilePath>::Call, {"folder", "name"});
    L.RegFunction("DeleteFile", lua::Method<&DeleteFile>::Call, {"folder", "name"});
    L.RegFunction("DeleteFolder", lua::Method<&DeleteFolder>::Call, {"folder"});
    L.RegFunction("GetChildFolders", &GetChildFolders);
    L.RegFunction("GetContent", lua::Method<&GetContent>::Call, {"path"});
    L.RegFunction("WriteContent", lua::Method<&WriteContent>::Call, {"path", "content"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<F>>::Call);
    L.RegVar("Instance", lua::Getter<[] { return &F::Instance(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
