// Wrapper of FTPTool: all members are called on the table.
#include "bindings/api/DataWraps.h"
#include "data/FTPTool.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using T = ::FTPTool;
void SetUsrPwd(const std::string& user, const std::string& password) { T::SetUsrPwd(user, password); }
void UploadStr(const std::string& url, const std::string& text) { T::UploadStr(url, text); }
void Download(const std::string& url) { T::Download(url); }
}  // namespace

void FTPTool(lua::LuaState& L) {
    lua::BeginClass<T, lua::RootObject>(L, "FTPTool");
    L.RegFunction("SetUsrPwd", lua::Static<&SetUsrPwd>::Call, {"user", "password"});
    L.RegFunction("UploadStr", lua::Static<&UploadStr>::Call, {"url", "text"});
    L.RegFunction("Download", lua::Static<&Download>::Call, {"url"});
    L.RegFunction("New", lua::Constructors<lua::Ctor<T>>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
